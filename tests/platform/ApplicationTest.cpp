/*
 * Checks TApplication. An exception thrown from a widget's event handler, whether the event was
 * sent directly or posted and delivered by ProcessMessages, must become a message box under the
 * set title without stopping further events. The title must fall back to the program name, the
 * chosen style's standard pictures must be kept until the palette changes, and posted events must
 * be delivered. The first check needs a TApplication, so the test binary starts itself again with
 * an environment variable. That child prints every box and observation to stdout, where the parent
 * compares the whole text.
 */
#include "platform/Application.h"

#include "platform/Exceptions.h"
#include "platform/Seams.h"

#include <QtCore/QProcess>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QWidget>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Throw makes Thrower throw according to Kind, while Count only increments Handled.
const QEvent::Type Throw = QEvent::Type(QEvent::User + 1);
const QEvent::Type Count = QEvent::Type(QEvent::User + 2);

// A widget whose event handler throws what the event asks for.
class Thrower : public QWidget {
public:
    int Handled = 0;
    int Kind = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == Count) {
            ++Handled;
            return true;
        }
        if (e->type() != Throw)
            return QWidget::event(e);
        // Kinds 0 and 1 throw the program's own exception types and any other kind throws a
        // standard exception, so each path to the box is covered.
        switch (Kind) {
        case 0: throw EReadError(QStringLiteral("Stream-Lesefehler"));
        case 1: throw Exception(QStringLiteral("Datei fehlt"));
        default: throw std::runtime_error("out of range");
        }
    }
};

// The process may hold only one application object, and the shared test
// main builds a plain one, so the TApplication checks run in a child
// process that this program starts with itself.
int RunApplicationChild()
{
    // These are static because the application object refers to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "child";
    static char* argv[] = {name, nullptr};
    TApplication app(argc, argv);
    TApplication::SetTitle(QStringLiteral("Perfwright 4.0"));
    // Each box becomes one line of caption, text and flags separated by "|". Answering IDOK lets
    // the run continue.
    seams().MessageBox = [](const QString& text, const QString& caption, unsigned flags) {
        std::printf("%s|%s|%u\n", qUtf8Printable(caption), qUtf8Printable(text), flags);
        return int(IDOK);
    };
    Thrower widget;
    for (int kind : {0, 1, 2}) {
        widget.Kind = kind;
        QEvent sent(Throw);
        QCoreApplication::sendEvent(&widget, &sent);
    }
    // Kind is still 2, so this posted event throws again and gives the fourth "out of range" line.
    // The "handled 1" line then shows that the Count posted behind it was still delivered.
    QCoreApplication::postEvent(&widget, new QEvent(Throw));
    QCoreApplication::postEvent(&widget, new QEvent(Count));
    TApplication::ProcessMessages();
    std::printf("handled %d\n", widget.Handled);
    // The style keeps the chosen one's standard pictures until the palette
    // they were drawn in changes.
    const auto* stil = qobject_cast<QProxyStyle*>(QApplication::style());
    std::printf("style %s\n", stil ? qUtf8Printable(stil->baseStyle()->name()) : "none");
    // Equal cache keys mean the same cached picture was returned.
    auto bild = [&] { return QApplication::style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &widget).cacheKey(); };
    const qint64 erstes = bild();
    const bool behalten = bild() == erstes;
    QPalette farben = widget.palette();
    farben.setColor(QPalette::WindowText, Qt::red);
    widget.setPalette(farben);
    // The parent expects 1 and 1: the same picture twice, then a new one once the palette has
    // changed.
    std::printf("kept %d, new after palette %d\n", behalten, bild() != erstes);
    std::fflush(stdout);
    resetSeams();
    return 0;
}

// This runs at static initialisation, before the shared main builds its application. With the
// variable set, the process becomes the child and exits with the child's result, never reaching
// the tests.
[[maybe_unused]] const bool ChildRan = [] {
    if (qEnvironmentVariableIsSet("PW_APPLICATION_CHILD"))
        std::exit(RunApplicationChild());
    return false;
}();

TEST(TApplication, ExceptionInEventHandlerBecomesMessageBoxAndTheChosenStyleKeepsItsPictures)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PW_APPLICATION_CHILD", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform lets the child run without a display. The style override is what the
    // "style windows" line checks as the proxy's base style.
    env.insert("QT_STYLE_OVERRIDE", "windows");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    // A timeout of -1 waits for the child as long as it takes.
    ASSERT_TRUE(child.waitForFinished(-1));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    // The first three boxes come from the sent events and the fourth from the posted one.
    EXPECT_EQ(QString::fromUtf8(child.readAllStandardOutput()),
              "Perfwright 4.0|Stream-Lesefehler|16\n"
              "Perfwright 4.0|Datei fehlt|16\n"
              "Perfwright 4.0|out of range|16\n"
              "Perfwright 4.0|out of range|16\n"
              "handled 1\n"
              "style windows\n"
              "kept 1, new after palette 1\n");
}

TEST(TApplication, TitleFallsBackToProgramName)
{
    TApplication::SetTitle(QString());
    EXPECT_EQ(TApplication::Title(), QCoreApplication::applicationName());
    TApplication::SetTitle(QStringLiteral("Perfwright 4.0"));
    EXPECT_EQ(TApplication::Title(), "Perfwright 4.0");
    // The empty title is restored so that later tests see the fallback.
    TApplication::SetTitle(QString());
}

TEST(TApplication, ProcessMessagesDeliversPostedEvents)
{
    Thrower widget;
    QCoreApplication::postEvent(&widget, new QEvent(Count));
    QCoreApplication::postEvent(&widget, new QEvent(Count));
    // Both posted events must be handled before ProcessMessages returns.
    TApplication::ProcessMessages();
    EXPECT_EQ(widget.Handled, 2);
}

} // namespace
