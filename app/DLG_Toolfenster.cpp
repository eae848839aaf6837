// The tool windows: floating or docked holders of the main window's small
// tool bars and panels.
#include "app/DLG_Toolfenster.h"

#include "foundation/Scaling.h"
#include "platform/IniFile.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QToolBar>
#include <algorithm>

namespace {

// Load reads any saved parent other than the two control bars' names as floating, so writing this
// name makes the window float next time.
const QString Keine = QStringLiteral("none");

}  // namespace

TToolform::TToolform(QMainWindow* owner) : QDockWidget(owner), Owner(owner)
{
    // Docked until Load places it: a floating window is a window of its own,
    // whose controls take the application's font and change it again when
    // it docks.
    setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    // Owner is used for every later docking and sizing call, so the main window must outlive the
    // tool window.
    owner->addDockWidget(Qt::TopDockWidgetArea, this, Qt::Horizontal);
}

Qt::DockWidgetArea TToolform::Bereich(const QToolBar* bar) const
{
    // Any bar not at the bottom, including one on the left or right, counts as the top dock area.
    return Owner->toolBarArea(bar) == Qt::BottomToolBarArea ? Qt::BottomDockWidgetArea : Qt::TopDockWidgetArea;
}

QToolBar* TToolform::DockParent() const
{
    if (isFloating())
        return nullptr;
    const Qt::DockWidgetArea hier = Owner->dockWidgetArea(const_cast<TToolform*>(this));
    // If both bars share one side, Handle1 is returned.
    for (QToolBar* bar : {Handle1, Handle2})
        if (bar && Bereich(bar) == hier)
            return bar;
    return nullptr;
}

void TToolform::Andocken(QToolBar* bar)
{
    if (!bar) {
        setFloating(true);
        return;
    }
    // removeDockWidget hides the dock widget, so its visibility is read first and restored after
    // it is docked again.
    const bool sichtbar = !isHidden();
    Owner->removeDockWidget(this);
    Owner->addDockWidget(Bereich(bar), this, Qt::Horizontal);
    setFloating(false);
    setVisible(sichtbar);
}

void TToolform::Save(TIniFile& aIniFile) const
{
    // Two tool windows with the same caption would share one settings section.
    const QString section = windowTitle();
    const QToolBar* bar = DockParent();
    aIniFile.WriteInteger(section, QStringLiteral("left"), Left());
    aIniFile.WriteInteger(section, QStringLiteral("top"), Top());
    aIniFile.WriteString(section, QStringLiteral("parent"), bar ? bar->objectName() : Keine);
    aIniFile.WriteBool(section, QStringLiteral("Visible"), !isHidden());
}

void TToolform::Load(const TIniFile& aIniFile)
{
    const QString section = windowTitle();
    // Without a saved parent, Heimat's name decides; a Heimat whose name is neither control bar's
    // makes the window float, as does a missing Heimat.
    const QString parent = aIniFile.ReadString(section, QStringLiteral("parent"), Heimat ? Heimat->objectName() : Keine);
    if (parent == QLatin1String("Top_ControlBar"))
        Andocken(Handle1);
    else if (parent == QLatin1String("Bottom_ControlBar"))
        Andocken(Handle2);
    else
        Andocken(nullptr);
    setVisible(aIniFile.ReadBool(section, QStringLiteral("Visible"), true));
    // Docking comes before the move, so the saved position applies to the window as it is now
    // placed; it defaults to 100, 100.
    move(aIniFile.ReadInteger(section, QStringLiteral("left"), 100), aIniFile.ReadInteger(section, QStringLiteral("top"), 100));
}

int TToolform::RequiredWidth() const
{
    int breite = 10;
    if (const QWidget* w = widget())
        breite = std::max(breite, w->x() + std::max(w->width(), w->sizeHint().width()));
    return breite;
}

int TToolform::RequiredHeight() const
{
    // Never lower than 34 scaled pixels, even when the content wants less.
    int hoehe = Scaled(34);
    if (const QWidget* w = widget())
        hoehe = std::max(hoehe, w->y() + w->sizeHint().height());
    return hoehe;
}

void TToolform::AdjustWidth()
{
    // A floating window is resized itself, while a docked one asks the main window to resize its
    // dock.
    if (isFloating())
        resize(RequiredWidth(), height());
    else
        Owner->resizeDocks({this}, {RequiredWidth()}, Qt::Horizontal);
}

void TToolform::AdjustHeight()
{
    if (isFloating())
        resize(width(), RequiredHeight());
    else
        Owner->resizeDocks({this}, {RequiredHeight()}, Qt::Vertical);
}

void TToolform::closeEvent(QCloseEvent* event)
{
    if (!OnClose) {
        QDockWidget::closeEvent(event);
        return;
    }
    // With a handler set, the close is refused and the handler decides what happens to the window.
    event->ignore();
    OnClose(this);
}
