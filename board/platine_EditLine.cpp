// The line and polygon modes: each left press adds a point, the right
// button finishes; a polygon closes by itself.
#include "board/platine_Edit.h"

#include "board/TempLinie.h"
#include "objects/Draht.h"

// While a line is being drawn, the left button adds a point and the right finishes it; otherwise
// the right button leaves for the standard mode and the left starts a new line. When AktBauteil is
// not a TDraht, a left press starts a new line even during a gesture.
void TPlatine::EditLine(int mx, int my, Qt::MouseButton mb)
{
    const TPoint v = Gerastert(mx, my);
    auto* l = dynamic_cast<TDraht*>(AktBauteil);
    if (const TLinienGeste* g = LinienGeste(); g && g->Zieht && l) {
        if (mb == Qt::RightButton)
            LinieFertig(*l);
        else
            LinienPunkt(*l, v);
        return;
    }
    if (mb == Qt::RightButton) {
        WillsteAutoScroll = false;
        ClipMausAus();
        SetEditMode(emStandard);
        return;
    }
    // The backup comes before the new object joins the list, so undoing it removes the line again.
    BackupVorNeuemObjekt();
    TLinienGeste& g = NeueGummilinie();
    AllesMarkieren(false);
    auto neu = std::make_unique<TDraht>();
    NeuesObjekt(*neu);
    neu->fBauteilTyp = btLine;
    neu->SetStiftfarbe(AktStiftFarbe);
    neu->SetStiftBreite(int16_t(AktStiftBreite));
    neu->SetFuellenFlag(AktFuellenFlag);
    neu->PunktListe.Add(v);
    AktBauteil = Anhaengen(std::move(neu));
    // Anschluss 1 means points grow at the end of the list, as LinienPunkt adds them with Add.
    g.Anschluss = 1;
    g.Zieht = true;
    ClipMaus();
    WillsteAutoScroll = true;
    GummilinieAb(v, v);
    Fire(OnBtListChange, this);
}

void TPlatine::LinienPunkt(TDraht& l, TPoint v)
{
    ClipMaus();
    WillsteAutoScroll = true;
    l.PunktListe.Add(v);
    TLinienGeste& g = *LinienGeste();
    g.Von = v;
    // A right-button take-back can leave the gesture without a rubber line; NeueGummilinie puts
    // one on the same gesture before it is switched.
    if (!g.Gummilinie)
        NeueGummilinie();
    // The rubber line goes off before the repaint and comes back on from the new point.
    g.Gummilinie->aus();
    l.invalidate(this, Canvas());
    g.Gummilinie->SetVon(v);
    g.Gummilinie->ein();
}

void TPlatine::LinieFertig(TDraht& l)
{
    GummilinieWeg();
    ClipMausAus();
    WillsteAutoScroll = false;
    // A polygon becomes one only at the finish. A last point equal to the first is dropped because
    // the polygon closes by itself: A, B, C, A becomes A, B, C.
    if (fEditMode == emPolygon) {
        l.fBauteilTyp = btPolygon;
        l.SetFuellenFlag(AktFuellenFlag);
        if (l.PunktListe.Count() > 1 && *l.PunktListe.First() == *l.PunktListe.Last())
            l.loescheLetztenPunkt();
        l.invalidate(this, Canvas());
    }
    AktBauteil = nullptr;
    // A line that never got a second point is deleted rather than kept as a single point.
    if (l.PunktListe.Count() > 1) {
        BtMarkieren(&l, true, true);
        l.invalidate(this, Canvas());
    } else {
        deleteBauteil(&l);
        Fire(OnBtListChange, this);
    }
}
