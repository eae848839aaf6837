/*
 * Runs a Python FTP server script as a child process in the mode chosen by Art, serving the root
 * folder inside a temporary directory, and reads its port from the first line the script prints.
 * Tests place and remove files straight in that folder, count logins by searching the script's
 * stderr log, and kill the process in the destructor. OhneServer gives an address where no server
 * listens.
 */
#include "support/FtpTestServer.h"
#include "support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

const QString FtpTestServer::User = QStringLiteral("pwtest");
const QString FtpTestServer::Password = QStringLiteral("kx7Qw2Lm");

namespace {
// The system's interpreter, which has the Debian package.
QString Python()
{
    // Only /usr/bin is searched; otherwise the bare name is left for QProcess to find on the PATH.
    const QString system = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStringLiteral("python3") : system;
}
}  // namespace

FtpTestServer::FtpTestServer(Art art)
{
    QDir(Dir.path()).mkpath(QStringLiteral("root"));
    // The order must match the Art enumerators, since the enum's value indexes this array.
    static const char* const arten[] = {"normal", "cut", "silent", "endless"};
    // stderr goes to server.log, which Anmeldungen reads; stdout stays a pipe for the port line.
    Prozess.setStandardErrorFile(Dir.filePath(QStringLiteral("server.log")));
    Prozess.start(Python(), {QuellOrdner() + "/tests/support/ftp_server.py",
                             QLatin1String(arten[int(art)]), Dir.filePath(QStringLiteral("root")), User, Password});
    // Waits up to 20 seconds for the first output; if the process fails to start or stays silent,
    // Port stays 0 and Laeuft reports false.
    if (Prozess.waitForStarted() && Prozess.waitForReadyRead(20000))
        Port = Prozess.readLine().trimmed().toInt();
}

FtpTestServer::~FtpTestServer()
{
    // Waits after killing so the process has exited before the temporary folder is removed.
    Prozess.kill();
    Prozess.waitForFinished();
}

QString FtpTestServer::Host() const { return QStringLiteral("127.0.0.1:%1").arg(Port); }

void FtpTestServer::Lege(const QString& relative, const QByteArray& bytes, const QDateTime& geaendert)
{
    const QString name = Dir.filePath(QStringLiteral("root/") + relative);
    QDir().mkpath(QFileInfo(name).path());
    QFile datei(name);
    // On a failed open or short write it returns without setting the time.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size())
        return;
    // Flushing first keeps buffered bytes from reaching the file after the time is set.
    datei.flush();
    if (geaendert.isValid())
        datei.setFileTime(geaendert, QFileDevice::FileModificationTime);
}

void FtpTestServer::Entferne(const QString& relative) { QFile::remove(Dir.filePath(QStringLiteral("root/") + relative)); }

int FtpTestServer::Anmeldungen() const
{
    QFile log(Dir.filePath(QStringLiteral("server.log")));
    // Counts each "logged in" in the log; an unreadable log counts as 0.
    return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("logged in")) : 0;
}

QString FtpTestServer::OhneServer()
{
    // A port the system just handed out and that is closed again.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 in the zeroed address makes bind pick a free port, which getsockname reads back
    // before the socket is closed.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), n);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(s);
    return QStringLiteral("127.0.0.1:%1").arg(ntohs(a.sin_port));
}
