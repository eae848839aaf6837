// The strip-cut mode: a press on a strip of the layout layer cuts it half a
// pitch long, a press on a cut takes up its nearest edge, and the taken
// edge follows the mouse, keeping the cut at least 20 units long.
#include "board/platine_Edit.h"

#include "objects/Leiterbahn.h"
#include "objects/Trenner.h"

namespace {

constexpr int32_t KuerzesterTrenner = 20;  // board units
constexpr int32_t TrennerRand = 20;        // beyond the track's half width

// One edge moved to q, the opposite one pushed along when they come
// closer than the shortest cut, within 0 and grenze.
void KanteZiehen(int32_t& kante, int32_t& gegenueber, int32_t q, bool vorn, int32_t grenze)
{
    if (vorn && q > gegenueber - KuerzesterTrenner) {
        if (q + KuerzesterTrenner <= grenze)
            gegenueber = q + KuerzesterTrenner;
        else
            q = gegenueber - KuerzesterTrenner;
    } else if (!vorn && q < gegenueber + KuerzesterTrenner) {
        if (q - KuerzesterTrenner >= 0)
            gegenueber = q - KuerzesterTrenner;
        else
            q = gegenueber + KuerzesterTrenner;
    }
    kante = q;
}

// Every corner coordinate on an old edge takes the new edge.
void Eckenfolgen(TTrenner& t, const TRect& alt, const TRect& neu)
{
    for (TPoint& e : t.TrennPunkte) {
        e.X = e.X == alt.Left ? neu.Left : e.X == alt.Right ? neu.Right : e.X;
        e.Y = e.Y == alt.Top ? neu.Top : e.Y == alt.Bottom ? neu.Bottom : e.Y;
    }
}

TPoint Anfang(const TLeiterbahn& l) { return *l.PunktListe.First(); }
TPoint Schluss(const TLeiterbahn& l) { return *l.PunktListe.Last(); }

} // namespace

void TPlatine::EditTrenner(int mx, int my, Qt::MouseButton mb)
{
    if (!TrennerZiehenFlag() && mb == Qt::LeftButton) {
        const TPoint c{mx - ooffset.X, my - ooffset.Y};
        if (TTrenner* t = TrennerUnter(c)) {
            BackupVon({t});
            AktBauteil = t;
            Beginne<TTrennerGeste>().Richtung = t->ZiehRichtung(c, Canvas());
            t->invalidate(this, Canvas());
            repaint();
        } else if (!NeuerTrenner(mx, my)) {
            return;
        }
    }
    Fire(OnBtListChange, this);
    ClipMaus();
}

// The last cut of the list under a canvas pixel.
TTrenner* TPlatine::TrennerUnter(TPoint c)
{
    const std::vector<TBauteil*> nahe = ObjekteInPixeln({c.X, c.Y, c.X + 1, c.Y + 1});
    for (auto it = nahe.rbegin(); it != nahe.rend(); ++it)
        if (Art((*it)->BauteilTyp()).Schnitt && (*it)->angeklickt(c, Canvas()))
            return static_cast<TTrenner*>(*it);
    return nullptr;
}

// A new cut across the straight track under the mouse; false when none lies there.
bool TPlatine::NeuerTrenner(int mx, int my)
{
    const Extended r = Rastermass * 100;
    const TPoint p = mmgerastert({mx, my}, RasterFang, double(r / 2));
    // The track there now, not the one hovered before.
    TLeiterbahn* bahn = LeiterbahnHover({mx - ooffset.X, my - ooffset.Y});
    if (!bahn)
        return false;
    const int32_t quer = bahn->Stiftbreite() + TrennerRand;
    const TPoint a = Anfang(*bahn);
    TRect rect;
    TZiehRichtung richtung;
    if (a.X == Schluss(*bahn).X) {
        rect = {a.X - quer, Round(p.Y - r / 4), a.X + quer, Round(p.Y + r / 4)};
        richtung = zrUnten;
    } else if (a.Y == Schluss(*bahn).Y) {
        rect = {Round(p.X - r / 4), a.Y - quer, Round(p.X + r / 4), a.Y + quer};
        richtung = zrRechts;
    } else {
        return false;
    }
    if (!imKoordinatenbereich(rect.TopLeft()) || !imKoordinatenbereich(rect.BottomRight()))
        return false;
    // The cut goes first in the list, below everything else: the step
    // records it alone, and the index is built anew.
    auto schritt = Teilschritt({});
    auto t = std::make_unique<TTrenner>();
    NeuesObjekt(*t);
    t->SetTrennRect(rect);
    t->invalidate(this, Canvas());
    AktBauteil = t.get();
    BauteilListe.insert(BauteilListe.begin(), std::move(t));
    schritt->Neu = {0};
    SchrittAnhaengen(std::move(schritt));
    ObjekteGeaendert();
    Beginne<TTrennerGeste>().Richtung = richtung;
    NoMouseMove = true;
    return true;
}

