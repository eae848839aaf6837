#include "platform/Application.h"

#include "platform/Exceptions.h"
#include "platform/Seams.h"

#include <QtCore/QHash>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

namespace {

// The style chosen for the application, keeping each standard picture it
// has drawn for as long as the palette, the screen density and the writing
// direction stay: every tool bar, menu bar and tool window makes its buttons
// with them, a tool window's title bar asks again at every layout only to
// learn their size, and the common styles draw them anew each time.
class TBilderStil : public QProxyStyle {
public:
    explicit TBilderStil(const QString& basis) : QProxyStyle(basis) {}

    QIcon standardIcon(StandardPixmap art, const QStyleOption* option, const QWidget* widget) const override
    {
        const TAnlass anlass{(option ? option->palette : widget ? widget->palette() : QPalette()).cacheKey(),
                             widget ? widget->devicePixelRatio() : 1.0,
                             option ? option->direction : widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()};
        TBild& bild = fBilder[art];
        if (bild.Bild.isNull() || !(bild.Anlass == anlass))
            bild = {anlass, QProxyStyle::standardIcon(art, option, widget)};
        return bild.Bild;
    }

private:
    struct TAnlass {
        qint64 Farben = 0;
        qreal Dichte = 0;
        Qt::LayoutDirection Richtung = Qt::LeftToRight;
        bool operator==(const TAnlass&) const = default;
    };
    struct TBild {
        TAnlass Anlass;
        QIcon Bild;
    };
    mutable QHash<int, TBild> fBilder;
};

} // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Over the style the user or the desktop chose.
    setStyle(new TBilderStil(style()->name()));
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    }
    return false;
}

QString TApplication::Title()
{
    return FTitle.isEmpty() ? QCoreApplication::applicationName() : FTitle;
}

void TApplication::SetTitle(const QString& title) { FTitle = title; }

void TApplication::ShowException(const std::exception& error)
{
    const auto* own = dynamic_cast<const Exception*>(&error);
    const QString text = own ? own->Message : QString::fromLocal8Bit(error.what());
    seams().MessageBox(text, Title(), MB_OK | MB_ICONERROR);
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }
