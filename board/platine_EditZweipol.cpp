// Placing a two-pole component: the first press fixes its first lead's free
// end, the body turns to follow the second lead's free end, which the last
// press solders in.
#include "board/platine.h"
#include "board/platine_Edit.h"
#include "board/TempLinie.h"
#include "foundation/Publics.h"
#include "objects/Draht.h"
#include "objects/Gruppe.h"

#include <algorithm>
#include <array>

namespace {

// The next-to-last point of a lead: the body's end of its free part.
TPoint VorLetzter(const TDraht& d) { return *d.PunktListe[std::max(d.PunktListe.Count() - 2, 0)]; }

void SetzeAnschluss(TDraht& d, TPoint p)
{
    if (d.AnschlussListe.Count() > 0)
        *d.AnschlussListe[0] = p;
}

// The free end of the lead that follows goes to q and the body turns after
// it; where that would take the component out of the coordinate range, it
// stays as it was. False then.
bool FolgtBis(TGruppe& g, TDraht& d1, TDraht& d2, TDraht& folgt, TPoint q)
{
    const TPoint alt = *folgt.PunktListe.First();
    const auto drehe = [&](TPoint p) {
        *folgt.PunktListe.First() = p;
        g.DreheAuf(&d1, &d2, &folgt, PointAngle(VorLetzter(d1), VorLetzter(d2)));
    };
    drehe(q);
    if (PunkteImBereich(g))
        return true;
    drehe(alt);
    return false;
}

} // namespace

// The leads at the component's first and second connection point.
std::pair<TDraht*, TDraht*> TPlatine::ZweipolLeitungen(TGruppe& g)
{
    std::vector<TPoint*> punkte;
    g.getAnschluesse(punkte);
    const auto besitzer = [&](size_t i) -> TDraht* {
        if (i >= punkte.size())
            return nullptr;
        for (auto& m : g.GruppenListe) {
            std::vector<TPoint*> eigene;
            m->getAnschluesse(eigene);
            if (std::find(eigene.begin(), eigene.end(), punkte[i]) != eigene.end())
                return dynamic_cast<TDraht*>(m.get());
        }
        return nullptr;
    };
    return {besitzer(0), besitzer(1)};
}

void TPlatine::EditZweipol(int mx, int my, Qt::MouseButton mb)
{
    auto* z = Laufend<TZweipolGeste>();
    if (!z || !z->Zieht) {
        if (mb == Qt::LeftButton)
            ZweipolAnsetzen(mx, my);
        else if (mb == Qt::RightButton)
            ZweipolVerwerfen();
        return;
    }
    auto* g = AsGruppe(z->Zweipol);
    if (!g)
        return;
    const auto [d1, d2] = ZweipolLeitungen(*g);
    if (!d1 || !d2)
        return;
    if (mb == Qt::LeftButton && z->Biegen) {
        ClipMaus();
        Invalidate({g});
        AktBauteil = z->ZPAnschluss == 0 ? d1 : d2;
        z->Anschluss = 0;
        EditAnschluss(mx, my, mb);
    } else if (mb == Qt::LeftButton) {
        ZweipolAbschliessen(mx, my);
    } else if (mb == Qt::RightButton) {
        ZweipolZurueck(mx, my);
    }
}

