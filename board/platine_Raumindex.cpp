// The board's questions to its spatial index: which objects lie near a
// rectangle or under a pixel. Every caller still tests the objects it gets
// exactly, in list order, so the answers are those of a scan of the list.
#include "board/platine.h"
#include "board/platine_Netze.h"

#include "foundation/Publics.h"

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
    TCanvas& canvas = *Canvas();
    const auto pixel = [&](TPoint q) { return InEinheiten(canvas, {q.X, q.Y, q.X + 1, q.Y + 1}); };
    // Exactly under the pointer first: the usual answer, from the fewest candidates.
    const std::vector<uint32_t>& unter = fRaumIndex.Kandidaten(BauteilListe, fObjektStand, pixel(p));
    for (auto it = unter.rbegin(); it != unter.rend(); ++it)
        if (BauteilListe[*it]->angeklickt(p, &canvas)) {
            if (getroffen)
                *getroffen = p;
            return BauteilListe[*it].get();
        }
    // Then around it, nearest first; a pixel is asked only of the objects
    // whose extent it touches, so a miss in open space costs one look-up.
    // Kept between questions: a hit test allocates nothing.
    static std::vector<std::pair<TBauteil*, TRect>> nahe;
    nahe.clear();
    for (const uint32_t i : fRaumIndex.Kandidaten(
             BauteilListe, fObjektStand,
             InEinheiten(canvas, {p.X - Trefferweite, p.Y - Trefferweite, p.X + Trefferweite + 1, p.Y + Trefferweite + 1})))
        nahe.emplace_back(BauteilListe[i].get(), TRaumIndex::Umfang(*BauteilListe[i]));
    if (nahe.empty())
        return nullptr;
    for (const TPoint d : Umkreis()) {
        const TPoint q{p.X + d.X, p.Y + d.Y};
        // A unit around it: at high zoom a pixel is less than a unit wide.
        TRect r;
        InflatedRect(pixel(q), 1, r);
        TRect schnitt;
        for (auto it = nahe.rbegin(); it != nahe.rend(); ++it)
            // The reach is for thin lines: a vertex's handle square is hit
            // only on itself, so a press beside it starts a band.
            if (IntersectRect(schnitt, r, it->second) && it->first->angeklickt(q, &canvas)
                && !it->first->ChangerAngeklickt(q, &canvas)) {
                if (getroffen)
                    *getroffen = q;
                return it->first;
            }
    }
    return nullptr;
}

void TPlatine::ObjektGeaendert(const TBauteil* b)
{
    fRaumIndex.Pruefen(b);
    if (!fNetze || fNetzeAlles)
        return;
    // So many that working all nets out again costs less.
    if (fNetzeOffen.size() >= 4096) {
        fNetzeAlles = true;
        fNetzeOffen.clear();
        return;
    }
    fNetzeOffen.push_back(b);
}

// What a gesture of the mouse can reshape: the selection, the object in
// hand while it is dragged or changed, and the one drawn last.
void TPlatine::GezogenesGeaendert()
{
    for (const TBauteil* b : SelectedObjects)
        ObjektGeaendert(b);
    if (AktBauteil && (ChangePoint() || ZiehenFlag()))
        ObjektGeaendert(AktBauteil);
    if (!BauteilListe.empty())
        ObjektGeaendert(BauteilListe.back().get());
}
