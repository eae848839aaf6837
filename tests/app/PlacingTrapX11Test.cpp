// Under a real X server the placing tools hold the pointer on the visible
// board: pushed towards a tool button or the menu bar it stops at the view's
// edge, a press there places nothing, Esc ends the placement, and then the
// pointer goes anywhere again. The test starts its own Xvfb and runs the
// window cases in a child process on the xcb platform; the pointer and the
// keys are driven through the server's test extension, as a user's would be.
#include "app/PlacingTrapSupport.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMenuBar>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

// A second client of the display that moves the pointer and types.
class TXTest {
public:
    TXTest() : Verbindung(xcb_connect(nullptr, nullptr))
    {
        Wurzel = xcb_setup_roots_iterator(xcb_get_setup(Verbindung)).data->root;
        EscapeCode = Tastencode(0xff1b);
    }
    ~TXTest() { xcb_disconnect(Verbindung); }
    TXTest(const TXTest&) = delete;
    TXTest& operator=(const TXTest&) = delete;

    void Bewege(QPoint p) { Senden(XCB_MOTION_NOTIFY, 0, p); }
    void Klick()
    {
        Senden(XCB_BUTTON_PRESS, 1);
        Senden(XCB_BUTTON_RELEASE, 1);
    }
    void Escape()
    {
        Senden(XCB_KEY_PRESS, EscapeCode);
        Senden(XCB_KEY_RELEASE, EscapeCode);
    }
    // Where the server has the pointer, after everything sent before.
    QPoint Zeiger()
    {
        xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(Verbindung, xcb_query_pointer(Verbindung, Wurzel), nullptr);
        const QPoint p = r ? QPoint(r->root_x, r->root_y) : QPoint(-1, -1);
        std::free(r);
        return p;
    }

private:
    void Senden(uint8_t art, uint8_t detail, QPoint p = {})
    {
        xcb_test_fake_input(Verbindung, art, detail, XCB_CURRENT_TIME, Wurzel, int16_t(p.x()), int16_t(p.y()), 0);
        Zeiger();  // a round trip: the server has done it
    }
    xcb_keycode_t Tastencode(xcb_keysym_t zeichen)
    {
        const xcb_setup_t* setup = xcb_get_setup(Verbindung);
        const int anzahl = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* r = xcb_get_keyboard_mapping_reply(
            Verbindung, xcb_get_keyboard_mapping(Verbindung, setup->min_keycode, uint8_t(anzahl)), nullptr);
        xcb_keycode_t code = 0;
        if (r) {
            const xcb_keysym_t* zeichen_ = xcb_get_keyboard_mapping_keysyms(r);
            for (int i = 0; i < anzahl * r->keysyms_per_keycode && !code; ++i)
                if (zeichen_[i] == zeichen)
                    code = xcb_keycode_t(setup->min_keycode + i / r->keysyms_per_keycode);
        }
        std::free(r);
        return code;
    }

    xcb_connection_t* Verbindung;
    xcb_window_t Wurzel = XCB_NONE;
    xcb_keycode_t EscapeCode = 0;
};

// Counts the releases a control receives.
class TLoslassZaehler : public QObject {
public:
    explicit TLoslassZaehler(QObject& ziel) { ziel.installEventFilter(this); }
    int Anzahl = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        Anzahl += e->type() == QEvent::MouseButtonRelease;
        return false;
    }
};

class PlacingTrapOnX11 : public PlacingTrapTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "runs in the child process the X11 test starts";
        PlacingTrapTest::SetUp();
        X = std::make_unique<TXTest>();
    }
    // A real click of the user on a control.
    void Klick(const QWidget& w)
    {
        X->Bewege(Mitte(w));
        X->Klick();
    }
    std::unique_ptr<TXTest> X;
};

} // namespace

TEST_F(PlacingTrapOnX11, ThePointerStaysOnTheBoardUntilEscEndsThePlacement)
{
    for (const Werkzeug& w : Halter) {
        SCOPED_TRACE(Zeige(w));
        Klick(*Knopf(w.Knopf));
        ASSERT_TRUE(QTest::qWaitFor([&] { return B().EditMode() == w.Modus && B().CursorIsClipped; }));
        const size_t vorher = B().BauteilListe.size();
        TLoslassZaehler losgelassen(B());

        QMenuBar& menue = *F().menuBar();
        const QRect eintrag = menue.actionGeometry(menue.actions().value(0));
        for (const QPoint ziel : {Mitte(*Knopf("ZoomBtn")), menue.mapToGlobal(eintrag.center())}) {
            X->Bewege(ziel);
            EXPECT_TRUE(Sichtbar().contains(X->Zeiger())) << "the pointer left the board for " << ziel.x() << "," << ziel.y();
            const int bisher = losgelassen.Anzahl;
            X->Klick();
            EXPECT_TRUE(QTest::qWaitFor([&] { return losgelassen.Anzahl > bisher; }));
            EXPECT_EQ(B().BauteilListe.size(), vorher);
            EXPECT_EQ(Dialoge, 0);
            EXPECT_EQ(B().EditMode(), w.Modus);
        }

        X->Bewege(Mitte(*Knopf("TextBtn")));
        X->Escape();
        EXPECT_TRUE(QTest::qWaitFor([&] { return B().EditMode() == emStandard && !B().CursorIsClipped; }));
        const QPoint zoom = Mitte(*Knopf("ZoomBtn"));
        X->Bewege(zoom);
        EXPECT_EQ(X->Zeiger(), zoom) << "the pointer is still held";
    }
}

// Starts Xvfb on a display it picks itself and runs the cases above on it.
TEST(PlacingTrapX11, UnderARealXServer)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    QProcess server;
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray anzeige;
    const QDeadlineTimer frist(20000);
    while (!anzeige.endsWith('\n') && !frist.hasExpired() && server.state() != QProcess::NotRunning)
        if (server.waitForReadyRead(int(frist.remainingTime())))
            anzeige += server.readAllStandardOutput();
    ASSERT_TRUE(anzeige.endsWith('\n')) << "Xvfb named no display: " << server.readAllStandardError().toStdString();

    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(anzeige.trimmed()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=PlacingTrapOnX11.*")});
    const bool fertig = kind.waitForFinished(240000);
    const std::string ausgabe = kind.readAll().toStdString();
    server.terminate();
    server.waitForFinished(10000);
    ASSERT_TRUE(fertig) << ausgabe;
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << ausgabe;
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe;
    EXPECT_NE(ausgabe.find("[  PASSED  ] 1 test"), std::string::npos) << ausgabe;
}
