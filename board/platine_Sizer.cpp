// The board's resize handles around the selection, the resize steps they
// drive, and the crosshair of the placing tools.
#include "board/platine.h"

#include "board/TempLinie.h"
#include "board/XSizer.h"
#include "foundation/Publics.h"

#include <cmath>

namespace {

// The union of one rectangle of each object, normalized; (0, 0, 1, 1)
// without objects.
template <typename F>
TRect Umfang(const std::vector<TBauteil*>& liste, F rechteck)
{
    // Without objects the extent is the fixed rectangle (0, 0, 1, 1), so a caller never gets an
    // empty list's undefined union.
    if (liste.empty())
        return {0, 0, 1, 1};
    // The first object seeds the union, and the loop merges it once more, which leaves the result
    // unchanged.
    TRect u = rechteck(liste.front());
    NormalizeRect(u);
    for (TBauteil* b : liste) {
        TRect r = rechteck(b);
        NormalizeRect(r);
        UnionRect(u, u, r);
    }
    return u;
}

} // namespace

// Returns a copy of the selection or raw pointers into BauteilListe; they stay valid only while
// that list keeps its objects.
std::vector<TBauteil*> TPlatine::AuswahlOderAlle(bool nurMarkierte)
{
    if (nurMarkierte)
        return SelectedObjects;
    std::vector<TBauteil*> alle;
    alle.reserve(BauteilListe.size());
    for (auto& b : BauteilListe)
        alle.push_back(b.get());
    return alle;
}

TRect TPlatine::PunktRectAuswahl(bool nurMarkierte)
{
    return Umfang(AuswahlOderAlle(nurMarkierte), [this](TBauteil* b) { return b->PunktRect(Canvas()); });
}

// Same extent as PunktRectAuswahl but built from each object's ClickRect; UpdateSizer takes the
// gap between the two left edges as the handle offset.
TRect TPlatine::MaxRect(bool nurMarkierteFlag)
{
    return Umfang(AuswahlOderAlle(nurMarkierteFlag), [this](TBauteil* b) { return b->ClickRect(Canvas()); });
}

void TPlatine::UpdateSizer()
{
    // While dragging, the handles are left as they are; an empty selection removes them.
    if (ZiehenFlag())
        return;
    if (SelectedObjects.empty()) {
        KillSizer();
        return;
    }
    setzeMasstab(Canvas());
    ClipEin();
    auto s = std::make_unique<TSizer>();
    s->Farbe = clBlack;
    s->Mode = smSize;
    s->MyCanvas = Canvas();
    s->PHandle = this;
    const TRect punkte = PunktRectAuswahl(true);
    // Example: a point rectangle starting at 1000 and a click rectangle starting at 950 give
    // offset 50, whichever edge lies further left.
    s->offset = std::abs(WrapSub(punkte.Left, MaxRect(true).Left));
    // The handle size shrinks as the zoom grows: fZoom 2 gives 150, and fZoom 0.5 gives 600.
    s->SB = Round(300 / Extended(fZoom));
    s->SetSizerRect(punkte);
    s->OldSize = punkte;
    // The board rectangle bounds the size, margin included.
    s->MaxSize = ClipR();
    // The smallest size is 3 by 3 device pixels, mapped into logical units.
    s->MinSize = Canvas()->Mapping.DPtoLP(TRect{0, 0, 3, 3});
    Sizer = std::move(s);
    ClipAus();
}

void TPlatine::KillSizer()
{
    setzeMasstab(Canvas());
    ClipEin();
    if (Sizer) {
        Sizer->MyCanvas = Canvas();
        Sizer.reset();
    }
    ClipAus();
}

void TPlatine::SizerAnwenden()
{
    if (!Sizer)
        return;
    setzeMasstab(Canvas());
    if (fEditMode == emStandard) {
        // An unchanged size returns before the width and height texts are refreshed.
        if (Sizer->OldSize == Sizer->NewSize)
            return;
        // A size that takes a stored point out of the coordinate range is not taken.
        if (!BleibenImBereich(SelectedObjects, [this](TBauteil& k) { k.newSize(Sizer->OldSize, Sizer->NewSize); })) {
            // Resetting NewSize makes a repeated call find OldSize equal to NewSize and do
            // nothing.
            Sizer->NewSize = Sizer->OldSize;
            return;
        }
        // Invalidating before and after the resize repaints both the old area and the new one.
        Invalidate(SelectedObjects);
        for (TBauteil* b : SelectedObjects)
            b->newSize(Sizer->OldSize, Sizer->NewSize);
        Invalidate(SelectedObjects);
    }
    const TRect r = PunktRectAuswahl(true);
    // Coordinates are hundredths of a millimetre: a width of 254 shows as 2.54 mm.
    InfoString1 = "w = " + ZahlText(Extended(r.Width()) / 100) + "mm  ";
    InfoString2 = "h = " + ZahlText(Extended(r.Height()) / 100) + "mm";
}

void TPlatine::ErzeugeFadenkreuz()
{
    // Only one crosshair exists; later calls keep it as it is.
    if (Fadenkreuz)
        return;
    setzeMasstab(Canvas());
    Fadenkreuz = std::make_unique<TFadenKreuz>(this, Canvas());
    Fadenkreuz->StiftFarbe = RGBColor(128, 128, 128);
    ClipEin();
    Fadenkreuz->Ein();
    ClipAus();
}
