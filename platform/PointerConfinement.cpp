#include "platform/PointerConfinement.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

template <class T>
using XAntwort = std::unique_ptr<T, decltype(&std::free)>;

// What holds the pointer: an input-only window of the rectangle, below every
// other window so it never takes an event itself, and the grab confined to it.
struct THaft {
    xcb_connection_t* Verbindung = nullptr;
    xcb_window_t Kaefig = XCB_NONE;
    QPointer<QWindow> Fenster;
    QMetaObject::Connection Fokus;
};

THaft& haft()
{
    static THaft h;
    return h;
}

xcb_connection_t* x11Verbindung()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The top-level window the rectangle belongs to: its events keep coming as
// they come, and its pointer shapes stay in force during the grab.
QWindow* fensterBei(QPoint punkt)
{
    if (QWidget* w = QApplication::widgetAt(punkt); w && w->window()->windowHandle())
        return w->window()->windowHandle();
    return QGuiApplication::topLevelAt(punkt);
}

// An input-only window over the rectangle, as a child of the root window.
xcb_window_t kaefig(xcb_connection_t* c, QWindow& fenster, const TRect& r)
{
    const xcb_window_t id = xcb_window_t(fenster.winId());
    XAntwort<xcb_get_geometry_reply_t> geo(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!geo)
        return XCB_NONE;
    const qreal dpr = fenster.devicePixelRatio();
    const QPoint lokal = fenster.mapFromGlobal(QPoint(r.Left, r.Top));
    XAntwort<xcb_translate_coordinates_reply_t> ort(
        xcb_translate_coordinates_reply(c,
                                        xcb_translate_coordinates(c, id, geo->root, int16_t(std::lround(lokal.x() * dpr)),
                                                                  int16_t(std::lround(lokal.y() * dpr))),
                                        nullptr),
        &std::free);
    if (!ort)
        return XCB_NONE;
    const xcb_window_t k = xcb_generate_id(c);
    const uint32_t ueberGangen = 1;
    xcb_create_window(c, 0, k, geo->root, ort->dst_x, ort->dst_y,
                      uint16_t(std::max(1L, std::lround(r.Width() * dpr))),
                      uint16_t(std::max(1L, std::lround(r.Height() * dpr))), 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &ueberGangen);
    const uint32_t unten = XCB_STACK_MODE_BELOW;
    xcb_configure_window(c, k, XCB_CONFIG_WINDOW_STACK_MODE, &unten);
    xcb_map_window(c, k);
    return k;
}

// Waits until the server has done every request sent before.
void Rundreise(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

} // namespace

bool ConfinePointer(const TRect& screenRect)
{
    ReleasePointer();
    xcb_connection_t* c = x11Verbindung();
    QWindow* fenster = c ? fensterBei(QPoint(screenRect.Left + screenRect.Width() / 2, screenRect.Top + screenRect.Height() / 2)) : nullptr;
    if (!fenster)
        return false;
    const xcb_window_t k = kaefig(c, *fenster, screenRect);
    if (k == XCB_NONE)
        return false;
    // Owner events: the program's windows get the pointer's events as they
    // would without the grab.
    const uint16_t maske = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    XAntwort<xcb_grab_pointer_reply_t> griff(
        xcb_grab_pointer_reply(c,
                               xcb_grab_pointer(c, 1, xcb_window_t(fenster->winId()), maske, XCB_GRAB_MODE_ASYNC,
                                                XCB_GRAB_MODE_ASYNC, k, XCB_NONE, XCB_CURRENT_TIME),
                               nullptr),
        &std::free);
    THaft& h = haft();
    h.Verbindung = c;
    h.Kaefig = k;
    h.Fenster = fenster;
    if (!griff || griff->status != XCB_GRAB_STATUS_SUCCESS) {
        ReleasePointer();
        return false;
    }
    // A window that loses the focus lets the pointer go, so another window
    // (a message, another program) can be reached.
    h.Fokus = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow* fokus) {
        if (fokus != haft().Fenster)
            ReleasePointer();
    });
    return true;
}

void ReleasePointer()
{
    THaft& h = haft();
    QObject::disconnect(h.Fokus);
    if (h.Verbindung && qGuiApp) {
        xcb_ungrab_pointer(h.Verbindung, XCB_CURRENT_TIME);
        xcb_destroy_window(h.Verbindung, h.Kaefig);
        // The pointer is free once this returns.
        Rundreise(h.Verbindung);
    }
    h = THaft{};
}

void MovePointer(QPoint screenPos)
{
    QCursor::setPos(screenPos);
    if (xcb_connection_t* c = x11Verbindung())
        Rundreise(c);
}
