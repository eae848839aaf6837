// The update window and the automatic update check against a real FTP
// server on 127.0.0.1.
#include "InternetSupport.h"
#include "MainWindowSupport.h"

#include "app/info_dlg.h"
#include "foundation/SprachLocale.h"
#include "foundation/Translator.h"
#include "platform/Color.h"
#include "platform/SafeFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace {

// The update's file name: looked up under UPDATE/ on the server and expected under the same name
// in the download folder.
const QString Name = QStringLiteral("Perfwright40(Update).exe");
// Build day given to every window made by Fenster; the automatic-check tests use ProgramBuildDate
// instead.
const QDate Gebaut(2026, 1, 10);

// n bytes of a pattern that is not constant, so a shifted, cut or padded download cannot compare
// equal. Byte 0 is 7, byte 1 is 38, byte 2 is 69.
QByteArray Programm(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 31 + 7) & 0xFF);
    return b;
}

// Noon local time of a day, as the server keeps it.
QDateTime Mittag(const QDate& d) { return QDateTime(d, QTime(12, 0)).toUTC(); }

// Each test gets a running FTP test server and its own settings file test.ini in the temporary
// home. A seam records every URL the code asks to open instead of opening it.
class UpdateTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // ASSERT in SetUp stops the test before any step talks to a server that failed to start.
        ASSERT_TRUE(Server.Laeuft());
        InitFolders();
        Einst = std::make_unique<TIniFile>(Home.File(QStringLiteral("test.ini")));
        // Returning true reports the URL as opened.
        seams().OpenUrl = [this](const QString& url) {
            Geoeffnet << url;
            return true;
        };
    }
    // The window as the interactive check makes it, with a fixed build day.
    std::unique_ptr<TIUpdater> Fenster(const QString& host)
    {
        // The host goes into the settings first because the FTP client is built from UpdateServer
        // of those settings; an empty host gives a window that reaches no server.
        SetzeServer(*Einst, host);
        auto w = std::make_unique<TIUpdater>();
        w->FTP = std::make_unique<FtpClient>(UpdateServer(*Einst));
        w->Update_Name = Name;
        // Fixed build day, so the status depends only on the date of the server's file.
        w->PRG_Datum = Gebaut;
        return w;
    }
    QString Downloads() const { return Home.File(QStringLiteral("downloads")); }
    // Hidden files count too, so a hidden partial file left behind by a download would fail the
    // test.
    QStringList DownloadDateien() const { return QDir(Downloads()).entryList(QDir::Files | QDir::Hidden); }

    FtpTestServer Server;
    std::unique_ptr<TIniFile> Einst;
    QStringList Geoeffnet;
    CheckWaitGuard Warten;
};

TEST_F(UpdateTest, SearchShowsDateSizeAndStatusOfTheServersFile)
{
    struct Fall {
        std::optional<QDateTime> Datei;  // none: no file on the server
        const char* Status;
        uint32_t Farbe;
    };
    // 23:30 local time on the build day is later than noon but still the same day, so it must
    // count as current.
    const QDateTime spaeterAmTag = QDateTime(Gebaut, QTime(23, 30)).toUTC();
    // Cases: a day after the build, later on the build day, three days before, and no file at all.
    // The file has 1536 bytes, 1.5 kB, which the size label shows as 2 kB.
    for (const Fall& f : {Fall{Mittag(Gebaut.addDays(1)), "Aktualisierung empfohlen!", 0x8080FF},
                          Fall{spaeterAmTag, "+++ aktuell +++", 0xB3FFB3},
                          Fall{Mittag(Gebaut.addDays(-3)), "+++ aktuell +++", 0xB3FFB3},
                          Fall{std::nullopt, "- kein Update verfügbar -", 0xB3FFB3}}) {
        // Removed first so a file from the previous case never lingers into the no-file case.
        Server.Entferne(QStringLiteral("UPDATE/") + Name);
        if (f.Datei)
            Server.Lege(QStringLiteral("UPDATE/") + Name, Programm(1536), *f.Datei);
        auto w = Fenster(Server.Host());
        Suche(*w);
        EXPECT_EQ(w->L_Status->text(), QString::fromUtf8(f.Status));
        EXPECT_EQ(w->L_Status->palette().color(QPalette::WindowText), ToQColor(TColor(f.Farbe)));
        EXPECT_EQ(w->L_UpdateSize->text(), f.Datei ? QStringLiteral("2 kB") : QStringLiteral("???"));
        // The date shown is the local day of the file's time.
        EXPECT_EQ(w->L_UpdateDatum->text(),
                  f.Datei ? SprachDatum(f.Datei->toLocalTime().date()) : QStringLiteral("???"));
        EXPECT_EQ(w->B_Download->isEnabled(), f.Datei.has_value());
        EXPECT_TRUE(w->B_SucheUpdates->isEnabled());
        // The program date label shows ProgramBuildDate, not the PRG_Datum set by Fenster.
        EXPECT_EQ(w->L_PrgDatum->text(), SprachDatum(ProgramBuildDate()));
    }
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join(QLatin1Char('\n')).toStdString();
}

