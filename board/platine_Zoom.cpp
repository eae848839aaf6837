// The board's mapping from board units to pixels, the conversions between
// board points and pixels, and the zoom operations.
#include "board/platine.h"

#include "board/Selector.h"
#include "board/TempLinie.h"
#include "foundation/Publics.h"
#include "foundation/Scaling.h"
#include "objects/Zeichenkontext.h"

#include <QtWidgets/QAbstractScrollArea>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double ZoomMin = 0.2;
constexpr double ZoomMax = 20.0;
constexpr double ZoomSchritt = 1.2;

TPoint Plus(TPoint a, TPoint b) { return {WrapAdd(a.X, b.X), WrapAdd(a.Y, b.Y)}; }
TPoint Minus(TPoint a, TPoint b) { return {WrapSub(a.X, b.X), WrapSub(a.Y, b.Y)}; }

// Pixels of the control along one axis: the board with its margin, and one more.
int Pixel(double zoom, int32_t laenge)
{
    const Extended p = std::clamp<Extended>(zoom * 16 * Extended(laenge) / 254, 0, QWIDGETSIZE_MAX - 1);
    return Round(p) + 1;
}

void Melde(TPlatine& b)
{
    if (b.OnChange)
        b.OnChange(&b);
}

// What the board is seen through: the scroll box it lies in, or without one its parent.
QWidget* Rahmen(const TPlatine& b)
{
    for (QWidget* w = b.parentWidget(); w; w = w->parentWidget())
        if (auto* box = qobject_cast<QAbstractScrollArea*>(w))
            return box;
    return b.parentWidget();
}

// ((W - 20) / 2, (H - 20) / 2) of the frame, in the unscrolled picture.
TPoint Sichtmitte(const TPlatine& b, const QWidget& rahmen)
{
    return Plus({(rahmen.width() - 20) / 2, (rahmen.height() - 20) / 2}, b.ooffset);
}

// After a change of zoom: the scroll offset moves so that board point c lies
// under pixel ziel of the unscrolled picture. The difference is mapped as a
// whole, so the turned-over vertical axis of the solder side is respected.
void Zentriere(TPlatine& b, TPoint c, TPoint ziel)
{
    const TPoint t = b.PlatinenPos(ziel);
    const TPoint d = Minus(b.PixelPos(Minus(t, c)), b.PixelPos({0, 0}));
    b.ooffset = Minus(b.ooffset, d);
}

// One step about pixel p of the unscrolled picture, keeping the board point under it.
void Schritt(TPlatine& b, TPoint p, double faktor)
{
    const TPoint c = b.PlatinenPos(p);
    b.SetZoom(b.Zoom() * faktor);
    Zentriere(b, c, p);
}

// A device rectangle with its sides ordered, sizes kept as they are.
TRect Geordnet(const TRect& r)
{
    return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
            std::max(r.Top, r.Bottom)};
}

// The zoom that fits a span of `pixel` pixels into `platz` pixels; none
// for a span without extent.
std::optional<double> Passend(double zoom, int platz, int32_t pixel)
{
    if (pixel <= 0)
        return std::nullopt;
    return double(platz) / pixel * zoom;
}

// The end of a zoom band: a band of under 5 pixels either way counts as a
// click at p; any other is fitted into the frame and centred.
void ZoomAufBand(TPlatine& b, TPoint p, const std::optional<TRect>& band)
{
    const QWidget* rahmen = Rahmen(b);
    if (!band || !rahmen || band->Width() < 5 || band->Height() < 5) {
        Schritt(b, p, ZoomSchritt);
        return;
    }
    const TPoint mitte{band->Left + band->Width() / 2, band->Top + band->Height() / 2};
    const TPoint c = b.PlatinenPos(Plus(mitte, b.ooffset));
    b.SetZoom(std::min(double(rahmen->width()) / band->Width(), double(rahmen->height()) / band->Height())
              * b.Zoom());
    Zentriere(b, c, Plus({rahmen->width() / 2, rahmen->height() / 2}, b.ooffset));
}

} // namespace

// The view drawn decides the side; outside a drawing the view in force, and
// a board drawn outside any view uses its own.
void TPlatine::setzeMasstab(TCanvas* aCanvas)
{
    if (aCanvas->Kontext)
        Masstab(aCanvas->Mapping, fZoom, aCanvas->Kontext->Sicht());
    else
        MasstabSetzen(aCanvas->Mapping, fZoom);
}

void TPlatine::MasstabSetzen(GdiMapping& m, double zoom) { Masstab(m, zoom, CurrentView ? *CurrentView : *Ansicht); }

