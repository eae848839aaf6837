// The news check: the text's language blocks, the limits, the 30 days, and
// the fetch from a real FTP server on 127.0.0.1.
#include "InternetSupport.h"
#include "MainWindowSupport.h"

#include "app/News_Dlg.h"
#include "platform/Jpeg.h"
#include "platform/Streams.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

const char* const Text =
    "ignored before the first block\n"
    "de\n"
    "Mehr dazu\n"
    "https://perfwright.example/neu\n"
    "  Neu: Version 4.1  \n"
    "Zeile eins\n"
    "   Zeile zwei\n"
    "Zeile drei\r\n"
    "UK\n"
    "More\n"
    "file:///etc/passwd\n"
    "New\n"
    "Line one\n"
    "Fr\n"
    "Plus\n";

// Fills a w×h picture with one colour and returns it compressed as JPEG bytes, so a fetch test can
// compare the shown pixmap size with the size it put on the server, such as 40×30.
QByteArray Jpeg(int w, int h)
{
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    TJPEGImage jpeg;
    jpeg.Assign(TBitmap(bild));
    jpeg.Compress();
    return jpeg.Data();
}

// Snapshot of what a TNewsDlg shows: the three texts, the link target, whether each part and the
// picture would be visible, and the size of the picture's pixmap.
struct Gezeigt {
    QString Header, Text, Link, Ziel;
    bool HeaderSichtbar, TextSichtbar, LinkSichtbar, BildSichtbar;
    QSize Bild;
};

// Visibility is taken with isVisibleTo(&d), so a dialog that was filled but never shown still
// reports which of its parts ShowNews hid.
Gezeigt Lies(const TNewsDlg& d)
{
    return {d.L_Header->text(),      d.L_Text->text(),          d.WebLabel->text(),
            d.WebLink,               d.L_Header->isVisibleTo(&d), d.L_Text->isVisibleTo(&d),
            d.WebLabel->isVisibleTo(&d), d.Image1->isVisibleTo(&d), d.Image1->pixmap().size()};
}

// Fixture for the fetching tests: a local FTP test server as the news source, a test settings file
// under Home that names it, and a clock seam that fixes the current day.
class NewsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Without a running server every fetch would fail for the wrong reason, so the test stops
        // here.
        ASSERT_TRUE(Server.Laeuft());
        Einst = std::make_unique<TIniFile>(Home.File(QStringLiteral("test.ini")));
        SetzeServer(*Einst, Server.Host());
        // A fixed now makes the 30-day rule and the stored day repeatable; every "stored day"
        // expectation below is this date.
        seams().Now = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
    }
    // Puts the news text on the server and, only when picture bytes are given, the picture next to
    // it.
    void Lege(const QByteArray& text, const QByteArray& bild = {})
    {
        Server.Lege(QStringLiteral("UPDATE/NEWS/Perfwright40.TXT"), text);
        if (!bild.isEmpty())
            Server.Lege(QStringLiteral("UPDATE/NEWS/perfwright40.JPG"), bild);
    }
    // Runs the check; what the window showed, if it was shown.
    std::optional<Gezeigt> Pruefe()
    {
        std::optional<Gezeigt> gezeigt;
        // The callback records what the dialog shows, checks its close caption and empty title,
        // and closes it with a real click; if no dialog appears, gezeigt stays empty and Pruefe
        // returns no value.
        Fensterwache<TNewsDlg> wache([&](TNewsDlg& d) {
            gezeigt = Lies(d);
            EXPECT_EQ(d.B_Close->text(), QStringLiteral("Schließen"));
            EXPECT_TRUE(d.windowTitle().isEmpty());
            QTest::mouseClick(d.B_Close, Qt::LeftButton);
        });
        StartNewsCheck(QStringLiteral("perfwright40.txt"), *Einst, 96);
        // The result is read only after WarteAufPruefungen returns, because the check started
        // above is awaited there before the watcher's record is used.
        WarteAufPruefungen();
        return gezeigt;
    }
    // A missing key reads as "-", which tells "no day stored" apart from a stored empty string.
    QString Datum() const { return Einst->ReadString(QStringLiteral("News"), QStringLiteral("Date"), QStringLiteral("-")); }

    FtpTestServer Server;
    std::unique_ptr<TIniFile> Einst;
    CheckWaitGuard Warten;
};

