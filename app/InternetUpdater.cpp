/*
 * Checks an FTP server for a program update file and downloads it into the user's download folder,
 * either from a dialog or as a background check. UpdateServer builds the connection settings from
 * the Update section of an ini file, and StartUpdateCheck picks the mode: interactively it shows
 * one TIUpdater window; otherwise it hands a job to THintergrundPruefung, which runs it on a
 * TFtpThread and polls for its answer with a timer, opening the window only when a newer file was
 * found. In the window, the search also runs through THintergrundPruefung, while the download runs
 * inside the click handler and keeps events going through FTPWork, so the cancel button can set
 * the Abbruch flag. Laedt keeps the window open during a download, and IUpdater points at the
 * window only while it is shown.
 */
#include "app/InternetUpdater.h"

#include "app/info_dlg.h"
#include "foundation/Publics.h"
#include "foundation/SprachLocale.h"
#include "foundation/Sprachen.h"
#include "foundation/Translator.h"
#include "platform/Color.h"
#include "platform/IniFile.h"
#include "platform/KnownFolders.h"
#include "platform/SafeFile.h"
#include "platform/Seams.h"
#include "platform/Types.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

// The name serves both as the ini section and as the server folder, so the remote path is UPDATE/
// followed by Update_Name.
const QString UpdateSection = QStringLiteral("Update");
const QString UpdateFolder = QStringLiteral("UPDATE");

// The two colours of the status line: Empfohlen when the server's file is newer than the build,
// Aktuell otherwise; ZeigeStatus takes them as TColor values.
constexpr uint32_t Empfohlen = 0x8080FF;
constexpr uint32_t Aktuell = 0xB3FFB3;

// A text of the language table with its override by id.
QString Text(int32_t id, const QString& de, const QString& uk, const QString& fr)
{
    // An id with a non-empty translation wins; otherwise SprachText picks among the three
    // languages.
    const QString ersatz = TranslateById(id);
    return ersatz.isEmpty() ? SprachText(de, uk, fr) : ersatz;
}

// False when seams() has no keyboard-modifier query. Ctrl held means active FTP in the window and
// no check at all in StartUpdateCheck.
bool StrgGedrueckt() { return seams().KeyboardModifiers && (seams().KeyboardModifiers() & Qt::ControlModifier); }

// A size in whole kilobytes, rounded.
QString KiloBytes(int64_t bytes) { return QString::number(Round64(Extended(bytes) / 1024)); }

// The user's download folder, else the documents folder.
QString ZielOrdner()
{
    // A path of "." counts as no answer, like an empty path or one that is not a folder.
    const QString downloads = KnownFolderPath(KnownFolder::Downloads);
    if (!downloads.isEmpty() && downloads != QLatin1String(".") && QFileInfo(downloads).isDir())
        return downloads;
    return QDir::cleanPath(PersonalDocumentsFolder);
}

// Sets the window reference while the window exists.
struct FensterReferenz {
    // Held across a modal show, this lets StartUpdateCheck raise the open window instead of making
    // a second one; the destructor clears IUpdater even when the show ends by an exception.
    explicit FensterReferenz(TIUpdater* w) { IUpdater = w; }
    ~FensterReferenz() { IUpdater = nullptr; }
};

}  // namespace

FtpSettings UpdateServer(const TIniFile& ini)
{
    FtpSettings s;
    // Host is trimmed, so a value of spaces counts as empty, which StartUpdateCheck takes as no
    // server.
    s.Host = ini.ReadString(UpdateSection, QStringLiteral("Host"), QString()).trimmed();
    s.User = ini.ReadString(UpdateSection, QStringLiteral("User"), QString());
    s.Password = FtpPasswordFromSetting(ini.ReadString(UpdateSection, QStringLiteral("Password"), QString()));
    // The defaults are FtpSettings' own values; zero or negative ini values become 1 ms.
    s.ConnectTimeoutMs = std::max(1, ini.ReadInteger(UpdateSection, QStringLiteral("ConnectTimeout"), s.ConnectTimeoutMs));
    s.ReadTimeoutMs = std::max(1, ini.ReadInteger(UpdateSection, QStringLiteral("ReadTimeout"), s.ReadTimeoutMs));
    return s;
}

