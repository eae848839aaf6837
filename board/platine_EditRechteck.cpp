// The rectangle mode: a press opens a rubber band, the next press makes
// the rectangle of the band's snapped corners; a band smaller than 5 pixels
// makes nothing.
#include "board/platine_Edit.h"

#include "board/Selector.h"
#include "objects/Draht.h"

#include <algorithm>
#include <vector>

namespace {
// Compared with the band's normalized width and height in screen pixels, before offset and
// snapping: a band 4 pixels wide makes nothing, one 5 wide makes a rectangle.
constexpr int32_t KleinstesRechteck = 5;  // pixels
}

// The right button drops an open band or, with none open, leaves the mode; any other button
// alternately opens a band and finishes it.
void TPlatine::RectMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    if (Button == Qt::RightButton) {
        if (Selektor()) {
            BandWeg();
            AktBauteil = nullptr;
        } else {
            SetEditMode(emStandard);
        }
        ClipMausAus();
        return;
    }
    if (Selektor())
        RechteckFertig();
    else
        NeuesBand(Gerastert(X, Y));
}

void TPlatine::NeuesBand(TPoint v)
{
    AllesMarkieren(false);
    auto& b = Beginne<TBandGeste>();
    b.Rastern = true;
    b.Band = std::make_unique<TSelector>(this, Canvas());
    TSelector& s = *b.Band;
    s.BeginSelect(v);
    s.rect_aus();
    const TPoint pixel = BildSchirmPos(v);
    // SelectRect holds screen pixels and DrawRect board positions; both start empty at the snapped
    // point.
    s.SelectRect = {pixel, pixel};
    s.DrawRect = {v, v};
    s.rect_ein();
}

void TPlatine::BandWeg()
{
    Selektor()->EndSelect();
    // Clearing the gesture destroys the band it owns.
    fGeste = std::monostate{};
}

void TPlatine::RechteckFertig()
{
    Selektor()->EndSelect();
    TRect band = Selektor()->SelectRect;
    // Normalized so a band dragged up or left still has positive width and height.
    NormalizeRect(band);
    if (band.Height() < KleinstesRechteck || band.Width() < KleinstesRechteck) {
        BandWeg();
        return;
    }
    const TRect r{band.Left + ooffset.X, band.Top + ooffset.Y, band.Right + ooffset.X, band.Bottom + ooffset.Y};
    std::vector<TPoint> ecken;
    // Corners run top left, top right, bottom right, bottom left, so the point list goes around
    // the rectangle in that order.
    for (const TPoint ecke : {r.TopLeft(), TPoint{r.Right, r.Top}, r.BottomRight(), TPoint{r.Left, r.Bottom}})
        ecken.push_back(mmgerastert(ecke, RasterFang, SnapStep));
    // A corner beyond the coordinate range makes nothing.
    if (!std::all_of(ecken.begin(), ecken.end(), [](TPoint e) { return imKoordinatenbereich(e); })) {
        Piep();
        BandWeg();
        return;
    }
    // The snapshot comes only after every check, so a rejected band leaves no undo step.
    BackupVorNeuemObjekt();
    auto neu = std::make_unique<TDraht>();
    NeuesObjekt(*neu);
    neu->fBauteilTyp = btRect;
    neu->SetStiftfarbe(AktStiftFarbe);
    neu->SetBrushfarbe(AktBrushFarbe);
    neu->SetStiftBreite(int16_t(AktStiftBreite));
    neu->SetFuellenFlag(AktFuellenFlag);
    for (const TPoint ecke : ecken)
        neu->PunktListe.Add(ecke);
    TBauteil* rechteck = Anhaengen(std::move(neu));
    AktBauteil = rechteck;
    BtMarkieren(rechteck, true, true);
    rechteck->invalidate(this, Canvas());
    // The band is cleared only after marking and painting the new rectangle.
    BandWeg();
    AktBauteil = nullptr;
    ClipMausAus();
    Fire(OnBtListChange, this);
}
