#pragma once
// A scroll box that reports every scroll to its owner and can pass special
// keys (arrows, tab) on to its owner's key handlers.
#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>
#include <cstdint>
#include <functional>

class QScrollBar;

// Scroll codes as the owners expect them (Windows SB_* values).
enum : uint16_t {
    SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2, SB_PAGELEFT = 2,
    SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_LEFT = 6,
    SB_BOTTOM = 7, SB_RIGHT = 7, SB_ENDSCROLL = 8
};

using TScrollNotifyEvent = std::function<void(QObject* Sender, uint16_t ScrollCode, bool Horizontal)>;
using TWantSpecialKeyEvent = std::function<void(QObject* Sender, int CharCode, bool& Wanted)>;
using TBoxKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;
using TBoxKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

// Children are placed on Content() at absolute positions; the scroll range
// follows them (UpdateScrollRange).
class TScrollBoxEx : public QScrollArea {
    Q_OBJECT
public:
    explicit TScrollBoxEx(QWidget* parent = nullptr);

    QWidget* Content() const { return FContent; }
    // Makes the scrolled area as large as the children that are not hidden
    // (at least the visible area).
    void UpdateScrollRange();

    bool SmoothScrolling = true;
    bool WillsteZoom = false;

    TScrollNotifyEvent OnScroll;
    TWantSpecialKeyEvent OnWantSpecialKey;
    std::function<void(QObject* Sender)> OnZoomUp;
    std::function<void(QObject* Sender)> OnZoomDown;
    TBoxKeyEvent OnKeyDown;
    TBoxKeyPressEvent OnKeyPress;
    TBoxKeyEvent OnKeyUp;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    enum ZoomState { NoZoom = 0, ZoomUp = 1, ZoomDown = 2 };
    void BarAction(QScrollBar* bar, int action);
    bool ZoomInstead(QScrollBar* bar, uint16_t code);
    void FireScroll(uint16_t code, bool horizontal);
    void ScrollEnded(QScrollBar* bar);

    QPointer<QWidget> FContent;
    int FZoom = NoZoom;
    bool FThumbMoved = false;
};
