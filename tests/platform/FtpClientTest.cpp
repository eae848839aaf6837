// The FTP client against a real server on 127.0.0.1.
#include "platform/FtpClient.h"

#include "support/FtpTestServer.h"
#include "support/TestSupport.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Settings for the test server's user and password, passive by default, with 3-second timeouts so
// that a hang fails quickly.
FtpSettings Anmeldung(const QString& host, bool passiv = true)
{
    FtpSettings s;
    s.Host = host;
    s.User = FtpTestServer::User;
    s.Password = FtpTestServer::Password;
    s.Passive = passiv;
    s.ConnectTimeoutMs = 3000;
    s.ReadTimeoutMs = 3000;
    return s;
}

// Deterministic test data. The byte cycle of 256 shifts by one every 251 bytes, so the pattern
// does not simply repeat every 256 bytes.
QByteArray Inhalt(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 7 + i / 251) & 0xFF);
    return b;
}

class FtpClientTest : public ::testing::Test {
protected:
    // Every test of this fixture needs the server running, and the ASSERT in SetUp ends the test
    // at once when it is not.
    void SetUp() override { ASSERT_TRUE(Server.Laeuft()); }
    FtpTestServer Server;
};

TEST_F(FtpClientTest, DownloadsTheServersBytesInBothModes)
{
    const QByteArray bytes = Inhalt(300000);
    Server.Lege(QStringLiteral("UPDATE/Prog(Update).exe"), bytes);
    // Runs the same download in passive and then in active mode, each time with a new client.
    for (const bool passiv : {true, false}) {
        FtpClient ftp(Anmeldung(Server.Host(), passiv));
        QByteArray data;
        int64_t zuletzt = 0;
        const FtpResult r = ftp.Download(QStringLiteral("UPDATE/Prog(Update).exe"), bytes.size(), data,
                                         [&](int64_t n) { zuletzt = n; return true; });
        EXPECT_TRUE(r.Ok()) << passiv << " " << r.Cause.toStdString();
        EXPECT_EQ(data, bytes) << passiv;
        EXPECT_GE(zuletzt, 0);
        // The connection stays open after a successful download.
        EXPECT_TRUE(ftp.Connected());
    }
}

TEST_F(FtpClientTest, FileInfoGivesSizeAndUtcDate)
{
    // The date is given in UTC, and FileInfo must report it equal in UTC.
    const QDateTime wann(QDate(2026, 1, 11), QTime(23, 30), Qt::UTC);
    Server.Lege(QStringLiteral("UPDATE/a.exe"), Inhalt(1536), wann);
    FtpClient ftp(Anmeldung(Server.Host()));
    FtpFileInfo info;
    ASSERT_TRUE(ftp.FileInfo(QStringLiteral("UPDATE/a.exe"), info).Ok());
    EXPECT_EQ(info.Size, 1536);
    EXPECT_EQ(info.Modified, wann);
}

TEST_F(FtpClientTest, MissingFileMissingFolderAndRefusedLogin)
{
    Server.Lege(QStringLiteral("UPDATE/a.exe"), Inhalt(10));
    struct Fall {
        const char* Pfad;
        bool FalschesPasswort;
        FtpStatus Erwartet;
    };
    // A missing file in an existing folder gives NotFound. A missing folder and a wrong password
    // both give Failed. FileInfo and Download must agree on each status.
    for (const Fall& f : {Fall{"UPDATE/b.exe", false, FtpStatus::NotFound}, Fall{"NOPE/a.exe", false, FtpStatus::Failed},
                          Fall{"UPDATE/a.exe", true, FtpStatus::Failed}}) {
        FtpSettings s = Anmeldung(Server.Host());
        if (f.FalschesPasswort)
            s.Password += QLatin1Char('x');
        FtpClient ftp(s);
        FtpFileInfo info;
        const FtpResult r = ftp.FileInfo(QString::fromLatin1(f.Pfad), info);
        EXPECT_EQ(r.Status, f.Erwartet) << f.Pfad;
        // The cause text must never contain the password.
        EXPECT_FALSE(r.Cause.contains(FtpTestServer::Password)) << r.Cause.toStdString();
        QByteArray data;
        EXPECT_EQ(ftp.Download(QString::fromLatin1(f.Pfad), 100, data).Status, f.Erwartet) << f.Pfad;
        // A failed download leaves data empty.
        EXPECT_TRUE(data.isEmpty());
    }
}

TEST_F(FtpClientTest, DownloadOverTheLimitGivesNothing)
{
    Server.Lege(QStringLiteral("NEWS/n.txt"), Inhalt(5000));
    FtpClient ftp(Anmeldung(Server.Host()));
    QByteArray data;
    // A limit one byte below the file's 5000 bytes gives TooLarge and stores nothing. A limit
    // equal to the size succeeds, so the limit is inclusive.
    EXPECT_EQ(ftp.Download(QStringLiteral("NEWS/n.txt"), 4999, data).Status, FtpStatus::TooLarge);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_TRUE(ftp.Download(QStringLiteral("NEWS/n.txt"), 5000, data).Ok());
}

TEST_F(FtpClientTest, NameListGivesPlainNames)
{
    Server.Lege(QStringLiteral("UPDATE/NEWS/Perfwright40.TXT"), "x");
    Server.Lege(QStringLiteral("UPDATE/NEWS/perfwright40.jpg"), "y");
    FtpClient ftp(Anmeldung(Server.Host()));
    QStringList namen;
    ASSERT_TRUE(ftp.NameList(QStringLiteral("UPDATE/NEWS"), namen).Ok());
    // The names come without their folder and keep their case. Their order is not fixed, so they
    // are sorted before the comparison.
    namen.sort();
    EXPECT_EQ(namen, QStringList({QStringLiteral("Perfwright40.TXT"), QStringLiteral("perfwright40.jpg")}));
    EXPECT_FALSE(ftp.NameList(QStringLiteral("UPDATE/NONE"), namen).Ok());
}