void TPlatine::TrennenMouseMove(TPoint mp)
{
    const TPoint c{mp.X - ooffset.X, mp.Y - ooffset.Y};
    if (const auto* g = Laufend<TTrennerGeste>()) {
        if (auto* t = dynamic_cast<TTrenner*>(AktBauteil))
            TrennerZiehen(*t, g->Richtung, InDenBereich(PlatinenPos(mp)));
    } else if (!TrennerHover(c)) {
        LeiterbahnHover(c);
    }
}

void TPlatine::TrennerZiehen(TTrenner& t, TZiehRichtung richtung, TPoint q)
{
    const TRect alt = t.GetTrennRect();
    TRect neu = alt;
    switch (richtung) {
    case zrOben: KanteZiehen(neu.Top, neu.Bottom, q.Y, true, Hoehe); break;
    case zrUnten: KanteZiehen(neu.Bottom, neu.Top, q.Y, false, Hoehe); break;
    case zrLinks: KanteZiehen(neu.Left, neu.Right, q.X, true, Breite); break;
    case zrRechts: KanteZiehen(neu.Right, neu.Left, q.X, false, Breite); break;
    case zrNone: return;
    }
    t.invalidate(this, Canvas());
    Eckenfolgen(t, alt, neu);
    t.invalidate(this, Canvas());
}

// A cut under the mouse is selected alone and shows which edge a press takes.
bool TPlatine::TrennerHover(TPoint c)
{
    std::vector<TBauteil*> schnitte;
    GetBtListe(schnitte, btTrenner);
    for (TBauteil* b : schnitte) {
        auto* t = static_cast<TTrenner*>(b);
        if (!t->angeklickt(c, Canvas())) {
            if (t->GetMarkiert())
                BtMarkieren(t, false, true);
            continue;
        }
        if (!t->GetMarkiert()) {
            AllesMarkieren(false);
            BtMarkieren(t, true, true);
        }
        const TZiehRichtung z = t->ZiehRichtung(c, Canvas());
        if (z == zrOben || z == zrUnten)
            SetzeZeiger(Qt::SplitVCursor);
        else if (z == zrLinks || z == zrRechts)
            SetzeZeiger(Qt::SplitHCursor);
        return true;
    }
    return false;
}

// The pointer shows whether a straight track of the layout layer lies
// under the mouse.
TLeiterbahn* TPlatine::LeiterbahnHover(TPoint c)
{
    if (!aBoard)
        return nullptr;
    std::vector<TBauteil*> bahnen;
    aBoard->GetBtListe(bahnen, btLeiterbahn);
    for (TBauteil* b : bahnen) {
        auto* l = static_cast<TLeiterbahn*>(b);
        if (!l->angeklickt(c, Canvas()) || l->PunktListe.Count() < 2) {
            SetzeZeiger(Qt::CrossCursor);
            continue;
        }
        if (Anfang(*l).X == Schluss(*l).X || Anfang(*l).Y == Schluss(*l).Y) {
            SetzeZeiger(Anfang(*l).X == Schluss(*l).X ? Qt::SplitVCursor : Qt::SplitHCursor);
            return l;
        }
    }
    return nullptr;
}
