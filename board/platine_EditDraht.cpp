// The wire mode: a wire grows corner by corner from its first press, a
// right click takes the last corner back, and a wire end picked up in the
// standard mode is drawn on from there.
#include "board/platine_Edit.h"

#include "board/TempLinie.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"

namespace {

// Wires refuse corners beyond this many points.
constexpr int MaxDrahtPunkte = 68;

int32_t Abstand2(TPoint a, TPoint b)
{
    const int64_t dx = a.X - b.X, dy = a.Y - b.Y;
    return int32_t(std::min<int64_t>(dx * dx + dy * dy, INT32_MAX));
}

TPoint Ende(const TDraht& w, int anschluss) { return anschluss == 0 ? *w.PunktListe.First() : *w.PunktListe.Last(); }

void EndeWeg(TDraht& w, int anschluss)
{
    if (anschluss == 0)
        w.loescheErstenPunkt();
    else
        w.loescheLetztenPunkt();
}

void EndeDazu(TDraht& w, int anschluss, TPoint p)
{
    if (anschluss == 0)
        w.neuerAnfangsPunkt(p);
    else
        w.neuerEndPunkt(p);
}

} // namespace

// ---- Shared by the line-drawing modes ----

void TPlatine::NeuesObjekt(TBauteil& b)
{
    Binde(&b, false);
    b.SetUmrissFlag(fUmrissModus);
    b.setLoetSeite(Ansicht->SichtIstAufLoetseite());
}

TBauteil* TPlatine::Anhaengen(std::unique_ptr<TBauteil> b)
{
    TexteFuellen(*b);
    BauteilListe.push_back(std::move(b));
    fRaumIndex.Angehaengt(BauteilListe, fObjektStand);
    return BauteilListe.back().get();
}

// The rubber line of a line gesture, which begins with it unless a line
// is already being drawn on.
TLinienGeste& TPlatine::NeueGummilinie()
{
    TLinienGeste* l = LinienGeste();
    if (!l)
        l = &Beginne<TLinienGeste>();
    l->Gummilinie = std::make_unique<TTempline>(this);
    l->Gummilinie->SetBreite(AktStiftBreite);
    return *l;
}

// The line gesture ends with its rubber line.
void TPlatine::GummilinieWeg()
{
    TLinienGeste* l = LinienGeste();
    if (!l)
        return;
    if (l->Gummilinie)
        l->Gummilinie->aus();
    fGeste = std::monostate{};
}

// The rubber line from and to a point, shown.
void TPlatine::GummilinieAb(TPoint von, TPoint nach)
{
    TLinienGeste& l = *LinienGeste();
    l.Von = von;
    l.Gummilinie->SetVon(von);
    l.Gummilinie->SetNach(nach);
    l.Gummilinie->ein();
}

// ---- Wire ----

void TPlatine::editDraht(int mx, int my, Qt::MouseButton mb)
{
    const TPoint p = PlatinenPos({mx, my});
    auto* w = dynamic_cast<TDraht*>(AktBauteil);
    if (TLinienGeste* l = LinienGeste(); l && l->Zieht && w) {
        if (mb == Qt::RightButton)
            DrahtZurueck(*w, mx, my);
        else if (l->Biegen)
            DrahtBiegen(*w, Gerastert(mx, my));
        else
            DrahtFertig(*w, Gerastert(mx, my), p);
        return;
    }
    if (mb == Qt::RightButton) {
        ClipMausAus();
        WillsteAutoScroll = false;
        SetEditMode(emStandard);
        return;
    }
    NeueGummilinie();
    if (!AktBauteil)
        NeuerDraht(Gerastert(mx, my), p);
    else if (w || AsGruppe(AktBauteil))
        DrahtAufnehmen(p);
    else {
        Piep();
        GummilinieWeg();
    }
}