void ScaleBy(QWidget* form, int m, int d)
{
    const auto skaliere = [m, d](QWidget* w) {
        const QRect g = w->geometry();
        // Integer arithmetic: at 144 ppi (m=144, d=96) a control at x=8 moves to 12 and a width of
        // 300 becomes 450.
        w->setGeometry(g.x() * m / d, g.y() * m / d, g.width() * m / d, g.height() * m / d);
        QFont f = w->font();
        // Fonts set in pixels scale their pixel size; point-sized fonts scale their point size
        // instead.
        if (f.pixelSize() > 0)
            f.setPixelSize(f.pixelSize() * m / d);
        else
            f.setPointSizeF(f.pointSizeF() * m / d);
        w->setFont(f);
    };
    for (QWidget* w : form->findChildren<QWidget*>())
        skaliere(w);
    // The form's size is fixed afterwards, so 420 by 272 becomes 630 by 408 at 144 ppi.
    form->setFixedSize(form->width() * m / d, form->height() * m / d);
}

bool IstNeuer(const QDateTime& updateUtc, const QDate& programmDatum)
{
    // Compares calendar days in local time, strictly: an update from the build day itself is not
    // newer, and an invalid time never is.
    return updateUtc.isValid() && updateUtc.toLocalTime().date() > programmDatum;
}

// ---- Checks beside the window ----------------------------------------------------------

void THintergrundPruefung::Starte(QObject* owner, const FtpSettings& server, std::function<int8_t(FtpClient&)> job,
                                  std::function<void()> gefunden)
{
    // The check is parented to owner and deletes itself when done. Only an answer of 1 reaches
    // gefunden, and after CheckWait.Polls polls without an answer the check ends silently.
    new THintergrundPruefung(owner, server, std::move(job),
                             [gefunden = std::move(gefunden)](int8_t antwort) {
                                 if (antwort == 1)
                                     gefunden();
                             },
                             CheckWait.Polls);
}

THintergrundPruefung* THintergrundPruefung::Frage(QObject* owner, const FtpSettings& server,
                                                  std::function<int8_t(FtpClient&)> job,
                                                  std::function<void(int8_t)> fertig)
{
    // MaxBlicke 0 means no poll limit: the check waits until the job answers or Abbrechen is
    // called.
    return new THintergrundPruefung(owner, server, std::move(job), std::move(fertig), 0);
}

THintergrundPruefung::THintergrundPruefung(QObject* owner, const FtpSettings& server,
                                           std::function<int8_t(FtpClient&)> job, std::function<void(int8_t)> fertig,
                                           int maxBlicke)
    : QObject(owner), Job(std::make_unique<TFtpThread>(server, std::move(job))), Fertig(std::move(fertig)),
      Takt(new QTimer(this)), MaxBlicke(maxBlicke)
{
    // Anzahl counts the checks alive; the destructor takes it down again.
    ++Anzahl;
    connect(Takt, &QTimer::timeout, this, [this] { Schau(); });
    Takt->start(CheckWait.IntervalMs);
}

THintergrundPruefung::~THintergrundPruefung()
{
    // The job is reset before the count drops, so a check counts until its job object is
    // destroyed.
    Job.reset();
    --Anzahl;
}

bool THintergrundPruefung::AnderesFensterOffen() const
{
    const QWidget* modal = QApplication::activeModalWidget();
    // Any modal window other than the owner, such as a message box, holds back an answer that
    // would show something.
    return modal && modal != parent();
}

void THintergrundPruefung::Schau()
{
    const int8_t antwort = Job->Result();
    // A negative Result means no answer yet. With MaxBlicke 3, polls one and two return here and
    // the third falls through with no answer, so Fertig is skipped below.
    if (antwort < 0 && (MaxBlicke == 0 || ++Blicke < MaxBlicke))
        return;
    // An answer that shows something waits while the user answers another window.
    if (antwort > 0 && AnderesFensterOffen())
        return;
    Takt->stop();
    // Joined: what the job filled in belongs to this thread now.
    Job.reset();
    // An answer of 0 reaches Fertig too; the wrapper made in Starte drops it.
    if (antwort >= 0)
        Fertig(antwort);
    deleteLater();
}

