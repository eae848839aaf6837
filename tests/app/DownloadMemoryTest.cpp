// A download that announces 4 GiB and never ends: its bytes go to the disk
// as they come until it is cancelled, and memory does not grow with it.
#include "InternetSupport.h"
#include "MainWindowSupport.h"

#include "app/info_dlg.h"

#include <QtCore/QDir>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator counts what it hands out (GCC ships no header
// for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

// The bytes the program holds on its heap now.
int64_t Belegt()
{
#if defined(__SANITIZE_ADDRESS__)
    return int64_t(__sanitizer_get_current_allocated_bytes());
#else
    return int64_t(mallinfo2().uordblks);
#endif
}

class DownloadMemoryTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Server.Laeuft());
        InitFolders();
    }
    QString Downloads() const { return Home.File(QStringLiteral("downloads")); }
    int64_t ImOrdner() const
    {
        int64_t n = 0;
        for (const QFileInfo& f : QDir(Downloads()).entryInfoList(QDir::Files | QDir::Hidden))
            n += f.size();
        return n;
    }
    // The bytes of files in the download folder that the program is writing,
    // named or not yet named (O_TMPFILE).
    int64_t InArbeit() const
    {
        int64_t n = 0;
        for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
            if (fd.symLinkTarget().startsWith(Downloads() + QLatin1Char('/')))
                n += QFileInfo(fd.absoluteFilePath()).size();
        return n;
    }

    FtpTestServer Server{FtpTestServer::Art::Endlos};
    GrenzeZurueck Grenze;
};

TEST_F(DownloadMemoryTest, AnEndlessDownloadGoesToTheDiskUntilItIsCancelled)
{
    const QString name = QStringLiteral("Perfwright40(Update).exe");
    Server.Lege(QStringLiteral("UPDATE/") + name, "x", QDateTime(ProgramBuildDate().addDays(3), QTime(12, 0)));
    TIniFile ini(Home.File(QStringLiteral("test.ini")));
    SetzeServer(ini, Server.Host());
    TIUpdater w;
    w.FTP = std::make_unique<FtpClient>(UpdateServer(ini));
    w.Update_Name = name;
    Suche(w);
    ASSERT_EQ(w.Update_Size, int64_t(4) << 30);
    ASSERT_TRUE(w.B_Download->isEnabled());

    // The announced size is allowed; the bytes never end.
    constexpr int64_t MiB = 1 << 20;
    GroessteUpdateDatei = w.Update_Size;
    const int64_t vorher = Belegt();
    int64_t hoechstens = 0, empfangen = 0, aufPlatte = 0;
    QTimer messung;
    QObject::connect(&messung, &QTimer::timeout, [&] {
        hoechstens = std::max(hoechstens, Belegt() - vorher);
        empfangen = std::max<int64_t>(empfangen, w.ProgressBar->value());
        aufPlatte = std::max(aufPlatte, InArbeit());
        if (empfangen > 64 * MiB && w.B_DownloadAbbruch->isEnabled())
            QTest::mouseClick(w.B_DownloadAbbruch, Qt::LeftButton);
    });
    messung.start(2);
    QTest::mouseClick(w.B_Download, Qt::LeftButton);
    messung.stop();

    EXPECT_GT(empfangen, 48 * MiB);
    EXPECT_GT(aufPlatte, 32 * MiB);
    EXPECT_LT(hoechstens, 8 * MiB);
    EXPECT_EQ(ImOrdner(), 0);
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
}

}  // namespace
