#pragma once
// A plain FTP client over libcurl, and a thread that runs one question to
// the server with a client of its own.
//
// Every request can be ended at once from another thread (Stop), so a
// window that gives up waiting never has to wait for a time-out. The
// password goes to libcurl only; it is never part of a URL, a message or a
// log line. Every byte from the server is untrusted: downloads have a limit
// and names from a listing are used only as single path segments.
#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

struct FtpSettings {
    QString Host;  // "name" or "name:port"; empty: there is no server
    QString User;
    QString Password;
    bool Passive = true;
    int ConnectTimeoutMs = 5000;
    int ReadTimeoutMs = 10000;
};

// The password as the settings file keeps it: out of plain sight (Base64),
// not secret.
QString FtpPasswordFromSetting(const QString& stored);
QString FtpPasswordToSetting(const QString& password);

enum class FtpStatus {
    Ok,
    NotFound,  // the server has no such file
    TooLarge,  // more bytes than the limit
    Stopped,   // Stop() or the progress callback ended it
    Failed     // no connection, login or folder refused, time-out, transfer broken
};

struct FtpResult {
    FtpStatus Status = FtpStatus::Failed;
    QString Cause;  // for Failed, in libcurl's words
    bool Ok() const { return Status == FtpStatus::Ok; }
};

struct FtpFileInfo {
    int64_t Size = -1;
    QDateTime Modified;  // UTC; invalid when the server does not say
};

class FtpClient {
public:
    explicit FtpClient(FtpSettings settings);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Called while a request runs with the bytes received so far; false
    // ends the request (Stopped).
    using Progress = std::function<bool(int64_t received)>;
    // Takes the downloaded bytes as they arrive; false ends the request
    // (Failed), and the sink knows why.
    using Sink = std::function<bool(const char* data, qsizetype size)>;

    FtpSettings Settings;

    // Paths are relative to the login folder, segments separated by "/".
    FtpResult FileInfo(const QString& path, FtpFileInfo& info);
    FtpResult NameList(const QString& folder, QStringList& names);
    FtpResult Download(const QString& path, int64_t maxBytes, QByteArray& data, const Progress& progress = {});
    // The same, handing every block on as it arrives: nothing of the file
    // stays in memory.
    FtpResult Download(const QString& path, int64_t maxBytes, const Sink& sink, const Progress& progress = {});

    // True while a control connection from an earlier request stays open.
    bool Connected() const { return HatVerbindung; }
    void Disconnect();
    // Ends the running request and every later one; any thread.
    void Stop();
    bool StopRequested() const { return Gestoppt.load(); }

private:
    struct Handles;
    Handles* H;
    std::atomic<bool> Gestoppt{false};
    bool HatVerbindung = false;
    const Sink* Ziel = nullptr;
    int64_t Empfangen = 0;
    int64_t Grenze = 0;
    bool Uebergelaufen = false;

    QByteArray Url(const QString& path) const;
    void Vorbereiten(const QString& path);
    FtpResult Ausfuehren(const Progress& progress);
    static size_t Schreibe(char* data, size_t size, size_t count, void* self);
};

// One question to the server on a thread of its own, with a client of its
// own. The job returns the answer (0 or more); until then Result() is -1.
// Whatever the job fills in belongs to its owner, who reads it only after
// an answer came, or after the thread was stopped and joined.
class TFtpThread {
public:
    TFtpThread(FtpSettings settings, std::function<int8_t(FtpClient&)> job);
    ~TFtpThread();  // stops and joins
    TFtpThread(const TFtpThread&) = delete;
    TFtpThread& operator=(const TFtpThread&) = delete;

    int8_t Result() const { return Antwort.load(); }
    // Ends the job's request at once and joins the thread.
    void StopAndJoin();

private:
    FtpClient Client;
    std::atomic<int8_t> Antwort{-1};
    std::thread Thread;
};