TEST_F(UpdateTest, WithoutAServerTheSearchSaysSoAndCanBeRepeated)
{
    // An empty host and an address with no server both fail the same way: one message box with the
    // text below, and a window that can search again.
    for (const QString& host : {QString(), FtpTestServer::OhneServer()}) {
        Boxen.clear();
        auto w = Fenster(host);
        Suche(*w);
        ASSERT_EQ(Boxen.size(), 1);
        EXPECT_EQ(Boxen.at(0), QStringLiteral("Internet Update|Es kann keine Verbindung zum Server aufgebaut werden."));
        EXPECT_TRUE(w->B_SucheUpdates->isEnabled());
        EXPECT_FALSE(w->B_Download->isEnabled());
        EXPECT_EQ(w->L_UpdateDatum->text(), QStringLiteral("???"));
        EXPECT_TRUE(w->L_Status->text().isEmpty());
    }
    // Neither host reaches the test server, so it counts no login.
    EXPECT_EQ(Server.Anmeldungen(), 0);
}

TEST_F(UpdateTest, CtrlShowsTheFrameAndSearchesInActiveMode)
{
    Server.Lege(QStringLiteral("UPDATE/") + Name, Programm(100), Mittag(Gebaut.addDays(2)));
    auto w = Fenster(Server.Host());
    w->show();
    // Holding Ctrl over the search button shows the SH_Control frame. The seam then reports Ctrl
    // as held during the search, and the client does not use passive mode.
    QTest::keyPress(w->B_SucheUpdates, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(w->SH_Control->isVisible());
    seams().KeyboardModifiers = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
    Suche(*w);
    EXPECT_FALSE(w->FTP->Settings.Passive);
    EXPECT_EQ(w->L_Status->text(), QStringLiteral("Aktualisierung empfohlen!"));
    QTest::keyRelease(w->B_SucheUpdates, Qt::Key_Control);
    EXPECT_FALSE(w->SH_Control->isVisible());
}

TEST_F(UpdateTest, DownloadSavesTheServersBytesInTheDownloadFolderAndRunsNothing)
{
    // 700000 bytes, fetched once without Ctrl and once with Ctrl held, in active mode.
    const QByteArray bytes = Programm(700000);
    Server.Lege(QStringLiteral("UPDATE/") + Name, bytes, Mittag(Gebaut.addDays(1)));
    for (const bool aktiv : {false, true}) {
        // Each round starts with an empty download folder and cleared boxes and URLs, so the
        // checks see only this round.
        QDir(Downloads()).removeRecursively();
        QDir().mkpath(Downloads());
        Boxen.clear();
        Geoeffnet.clear();
        seams().KeyboardModifiers = [aktiv] { return aktiv ? Qt::KeyboardModifiers(Qt::ControlModifier) : Qt::KeyboardModifiers(); };
        auto w = Fenster(Server.Host());
        Suche(*w);
        QTest::mouseClick(w->B_Download, Qt::LeftButton);
        const QString datei = Downloads() + QLatin1Char('/') + Name;
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << aktiv;
        EXPECT_EQ(f.readAll(), bytes);
        // The saved file must carry no execute permission for owner or user.
        EXPECT_FALSE(f.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeUser));
        // Exactly one file: no temporary or partial file stays beside it.
        EXPECT_EQ(DownloadDateien(), QStringList{Name});
        ASSERT_EQ(Boxen.size(), 1);
        EXPECT_TRUE(Boxen.at(0).contains(datei)) << Boxen.at(0).toStdString();
        // Only the download folder is opened, as a file URL.
        EXPECT_EQ(Geoeffnet, QStringList{QUrl::fromLocalFile(Downloads()).toString()});
        // Afterwards the progress bar is back at 0, the three buttons are enabled again, and
        // cancel is disabled.
        EXPECT_EQ(w->ProgressBar->value(), 0);
        for (QPushButton* b : {w->B_SucheUpdates, w->B_Download, w->B_Beenden})
            EXPECT_TRUE(b->isEnabled());
        EXPECT_FALSE(w->B_DownloadAbbruch->isEnabled());
    }
}