// Ends the check without calling Fertig.
void THintergrundPruefung::Abbrechen()
{
    Takt->stop();
    Job.reset();
    deleteLater();
}

// FTP starts with default settings; NeuesFenster replaces it with the server read from the ini.
TIUpdater::TIUpdater(QWidget* parent) : QDialog(parent), FTP(std::make_unique<FtpClient>(FtpSettings{}))
{
    setObjectName(QStringLiteral("IUpdater"));
    BaueFenster();
    FormCreate();
}

TIUpdater::~TIUpdater() = default;

void TIUpdater::BaueFenster()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Positions and sizes are pixels at 96 ppi; NeuesFenster scales them for a denser screen.
    setFixedSize(420, 272);
    Panel = new QFrame(this);
    Panel->setGeometry(8, 8, 404, 108);
    Panel->setAutoFillBackground(true);
    QPalette schwarz = Panel->palette();
    schwarz.setColor(QPalette::Window, Qt::black);
    schwarz.setColor(QPalette::WindowText, Qt::white);
    Panel->setPalette(schwarz);
    const auto label = [this](const char* name, const QString& text, int x, int y, int w) {
        auto* l = new QLabel(text, Panel);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(x, y, w, 20);
        return l;
    };
    const QString unbekannt = QStringLiteral("???");
    Label2 = label("Label2", QStringLiteral("Aktuelle Version vom:"), 12, 8, 200);
    L_PrgDatum = label("L_PrgDatum", unbekannt, 220, 8, 176);
    Label3 = label("Label3", QStringLiteral("Verfügbares Update vom:"), 12, 30, 200);
    L_UpdateDatum = label("L_UpdateDatum", unbekannt, 220, 30, 176);
    Label1 = label("Label1", QStringLiteral("Dateigrösse:"), 12, 52, 200);
    L_UpdateSize = label("L_UpdateSize", unbekannt, 220, 52, 176);
    // The status line spans the panel and gets its text and colour from ZeigeStatus.
    L_Status = label("L_Status", QString(), 0, 80, 404);
    L_Status->setAlignment(Qt::AlignCenter);

    const auto knopf = [this](const char* name, const QString& text, QRect g) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(g);
        b->setAutoDefault(false);
        return b;
    };
    SH_Control = new QFrame(this);
    SH_Control->setObjectName(QStringLiteral("SH_Control"));
    SH_Control->setGeometry(6, 122, 408, 34);
    // The red frame surrounds the search button and shows only while Ctrl is held, marking that a
    // search would now use active FTP.
    SH_Control->setStyleSheet(QStringLiteral("border: 2px solid red;"));
    SH_Control->hide();
    B_SucheUpdates = knopf("B_SucheUpdates", QStringLiteral("Suche nach verfügbarem Update..."), QRect(10, 126, 400, 26));
    B_Download = knopf("B_Download", QStringLiteral("Update starten..."), QRect(10, 162, 400, 26));
    B_Download->setEnabled(false);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setGeometry(10, 200, 300, 22);
    // A range of 0 to 0 shows a busy bar until a download sets a real range.
    ProgressBar->setRange(0, 0);
    ProgressBar->setValue(0);
    ProgressBar->setTextVisible(false);
    B_DownloadAbbruch = knopf("B_DownloadAbbruch", QStringLiteral("Abbrechen"), QRect(316, 198, 94, 26));
    B_DownloadAbbruch->setEnabled(false);
    cb_Auto = new QCheckBox(QStringLiteral("Automatisch benachrichtigen"), this);
    cb_Auto->setObjectName(QStringLiteral("cb_Auto"));
    cb_Auto->setGeometry(10, 236, 290, 22);
    cb_Auto->hide();
    B_Beenden = knopf("B_Beenden", QStringLiteral("Beenden"), QRect(316, 234, 94, 26));

    connect(B_SucheUpdates, &QPushButton::clicked, this, [this] { B_SucheUpdatesClick(); });
    connect(B_Download, &QPushButton::clicked, this, [this] { B_DownloadClick(); });
    connect(B_DownloadAbbruch, &QPushButton::clicked, this, [this] { B_DownloadAbbruchClick(); });
    connect(B_Beenden, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    // The window sees the keys before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void TIUpdater::FormCreate()
{
    SetLanguageTexts();
    PRG_Name = QCoreApplication::applicationFilePath();
    // PRG_Datum is the day that IstNeuer compares the server file's date against.
    PRG_Datum = ProgramBuildDate();
    L_PrgDatum->setText(SprachDatum(PRG_Datum));
}

void TIUpdater::SetLanguageTexts()
{
    setWindowTitle(SprachText(QStringLiteral("Internet Update"), QStringLiteral("Internet Update"),
                              QStringLiteral("Mise à jour Internet")));
    Label2->setText(SprachText(QStringLiteral("Aktuelle Version vom:"), QStringLiteral("Current version from:"),
                               QStringLiteral("Version courante du:")));
    Label3->setText(SprachText(QStringLiteral("Verfügbares Update vom:"), QStringLiteral("Available update from:"),
                               QStringLiteral("Mise à jour disponible de:")));
    Label1->setText(SprachText(QStringLiteral("Dateigrösse:"), QStringLiteral("Filesize:"), QStringLiteral("Taille du fichier:")));
    B_SucheUpdates->setText(SprachText(QStringLiteral("Suche nach verfügbarem Update..."), QStringLiteral("Search for update..."),
                                       QStringLiteral("Recherche une mise à jour...")));
    B_Download->setText(SprachText(QStringLiteral("Update starten..."), QStringLiteral("Start update..."),
                                   QStringLiteral("Démarrer la mise a jour...")));
    B_DownloadAbbruch->setText(SprachText(QStringLiteral("Abbrechen"), QStringLiteral("Cancel"), QStringLiteral("Annuler")));
    B_Beenden->setText(SprachText(QStringLiteral("Beenden"), QStringLiteral("Close"), QStringLiteral("Fermer")));
    cb_Auto->setText(SprachText(QStringLiteral("Automatisch benachrichtigen"), QStringLiteral("Automatic notification"),
                                QStringLiteral("Notification automatique")));
    // Overrides by id follow a fixed order: 100 the title, 101 to 103 the three labels, 104 to 107
    // the four buttons, 108 the check box; reordering the calls below shifts the ids. The status
    // texts use 110 to 113.
    int32_t id = 100;
    const auto ersetze = [&id](auto setzen) {
        const QString ersatz = TranslateById(id++);
        if (!ersatz.isEmpty())
            setzen(ersatz);
    };
    ersetze([this](const QString& t) { setWindowTitle(t); });
    for (QLabel* l : {Label2, Label3, Label1})
        ersetze([l](const QString& t) { l->setText(t); });
    for (QPushButton* b : {B_SucheUpdates, B_Download, B_DownloadAbbruch, B_Beenden})
        ersetze([b](const QString& t) { b->setText(t); });
    ersetze([this](const QString& t) { cb_Auto->setText(t); });
}

bool TIUpdater::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A press shows the frame and a release hides it.
        if (key->key() == Qt::Key_Control)
            SH_Control->setVisible(event->type() == QEvent::KeyPress);
    }
    // The event is passed on, so the controls still get their keys.
    return QDialog::eventFilter(watched, event);
}

