// The "OLD" copy of an opened project is a file of its own, written beside
// the window's work once the board shows; a save waits for it.
#include "app/MainWindowSupport.h"
#include "app/Main_Projekt.h"

#include "platform/SafeFile.h"

#include <QtCore/QFile>
#include <atomic>
#include <chrono>
#include <thread>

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

    std::thread freigabe([&frei] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        frei = true;
    });
    form->Platine->BeschreibungW = QStringLiteral("Geändert");
    form->Platine->geaendert = true;
    form->Speichern1Click();
    EXPECT_EQ(Inhalt(alt), geoeffnet);
    EXPECT_NE(Inhalt(projekt), geoeffnet);
    freigabe.join();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
}
