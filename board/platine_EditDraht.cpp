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
    BauteilListe.push_back(std::move(b));
    fRaumIndex.Angehaengt(BauteilListe, fObjektStand);
    return BauteilListe.back().get();
}

void TPlatine::NeueGummilinie()
{
    TempLine = std::make_unique<TTempline>(this);
    TempLine->SetBreite(AktStiftBreite);
}

void TPlatine::GummilinieWeg()
{
    if (!TempLine)
        return;
    TempLine->aus();
    TempLine.reset();
}

// The rubber line from and to a point, shown.
void TPlatine::GummilinieAb(TPoint von, TPoint nach)
{
    TempVonPunkt = von;
    TempLine->SetVon(von);
    TempLine->SetNach(nach);
    TempLine->ein();
}

// ---- Wire ----

void TPlatine::editDraht(int mx, int my, Qt::MouseButton mb)
{
    const TPoint p = PlatinenPos({mx, my});
    if (p.X < 0)
        return;
    auto* w = dynamic_cast<TDraht*>(AktBauteil);
    if (ZiehenFlag && w) {
        if (mb == Qt::RightButton)
            DrahtZurueck(*w, mx, my);
        else if (WillsteBiegen)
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
    AktAnschluss = 1;
    ZiehenFlag = true;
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
    if (!w->istInGruppe && !w->GetMarkiert())
        AllesMarkieren(false);
    AktAnschluss = w->findeAnschluss(p);
    if (AktAnschluss < 0)  // picked farther off than the ends reach at this zoom
        AktAnschluss = Abstand2(p, *w->PunktListe.First()) < Abstand2(p, *w->PunktListe.Last()) ? 0 : 1;
    BtMarkieren(w, true, true);
    w->invalidate(this, Canvas());
    EndeWeg(*w, AktAnschluss);
    if (AktAnschluss < w->AnschlussListe.Count())
        *w->AnschlussListe[AktAnschluss] = {-1, -1};
    GummilinieAb(Ende(*w, AktAnschluss), Ende(*w, AktAnschluss));
    ZiehenFlag = true;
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
    EndeWeg(w, AktAnschluss);
    if (!TempLine)
        NeueGummilinie();
    GummilinieAb(Ende(w, AktAnschluss), Gerastert(mx, my));
    ZiehenFlag = true;
    ClipMaus();
}

// The construction of a wire ends without the wire.
void TPlatine::DrahtBeenden()
{
    GummilinieWeg();
    FadenkreuzWeg();
    ZiehenFlag = false;
    ClipMausAus();
    WillsteAutoScroll = false;
}

void TPlatine::DrahtBiegen(TDraht& w, TPoint v)
{
    if (w.PunktListe.Count() >= MaxDrahtPunkte) {
        Piep();
        return;
    }
    ZiehenFlag = true;
    ClipMaus();
    EndeDazu(w, AktAnschluss, v);
    TempVonPunkt = v;
    if (TempLine)
        TempLine->SetVon(v);
    w.invalidate(this, Canvas());
}

void TPlatine::DrahtFertig(TDraht& w, TPoint v, TPoint p)
{
    AktBauteil = nullptr;
    GummilinieWeg();
    ZiehenFlag = false;
    EndeDazu(w, AktAnschluss, v);
    if (AktAnschluss < w.AnschlussListe.Count())
        *w.AnschlussListe[AktAnschluss] = p;
    w.SetPotentialFarbe(0);
    BtMarkieren(&w, false, true);
    w.invalidate(this, Canvas());
    if (AltEditMode == emStandard) {
        AllesMarkieren(false);
        SetEditMode(emStandard);
    }
}
