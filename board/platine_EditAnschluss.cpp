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
    TLinienGeste* l = LinienGeste();
    if (!l || !l->Zieht) {
        if (mb == Qt::RightButton) {
            ModusVerlassen();
        } else if (mb == Qt::LeftButton) {
            NeueGummilinie().Gummilinie->SetNach(Gerastert(mx, my));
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
    else if (mb == Qt::LeftButton && l->Biegen)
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
    BackupVorNeuemObjekt();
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
    TLinienGeste& l = *LinienGeste();
    l.Anschluss = 1;
    l.Zieht = true;
    ClipMaus();
    GummilinieAb(*L->PunktListe.First(), *L->PunktListe.First());
    Fire(OnBtListChange, this);
}

// The standard mode picked up a lead's free end, or a corner is to be added
// to a lead of the two-pole component being placed.
void TPlatine::AnschlussAufnehmen(int mx, int my)
{
    const TPoint p = PlatinenPos({mx, my});
    TBauteil* b = AktZweipol() ? AktZweipol() : AktBauteil;
    const bool bein = Art(b->BauteilTyp()).Bein;
    const bool leitung = bein || AsGruppe(b);
    auto* L = leitung ? dynamic_cast<TDraht*>(b->findeBauteil(p)) : nullptr;
    // A handle picked at a low zoom lies farther from the end than the lead
    // looks for it: the lead itself is meant.
    if (!L && bein)
        L = dynamic_cast<TDraht*>(b);
    if (!L || L->PunktListe.Count() == 0) {
        Piep();
        GummilinieWeg();
        return;
    }
    // The lead changes at once: the step a press in the standard mode
    // still owes records it as it was.
    ErsterSchritt();
    TLinienGeste& l = *LinienGeste();
    if (b->istZweipol() && L->PunktListe.Count() == 2) {
        l.Zieht = true;
        ClipMaus();
        ZweipolLeitungLoesen(*AsGruppe(b), *L);
        ModusSetzen(emZweipol);
        GummilinieAb(*L->PunktListe.Last(), *L->PunktListe.First());
        return;
    }
    AktBauteil = L;
    if (!L->istInGruppe)
        AllesMarkieren(false);
    l.Anschluss = std::max(L->findeAnschluss(p), 0);
    BtMarkieren(L, true, true);
    repaint();
    Invalidate({L});
    L->loescheErstenPunkt();
    if (l.Anschluss < L->AnschlussListe.Count())
        *L->AnschlussListe[l.Anschluss] = {-1, -1};
    GummilinieAb(L->PunktListe.Count() > 0 ? *L->PunktListe.First() : l.Von, l.Gummilinie->nach());
    l.Zieht = true;
    ClipMaus();
}

// A two-pole lead is placed again: unconnected, and the component follows
// its free end. What the line gesture holds goes on in the two-pole one.
void TPlatine::ZweipolLeitungLoesen(TGruppe& g, TDraht& L)
{
    if (L.AnschlussListe.Count() > 0)
        *L.AnschlussListe[0] = {-1, -1};
    if (auto* l = Laufend<TLinienGeste>()) {
        TLinienGeste linie = std::move(*l);
        static_cast<TLinienGeste&>(fGeste.emplace<TZweipolGeste>()) = std::move(linie);
    }
    auto& z = std::get<TZweipolGeste>(fGeste);
    z.Zweipol = &g;
    z.ZPAnschluss = ZweipolLeitungen(g).first == &L ? 0 : 1;
    z.KoerperFolgt = true;
}

void TPlatine::AnschlussZurueck(TDraht& L, int mx, int my)
{
    if (AktZweipol() && L.PunktListe.Count() == 2) {
        ModusSetzen(emZweipol);
        auto& z = std::get<TZweipolGeste>(fGeste);
        if (z.Gummilinie)
            z.Gummilinie->aus();
        z.Zieht = true;
        ClipMaus();
        ZweipolLeitungLoesen(*AsGruppe(z.Zweipol), L);
        z.AltIndex = {-1, -1};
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
        ClipMausAus();
        WillsteAutoScroll = false;
        AktBauteil = nullptr;
        deleteBauteil(&L);
        Fire(OnBtListChange, this);
        return;
    }
    TLinienGeste& l = *LinienGeste();
    if (l.Anschluss == 1) {
        L.loescheLetztenPunkt();
        l.Von = *L.PunktListe.Last();
    } else {
        L.loescheErstenPunkt();
        l.Von = *L.PunktListe.First();
    }
    Invalidate({&L});
    if (l.Gummilinie)
        GummilinieAb(l.Von, Gerastert(mx, my));
    l.Zieht = true;
    ClipMaus();
    WillsteAutoScroll = true;
}

void TPlatine::AnschlussBiegen(TDraht& L, TPoint v)
{
    if (L.PunktListe.Count() >= MaxPunkte) {
        Piep();
        return;
    }
    TLinienGeste& l = *LinienGeste();
    if (l.Anschluss == 1)
        L.neuerEndPunkt(v);
    else
        L.neuerAnfangsPunkt(v);
    l.Von = v;
    if (l.Gummilinie)
        l.Gummilinie->SetVon(v);
    Invalidate({&L});
}

void TPlatine::AnschlussFertig(TDraht& L, int mx, int my)
{
    const TPoint v = Gerastert(mx, my);
    AktBauteil = nullptr;
    const int32_t anschluss = LinienGeste()->Anschluss;
    GummilinieWeg();
    WillsteAutoScroll = false;
    if (anschluss == 0) {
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
