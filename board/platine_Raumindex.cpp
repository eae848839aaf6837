// The board's questions to its spatial index: which objects lie near a
// rectangle or under a pixel. Every caller still tests the objects it gets
// exactly, in list order, so the answers are those of a scan of the list.
#include "board/platine.h"

#include <algorithm>

std::vector<TBauteil*> TPlatine::ObjekteIn(const TRect& r)
{
    std::vector<TBauteil*> objekte;
    const std::vector<uint32_t>& positionen = fRaumIndex.Kandidaten(BauteilListe, fObjektStand, r);
    objekte.reserve(positionen.size());
    for (const uint32_t pos : positionen)
        objekte.push_back(BauteilListe[pos].get());
    return objekte;
}

namespace {

// Pixels map to board units with rounding: two pixels more all round.
TRect InEinheiten(TCanvas& c, const TRect& geraet)
{
    const TRect r = c.Mapping.DPtoLP(TRect{geraet.Left - 2, geraet.Top - 2, geraet.Right + 2, geraet.Bottom + 2});
    return {std::min(r.Left, r.Right) - 1, std::min(r.Top, r.Bottom) - 1, std::max(r.Left, r.Right) + 1,
            std::max(r.Top, r.Bottom) + 1};
}

} // namespace

std::vector<TBauteil*> TPlatine::ObjekteInPixeln(const TRect& geraet)
{
    return ObjekteIn(InEinheiten(*Canvas(), geraet));
}

namespace {

// How far beside an object a click still hits it, in pixels.
constexpr int Trefferweite = 4;

// The pixel offsets within the hit distance, nearest first.
const std::vector<TPoint>& Umkreis()
{
    static const std::vector<TPoint> punkte = [] {
        std::vector<TPoint> v;
        for (int y = -Trefferweite; y <= Trefferweite; ++y)
            for (int x = -Trefferweite; x <= Trefferweite; ++x)
                if (x * x + y * y <= Trefferweite * Trefferweite)
                    v.push_back({x, y});
        std::stable_sort(v.begin(), v.end(),
                         [](TPoint a, TPoint b) { return a.X * a.X + a.Y * a.Y < b.X * b.X + b.Y * b.Y; });
        return v;
    }();
    return punkte;
}

} // namespace

TBauteil* TPlatine::ObjektUnter(TPoint p, TPoint* getroffen)
{
    const std::vector<uint32_t>& nahe = fRaumIndex.Kandidaten(
        BauteilListe, fObjektStand,
        InEinheiten(*Canvas(), {p.X - Trefferweite, p.Y - Trefferweite, p.X + Trefferweite + 1, p.Y + Trefferweite + 1}));
    for (const TPoint d : Umkreis()) {
        const TPoint q{p.X + d.X, p.Y + d.Y};
        for (auto it = nahe.rbegin(); it != nahe.rend(); ++it)
            if (BauteilListe[*it]->angeklickt(q, Canvas())) {
                if (getroffen)
                    *getroffen = q;
                return BauteilListe[*it].get();
            }
    }
    return nullptr;
}

void TPlatine::ObjektGeaendert(const TBauteil* b) { fRaumIndex.Pruefen(b); }

// What a gesture of the mouse can reshape: the selection, the object in
// hand while it is dragged or changed, and the one drawn last.
void TPlatine::GezogenesGeaendert()
{
    for (const TBauteil* b : SelectedObjects)
        ObjektGeaendert(b);
    if (AktBauteil && (ChangePoint || ZiehenFlag))
        ObjektGeaendert(AktBauteil);
    if (!BauteilListe.empty())
        ObjektGeaendert(BauteilListe.back().get());
}
