/*
 * Runs FTP requests through one reused libcurl easy handle that a multi handle drives, so a loop
 * can check Stop and the progress callback between short polls. Each request goes through
 * Vorbereiten, which resets the handle and sets its options, then the caller's extra options plus
 * Ziel and Grenze, then Ausfuehren, during which Schreibe hands every block to Ziel and enforces
 * Grenze. Ziel, Empfangen, Grenze and Uebergelaufen are per-request state held on the client.
 * TFtpThread runs one job with a client of its own on its own thread, and stops and joins it when
 * destroyed.
 */
#include "platform/FtpClient.h"

#include <QtCore/QUrl>
#include <curl/curl.h>
#include <mutex>

namespace {

// How often a running request looks at Stop and the progress callback.
constexpr int PollMs = 50;

void InitCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Converts to whole seconds for libcurl, rounded up and at least 1: 1500 ms gives 2, and 0 gives
// 1.
long Seconds(int ms) { return std::max(1L, long((ms + 999) / 1000)); }

// A sink that keeps every block.
FtpClient::Sink Sammler(QByteArray& ziel)
{
    return [&ziel](const char* block, qsizetype size) {
        ziel.append(block, size);
        return true;
    };
}

}  // namespace

QString FtpPasswordFromSetting(const QString& stored)
{
    return QString::fromUtf8(QByteArray::fromBase64(stored.toLatin1()));
}

QString FtpPasswordToSetting(const QString& password)
{
    return QString::fromLatin1(password.toUtf8().toBase64());
}

// Keeping one easy handle across requests lets libcurl keep the control connection. Fehler
// receives libcurl's error text.
struct FtpClient::Handles {
    CURL* Easy = nullptr;
    CURLM* Multi = nullptr;
    char Fehler[CURL_ERROR_SIZE] = {};

    Handles()
    {
        InitCurl();
        Easy = curl_easy_init();
        Multi = curl_multi_init();
    }
    ~Handles()
    {
        curl_easy_cleanup(Easy);
        curl_multi_cleanup(Multi);
    }
};

FtpClient::FtpClient(FtpSettings settings) : Settings(std::move(settings)), H(new Handles) {}

FtpClient::~FtpClient() { delete H; }

void FtpClient::Disconnect()
{
    // A new pair of handles drops the cached control connection.
    delete H;
    H = new Handles;
    HatVerbindung = false;
}

void FtpClient::Stop()
{
    Gestoppt = true;
    // Wakes curl_multi_poll so the loop sees Gestoppt at once. The flag stays set, so every later
    // request ends as Stopped.
    curl_multi_wakeup(H->Multi);
}

QByteArray FtpClient::Url(const QString& path) const
{
    QByteArray url = "ftp://" + Settings.Host.toUtf8() + "/";
    const QStringList segments = path.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < segments.size(); ++i)
        url += (i ? "/" : "") + QUrl::toPercentEncoding(segments.at(i));
    return url;
}

void FtpClient::Vorbereiten(const QString& path)
{
    CURL* e = H->Easy;
    // Clears the options an earlier request set, such as NOBODY or DIRLISTONLY, while libcurl
    // keeps its connection cache.
    curl_easy_reset(e);
    curl_easy_setopt(e, CURLOPT_URL, Url(path).constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(e, CURLOPT_USERNAME, Settings.User.toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_PASSWORD, Settings.Password.toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, H->Fehler);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(Settings.ConnectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, Seconds(Settings.ReadTimeoutMs));
    // A transfer that stalls for the read time-out ends as well.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, Seconds(Settings.ReadTimeoutMs));
    // A null port keeps passive mode; "-" asks for active mode on the default address.
    curl_easy_setopt(e, CURLOPT_FTPPORT, Settings.Passive ? nullptr : "-");
    curl_easy_setopt(e, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &FtpClient::Schreibe);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    H->Fehler[0] = 0;
    Ziel = nullptr;
    Empfangen = 0;
    Uebergelaufen = false;
}

size_t FtpClient::Schreibe(char* data, size_t size, size_t count, void* self)
{
    auto* client = static_cast<FtpClient*>(self);
    const size_t n = size * count;
    if (!client->Ziel)
        return n;
    // Returning 0 makes libcurl abort with a write error, and Uebergelaufen lets Ausfuehren report
    // TooLarge instead. With Grenze 1000 and 900 bytes received, a block of 200 is refused whole.
    if (client->Empfangen + int64_t(n) > client->Grenze) {
        client->Uebergelaufen = true;
        return 0;
    }
    if (!(*client->Ziel)(data, qsizetype(n)))
        return 0;
    client->Empfangen += int64_t(n);
    return n;
}

FtpResult FtpClient::Ausfuehren(const Progress& progress)
{
    // The host goes into the URL unencoded, which is why a host containing '@' or '/' is refused.
    if (Settings.Host.isEmpty() || Settings.Host.contains(QLatin1Char('@')) || Settings.Host.contains(QLatin1Char('/')))
        return {FtpStatus::Failed, QStringLiteral("No server is set.")};
    if (Gestoppt)
        return {FtpStatus::Stopped, {}};
    CURLM* m = H->Multi;
    curl_multi_add_handle(m, H->Easy);
    bool abgebrochen = false;
    for (int laufend = 1;;) {
        if (curl_multi_perform(m, &laufend) != CURLM_OK || !laufend)
            break;
        if (Gestoppt || (progress && !progress(Empfangen))) {
            abgebrochen = true;
            break;
        }
        curl_multi_poll(m, nullptr, 0, PollMs, nullptr);
    }
    // Keeps the aborted code when no done message arrives, as after the loop broke off early.
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    int rest = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &rest))
        if (msg->msg == CURLMSG_DONE)
            code = msg->data.result;
    curl_multi_remove_handle(m, H->Easy);

    FtpResult result;
    if (abgebrochen)
        result = {FtpStatus::Stopped, {}};
    else if (Uebergelaufen)
        result = {FtpStatus::TooLarge, {}};
    else if (code == CURLE_OK)
        result = {FtpStatus::Ok, {}};
    else if (code == CURLE_REMOTE_FILE_NOT_FOUND)
        result = {FtpStatus::NotFound, {}};
    else
        result = {FtpStatus::Failed, QString::fromUtf8(H->Fehler[0] ? H->Fehler : curl_easy_strerror(code))};
    HatVerbindung = result.Status == FtpStatus::Ok || result.Status == FtpStatus::NotFound;
    return result;
}

