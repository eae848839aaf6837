#pragma once
// A real FTP server on 127.0.0.1 for one test (python3-pyftpdlib), on a
// free port, serving a temporary folder. It goes when the object goes.
#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

class FtpTestServer {
public:
    enum class Art {
        Normal,
        Abbrechend,  // drops the connection after a download's first block
        Stumm,       // accepts connections and never answers
        Endlos       // says every file holds 4 GiB; a download never ends
    };
    static const QString User;
    static const QString Password;

    explicit FtpTestServer(Art art = Art::Normal);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    bool Laeuft() const { return Port > 0; }
    // "127.0.0.1:port", as the settings hold it.
    QString Host() const;
    // Puts a file into the served folder (folders made as needed); a valid
    // time becomes its modification time.
    void Lege(const QString& relative, const QByteArray& bytes, const QDateTime& geaendert = {});
    void Entferne(const QString& relative);
    // How many logins the server has accepted so far.
    int Anmeldungen() const;
    // "127.0.0.1:port" of a port where nothing listens.
    static QString OhneServer();

private:
    QTemporaryDir Dir;
    QProcess Prozess;
    int Port = 0;
};