TEST_F(UpdateTest, WithoutADownloadFolderTheDocumentsFolderTakesIt)
{
    // With the download folder gone, the file must land in PersonalDocumentsFolder; cleanPath
    // normalises the expected path before comparing.
    QDir(Downloads()).removeRecursively();
    Server.Lege(QStringLiteral("UPDATE/") + Name, Programm(1000), Mittag(Gebaut.addDays(1)));
    auto w = Fenster(Server.Host());
    Suche(*w);
    QTest::mouseClick(w->B_Download, Qt::LeftButton);
    EXPECT_EQ(w->Gespeichert, QDir::cleanPath(PersonalDocumentsFolder) + QLatin1Char('/') + Name);
    EXPECT_TRUE(QFile::exists(w->Gespeichert));
}

TEST_F(UpdateTest, AShortOrLongDownloadLeavesNoFile)
{
    // The file changes on the server after the search: its bytes no longer
    // match the size the search saw.
    for (const int neu : {500, 3000}) {
        Boxen.clear();
        // Each round puts a 1000-byte file for the search, then swaps it for 500 or 3000 bytes
        // before the download. Either mismatch must end with no file and one message saying the
        // download is incomplete.
        Server.Lege(QStringLiteral("UPDATE/") + Name, Programm(1000), Mittag(Gebaut.addDays(1)));
        auto w = Fenster(Server.Host());
        Suche(*w);
        Server.Lege(QStringLiteral("UPDATE/") + Name, Programm(neu));
        QTest::mouseClick(w->B_Download, Qt::LeftButton);
        EXPECT_TRUE(DownloadDateien().isEmpty()) << neu;
        ASSERT_EQ(Boxen.size(), 1) << neu;
        EXPECT_TRUE(Boxen.at(0).contains(QStringLiteral("nicht vollständig"))) << Boxen.at(0).toStdString();
    }
}

// Not a fixture test. It builds its own temporary home, an aborting server and a message-box seam
// that answers IDOK, and resets the seams itself at the end.
TEST(UpdateAbbruch, AServerClosingMidDownloadLeavesNoFile)
{
    TempHome home;
    InitFolders();
    FtpTestServer server(FtpTestServer::Art::Abbrechend);
    ASSERT_TRUE(server.Laeuft());
    server.Lege(QStringLiteral("UPDATE/") + Name, Programm(600000), Mittag(Gebaut.addDays(1)));
    QStringList boxen;
    seams().MessageBox = [&](const QString& text, const QString&, unsigned) {
        boxen << text;
        return IDOK;
    };
    TIniFile ini(home.File(QStringLiteral("t.ini")));
    SetzeServer(ini, server.Host());
    TIUpdater w;
    w.FTP = std::make_unique<FtpClient>(UpdateServer(ini));
    w.Update_Name = Name;
    Suche(w);
    ASSERT_TRUE(w.B_Download->isEnabled());
    QTest::mouseClick(w.B_Download, Qt::LeftButton);
    // The whole download folder must be empty, not only free of the update's name.
    EXPECT_TRUE(QDir(home.File(QStringLiteral("downloads"))).isEmpty());
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_TRUE(boxen.at(0).contains(QStringLiteral("nicht vollständig")));
    resetSeams();
}

