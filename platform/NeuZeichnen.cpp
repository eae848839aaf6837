#include "platform/NeuZeichnen.h"

#include <QtWidgets/QWidget>

void TNeuZeichnen::Dazu(const QRect& r)
{
    if (!Widget || r.isEmpty())
        return;
    Box |= r;
    if (Anzahl < Einzeln)
        Rechtecke[Anzahl++] = r;
    else
        Viele = true;
}

void TNeuZeichnen::Abgeben()
{
    if (Viele)
        Widget->update(Box);
    else
        for (size_t i = 0; i < Anzahl; ++i)
            Widget->update(Rechtecke[i]);
    Anzahl = 0;
    Viele = false;
    Box = {};
}
