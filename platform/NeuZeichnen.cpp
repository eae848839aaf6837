#include "platform/NeuZeichnen.h"

#include <QtGui/QRegion>
#include <QtWidgets/QWidget>

namespace {

// The part of the widget its parent shows: a board in its scroll box is
// far larger than the view, and what lies outside is drawn when scrolled to.
QRect Gezeigt(const QWidget& w)
{
    const QWidget* eltern = w.parentWidget();
    if (!eltern)
        return w.rect();
    return w.rect() & QRect(w.mapFromParent(QPoint(0, 0)), eltern->size());
}

} // namespace

TNeuZeichnen::TNeuZeichnen(QWidget* widget) : Widget(widget), Ziel(dynamic_cast<TNeuzeichnenZiel*>(widget)) {}

void TNeuZeichnen::Dazu(const QRect& ganz)
{
    if (!Widget)
        return;
    const QRect r = ganz & Gezeigt(*Widget);
    if (r.isEmpty())
        return;
    Box |= r;
    if (Anzahl < Einzeln)
        Rechtecke[Anzahl++] = r;
    else
        Viele = true;
}

void TNeuZeichnen::Abgeben()
{
    const auto zeichnen = [this](const QRect& r) {
        if (Ziel)
            Ziel->Neuzeichnen(r);
        else
            Widget->update(r);
    };
    if (Viele)
        zeichnen(Box);
    else
        for (size_t i = 0; i < Anzahl; ++i)
            zeichnen(Rechtecke[i]);
    Anzahl = 0;
    Viele = false;
    Box = {};
}