// LanguageIndex selects the block: index 0 gets the first block, 1 the second, 2 the third. The
// header and each text line are trimmed.
TEST(NewsBloecke, EachLanguageShowsItsBlockTrimmed)
{
    struct Fall {
        uint8_t Sprache;
        Gezeigt Erwartet;
    };
    const QSize ohne(0, 0);
    for (const Fall& f :
         {Fall{0, {"Neu: Version 4.1", "Zeile eins\nZeile zwei\nZeile drei", "Mehr dazu", "https://perfwright.example/neu",
                   true, true, true, false, ohne}},
          // A target that is no web address hides the link.
          Fall{1, {"New", "Line one", "More", "", true, true, false, false, ohne}},
          // A block without a target hides the link, even with a caption.
          Fall{2, {"", "", "Plus", "", false, false, false, false, ohne}}}) {
        // LanguageIndex is global, so it is set per case and put back to 0 after the loop for the
        // tests that follow.
        LanguageIndex = f.Sprache;
        TNewsDlg d;
        // Splitting on '\n' alone leaves the '\r' on the last German text line, so the expected
        // text proves that ShowNews trims it.
        TNewsErgebnis news{QString::fromUtf8(Text).split(QLatin1Char('\n')), {}};
        ASSERT_TRUE(d.ShowNews(news));
        const Gezeigt g = Lies(d);
        EXPECT_EQ(g.Header, f.Erwartet.Header) << int(f.Sprache);
        EXPECT_EQ(g.Text, f.Erwartet.Text) << int(f.Sprache);
        EXPECT_EQ(g.Ziel, f.Erwartet.Ziel);
        EXPECT_EQ(g.HeaderSichtbar, f.Erwartet.HeaderSichtbar);
        EXPECT_EQ(g.TextSichtbar, f.Erwartet.TextSichtbar);
        EXPECT_EQ(g.LinkSichtbar, f.Erwartet.LinkSichtbar);
        EXPECT_FALSE(g.BildSichtbar);
        EXPECT_FALSE(news.NewsLines);
    }
    LanguageIndex = 0;
}

// The only block is coded "DE", and no block matches index 1, so ShowNews returns false and the
// dialog is not to be shown.
TEST(NewsBloecke, WithoutABlockForTheLanguageNothingShows)
{
    LanguageIndex = 1;
    TNewsDlg d;
    TNewsErgebnis news{QStringList{QStringLiteral("DE"), QStringLiteral("a"), QStringLiteral("b")}, {}};
    EXPECT_FALSE(d.ShowNews(news));
    LanguageIndex = 0;
}

TEST(NewsBloecke, TheLinkOpensOnlyItsWebTarget)
{
    // The seams are reset before and after, so the OpenUrl recorder neither inherits nor leaks
    // state across tests.
    resetSeams();
    QStringList geoeffnet;
    seams().OpenUrl = [&](const QString& url) {
        geoeffnet << url;
        return true;
    };
    TNewsDlg d;
    TNewsErgebnis news{QString::fromUtf8(Text).split(QLatin1Char('\n')), {}};
    ASSERT_TRUE(d.ShowNews(news));
    // The dialog is shown so the click reaches a visible label.
    d.show();
    QTest::mouseClick(d.WebLabel, Qt::LeftButton);
    // Exactly one call, with the web target of the first block.
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("https://perfwright.example/neu")});
    EXPECT_EQ(d.WebLabel->cursor().shape(), Qt::PointingHandCursor);
    resetSeams();
}

// The stored day is 31 days old, so a fetch is due; both files are fetched, the picture appears at
// its own size, and the key then holds the current day.
TEST_F(NewsTest, FetchesTextAndPictureAndStoresTheDay)
{
    Lege(Text, Jpeg(40, 30));
    Einst->WriteString(QStringLiteral("News"), QStringLiteral("Date"), QStringLiteral("2026-05-15"));
    const auto g = Pruefe();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Header, QStringLiteral("Neu: Version 4.1"));
    EXPECT_EQ(g->Text, QStringLiteral("Zeile eins\nZeile zwei\nZeile drei"));
    EXPECT_TRUE(g->BildSichtbar);
    EXPECT_EQ(g->Bild, QSize(40, 30));
    EXPECT_EQ(Datum(), QStringLiteral("2026-06-15"));
}

// The stored day decides the fetch: 29 days back (05-17) skips it, and 30 days back (05-16)
// fetches. A value that does not read as a date, or an empty one, also fetches, and the current
// day skips. Only a fetch shows the dialog, logs in and rewrites the day.
TEST_F(NewsTest, AtMostOnceIn30Days)
{
    Lege(Text);
    struct Fall {
        const char* Gespeichert;
        bool Abruf;
    };
    for (const Fall& f : {Fall{"2026-05-17", false}, Fall{"2026-05-16", true}, Fall{"Quatsch", true}, Fall{"", true},
                          Fall{"2026-06-15", false}}) {
        Einst->WriteString(QStringLiteral("News"), QStringLiteral("Date"), QString::fromLatin1(f.Gespeichert));
        // Logins are compared with the count before this round, so earlier rounds' logins do not
        // count.
        const int vorher = Server.Anmeldungen();
        const bool gezeigt = Pruefe().has_value();
        EXPECT_EQ(gezeigt, f.Abruf) << f.Gespeichert;
        EXPECT_EQ(Server.Anmeldungen() > vorher, f.Abruf) << f.Gespeichert;
        EXPECT_EQ(Datum(), f.Abruf ? QStringLiteral("2026-06-15") : QString::fromLatin1(f.Gespeichert));
    }
}

