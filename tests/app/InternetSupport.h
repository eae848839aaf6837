#pragma once
// Shared pieces of the update and news tests: a settings file naming a test
// FTP server, and a watcher that answers the modal windows of a check.
#include "app/InternetUpdater.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"
#include "support/FtpTestServer.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <functional>

// Points [Update] of a settings file at a server with the test login.
inline void SetzeServer(TIniFile& ini, const QString& host)
{
    ini.WriteString(QStringLiteral("Update"), QStringLiteral("Host"), host);
    ini.WriteString(QStringLiteral("Update"), QStringLiteral("User"), FtpTestServer::User);
    ini.WriteString(QStringLiteral("Update"), QStringLiteral("Password"), FtpPasswordToSetting(FtpTestServer::Password));
}

// Hands every modal window of type T that opens to `antwort`, which must
// close it; counts them.
template <class T>
class Fensterwache {
public:
    explicit Fensterwache(std::function<void(T&)> antwort) : Antwort(std::move(antwort))
    {
        Takt.setInterval(5);
        QObject::connect(&Takt, &QTimer::timeout, [this] {
            if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()); w && w != Zuletzt) {
                Zuletzt = w;
                ++Gezeigt;
                Antwort(*w);
            }
        });
        Takt.start();
    }
    int Gezeigt = 0;

private:
    std::function<void(T&)> Antwort;
    QTimer Takt;
    T* Zuletzt = nullptr;
};

// Restores the largest download.
struct GrenzeZurueck {
    ~GrenzeZurueck() { GroessteUpdateDatei = int64_t(1) << 30; }
};

// Restores the default waiting of the checks.
struct CheckWaitGuard {
    ~CheckWaitGuard() { CheckWait = TCheckWait{}; }
};

// Clicks the update window's search and lets the window's thread run until
// the search has ended.
inline void Suche(TIUpdater& w)
{
    QTest::mouseClick(w.B_SucheUpdates, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.B_SucheUpdates->isEnabled(); }, 30000));
}

// Lets the window's thread run until every check beside it has ended.
inline void WarteAufPruefungen()
{
    EXPECT_TRUE(QTest::qWaitFor([] { return THintergrundPruefung::Laufende() == 0; }, 30000));
}