FtpResult FtpClient::FileInfo(const QString& path, FtpFileInfo& info)
{
    info = {};
    Vorbereiten(path);
    curl_easy_setopt(H->Easy, CURLOPT_NOBODY, 1L);
    // With NOBODY and FILETIME set, libcurl asks for the size and time without transferring the
    // file; either value stays -1 when the server gives none.
    curl_easy_setopt(H->Easy, CURLOPT_FILETIME, 1L);
    const FtpResult result = Ausfuehren({});
    if (!result.Ok())
        return result;
    curl_off_t size = -1;
    curl_off_t time = -1;
    curl_easy_getinfo(H->Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    curl_easy_getinfo(H->Easy, CURLINFO_FILETIME_T, &time);
    // No size means the server does not have the file as a file.
    if (size < 0)
        return {FtpStatus::NotFound, {}};
    info.Size = size;
    if (time >= 0)
        info.Modified = QDateTime::fromSecsSinceEpoch(time, Qt::UTC);
    return result;
}

FtpResult FtpClient::NameList(const QString& folder, QStringList& names)
{
    names.clear();
    QByteArray liste;
    const Sink sammeln = Sammler(liste);
    // The trailing slash makes libcurl list a folder; an empty folder lists the login folder.
    Vorbereiten(folder.isEmpty() ? QString() : folder + QLatin1Char('/'));
    curl_easy_setopt(H->Easy, CURLOPT_DIRLISTONLY, 1L);
    Ziel = &sammeln;
    Grenze = 1 << 20;
    const FtpResult result = Ausfuehren({});
    Ziel = nullptr;
    if (!result.Ok())
        return result;
    for (QByteArray zeile : liste.split('\n')) {
        // trimmed also drops the '\r' of CRLF lines.
        zeile = zeile.trimmed();
        // A listing may name paths; only plain names are taken.
        if (!zeile.isEmpty() && !zeile.contains('/'))
            names << QString::fromUtf8(zeile);
    }
    return result;
}

FtpResult FtpClient::Download(const QString& path, int64_t maxBytes, QByteArray& data, const Progress& progress)
{
    data.clear();
    const FtpResult result = Download(path, maxBytes, Sammler(data), progress);
    // Partial bytes from a failed request never reach the caller.
    if (!result.Ok())
        data.clear();
    return result;
}

FtpResult FtpClient::Download(const QString& path, int64_t maxBytes, const Sink& sink, const Progress& progress)
{
    Vorbereiten(path);
    Ziel = &sink;
    Grenze = maxBytes;
    const FtpResult result = Ausfuehren(progress);
    Ziel = nullptr;
    return result;
}

TFtpThread::TFtpThread(FtpSettings settings, std::function<int8_t(FtpClient&)> job) : Client(std::move(settings))
{
    // The thread starts in the body, after Client is constructed. A negative answer becomes 0, so
    // -1 only ever means not finished.
    Thread = std::thread([this, job = std::move(job)] {
        Antwort = std::max<int8_t>(job(Client), 0);
    });
}

TFtpThread::~TFtpThread() { StopAndJoin(); }

void TFtpThread::StopAndJoin()
{
    // Calls Stop first so that join does not wait out a time-out. The client stays stopped
    // afterwards.
    Client.Stop();
    if (Thread.joinable())
        Thread.join();
}