void TIUpdater::MeldeKeineVerbindung()
{
    seams().MessageBox(Text(113, QStringLiteral("Es kann keine Verbindung zum Server aufgebaut werden."),
                            QStringLiteral("Can´t connect to the server."), QStringLiteral("Can´t connect to the server.")),
                       windowTitle(), MB_OK | MB_ICONERROR);
}

TIUpdater::THasteUpdate TIUpdater::HasteUpdate(FtpClient& ftp, const QString& Update_Name, FtpFileInfo& info)
{
    const FtpResult r = ftp.FileInfo(UpdateFolder + QLatin1Char('/') + Update_Name, info);
    // Failed or Stopped means the server was not reached; any other failure, such as a missing
    // file, counts as no update.
    if (r.Status == FtpStatus::Failed || r.Status == FtpStatus::Stopped)
        return KeineVerbindung;
    return r.Ok() ? UpdateDa : KeinUpdate;
}

int8_t TIUpdater::CheckForNewUpdate(FtpClient& ftp, const QString& Update_Name, const QDate& PRG_Datum,
                                     FtpFileInfo& info)
{
    // Gives 1 only for an existing file dated after the build day; no connection gives 0 like no
    // update, so a background check stays quiet.
    return HasteUpdate(ftp, Update_Name, info) == UpdateDa && IstNeuer(info.Modified, PRG_Datum) ? 1 : 0;
}