TEST_F(UpdateTest, CancelEndsTheDownloadWithoutFileOrQuestion)
{
    // 2000000 bytes, so the download is still running when the queued click arrives.
    Server.Lege(QStringLiteral("UPDATE/") + Name, Programm(2000000), Mittag(Gebaut.addDays(1)));
    auto w = Fenster(Server.Host());
    Suche(*w);
    // The first progress report lets the queued click through.
    QTimer::singleShot(0, w.get(), [&] {
        // While downloading, the close button is disabled.
        EXPECT_FALSE(w->B_Beenden->isEnabled());
        QTest::mouseClick(w->B_DownloadAbbruch, Qt::LeftButton);
    });
    // The click returns after the download has ended, here through the cancel.
    QTest::mouseClick(w->B_Download, Qt::LeftButton);
    EXPECT_TRUE(DownloadDateien().isEmpty());
    EXPECT_TRUE(Boxen.isEmpty());
    EXPECT_TRUE(w->B_Download->isEnabled());
}

// A file larger than any update is refused before a byte is fetched.
TEST_F(UpdateTest, AnUpdateLargerThanTheLimitIsRefusedAtOnce)
{
    const GrenzeZurueck grenze;
    Server.Lege(QStringLiteral("UPDATE/") + Name, Programm(5000), Mittag(Gebaut.addDays(1)));
    auto w = Fenster(Server.Host());
    Suche(*w);
    ASSERT_TRUE(w->B_Download->isEnabled());
    // The limit is lowered only after the search, so the search still enables the download and
    // only the download refuses. 5000 bytes exceed 4000, shown as 5 kB and 4 kB.
    GroessteUpdateDatei = 4000;
    QStringList angefangen;
    // Records every file the download would begin to write; an empty list shows nothing was
    // started before the refusal.
    SimulatedWriteFailure = [&](const QString& datei) {
        angefangen << datei;
        return QString();
    };
    QTest::mouseClick(w->B_Download, Qt::LeftButton);
    // Cleared right after the click so the hook does not reach later code.
    SimulatedWriteFailure = nullptr;
    EXPECT_TRUE(angefangen.isEmpty()) << angefangen.join(' ').toStdString();
    EXPECT_TRUE(DownloadDateien().isEmpty());
    ASSERT_EQ(Boxen.size(), 1);
    EXPECT_EQ(Boxen.at(0), QString::fromUtf8("Internet Update|Das Update ist zu groß: 5 kB. Geladen werden höchstens 4 kB."));
    for (QPushButton* b : {w->B_SucheUpdates, w->B_Download, w->B_Beenden})
        EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(w->B_DownloadAbbruch->isEnabled());
}

TEST_F(UpdateTest, AutomaticCheckShowsTheWindowOnlyForANewerBuild)
{
    struct Fall {
        int Tage;  // of the server's file after the build day
        int Gezeigt;
    };
    // A file one day after the build shows the window once; a file on the build day shows none.
    // The server is logged into either way.
    for (const Fall& f : {Fall{1, 1}, Fall{0, 0}}) {
        Server.Lege(QStringLiteral("UPDATE/") + Name, Programm(3000), Mittag(ProgramBuildDate().addDays(f.Tage)));
        SetzeServer(*Einst, Server.Host());
        // The callback gets the update window as the automatic check shows it. It checks the
        // window, unticks cb_Auto and closes it.
        Fensterwache<TIUpdater> wache([](TIUpdater& w) {
            EXPECT_EQ(w.L_Status->text(), QStringLiteral("Aktualisierung empfohlen!"));
            EXPECT_TRUE(w.cb_Auto->isVisible());
            EXPECT_TRUE(w.cb_Auto->isChecked());
            EXPECT_EQ(IUpdater, &w);
            w.cb_Auto->click();
            QTest::mouseClick(w.B_Beenden, Qt::LeftButton);
        });
        const int vorher = Server.Anmeldungen();
        StartUpdateCheck(Name, false, *Einst, 96);
        WarteAufPruefungen();
        EXPECT_EQ(wache.Gezeigt, f.Gezeigt) << f.Tage;
        EXPECT_GT(Server.Anmeldungen(), vorher);
        // IUpdater is null again once the check is over.
        EXPECT_EQ(IUpdater, nullptr);
        // Unticked in the window: the next start asks nothing.
        EXPECT_EQ(Einst->ReadBool(QStringLiteral("Update"), QStringLiteral("AutoUpdate"), true), f.Gezeigt == 0);
        // Removing the key gives the next case the default, true.
        Einst->DeleteKey(QStringLiteral("Update"), QStringLiteral("AutoUpdate"));
    }
    EXPECT_TRUE(Boxen.isEmpty());
}