// The first press: the component appears with its first lead's free end here.
void TPlatine::ZweipolAnsetzen(int mx, int my)
{
    auto* g = BauteilListe.empty() ? nullptr : AsGruppe(BauteilListe.back().get());
    const auto [d1, d2] = g ? ZweipolLeitungen(*g) : std::pair<TDraht*, TDraht*>{};
    const TPoint v = Gerastert(mx, my);
    const TPoint frei = d1 && d1->PunktListe.Count() > 0 ? *d1->PunktListe.First() : v;
    const TPoint hin{v.X - frei.X, v.Y - frei.Y};
    // The whole component must land inside the coordinate range.
    if (!d1 || !d2 || d1->PunktListe.Count() == 0
        || ErlaubteVerschiebung(PunkteUmfang(std::array{g}, &TBauteil::BewegtePunkte), hin) != hin) {
        Piep();
        return;
    }
    auto& z = Beginne<TZweipolGeste>();
    NeueGummilinie();
    AllesMarkieren(false);
    z.Zweipol = g;
    z.KoerperFolgt = true;
    g->SetVisibleFlag(true);
    z.ZPAnschluss = 1;
    g->verschieben(hin);
    *d1->PunktListe.First() = v;
    SetzeAnschluss(*d1, PlatinenPos({mx, my}));
    SetzeAnschluss(*d2, {-1, -1});
    z.Zieht = true;
    ClipMaus();
    GummilinieAb(v, v);
}

// A right click before the first press: the component that was added for
// placing goes, and nothing else.
void TPlatine::ZweipolVerwerfen()
{
    ClipMausAus();
    WillsteAutoScroll = false;
    SetEditMode(emStandard);
    TBauteil* b = BauteilListe.empty() ? nullptr : BauteilListe.back().get();
    if (b && b->istZweipol() && !b->Visible()) {
        deleteBauteil(b);
        Fire(OnBtListChange, this);
    }
}

void TPlatine::ZweipolZiehen(int x, int y)
{
    auto* z = Laufend<TZweipolGeste>();
    auto* g = z ? AsGruppe(z->Zweipol) : nullptr;
    if (!g)
        return;
    const TPoint q = Gerastert(x, y);
    if ((RasterFang && q == z->AltIndex) || q.X < 0 || !imKoordinatenbereich(q))
        return;
    z->AltIndex = q;
    const auto [d1, d2] = ZweipolLeitungen(*g);
    if (!d1 || !d2)
        return;
    const TRect vorher = g->ClickRect(Canvas());
    TDraht* folgt = z->ZPAnschluss == 1 ? d2 : d1;
    TDraht* fest = z->ZPAnschluss == 1 ? d1 : d2;
    if (*fest->PunktListe.First() != q)
        FolgtBis(*g, *d1, *d2, *folgt, q);
    const TRect nachher = g->ClickRect(Canvas());
    if (vorher != nachher) {
        for (TRect r : {vorher, nachher}) {
            r = Canvas()->Mapping.LPtoDP(r);
            NormalizeRect(r);
            Neuzeichnen(ToQRect(r));
        }
    }
}

void TPlatine::ZweipolAbschliessen(int mx, int my)
{
    const auto* z = Laufend<TZweipolGeste>();
    auto* g = z ? AsGruppe(z->Zweipol) : nullptr;
    const int32_t zpAnschluss = z ? z->ZPAnschluss : 0;
    AktBauteil = nullptr;
    GummilinieWeg();
    ClipMausAus();
    WillsteAutoScroll = false;
    if (g) {
        const auto [d1, d2] = ZweipolLeitungen(*g);
        if (d1 && d2) {
            TDraht* folgt = zpAnschluss == 1 ? d2 : d1;
            const bool genommen = FolgtBis(*g, *d1, *d2, *folgt, Gerastert(mx, my));
            SetzeAnschluss(*folgt, genommen ? PlatinenPos({mx, my}) : *folgt->PunktListe.First());
        }
        g->einloeten(true);
        SetzeBauteilLoetstellenDM(g, true);
        Invalidate({g});
    }
    SetEditMode(AltEditMode);
    AllesMarkieren(false);
}

// A right click while placing cancels it: the board is as it was before the
// component was added. A fixed lead with corners is cancelled the same way:
// its corners are the component's own, and its last point holds it to the body.
void TPlatine::ZweipolZurueck(int mx, int my)
{
    ZweipolAbschliessen(mx, my);
    const size_t redo = RedoListe.size();
    Undo();
    // The half-placed component must not come back by a redo.
    if (RedoListe.size() > redo)
        RedoListe.pop_back();
}