void TIUpdater::ZeigeStatus(uint32_t farbe, const QString& text)
{
    QPalette p = L_Status->palette();
    p.setColor(QPalette::WindowText, ToQColor(TColor(farbe)));
    L_Status->setPalette(p);
    L_Status->setText(text);
}

void TIUpdater::B_SucheUpdatesClick()
{
    // Holding Ctrl while clicking turns passive mode off for this search.
    FTP->Settings.Passive = !StrgGedrueckt();
    B_SucheUpdates->setEnabled(false);
    B_Download->setEnabled(false);
    B_DownloadAbbruch->setEnabled(true);
    ProgressBar->setMaximum(0);
    // The job fills info on the check's thread and the result lambda reads it on this one; shared
    // ownership keeps it alive for whichever ends last.
    auto info = std::make_shared<FtpFileInfo>();
    Suche = THintergrundPruefung::Frage(
        this, FTP->Settings,
        [name = Update_Name, info](FtpClient& ftp) { return int8_t(HasteUpdate(ftp, name, *info)); },
        [this, info](int8_t antwort) { SucheBeendet(THasteUpdate(antwort), *info); });
}

void TIUpdater::SucheBeendet(THasteUpdate antwort, const FtpFileInfo& info)
{
    // Clears Suche and frees the search button before any message is shown, also after a failed
    // connection.
    SucheAbbrechen();
    if (antwort == KeineVerbindung) {
        MeldeKeineVerbindung();
        return;
    }
    if (antwort == UpdateDa) {
        // The whole size: cut to 32 bits, a file of 4 GiB would announce none.
        Update_Size = info.Size;
        Update_Datum = info.Modified;
    }
    ZeigeErgebnis(antwort == UpdateDa);
}

// After a failed connection too the user may search again.
void TIUpdater::SucheAbbrechen()
{
    if (Suche)
        Suche->Abbrechen();
    Suche = nullptr;
    B_SucheUpdates->setEnabled(true);
    B_DownloadAbbruch->setEnabled(false);
}

void TIUpdater::ZeigeErgebnis(bool da)
{
    const QString unbekannt = QStringLiteral("???");
    // Without a file, both fields show the unknown marker again.
    L_UpdateDatum->setText(da ? SprachDatum(Update_Datum.toLocalTime().date()) : unbekannt);
    L_UpdateSize->setText(da ? KiloBytes(Update_Size) + QStringLiteral(" kB") : unbekannt);
    B_Download->setEnabled(da);
    // Example: a server file dated the day after the build gives the recommendation; a file from
    // the build day or earlier counts as current.
    if (da && IstNeuer(Update_Datum, PRG_Datum))
        ZeigeStatus(Empfohlen, Text(110, QStringLiteral("Aktualisierung empfohlen!"), QStringLiteral("Update recommended!"),
                                    QStringLiteral("Mise à jour recommandé!")));
    else if (da)
        ZeigeStatus(Aktuell, Text(111, QStringLiteral("+++ aktuell +++"), QStringLiteral("+++ up-to-date +++"),
                                  QStringLiteral("+++ à jour +++")));
    else
        ZeigeStatus(Aktuell, Text(112, QStringLiteral("- kein Update verfügbar -"), QStringLiteral("- no update available -"),
                                  QStringLiteral("- pas de mise à jour disponible -")));
}

void TIUpdater::SetzeKnoepfe(bool frei)
{
    for (QPushButton* b : {B_SucheUpdates, B_Download, B_Beenden})
        b->setEnabled(frei);
    B_DownloadAbbruch->setEnabled(!frei);
}

bool TIUpdater::FTPWork(int64_t received)
{
    // The value is clamped to the bar's maximum; processEvents lets a cancel click run during the
    // download.
    ProgressBar->setValue(int(std::min<int64_t>(received, ProgressBar->maximum())));
    QCoreApplication::processEvents();
    // Returning false asks the download to stop.
    return !Abbruch;
}

