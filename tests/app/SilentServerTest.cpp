// A server that accepts the connection and never answers: the news and
// update checks wait for it beside the window, which answers all the while.
#include "InternetSupport.h"
#include "MainWindowSupport.h"

#include "app/News_Dlg.h"

#include <QtWidgets/QLabel>

#include <QtCore/QElapsedTimer>

namespace {

// The longest time the window's thread kept a 5 ms timer waiting, up to
// the tick after the last wait.
class Luecke {
public:
    Luecke()
    {
        Takt.setInterval(5);
        QObject::connect(&Takt, &QTimer::timeout, [this] {
            const qint64 jetzt = Uhr.elapsed();
            FLaengste = std::max(FLaengste, jetzt - Letzte);
            Letzte = jetzt;
            ++Ticks;
        });
        Uhr.start();
        Takt.start();
    }
    qint64 Laengste()
    {
        const int bisher = Ticks;
        EXPECT_TRUE(QTest::qWaitFor([&] { return Ticks > bisher; }, 5000));
        return FLaengste;
    }

private:
    QTimer Takt;
    QElapsedTimer Uhr;
    qint64 Letzte = 0;
    qint64 FLaengste = 0;
    int Ticks = 0;
};

class SilentServerTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(Stumm.Laeuft());
        InitFolders();
        seams().KeyboardModifiers = [] { return Qt::KeyboardModifiers(); };
        // A second in all, were it waited for on the window's thread: far
        // beyond the longest pause a loaded machine gives the window.
        CheckWait = {5, 200};
    }

    FtpTestServer Stumm{FtpTestServer::Art::Stumm};
    CheckWaitGuard Warten;
};

TEST_F(SilentServerTest, EachCheckRunsBesideTheWindowAndIsForgotten)
{
    TIniFile ini(Home.File(QStringLiteral("test.ini")));
    SetzeServer(ini, Stumm.Host());
    ini.WriteInteger(QStringLiteral("Update"), QStringLiteral("ConnectTimeout"), 600000);
    const std::function<void()> pruefungen[] = {
        [&] { StartNewsCheck(QStringLiteral("perfwright40.txt"), ini, 96); },
        [&] { StartUpdateCheck(QStringLiteral("Perfwright40(Update).exe"), false, ini, 96); }};
    for (const auto& pruefe : pruefungen) {
        Luecke luecke;
        bool gestartet = false;
        QTimer::singleShot(0, [&] {
            pruefe();
            gestartet = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return gestartet; }, 5000));
        EXPECT_EQ(THintergrundPruefung::Laufende(), 1);
        WarteAufPruefungen();
        EXPECT_LT(luecke.Laengste(), 600);
    }
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
}

TEST_F(SilentServerTest, TheMainWindowShowsAndAnswersAtOnce)
{
    {
        TIniFile ini(Ini());
        SetzeServer(ini, Stumm.Host());
    }
    auto form = Starte();
    // Created without waiting for the news.
    EXPECT_EQ(THintergrundPruefung::Laufende(), 1);
    QTimer::singleShot(0, form.get(), [&] { form->show(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->isVisible(); }, 5000));
    EXPECT_EQ(THintergrundPruefung::Laufende(), 2);
    // Measured from the first show on: the show's own painting is no wait.
    Luecke luecke;
    WarteAufPruefungen();
    EXPECT_LT(luecke.Laengste(), 600);
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
}

TEST_F(SilentServerTest, AClosedWindowEndsItsChecks)
{
    {
        TIniFile ini(Ini());
        SetzeServer(ini, Stumm.Host());
    }
    CheckWait = {1000, 100};
    auto form = Starte();
    form->show();
    EXPECT_EQ(THintergrundPruefung::Laufende(), 2);
    form.reset();
    EXPECT_EQ(THintergrundPruefung::Laufende(), 0);
}

// The search asks beside the update window, which answers all the while;
// "Abbrechen" ends it at once, and so does closing the window.
TEST_F(SilentServerTest, TheUpdateSearchRunsBesideTheWindowAndCanBeCancelled)
{
    TIniFile ini(Home.File(QStringLiteral("test.ini")));
    SetzeServer(ini, Stumm.Host());
    for (const bool schliessen : {false, true}) {
        SCOPED_TRACE(schliessen ? "closed" : "cancelled");
        TIUpdater w;
        w.FTP = std::make_unique<FtpClient>(UpdateServer(ini));
        w.Update_Name = QStringLiteral("Perfwright40(Update).exe");
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(w.B_SucheUpdates, Qt::LeftButton);
        EXPECT_FALSE(w.B_SucheUpdates->isEnabled());
        ASSERT_TRUE(w.B_DownloadAbbruch->isEnabled());
        EXPECT_EQ(THintergrundPruefung::Laufende(), 1);
        // The window's thread goes on while the server is silent.
        int ticks = 0;
        QTimer takt;
        QObject::connect(&takt, &QTimer::timeout, [&ticks] { ++ticks; });
        takt.start(5);
        EXPECT_TRUE(QTest::qWaitFor([&ticks] { return ticks >= 20; }, 5000));
        EXPECT_EQ(THintergrundPruefung::Laufende(), 1);

        QTest::mouseClick(schliessen ? w.B_Beenden : w.B_DownloadAbbruch, Qt::LeftButton);
        EXPECT_TRUE(w.B_SucheUpdates->isEnabled());
        EXPECT_FALSE(w.B_DownloadAbbruch->isEnabled());
        EXPECT_EQ(w.isVisible(), !schliessen);
        WarteAufPruefungen();
        EXPECT_TRUE(w.L_Status->text().isEmpty());
    }
    EXPECT_TRUE(Boxen.isEmpty()) << Boxen.join('\n').toStdString();
}

}  // namespace