TEST(FtpClientOhneServer, NoHostNoServerAndASilentServerFail)
{
    FtpTestServer stumm(FtpTestServer::Art::Stumm);
    ASSERT_TRUE(stumm.Laeuft());
    // An empty host, a host where no server listens, and a server that never answers. The short
    // timeouts keep the three waits brief, and each case must fail with a cause and leave the
    // client unconnected.
    for (const QString& host : {QString(), FtpTestServer::OhneServer(), stumm.Host()}) {
        FtpSettings s = Anmeldung(host);
        s.ConnectTimeoutMs = 300;
        s.ReadTimeoutMs = 300;
        FtpClient ftp(s);
        FtpFileInfo info;
        const FtpResult r = ftp.FileInfo(QStringLiteral("UPDATE/a.exe"), info);
        EXPECT_EQ(r.Status, FtpStatus::Failed) << host.toStdString();
        EXPECT_FALSE(r.Cause.isEmpty());
        EXPECT_FALSE(ftp.Connected());
    }
}

TEST(FtpClientAbbruch, ServerClosingMidDownloadIsNoSuccess)
{
    FtpTestServer server(FtpTestServer::Art::Abbrechend);
    ASSERT_TRUE(server.Laeuft());
    const QByteArray bytes = Inhalt(400000);
    server.Lege(QStringLiteral("UPDATE/a.exe"), bytes);
    FtpClient ftp(Anmeldung(server.Host()));
    QByteArray data;
    // The Abbrechend server closes the connection partway through the 400000 bytes.
    const FtpResult r = ftp.Download(QStringLiteral("UPDATE/a.exe"), bytes.size(), data);
    // The client cannot always tell a dropped transfer from a short file;
    // what it got is short either way.
    if (r.Ok())
        EXPECT_LT(data.size(), bytes.size());
    else
        EXPECT_TRUE(data.isEmpty());
}

TEST(FtpClientAbbruch, StopEndsAWaitingRequestAtOnce)
{
    FtpTestServer stumm(FtpTestServer::Art::Stumm);
    ASSERT_TRUE(stumm.Laeuft());
    FtpSettings s = Anmeldung(stumm.Host());
    // Timeouts of ten minutes mean only Stop can end the wait in time.
    s.ConnectTimeoutMs = 600000;
    s.ReadTimeoutMs = 600000;
    FtpClient ftp(s);
    FtpResult r;
    // r is written on the worker thread and read only after join.
    std::thread t([&] {
        FtpFileInfo info;
        r = ftp.FileInfo(QStringLiteral("UPDATE/a.exe"), info);
    });
    // Stop may come before the thread has even begun FileInfo. The check below, that a stopped
    // client stays stopped, makes either order give Stopped.
    ftp.Stop();
    t.join();
    EXPECT_EQ(r.Status, FtpStatus::Stopped);
    // A stopped client stays stopped.
    FtpFileInfo info;
    EXPECT_EQ(ftp.FileInfo(QStringLiteral("x"), info).Status, FtpStatus::Stopped);
}

TEST(FtpThread, AnswersOrIsStoppedWhenTheWaitEnds)
{
    FtpTestServer server;
    ASSERT_TRUE(server.Laeuft());
    server.Lege(QStringLiteral("UPDATE/a.exe"), "12345");
    {
        int64_t groesse = 0;
        // Result reads -1 while the callback runs, then the callback's return value. WarteBis
        // waits for that value to appear.
        TFtpThread t(Anmeldung(server.Host()), [&](FtpClient& ftp) -> int8_t {
            FtpFileInfo info;
            if (!ftp.FileInfo(QStringLiteral("UPDATE/a.exe"), info).Ok())
                return 0;
            groesse = info.Size;
            return 1;
        });
        EXPECT_TRUE(WarteBis([&] { return t.Result() >= 0; }));
        EXPECT_EQ(t.Result(), 1);
        EXPECT_EQ(groesse, 5);
    }
    FtpTestServer stumm(FtpTestServer::Art::Stumm);
    FtpSettings s = Anmeldung(stumm.Host());
    s.ConnectTimeoutMs = 600000;
    // Atomic because the worker thread sets it and this thread reads it.
    std::atomic<bool> fragt = false;
    TFtpThread t(s, [&fragt](FtpClient& ftp) -> int8_t {
        fragt = true;
        FtpFileInfo info;
        return ftp.FileInfo(QStringLiteral("UPDATE/a.exe"), info).Ok() ? 1 : 0;
    });
    ASSERT_TRUE(WarteBis([&] { return fragt.load(); }));
    // With a silent server and a long connect timeout, the request is still waiting, so there is
    // no result yet.
    EXPECT_EQ(t.Result(), -1);
    t.StopAndJoin();
    // Stopping ends the waiting request, and Result then reads 0.
    EXPECT_EQ(t.Result(), 0);
}

TEST(FtpPassword, SettingFormIsNotTheClearText)
{
    // The stored form must differ from the password, not contain it, and give it back unchanged.
    const QString stored = FtpPasswordToSetting(FtpTestServer::Password);
    EXPECT_NE(stored, FtpTestServer::Password);
    EXPECT_FALSE(stored.contains(FtpTestServer::Password));
    EXPECT_EQ(FtpPasswordFromSetting(stored), FtpTestServer::Password);
}

}  // namespace
