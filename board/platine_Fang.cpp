// Snapping of mouse positions to drill holes and to the grid, and the
// scrolling of the view while a drag rests at its edge.
#include "board/platine.h"

#include "board/TempLinie.h"
#include "platform/Seams.h"

#include <QtCore/QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The grid point o + k * r nearest to b, halves away from the origin.
int32_t Rastere(int32_t b, int32_t o, double r)
{
    const int32_t d = Round(Extended(b) - o);
    const int32_t d2 = d > 0 ? Round(d + r / 2) : Round(d - r / 2);
    return Round(o + r * std::trunc(Extended(d2) / r));
}

// The first drill hole of the snap list hit at canvas pixel c: those of
// vintage jahrgang or older. Only the holes near c can be: the indexes of
// the board and its layer name them, in the order of their lists.
TBauteil* ErsterFang(TPlatine& b, TPoint c, uint32_t jahrgang)
{
    const TRect r = b.PixelBereich({c.X, c.Y, c.X + 1, c.Y + 1});
    std::vector<TBauteil*> nahe;
    b.GetBtListe(nahe, btBohrung, r);
    if (b.aBoard)
        b.aBoard->GetBtListe(nahe, btBohrung, r);
    const auto it = std::find_if(nahe.begin(), nahe.end(), [&](TBauteil* f) {
        return f->Jahrgang() <= jahrgang && f->angeklickt(c, b.Canvas());
    });
    return it == nahe.end() ? nullptr : *it;
}

// Pixels the view moves per tick, and the edge zone that starts it.
constexpr int32_t AutoScrollWeite = 40;
constexpr int AutoScrollRand = 20;

} // namespace

TPoint TPlatine::mmgerastert(TPoint p, bool WillsteRastern, double Raster)
{
    BohrungGefangen = false;
    const TPoint b = PlatinenPos(p);
    if (!WillsteRastern || !(Raster >= 1))
        return b;
    if (fFangAn) {
        if (!fFangJahrgang)
            fFangJahrgang = TBauteil::JahrgangSchliessen();
        const TPoint c{WrapSub(p.X, ooffset.X), WrapSub(p.Y, ooffset.Y)};
        if (TBauteil* f = ErsterFang(*this, c, *fFangJahrgang)) {
            BohrungGefangen = true;
            return f->MittenDrin(Canvas());
        }
    }
    return {Rastere(b.X, LochUrsprung.X, Raster), Rastere(b.Y, LochUrsprung.Y, Raster)};
}

void TPlatine::FangListeVormerken()
{
    fFangAn = true;
    fFangJahrgang.reset();
}

void TPlatine::FangListeVergessen()
{
    fFangAn = false;
    fFangJahrgang.reset();
}

// A fixed lattice through (0, 127), whatever the hole origin: the board is
// turned about it. A pitch from a damaged file leaves the point as it is.
TPoint TPlatine::RasterPunkt(TPoint p)
{
    const Extended r = 100 * Rastermass;
    if (!(r >= 1))
        return p;
    return {Round(r * std::trunc((p.X + r / 2) / r)), Round(r * std::trunc(p.Y / r) + 127)};
}

void TPlatine::AutoScrollPruefen()
{
    AutoScrollDirection = sdNone;
    const QWidget* eltern = parentWidget();
    if (!eltern || !seams().GetCursorPos)
        return;
    const QPoint lt = eltern->mapToGlobal(QPoint(0, 0));
    const QPoint rb = eltern->mapToGlobal(QPoint(eltern->width(), eltern->height()));
    const QPoint c = seams().GetCursorPos();
    if (c.x() > rb.x() - AutoScrollRand)
        AutoScrollDirection = sdRechts;
    if (c.x() < lt.x() + AutoScrollRand)
        AutoScrollDirection = sdLinks;
    if (c.y() > rb.y() - AutoScrollRand)
        AutoScrollDirection = sdUnten;
    if (c.y() < lt.y() + AutoScrollRand)
        AutoScrollDirection = sdOben;
    // The timer runs only while there is something to scroll.
    if (WillsteAutoScroll && AutoScrollDirection != sdNone && !ScrollTimer->isActive())
        ScrollTimer->start();
}

void TPlatine::AutoScrollSchritt(QObject*)
{
    if (!WillsteAutoScroll || AutoScrollDirection == sdNone) {
        ScrollTimer->stop();
        return;
    }
    GezogenesGeaendert();  // what is dragged moves with the view
    setzeMasstab(Canvas());
    if (Fadenkreuz) {
        ClipEin();
        Fadenkreuz->Aus();
        ClipAus();
    }
    switch (AutoScrollDirection) {
    case sdOben: ooffset.Y = WrapSub(ooffset.Y, AutoScrollWeite); break;
    case sdUnten: ooffset.Y = WrapAdd(ooffset.Y, AutoScrollWeite); break;
    case sdLinks: ooffset.X = WrapSub(ooffset.X, AutoScrollWeite); break;
    case sdRechts: ooffset.X = WrapAdd(ooffset.X, AutoScrollWeite); break;
    case sdNone: break;
    }
    if (OnChange)
        OnChange(this);
}