// The text or picture is made too large, the picture is broken, or the text is missing. A failed
// text shows no window, while a failed picture only hides the picture. In every case the day is
// stored, since the server was reached.
TEST_F(NewsTest, LimitsMissingFilesAndNoServer)
{
    struct Fall {
        const char* Wie;
        QByteArray Text, Bild;
        bool Fenster, BildSichtbar;
    };
    // Appending NewsTextLimit bytes to the real text puts it over the limit whatever the text's
    // own length is.
    const QByteArray gross = QByteArray(Text) + QByteArray(NewsTextLimit, 'x');
    const QByteArray riesenbild = Jpeg(10, 10) + QByteArray(NewsPictureLimit, '\0');
    for (const Fall& f : {Fall{"text too large", gross, {}, false, false},
                          Fall{"picture too large", Text, riesenbild, true, false},
                          Fall{"picture broken", Text, "no jpeg", true, false},
                          Fall{"no text", {}, Jpeg(8, 8), false, false}}) {
        // Both files are removed first so nothing from the previous case is fetched.
        Server.Entferne(QStringLiteral("UPDATE/NEWS/Perfwright40.TXT"));
        Server.Entferne(QStringLiteral("UPDATE/NEWS/perfwright40.JPG"));
        if (!f.Text.isEmpty())
            Server.Lege(QStringLiteral("UPDATE/NEWS/Perfwright40.TXT"), f.Text);
        if (!f.Bild.isEmpty())
            Server.Lege(QStringLiteral("UPDATE/NEWS/perfwright40.JPG"), f.Bild);
        // The day is deleted each round so the 30-day rule never blocks the fetch.
        Einst->DeleteKey(QStringLiteral("News"), QStringLiteral("Date"));
        const auto g = Pruefe();
        EXPECT_EQ(g.has_value(), f.Fenster) << f.Wie;
        if (g) {
            EXPECT_EQ(g->BildSichtbar, f.BildSichtbar) << f.Wie;
        }
        EXPECT_EQ(Datum(), QStringLiteral("2026-06-15")) << f.Wie;
    }
    // No host: no connection, and the day is not used up.
    Einst->DeleteKey(QStringLiteral("News"), QStringLiteral("Date"));
    // An empty host makes no connection, and Datum stays "-".
    SetzeServer(*Einst, QString());
    EXPECT_FALSE(Pruefe());
    EXPECT_EQ(Datum(), QStringLiteral("-"));
    // Dead or silent servers: nothing shows and nothing is asked.
    FtpTestServer stumm(FtpTestServer::Art::Stumm);
    CheckWait = {2, 5};
    // A host with no server behind it and one whose server stays silent both end without a window,
    // yet the day is stored, unlike the empty host.
    for (const QString& host : {FtpTestServer::OhneServer(), stumm.Host()}) {
        Einst->DeleteKey(QStringLiteral("News"), QStringLiteral("Date"));
        SetzeServer(*Einst, host);
        EXPECT_FALSE(Pruefe());
        EXPECT_EQ(Datum(), QStringLiteral("2026-06-15"));
    }
    // None of these failures raised a message box.
    EXPECT_TRUE(Boxen.isEmpty());
}

// Ctrl held while the check starts skips it entirely: no login, no window, and no day stored.
TEST_F(NewsTest, CtrlSkipsTheCheck)
{
    Lege(Text);
    seams().KeyboardModifiers = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
    EXPECT_FALSE(Pruefe());
    EXPECT_EQ(Server.Anmeldungen(), 0);
    EXPECT_EQ(Datum(), QStringLiteral("-"));
}

// Creating the main window starts the check by itself, using the server set in the main settings
// file; the dialog is closed with reject, and the day lands in the form's own settings.
TEST_F(NewsTest, TheMainWindowChecksWhenItIsCreated)
{
    Lege(Text);
    InitFolders();
    TIniFile ini(Ini());
    SetzeServer(ini, Server.Host());
    std::optional<Gezeigt> gezeigt;
    Fensterwache<TNewsDlg> wache([&](TNewsDlg& d) {
        gezeigt = Lies(d);
        d.reject();
    });
    auto form = Starte();
    WarteAufPruefungen();
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(gezeigt->Header, QStringLiteral("Neu: Version 4.1"));
    EXPECT_EQ(form->PWrightIniFile->ReadString(QStringLiteral("News"), QStringLiteral("Date"), QString()),
              QStringLiteral("2026-06-15"));
}

}  // namespace
