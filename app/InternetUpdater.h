#pragma once
// The update check: the window "Internet Update", in which the user looks
// for a newer build on the maker's FTP server and downloads it, and the
// automatic check at start, which asks the server on a thread of its own
// and shows the window only when a newer build exists.
//
// A downloaded update is never run: it is saved into the user's download
// folder and the user installs it.
#include "platform/FtpClient.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class TIniFile;

// How long a check at start is waited for: up to Polls times IntervalMs;
// a later answer is ignored.
struct TCheckWait {
    int Polls = 31;
    int IntervalMs = 200;
};
inline TCheckWait CheckWait;
// No download of an update is larger, whatever the server says.
inline int64_t GroessteUpdateDatei = int64_t(1) << 30;

// A check at start that asks the server beside the window, which answers
// the user meanwhile: its job runs on a thread of its own with a client of
// its own, and the window's thread looks for the answer every
// CheckWait.IntervalMs, at most CheckWait.Polls times. A job that answered
// 1 is handed to `gefunden` on the window's thread once no other window
// waits for the user; what the job filled in is then the window thread's.
// A check without an answer by then is ended and forgotten. The check goes
// with its owner, and ends its job first.
class THintergrundPruefung : public QObject {
    Q_OBJECT
public:
    static void Starte(QObject* owner, const FtpSettings& server, std::function<int8_t(FtpClient&)> job,
                       std::function<void()> gefunden);
    // A question the user waits for in a window that goes on answering: the
    // job's answer, whatever it is and however long the client's time-outs
    // let it take, goes to `fertig` on the window's thread. The check goes
    // with its owner.
    static THintergrundPruefung* Frage(QObject* owner, const FtpSettings& server,
                                       std::function<int8_t(FtpClient&)> job, std::function<void(int8_t)> fertig);
    // Ends the job at once and joins it; nothing is answered.
    void Abbrechen();
    // The checks that have not ended yet.
    static int Laufende() { return Anzahl; }
    ~THintergrundPruefung() override;

private:
    // maxBlicke 0: looked for until the job answers.
    THintergrundPruefung(QObject* owner, const FtpSettings& server, std::function<int8_t(FtpClient&)> job,
                         std::function<void(int8_t)> fertig, int maxBlicke);
    void Schau();
    // Another window than the owner waits for the user.
    bool AnderesFensterOffen() const;

    std::unique_ptr<TFtpThread> Job;
    std::function<void(int8_t)> Fertig;
    QTimer* Takt;
    int MaxBlicke;
    int Blicke = 0;
    static inline int Anzahl = 0;
};

// The server and login from [Update] Host, User, Password, ConnectTimeout
// and ReadTimeout of a settings file; all empty unless set there.
FtpSettings UpdateServer(const TIniFile& ini);
// Scales a window and its controls by m / d, as the density asks.
void ScaleBy(QWidget* form, int m, int d);
// The build on the server is newer when its day, in local time, comes
// after the program's build day.
bool IstNeuer(const QDateTime& updateUtc, const QDate& programmDatum);

class TIUpdater : public QDialog {
    Q_OBJECT
public:
    explicit TIUpdater(QWidget* parent = nullptr);
    ~TIUpdater() override;

    QFrame* Panel = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* L_PrgDatum = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* L_UpdateDatum = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* L_UpdateSize = nullptr;
    QLabel* L_Status = nullptr;
    QFrame* SH_Control = nullptr;
    QPushButton* B_SucheUpdates = nullptr;
    QPushButton* B_Download = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* B_DownloadAbbruch = nullptr;
    QCheckBox* cb_Auto = nullptr;
    QPushButton* B_Beenden = nullptr;
    std::unique_ptr<FtpClient> FTP;

    QString PRG_Name;
    QDate PRG_Datum;
    QString Update_Name;
    QDateTime Update_Datum;  // UTC
    int64_t Update_Size = 0;
    // Where the last complete download was saved.
    QString Gespeichert;

    void FormCreate();
    void SetLanguageTexts();
    // Asks the server beside the window, which answers meanwhile;
    // "Abbrechen" ends the search.
    void B_SucheUpdatesClick();
    // What the server says of the update file, asked with ftp on a checking
    // thread; size and date go to `info`. It shows nothing.
    enum THasteUpdate : int8_t { KeinUpdate = 0, UpdateDa = 1, KeineVerbindung = 2 };
    static THasteUpdate HasteUpdate(FtpClient& ftp, const QString& Update_Name, FtpFileInfo& info);
    // Date, size and status of the server's file, or that it has none.
    void ZeigeErgebnis(bool da);
    // The automatic check's question, asked on the checking thread with its
    // own client: 1 when a newer build exists, whose size and date are then
    // in `info`, else 0. It shows nothing.
    static int8_t CheckForNewUpdate(FtpClient& ftp, const QString& Update_Name, const QDate& PRG_Datum,
                                    FtpFileInfo& info);
    void B_DownloadClick();
    void B_DownloadAbbruchClick();
    bool FTPWork(int64_t received);
    void FormClose();

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool Abbruch = false;
    bool Laedt = false;
    // The search running beside the window, else none.
    QPointer<THintergrundPruefung> Suche;
    void SucheBeendet(THasteUpdate antwort, const FtpFileInfo& info);
    void SucheAbbrechen();
    void BaueFenster();
    void ZeigeStatus(uint32_t farbe, const QString& text);
    void MeldeKeineVerbindung();
    void MeldeGespeichert(const QString& datei, const QString& ordner);
    void SetzeKnoepfe(bool frei);
};

// The update window while a check runs, else none.
inline TIUpdater* IUpdater = nullptr;

// The interactive check shows the window; the automatic one asks the
// server beside the window first and shows it only for a newer build.
// Nothing happens while Ctrl is held; the automatic check does nothing
// without a server or with [Update] AutoUpdate off. The settings file and
// the owner must outlive the automatic check: it goes with its owner.
void StartUpdateCheck(const QString& UpdateName, bool Interaktiv, TIniFile& ini, int UserScalingPPI,
                      QWidget* owner = nullptr);