void TPlatine::NeuerDraht(TPoint v, TPoint p)
{
    BackupVorNeuemObjekt();
    AllesMarkieren(false);
    auto neu = std::make_unique<TDraht>();
    NeuesObjekt(*neu);
    while (neu->AnschlussListe.Count() < 2)
        neu->AnschlussListe.Add({-1, -1});
    neu->SetStiftfarbe(AktStiftFarbe);
    neu->SetStiftBreite(int16_t(AktStiftBreite));
    neu->PunktListe.Add(v);
    *neu->AnschlussListe[0] = p;
    AktBauteil = Anhaengen(std::move(neu));
    TLinienGeste& l = *LinienGeste();
    l.Anschluss = 1;
    l.Zieht = true;
    ClipMaus();
    GummilinieAb(v, v);
    Fire(OnBtListChange, this);
}

// The end of a wire the standard mode picked up is drawn on.
void TPlatine::DrahtAufnehmen(TPoint p)
{
    TGruppe* gruppe = AsGruppe(AktBauteil);
    auto* w = dynamic_cast<TDraht*>(gruppe ? gruppe->findeBauteil(p) : AktBauteil);
    if (!w || w->PunktListe.Count() < 2) {
        Piep();
        GummilinieWeg();
        return;
    }
    AktBauteil = w;
    // The end goes at once: the step a press in the standard mode still
    // owes records the wire with it.
    ErsterSchritt();
    if (!w->istInGruppe && !w->GetMarkiert())
        AllesMarkieren(false);
    TLinienGeste& l = *LinienGeste();
    l.Anschluss = w->findeAnschluss(p);
    if (l.Anschluss < 0)  // picked farther off than the ends reach at this zoom
        l.Anschluss = Abstand2(p, *w->PunktListe.First()) < Abstand2(p, *w->PunktListe.Last()) ? 0 : 1;
    BtMarkieren(w, true, true);
    w->invalidate(this, Canvas());
    EndeWeg(*w, l.Anschluss);
    if (l.Anschluss < w->AnschlussListe.Count())
        *w->AnschlussListe[l.Anschluss] = {-1, -1};
    GummilinieAb(Ende(*w, l.Anschluss), Ende(*w, l.Anschluss));
    l.Zieht = true;
    ClipMaus();
    if (gruppe)
        gruppe->UpdateAnschluesse();
}

// The right button takes the last corner back; the last point takes the wire.
void TPlatine::DrahtZurueck(TDraht& w, int mx, int my)
{
    if (w.istInGruppe && w.PunktListe.Count() < 2) {
        Piep();
        return;
    }
    w.invalidate(this, Canvas());
    if (w.PunktListe.Count() <= 1) {
        DrahtBeenden();
        deleteBauteil(&w);
        AktBauteil = nullptr;
        SetEditMode(AltEditMode);
        Fire(OnBtListChange, this);
        return;
    }
    TLinienGeste& l = *LinienGeste();
    EndeWeg(w, l.Anschluss);
    if (!l.Gummilinie)
        NeueGummilinie();
    GummilinieAb(Ende(w, l.Anschluss), Gerastert(mx, my));
    l.Zieht = true;
    ClipMaus();
}

// The construction of a wire ends without the wire.
void TPlatine::DrahtBeenden()
{
    GummilinieWeg();
    FadenkreuzWeg();
    ClipMausAus();
    WillsteAutoScroll = false;
}

void TPlatine::DrahtBiegen(TDraht& w, TPoint v)
{
    if (w.PunktListe.Count() >= MaxDrahtPunkte) {
        Piep();
        return;
    }
    TLinienGeste& l = *LinienGeste();
    l.Zieht = true;
    ClipMaus();
    EndeDazu(w, l.Anschluss, v);
    l.Von = v;
    if (l.Gummilinie)
        l.Gummilinie->SetVon(v);
    w.invalidate(this, Canvas());
}

void TPlatine::DrahtFertig(TDraht& w, TPoint v, TPoint p)
{
    AktBauteil = nullptr;
    const int32_t anschluss = LinienGeste()->Anschluss;
    GummilinieWeg();
    EndeDazu(w, anschluss, v);
    if (anschluss < w.AnschlussListe.Count())
        *w.AnschlussListe[anschluss] = p;
    w.SetPotentialFarbe(0);
    BtMarkieren(&w, false, true);
    w.invalidate(this, Canvas());
    if (AltEditMode == emStandard) {
        AllesMarkieren(false);
        SetEditMode(emStandard);
    }
}