void TIUpdater::B_DownloadClick()
{
    // A file larger than any update is refused before a byte is fetched.
    if (Update_Size > GroessteUpdateDatei) {
        seams().MessageBox(SprachText(QStringLiteral("Das Update ist zu groß: %1 kB. Geladen werden höchstens %2 kB."),
                                      QStringLiteral("The update is too large: %1 kB. At most %2 kB are downloaded."),
                                      QStringLiteral("La mise à jour est trop grande : %1 ko. Au plus %2 ko sont téléchargés."))
                               .arg(KiloBytes(Update_Size), KiloBytes(GroessteUpdateDatei)),
                           windowTitle(), MB_OK | MB_ICONERROR);
        return;
    }
    Abbruch = false;
    Laedt = true;
    SetzeKnoepfe(false);
    FTP->Settings.Passive = !StrgGedrueckt();
    // The bar's range is an int, so sizes beyond INT32_MAX are shown clamped; a size of 0 leaves
    // the bar busy.
    ProgressBar->setRange(0, int(std::min<int64_t>(Update_Size, INT32_MAX)));
    // The bytes go to the disk as they come, under a temporary name beside
    // the file; only the whole file takes its name. Only the name's last
    // part counts: the file stays in the folder.
    const QString ordner = ZielOrdner();
    // Example: an Update_Name of x/setup.exe is fetched from UPDATE/x/setup.exe and saved as
    // setup.exe in the folder.
    const QString datei = ordner + QLatin1Char('/') + QFileInfo(Update_Name).fileName();
    TSichererSchreiber ziel(datei);
    int64_t empfangen = 0;
    FtpResult r;
    // When the temporary file could not be opened, no transfer starts and the writer's error is
    // reported below.
    if (ziel.Fehler().isEmpty())
        r = FTP->Download(
            UpdateFolder + QLatin1Char('/') + Update_Name, Update_Size,
            [&](const char* block, qsizetype n) {
                empfangen += n;
                return ziel.Schreibe(block, n);
            },
            [this](int64_t n) { return FTPWork(n); });
    // The cases are tried in order: a user cancel first, then a write error, then a short or
    // failed transfer, and only then the rename by Commit.
    if (r.Status == FtpStatus::Stopped && Abbruch)
        ;  // cancelled: nothing is saved and nothing is asked
    else if (!ziel.Fehler().isEmpty())
        seams().MessageBox(FileWriteErrorText(datei, ziel.Fehler()), windowTitle(), MB_OK | MB_ICONERROR);
    else if (!r.Ok() || empfangen != Update_Size)
        seams().MessageBox(SprachText(QStringLiteral("Das Update konnte nicht vollständig geladen werden."),
                                      QStringLiteral("The update could not be downloaded completely."),
                                      QStringLiteral("La mise à jour n'a pas pu être téléchargée entièrement."))
                               + (r.Cause.isEmpty() ? QString() : QStringLiteral("\n") + r.Cause),
                           windowTitle(), MB_OK | MB_ICONERROR);
    else if (!ziel.Commit())
        seams().MessageBox(FileWriteErrorText(datei, ziel.Fehler()), windowTitle(), MB_OK | MB_ICONERROR);
    else
        MeldeGespeichert(datei, ordner);
    // Whatever the outcome, the buttons come back and the window may be closed again.
    ProgressBar->setValue(0);
    Abbruch = false;
    Laedt = false;
    SetzeKnoepfe(true);
}

void TIUpdater::MeldeGespeichert(const QString& datei, const QString& ordner)
{
    Gespeichert = datei;
    seams().MessageBox(SprachText(QStringLiteral("Das Update wurde gespeichert:\n%1\n\nBeenden Sie das Programm und "
                                                 "installieren Sie das Update von dort."),
                                  QStringLiteral("The update has been saved:\n%1\n\nExit the program and install the "
                                                 "update from there."),
                                  QStringLiteral("La mise à jour a été enregistrée:\n%1\n\nQuittez le programme et "
                                                 "installez la mise à jour depuis cet endroit."))
                           .arg(QDir::toNativeSeparators(datei)),
                       windowTitle(), MB_OK | MB_ICONINFORMATION);
    // Opens the folder, so the user finds the file.
    seams().OpenUrl(QUrl::fromLocalFile(ordner).toString());
}

