// The "OLD" copy of an opened project is a file of its own, written beside
// the window's work once the board shows; a save waits for it.
#include "app/MainWindowSupport.h"
#include "app/Main_Projekt.h"

#include "platform/SafeFile.h"

#include <QtCore/QFile>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray Inhalt(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What `cp` does to a file that exists: the same file, rewritten in place.
void Ueberschreiben(const QString& datei, const QByteArray& bytes)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Whether the thread sleeps in the kernel on a lock or a future: the first
// field of its syscall file is the number of the call it is in. Read
// without allocating, so that the asking thread takes no lock the asked
// one might wait for.
bool WartetAufFutex(pid_t faden)
{
    char pfad[64], zeile[32] = {};
    std::snprintf(pfad, sizeof pfad, "/proc/self/task/%d/syscall", int(faden));
    const int fd = ::open(pfad, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool gelesen = ::read(fd, zeile, sizeof zeile - 1) > 0;
    ::close(fd);
    return gelesen && std::strtol(zeile, nullptr, 10) == SYS_futex;
}

} // namespace

class OldCopyTest : public MainWindowTest {
protected:
    void TearDown() override
    {
        SimulatedWriteFailure = nullptr;
        MainWindowTest::TearDown();
    }
    QString SpeichereProjekt(const QString& name)
    {
        auto form = Starte();
        form->Platineduplizieren1Click();
        SpeicherName = Datei(name);
        form->Speichern1Click();
        EXPECT_TRUE(form->close());
        return SpeicherName;
    }
};

TEST_F(OldCopyTest, ACopyOverTheOldFileLeavesTheProject)
{
    const QString projekt = SpeichereProjekt(QStringLiteral("Amp.PW4"));
    const QByteArray bytes = Inhalt(projekt);
    auto form = Starte({projekt});
    KopieAbwarten();
    const QString alt = Datei(QStringLiteral("Amp.OLD"));
    EXPECT_EQ(Inhalt(alt), bytes);
    Ueberschreiben(alt, "a backup tried out");
    EXPECT_EQ(Inhalt(projekt), bytes);
    EXPECT_EQ(Inhalt(alt), "a backup tried out");
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
}

// The copy is written while the window goes on; a save of the changed
// project waits for it, so it holds what was opened.
TEST_F(OldCopyTest, TheCopyIsWrittenBesideTheWindowAndASaveWaitsForIt)
{
    const QString projekt = SpeichereProjekt(QStringLiteral("Amp.PW4"));
    const QByteArray geoeffnet = Inhalt(projekt);
    const QString alt = Datei(QStringLiteral("Amp.OLD"));
    // The copy is held back until released (or, where the window itself
    // would wait for it, for three seconds).
    std::atomic<bool> frei = false;
    SimulatedWriteFailure = [&](const QString& datei) {
        if (datei == alt)
            WarteBis([&frei] { return frei.load(); }, std::chrono::seconds(3));
        return QString();
    };
    auto form = Starte({projekt});
    EXPECT_EQ(ProjectFileName, projekt);
    EXPECT_FALSE(QFile::exists(alt)) << "the window waited for the copy";

    // Released once the save waits for it: the window's thread then sleeps
    // on the copy, and nothing else on the way to the save sleeps on a lock.
    // The window's thread goes on only when the releasing thread runs, so
    // that starting a thread is not taken for the wait.
    const pid_t fenster = ::gettid();
    std::atomic<bool> laeuft = false, gesehen = false;
    std::thread freigabe([&, fenster] {
        laeuft = true;
        gesehen = WarteBis([fenster] { return WartetAufFutex(fenster); });
        frei = true;
    });
    EXPECT_TRUE(WarteBis([&laeuft] { return laeuft.load(); }));
    form->Platine->BeschreibungW = QStringLiteral("Geändert");
    form->Platine->geaendert = true;
    form->Speichern1Click();
    EXPECT_EQ(Inhalt(alt), geoeffnet);
    EXPECT_NE(Inhalt(projekt), geoeffnet);
    freigabe.join();
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
}
