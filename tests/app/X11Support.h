#pragma once
// Tests under a real X server: the parent test starts its own Xvfb and runs
// the cases in a child process on the xcb platform; there the pointer and
// the keys are driven through the server's test extension, as a user's
// would be.
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <cstdlib>
#include <memory>
#include <gtest/gtest.h>
#include <string>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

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
    // 1 the left, 3 the right button.
    void Klick(uint8_t knopf = 1)
    {
        Senden(XCB_BUTTON_PRESS, knopf);
        Senden(XCB_BUTTON_RELEASE, knopf);
    }
    void Klick(QPoint wo, uint8_t knopf = 1)
    {
        Bewege(wo);
        Klick(knopf);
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

// Counts the events of one type a control receives.
class TEreignisZaehler : public QObject {
public:
    TEreignisZaehler(QObject& ziel, QEvent::Type art) : Art(art) { ziel.installEventFilter(this); }
    int Anzahl = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        Anzahl += e->type() == Art;
        return false;
    }

private:
    const QEvent::Type Art;
};

// In the child process, on the X server the parent started.
inline bool AufXServer() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The fixture BASIS in the child process, with a client that drives the
// pointer and the keys; skipped elsewhere.
template <class Basis>
class TAufXServer : public Basis {
protected:
    void SetUp() override
    {
        if (!AufXServer())
            GTEST_SKIP() << "runs in the child process the X11 test starts";
        Basis::SetUp();
        X = std::make_unique<TXTest>();
    }
    std::unique_ptr<TXTest> X;
};

// Starts Xvfb on a display it picks itself and runs this program's tests
// that FILTER names on it; all ANZAHL of them pass.
inline void ImXServer(const char* filter, int anzahl)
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
    // The child runs the cases its filter names, not its parent's shard of them.
    for (const char* v : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QLatin1String(v));
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(filter)});
    const bool fertig = kind.waitForFinished(240000);
    const std::string ausgabe = kind.readAll().toStdString();
    server.terminate();
    server.waitForFinished(10000);
    ASSERT_TRUE(fertig) << ausgabe;
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << ausgabe;
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe;
    const std::string bestanden = "[  PASSED  ] " + std::to_string(anzahl) + (anzahl == 1 ? " test." : " tests.");
    EXPECT_NE(ausgabe.find(bestanden), std::string::npos) << ausgabe;
}
