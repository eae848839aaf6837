#pragma once
// Mouse events sent straight to a widget, as a user's hand makes them,
// for the tools that drive the program's windows and for its tests. The
// pointer's screen place is kept in zeiger, where the program's cursor
// seam is made to read it, so the real pointer is never moved.
#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

// The pointer moved to the widget's pixel p, and the event sent there.
inline void SendeMaus(QWidget& w, QPoint& zeiger, QEvent::Type art, QPoint p, Qt::MouseButton knopf = Qt::NoButton)
{
    zeiger = w.mapToGlobal(p);
    QMouseEvent e(art, QPointF(p), QPointF(zeiger), knopf,
                  art == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(knopf), {});
    QCoreApplication::sendEvent(&w, &e);
}

// Move, press and release at the pixel.
inline void SendeKlick(QWidget& w, QPoint& zeiger, QPoint p, Qt::MouseButton knopf = Qt::LeftButton)
{
    SendeMaus(w, zeiger, QEvent::MouseMove, p);
    SendeMaus(w, zeiger, QEvent::MouseButtonPress, p, knopf);
    SendeMaus(w, zeiger, QEvent::MouseButtonRelease, p, knopf);
}
