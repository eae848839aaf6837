// The lead mode: a component lead drawn from its free end, with corners;
// a lead taken up again from the standard mode or from a two-pole placement.
#include "board/platine.h"
#include "board/platine_Edit.h"
#include "board/TempLinie.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"

namespace {

constexpr int MaxPunkte = 68;

} // namespace

// Leads and pins are named after their kind with the first free number.
void TPlatine::AutomatischBenennen(TBauteil& b)
{
    const QString basis = b.GetName() + " ";
    while (NameIstBelegt(basis + QString::number(AutoCount)))
        ++AutoCount;
    b.SetName(basis + QString::number(AutoCount));
}

void TPlatine::EditAnschluss(int mx, int my, Qt::MouseButton mb)
{
    if (!ZiehenFlag) {
        if (mb == Qt::RightButton) {
            ModusVerlassen();
        } else if (mb == Qt::LeftButton) {
            NeueGummilinie();
            TempLine->SetNach(Gerastert(mx, my));
            if (AktBauteil)
                AnschlussAufnehmen(mx, my);
            else
                NeuerAnschluss(mx, my);
        }
        return;
    }
    auto* L = dynamic_cast<TDraht*>(AktBauteil);
    if (!L)
        return;
    if (mb == Qt::RightButton)
        AnschlussZurueck(*L, mx, my);
    else if (mb == Qt::LeftButton && WillsteBiegen)
        AnschlussBiegen(*L, Gerastert(mx, my));
    else if (mb == Qt::LeftButton)
        AnschlussFertig(*L, mx, my);
}

// Every placing mode leaves on the right button when nothing is under way.
void TPlatine::ModusVerlassen()
{
    SetEditMode(emStandard);
    WillsteAutoScroll = false;
    ClipMausAus();
}

void TPlatine::NeuerAnschluss(int mx, int my)
{
    Backup();
    AllesMarkieren(false);
    auto d = std::make_unique<TDraht>();
    d->fBauteilTyp = btAnschluss;
    NeuesObjekt(*d);
    d->PunktListe.Add(Gerastert(mx, my));
    d->AnschlussListe.Add(PlatinenPos({mx, my}));
    d->SetStiftfarbe(AktStiftFarbe);
    d->SetStiftBreite(int16_t(AktStiftBreite));
    AutomatischBenennen(*d);
    TDraht* L = d.get();
    Anhaengen(std::move(d));
    AktBauteil = L;
    AktAnschluss = 1;
    ZiehenFlag = true;
    ClipMaus();
    GummilinieAb(*L->PunktListe.First(), *L->PunktListe.First());
    Fire(OnBtListChange, this);
}

// The standard mode picked up a lead's free end, or a corner is to be added
// to a lead of the two-pole component being placed.
void TPlatine::AnschlussAufnehmen(int mx, int my)
{
    const TPoint p = PlatinenPos({mx, my});
    TBauteil* b = AktZweipol ? AktZweipol : AktBauteil;
    const bool leitung = b->BauteilTyp() == btAnschluss || AsGruppe(b);
    auto* L = leitung ? dynamic_cast<TDraht*>(b->findeBauteil(p)) : nullptr;
    // A handle picked at a low zoom lies farther from the end than the lead
    // looks for it: the lead itself is meant.
    if (!L && b->BauteilTyp() == btAnschluss)
        L = dynamic_cast<TDraht*>(b);
    if (!L || L->PunktListe.Count() == 0) {
        Piep();
        GummilinieWeg();
        return;
    }
    if (b->istZweipol() && L->PunktListe.Count() == 2) {
        ZiehenFlag = true;
        ClipMaus();
        ZweipolLeitungLoesen(*AsGruppe(b), *L);
        ModusSetzen(emZweipol);
        GummilinieAb(*L->PunktListe.Last(), *L->PunktListe.First());
        return;
    }
    AktBauteil = L;
    if (!L->istInGruppe)
        AllesMarkieren(false);
    AktAnschluss = std::max(L->findeAnschluss(p), 0);
    BtMarkieren(L, true, true);
    repaint();
    Invalidate({L});
    L->loescheErstenPunkt();
    if (AktAnschluss < L->AnschlussListe.Count())
        *L->AnschlussListe[AktAnschluss] = {-1, -1};
    GummilinieAb(L->PunktListe.Count() > 0 ? *L->PunktListe.First() : TempVonPunkt, TempLine->nach());
    ZiehenFlag = true;
    ClipMaus();
}

// A two-pole lead is placed again: unconnected, and the component follows
// its free end.
void TPlatine::ZweipolLeitungLoesen(TGruppe& g, TDraht& L)
{
    if (L.AnschlussListe.Count() > 0)
        *L.AnschlussListe[0] = {-1, -1};
    AktZweipol = &g;
    AktZPAnschluss = ZweipolLeitungen(g).first == &L ? 0 : 1;
}

void TPlatine::AnschlussZurueck(TDraht& L, int mx, int my)
{
    if (AktZweipol && L.PunktListe.Count() == 2) {
        ModusSetzen(emZweipol);
        if (TempLine)
            TempLine->aus();
        ZiehenFlag = true;
        ClipMaus();
        ZweipolLeitungLoesen(*AsGruppe(AktZweipol), L);
        AltIndex = {-1, -1};
        ZweipolZiehen(mx, my);
        return;
    }
    if (L.istInGruppe && L.PunktListe.Count() < 2) {
        Piep();
        return;
    }
    Invalidate({&L});
    if (L.PunktListe.Count() <= 1) {
        GummilinieWeg();
        ZiehenFlag = false;
        ClipMausAus();
        WillsteAutoScroll = false;
        AktZweipol = nullptr;
        AktBauteil = nullptr;
        deleteBauteil(&L);
        Fire(OnBtListChange, this);
        return;
    }
    if (AktAnschluss == 1) {
        L.loescheLetztenPunkt();
        TempVonPunkt = *L.PunktListe.Last();
    } else {
        L.loescheErstenPunkt();
        TempVonPunkt = *L.PunktListe.First();
    }
    Invalidate({&L});
    if (TempLine)
        GummilinieAb(TempVonPunkt, Gerastert(mx, my));
    ZiehenFlag = true;
    ClipMaus();
    WillsteAutoScroll = true;
}

void TPlatine::AnschlussBiegen(TDraht& L, TPoint v)
{
    if (L.PunktListe.Count() >= MaxPunkte) {
        Piep();
        return;
    }
    if (AktAnschluss == 1)
        L.neuerEndPunkt(v);
    else
        L.neuerAnfangsPunkt(v);
    TempVonPunkt = v;
    if (TempLine)
        TempLine->SetVon(v);
    Invalidate({&L});
}

void TPlatine::AnschlussFertig(TDraht& L, int mx, int my)
{
    const TPoint v = Gerastert(mx, my);
    AktZweipol = nullptr;
    AktBauteil = nullptr;
    GummilinieWeg();
    ZiehenFlag = false;
    WillsteAutoScroll = false;
    if (AktAnschluss == 0) {
        L.neuerAnfangsPunkt(v);
        if (L.AnschlussListe.Count() > 0)
            *L.AnschlussListe[0] = PlatinenPos({mx, my});
    } else {
        L.neuerEndPunkt(v);
    }
    BtMarkieren(&L, false, true);
    if (AltEditMode == emStandard) {
        ClipMausAus();
        AllesMarkieren(false);
        SetEditMode(emStandard);
    }
}