void TPlatine::Masstab(GdiMapping& m, double zoom, const TAnsicht& sicht)
{
    m.SetMapMode(MM_ANISOTROPIC);
    const int32_t e = Round(254 / Extended(zoom));
    m.SetWindowExt(e, e);
    m.SetViewportExt(16, sicht.pa_LoetSeite ? -16 : 16);
    m.SetWindowOrg(0, sicht.pa_LoetSeite ? 2 * RasterOffset.Y + Hoehe : 0);
    m.SetViewportOrg(-ooffset.X, -ooffset.Y);
}

TPoint TPlatine::BildSchirmPos(TPoint p)
{
    setzeMasstab(Canvas());
    return Canvas()->Mapping.LPtoDP(p);
}

TPoint TPlatine::PixelPos(TPoint p) { return Plus(BildSchirmPos(p), ooffset); }

TPoint TPlatine::PlatinenPos(TPoint p)
{
    setzeMasstab(Canvas());
    return Canvas()->Mapping.DPtoLP(Minus(p, ooffset));
}

void TPlatine::SetZoom(double z)
{
    setzeMasstab(Canvas());
    KillSizer();
    if (std::isfinite(z))
        fZoom = std::clamp(z, ZoomMin, ZoomMax);
    resize(Pixel(fZoom, Breite + RasterOffset.X), Pixel(fZoom, Hoehe + RasterOffset.Y));
    UpdateSizer();
}

// Twice: the scroll bars the first pass makes appear or vanish change the room.
void TPlatine::ZoomAll()
{
    const QWidget* rahmen = Rahmen(*this);
    const QWidget* halter = rahmen ? rahmen->parentWidget() : nullptr;
    if (!halter)
        return;
    for (int pass = 0; pass < 2; ++pass) {
        SetZoom(std::min(double(halter->width()) * 15 / (Breite + RasterOffset.X),
                         double(halter->height()) * 15 / (Hoehe + RasterOffset.Y)));
        Melde(*this);
    }
}

// Keeps the board point at the centre of the visible area where it is.
void TPlatine::ZoomReal()
{
    const QWidget* rahmen = Rahmen(*this);
    if (!rahmen)
        return;
    const TPoint ziel = Sichtmitte(*this, *rahmen);
    const TPoint c = PlatinenPos(ziel);
    SetZoom(double(DesignPPI) / 178);
    Zentriere(*this, c, ziel);
    Melde(*this);
}

void TPlatine::ZoomObjects(bool nurMarkierte)
{
    setzeMasstab(Canvas());
    std::vector<TBauteil*> liste = SelectedObjects;
    if (!nurMarkierte) {
        liste.clear();
        for (auto& b : BauteilListe)
            liste.push_back(b.get());
    }
    const QWidget* rahmen = Rahmen(*this);
    if (liste.empty() || !rahmen)
        return;
    TRect umfang;
    for (TBauteil* b : liste) {
        TRect r = b->MaxRect();
        NormalizeRect(r);
        if (b == liste.front())
            umfang = r;
        else
            UnionRect(umfang, umfang, r);
    }
    const TRect bild = Geordnet(Canvas()->Mapping.LPtoDP(umfang));
    TPoint mitte;
    MidPoint(bild.TopLeft(), bild.BottomRight(), mitte);
    const TPoint c = PlatinenPos(Plus(mitte, ooffset));
    // A span without extent (a single straight line) leaves its axis out.
    const auto zx = Passend(fZoom, rahmen->width() - 50, bild.Width());
    const auto zy = Passend(fZoom, rahmen->height() - 50, bild.Height());
    if (zx || zy)
        SetZoom(std::min(zx.value_or(*zy), zy.value_or(*zx)));
    Zentriere(*this, c, Sichtmitte(*this, *rahmen));
    Melde(*this);
}

void TPlatine::ZoomPlusMinus(TPoint p, bool Flag)
{
    setzeMasstab(Canvas());
    if (Selektor())
        return;
    NoMouseMove = true;
    TTempline* gummi = TempLine();
    const bool linie = gummi && gummi->isVisible;
    if (linie)
        gummi->aus();
    Schritt(*this, p, Flag ? ZoomSchritt : 1 / ZoomSchritt);
    setzeMasstab(Canvas());
    Melde(*this);
    if (linie)
        gummi->ein();
    // The rubber drawing of a vertex being changed went with the old picture.
    if (ChangePoint() && AktBauteil)
        AktBauteil->HasteTemp = false;
}

void TPlatine::ZoomPlus(TPoint p)
{
    std::optional<TRect> band;
    if (TSelector* s = Selektor()) {
        s->EndSelect();
        setzeMasstab(Canvas());
        band = Geordnet(Canvas()->Mapping.LPtoDP(s->DrawRect));
        fGeste = std::monostate{};
    }
    ZoomAufBand(*this, p, band);
    Melde(*this);
}