TEST_F(UpdateTest, AutomaticCheckAsksNothingWhenItMustNot)
{
    Server.Lege(QStringLiteral("UPDATE/") + Name, Programm(3000), Mittag(ProgramBuildDate().addDays(5)));
    struct Fall {
        const char* Wie;
        QString Host;
        bool Auto;
        bool Strg;
    };
    // Three ways the check must end before it logs in: no host, notification switched off, and
    // Ctrl held at the start.
    for (const Fall& f : {Fall{"no host", QString(), true, false}, Fall{"auto off", Server.Host(), false, false},
                          Fall{"ctrl", Server.Host(), true, true}}) {
        SetzeServer(*Einst, f.Host);
        Einst->WriteBool(QStringLiteral("Update"), QStringLiteral("AutoUpdate"), f.Auto);
        // Captures the case by reference; the case stays valid because the check is waited for
        // within the same iteration.
        seams().KeyboardModifiers = [&f] { return f.Strg ? Qt::KeyboardModifiers(Qt::ControlModifier) : Qt::KeyboardModifiers(); };
        Fensterwache<TIUpdater> wache([](TIUpdater& w) { w.reject(); });
        StartUpdateCheck(Name, false, *Einst, 96);
        WarteAufPruefungen();
        EXPECT_EQ(wache.Gezeigt, 0) << f.Wie;
    }
    // Zero logins over all three cases.
    EXPECT_EQ(Server.Anmeldungen(), 0);
    EXPECT_TRUE(Boxen.isEmpty());
}

TEST_F(UpdateTest, AutomaticCheckGivesUpSilentlyOnADeadOrSilentServer)
{
    FtpTestServer stumm(FtpTestServer::Art::Stumm);
    ASSERT_TRUE(stumm.Laeuft());
    struct Fall {
        QString Host;
        int ConnectTimeout;
        TCheckWait Warten;
    };
    // The last case: the start stops waiting before the connection times
    // out, and the check is ended under it.
    for (const Fall& f : {Fall{FtpTestServer::OhneServer(), 5000, {}}, Fall{stumm.Host(), 200, {}},
                          Fall{stumm.Host(), 600000, {2, 5}}}) {
        // Cases: an address with no server and a 5000 ms connect timeout, a server that never
        // answers with 200 ms, and the same server with a timeout far longer than the start waits.
        SetzeServer(*Einst, f.Host);
        Einst->WriteInteger(QStringLiteral("Update"), QStringLiteral("ConnectTimeout"), f.ConnectTimeout);
        CheckWait = f.Warten;
        Fensterwache<TIUpdater> wache([](TIUpdater& w) { w.reject(); });
        StartUpdateCheck(Name, false, *Einst, 96);
        WarteAufPruefungen();
        EXPECT_EQ(wache.Gezeigt, 0);
        EXPECT_EQ(IUpdater, nullptr);
        // Giving up does not switch off the notification: AutoUpdate keeps its default, true.
        EXPECT_TRUE(Einst->ReadBool(QStringLiteral("Update"), QStringLiteral("AutoUpdate"), true));
    }
    EXPECT_TRUE(Boxen.isEmpty());
}

TEST_F(UpdateTest, ThePasswordShowsNowhere)
{
    // stderr is captured over a successful automatic check and a failed interactive search, so
    // messages from both paths are searched for the password.
    testing::internal::CaptureStderr();
    SetzeServer(*Einst, Server.Host());
    Server.Lege(QStringLiteral("UPDATE/") + Name, Programm(10), Mittag(ProgramBuildDate().addDays(1)));
    Fensterwache<TIUpdater> wache([](TIUpdater& w) {
        for (QLabel* l : w.findChildren<QLabel*>())
            EXPECT_FALSE(l->text().contains(FtpTestServer::Password));
        w.reject();
    });
    StartUpdateCheck(Name, false, *Einst, 96);
    WarteAufPruefungen();
    auto w = Fenster(FtpTestServer::OhneServer());
    Suche(*w);
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_EQ(wache.Gezeigt, 1);
    EXPECT_EQ(fehler.find(FtpTestServer::Password.toStdString()), std::string::npos);
    EXPECT_FALSE(Boxen.join(QString()).contains(FtpTestServer::Password));
    // The settings file must not hold the password after both checks either.
    QFile ini(Einst->FileName());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains(FtpTestServer::Password.toUtf8()));
}

