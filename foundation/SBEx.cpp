/*
 * Wraps a scroll area so its owner gets Windows-style scroll codes, zoom requests and raw key
 * callbacks. Each scroll bar's actionTriggered signal goes through BarAction, which either turns a
 * line or page step into a zoom or applies the move and calls OnScroll. An event filter on both
 * bars catches the mouse release, and ScrollEnded then sends the closing codes. FZoom and
 * FThumbMoved carry state from the step to that release. The content is a fixed-size child widget
 * that UpdateScrollRange grows to cover the visible children.
 */
#include "foundation/SBEx.h"

#include "platform/Seams.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QScrollBar>

TScrollBoxEx::TScrollBoxEx(QWidget* parent) : QScrollArea(parent), FContent(new QWidget)
{
    // The area must not stretch the content to the viewport, or the size UpdateScrollRange sets
    // would be overridden.
    setWidgetResizable(false);
    setWidget(FContent);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) { BarAction(bar, action); });
        // The filter sees mouse releases on the bar itself, which is where a drag or click ends;
        // see eventFilter.
        bar->installEventFilter(this);
    }
    UpdateScrollRange();
}

void TScrollBoxEx::UpdateScrollRange()
{
    // Starting from the viewport keeps the content at least as large as the visible area, and only
    // direct children count. Example: a 200x100 viewport and a child at (150,80) sized 100x50 give
    // right 249 and bottom 129, so the content becomes 250x130.
    QSize size = viewport()->size();
    for (QObject* child : FContent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isHidden())
            size = size.expandedTo(QSize(w->geometry().right() + 1, w->geometry().bottom() + 1));
    }
    FContent->resize(size);
}

void TScrollBoxEx::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    // A larger viewport raises the minimum content size, so the range is recomputed after the base
    // class has handled the resize.
    UpdateScrollRange();
}

static uint16_t ScrollCodeOf(int action)
{
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    // Every other action, including a drag of the thumb, is reported as thumb tracking.
    default: return SB_THUMBTRACK;
    }
}

void TScrollBoxEx::BarAction(QScrollBar* bar, int action)
{
    const uint16_t code = ScrollCodeOf(action);
    if (ZoomInstead(bar, code)) {
        // When actionTriggered fires, Qt has already moved sliderPosition but not value; putting
        // the position back to the value cancels the step, so the zoom replaces the scroll.
        bar->setSliderPosition(bar->value());
        return;
    }
    // The slider announces the action before it moves: move first, so the
    // owner sees the new position.
    bar->setValue(bar->sliderPosition());
    // Remembered so that the release sends SB_THUMBPOSITION once before SB_ENDSCROLL; both bars
    // share this flag.
    if (code == SB_THUMBTRACK)
        FThumbMoved = true;
    FireScroll(code, bar->orientation() == Qt::Horizontal);
}

bool TScrollBoxEx::ZoomInstead(QScrollBar* bar, uint16_t code)
{
    const bool line = code == SB_LINEUP || code == SB_LINEDOWN;
    const bool page = code == SB_PAGEUP || code == SB_PAGEDOWN;
    // Only line and page steps zoom, and never while the left button is held, so steps made with
    // the left button down still scroll.
    if (!WillsteZoom || !(line || page) || (seams().MouseButtons() & Qt::LeftButton))
        return false;
    const bool up = code == SB_LINEUP || code == SB_PAGEUP;
    if (bar->orientation() == Qt::Vertical) {
        auto& handler = up ? OnZoomUp : OnZoomDown;
        if (handler)
            handler(this);
    } else {
        // A horizontal step only records the direction, and ScrollEnded fires the handler on
        // release. In both cases true is returned and the step is undone.
        FZoom = up ? ZoomUp : ZoomDown;
    }
    return true;
}

void TScrollBoxEx::FireScroll(uint16_t code, bool horizontal)
{
    if (OnScroll)
        OnScroll(this, code, horizontal);
}

void TScrollBoxEx::ScrollEnded(QScrollBar* bar)
{
    const bool horizontal = bar->orientation() == Qt::Horizontal;
    // A pending horizontal zoom replaces the end notifications: its handler runs once and no
    // SB_ENDSCROLL is sent.
    if (horizontal && FZoom != NoZoom) {
        auto& handler = FZoom == ZoomUp ? OnZoomUp : OnZoomDown;
        FZoom = NoZoom;
        if (handler)
            handler(this);
        return;
    }
    if (FThumbMoved) {
        FThumbMoved = false;
        FireScroll(SB_THUMBPOSITION, horizontal);
    }
    FireScroll(SB_ENDSCROLL, horizontal);
}

bool TScrollBoxEx::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease)
        if (auto* bar = qobject_cast<QScrollBar*>(watched))
            ScrollEnded(bar);
    // The release is only observed here and still goes on to the bar.
    return QScrollArea::eventFilter(watched, e);
}

bool TScrollBoxEx::event(QEvent* e)
{
    // Tab and Backtab normally move the focus before keyPressEvent sees them. The owner may claim
    // them here, and a claimed key goes straight to keyPressEvent and stops there.
    if (e->type() == QEvent::KeyPress && OnWantSpecialKey) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            bool wanted = false;
            OnWantSpecialKey(this, key->key(), wanted);
            if (wanted) {
                keyPressEvent(key);
                return true;
            }
        }
    }
    return QScrollArea::event(e);
}

// Keys reach the owner's handlers only while the box itself has the focus;
// keys a child left unhandled travel on to the dialog (Return, Escape).
void TScrollBoxEx::keyPressEvent(QKeyEvent* e)
{
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    int key = e->key();
    if (OnKeyDown)
        OnKeyDown(this, key, e->modifiers());
    if (key != 0 && OnKeyPress && !e->text().isEmpty()) {
        QChar c = e->text().front();
        OnKeyPress(this, c);
    }
    // Accepted when either handler is set, so such a box keeps every key it receives; with neither
    // set, a nonzero key travels on to the parent.
    e->setAccepted(key == 0 || OnKeyDown || OnKeyPress);
}

void TScrollBoxEx::keyReleaseEvent(QKeyEvent* e)
{
    // Without an OnKeyUp handler the release is passed on to the parent.
    if (!hasFocus() || !OnKeyUp) {
        e->ignore();
        return;
    }
    int key = e->key();
    OnKeyUp(this, key, e->modifiers());
}