void TIUpdater::B_DownloadAbbruchClick()
{
    // While a search runs, the button ends it; during a download it only sets the flag that
    // FTPWork reports at its next call.
    if (Suche) {
        SucheAbbrechen();
        return;
    }
    Abbruch = true;
    ProgressBar->setValue(0);
}

void TIUpdater::FormClose()
{
    if (FTP->Connected())
        FTP->Disconnect();
}

void TIUpdater::done(int result)
{
    // A running download ends through "Abbrechen" first.
    if (Laedt)
        return;
    // A pending search is cancelled and the connection closed before the dialog ends.
    SucheAbbrechen();
    FormClose();
    QDialog::done(result);
}

void TIUpdater::closeEvent(QCloseEvent* event)
{
    // The title bar's close is refused during a download, as done refuses it.
    if (Laedt) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

namespace {

std::unique_ptr<TIUpdater> NeuesFenster(QWidget* owner, const FtpSettings& server, const QString& name, int ppi, bool a)
{
    auto w = std::make_unique<TIUpdater>(owner);
    // Above 96 ppi the fixed layout is scaled by ppi/96; at 96 or below it stays as built.
    if (ppi > 96)
        ScaleBy(w.get(), ppi, 96);
    w->FTP = std::make_unique<FtpClient>(server);
    w->Update_Name = name;
    // The check box shows only in windows made here; its state is written back to AutoUpdate after
    // the window closes.
    w->cb_Auto->setVisible(true);
    w->cb_Auto->setChecked(a);
    return w;
}

}  // namespace

void StartUpdateCheck(const QString& UpdateName, bool Interaktiv, TIniFile& ini, int UserScalingPPI, QWidget* owner)
{
    // Ctrl held at this point skips both the window and the background check.
    if (StrgGedrueckt())
        return;
    const QString autoUpdate = QStringLiteral("AutoUpdate");
    const bool a = ini.ReadBool(UpdateSection, autoUpdate, true);
    const FtpSettings server = UpdateServer(ini);
    const QString name = ini.ReadString(UpdateSection, QStringLiteral("File"), QString()).trimmed();
    // A File entry in the ini overrides the name passed in.
    const QString updateName = name.isEmpty() ? UpdateName : name;
    if (Interaktiv) {
        // IUpdater is set only while a window is shown, so a second request brings that window to
        // the front.
        if (IUpdater) {
            IUpdater->raise();
            IUpdater->activateWindow();
            return;
        }
        const auto w = NeuesFenster(owner, server, updateName, UserScalingPPI, a);
        const FensterReferenz referenz(w.get());
        ShowModalCentered(w.get(), owner);
        ini.WriteBool(UpdateSection, autoUpdate, w->cb_Auto->isChecked());
        return;
    }
    // Without a server there is nothing to ask and nothing to wait for.
    if (!a || server.Host.isEmpty())
        return;
    auto info = std::make_shared<FtpFileInfo>();
    // The build date is taken now and copied into the job, which runs on the check's thread.
    const auto frage = [updateName, datum = ProgramBuildDate(), info](FtpClient& ftp) {
        return TIUpdater::CheckForNewUpdate(ftp, updateName, datum, *info);
    };
    // The window shows what the check found, without asking again.
    const auto zeige = [=, &ini] {
        // ini is captured by reference, so it has to outlive the check, which lives until it ends
        // or owner goes away.
        try {
            const auto w = NeuesFenster(owner, server, updateName, UserScalingPPI, a);
            const FensterReferenz referenz(w.get());
            w->Update_Size = info->Size;
            w->Update_Datum = info->Modified;
            w->ZeigeErgebnis(true);
            ShowModalCentered(w.get(), owner);
            ini.WriteBool(UpdateSection, autoUpdate, w->cb_Auto->isChecked());
        } catch (...) {
            ini.WriteBool(UpdateSection, autoUpdate, false);
        }
    };
    // As a child of owner, the check is deleted with it.
    THintergrundPruefung::Starte(owner, server, frage, zeige);
}