TEST_F(UpdateTest, TheMenuOpensTheWindowAndEveryShowingChecks)
{
    auto form = Starte();
    SetzeServer(*form->PWrightIniFile, Server.Host());
    // Dated on the build day, so no check finds it newer and no window opens on its own.
    Server.Lege(QStringLiteral("UPDATE/") + Name, Programm(10), Mittag(ProgramBuildDate()));
    // Each showing of the window checks once.
    form->show();
    form->hide();
    form->show();
    WarteAufPruefungen();
    // Show, hide, show: two showings, two logins.
    EXPECT_EQ(Server.Anmeldungen(), 2);
    // The window opened from the menu shows cb_Auto ticked and no status yet. Unticking it and
    // pressing Escape must store AutoUpdate as false.
    Fensterwache<TIUpdater> wache([](TIUpdater& w) {
        EXPECT_TRUE(w.cb_Auto->isVisible());
        EXPECT_TRUE(w.cb_Auto->isChecked());
        EXPECT_TRUE(w.L_Status->text().isEmpty());
        w.cb_Auto->click();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    ASSERT_TRUE(form->InternetUpdate1->isEnabled());
    EXPECT_EQ(form->InternetUpdate1->text(), QStringLiteral("Internet &Update..."));
    form->InternetUpdate1->trigger();
    EXPECT_EQ(wache.Gezeigt, 1);
    EXPECT_FALSE(form->PWrightIniFile->ReadBool(QStringLiteral("Update"), QStringLiteral("AutoUpdate"), true));
    form->close();
}

TEST(UpdateTexte, EveryLanguageAndTheOverridesById)
{
    struct Fall {
        uint8_t Sprache;
        const char* Titel;
        const char* Suche;
        const char* Auto;
    };
    for (const Fall& f : {Fall{0, "Internet Update", "Suche nach verfügbarem Update...", "Automatisch benachrichtigen"},
                          Fall{1, "Internet Update", "Search for update...", "Automatic notification"},
                          Fall{2, "Mise à jour Internet", "Recherche une mise à jour...", "Notification automatique"}}) {
        LanguageIndex = f.Sprache;
        TIUpdater w;
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(f.Titel));
        EXPECT_EQ(w.B_SucheUpdates->text(), QString::fromUtf8(f.Suche));
        EXPECT_EQ(w.cb_Auto->text(), QString::fromUtf8(f.Auto));
        EXPECT_EQ(w.L_UpdateSize->text(), QStringLiteral("???"));
        EXPECT_FALSE(w.B_Download->isEnabled());
        EXPECT_FALSE(w.B_DownloadAbbruch->isEnabled());
        // isVisibleTo, since the window itself is never shown.
        EXPECT_FALSE(w.cb_Auto->isVisibleTo(&w));
    }
    LanguageIndex = 0;
    // Translation lines keyed by id: 100 replaces the title and 104 the search button's text, over
    // the built-in ones.
    TranslationLines = QStringList{QStringLiteral("100;a;b;c;Aktualisierung"), QStringLiteral("104;a;b;c;Suchen!")};
    TIUpdater w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Aktualisierung"));
    EXPECT_EQ(w.B_SucheUpdates->text(), QStringLiteral("Suchen!"));
    // Reset so later tests see the built-in texts again.
    TranslationLines.reset();
}

// Only the day counts: noon on the next day is newer, while 23:59 on the build day, an earlier day
// and an invalid time are not.
TEST(UpdateRegel, OnlyALaterDayIsNewer)
{
    EXPECT_TRUE(IstNeuer(Mittag(QDate(2026, 1, 11)), QDate(2026, 1, 10)));
    EXPECT_FALSE(IstNeuer(QDateTime(QDate(2026, 1, 10), QTime(23, 59)).toUTC(), QDate(2026, 1, 10)));
    EXPECT_FALSE(IstNeuer(Mittag(QDate(2026, 1, 9)), QDate(2026, 1, 10)));
    EXPECT_FALSE(IstNeuer(QDateTime(), QDate(2026, 1, 10)));
}

}  // namespace
