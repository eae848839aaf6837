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

// Pixels map to board units with rounding: two pixels more all round.
TRect TPlatine::InEinheiten(const TRect& geraet)
{
    const TRect r = Canvas()->Mapping.DPtoLP(TRect{geraet.Left - 2, geraet.Top - 2, geraet.Right + 2, geraet.Bottom + 2});
    return {std::min(r.Left, r.Right) - 1, std::min(r.Top, r.Bottom) - 1, std::max(r.Left, r.Right) + 1,
            std::max(r.Top, r.Bottom) + 1};
}

std::vector<TBauteil*> TPlatine::ObjekteInPixeln(const TRect& geraet) { return ObjekteIn(InEinheiten(geraet)); }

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

// The reach is for thin lines: a vertex's handle square is hit only on
// itself, so a press beside it starts a band.
bool BeiGetroffen(TBauteil& b, TPoint q, TCanvas& canvas)
{
    return b.angeklickt(q, &canvas) && !b.ChangerAngeklickt(q, &canvas);
}

}  // namespace

TBauteil* TPlatine::ObjektUnter(TPoint p, TPoint* getroffen)
{
    TCanvas& canvas = *Canvas();
    const auto pixel = [&](TPoint q) { return InEinheiten({q.X, q.Y, q.X + 1, q.Y + 1}); };
    // Exactly under the pointer first: the usual answer, from the fewest candidates.
    const std::vector<uint32_t>& unter = fRaumIndex.Kandidaten(BauteilListe, fObjektStand, pixel(p));
    for (auto it = unter.rbegin(); it != unter.rend(); ++it)
        if (BauteilListe[*it]->angeklickt(p, &canvas)) {
            if (getroffen)
                *getroffen = p;
            return BauteilListe[*it].get();
        }
    // Then around it: the nearest pixel of the disc at which an object is
    // hit wins, the topmost at that pixel. The objects within the disc's box
    // come from one look-up; each is asked only at the pixels that touch its
    // extent, from the nearest such pixel on, and none once a nearer hit
    // is found. Kept between questions: a hit test allocates nothing.
    const std::vector<uint32_t>& nahe = fRaumIndex.Kandidaten(
        BauteilListe, fObjektStand,
        InEinheiten({p.X - Trefferweite, p.Y - Trefferweite, p.X + Trefferweite + 1, p.Y + Trefferweite + 1}));
    if (nahe.empty())
        return nullptr;
    const std::vector<TPoint>& umkreis = Umkreis();
    static std::vector<TRect> felder;  // each pixel of the disc, a unit around it
    felder.clear();
    for (const TPoint d : umkreis) {
        // A unit around it: at high zoom a pixel is less than a unit wide.
        TRect r;
        InflatedRect(pixel({p.X + d.X, p.Y + d.Y}), 1, r);
        felder.push_back(r);
    }
    struct TNah {
        size_t Feld;  // the nearest pixel that touches the extent
        uint32_t Position;
        TRect Umfang;
    };
    static std::vector<TNah> rang;
    rang.clear();
    TRect schnitt;
    for (const uint32_t i : nahe) {
        const TRect umfang = TRaumIndex::Umfang(*BauteilListe[i]);
        for (size_t k = 0; k < felder.size(); ++k)
            if (IntersectRect(schnitt, felder[k], umfang)) {
                rang.push_back({k, i, umfang});
                break;
            }
    }
    std::sort(rang.begin(), rang.end(),
              [](const TNah& a, const TNah& b) { return a.Feld != b.Feld ? a.Feld < b.Feld : a.Position > b.Position; });
    size_t besterFeld = felder.size();
    uint32_t bester = 0;
    for (const TNah& n : rang) {
        if (n.Feld > besterFeld)
            break;
        // At the pixel of the best hit only an object above it wins.
        const size_t bis = besterFeld < felder.size() && n.Position > bester ? besterFeld + 1 : besterFeld;
        for (size_t k = n.Feld; k < bis; ++k)
            if (IntersectRect(schnitt, felder[k], n.Umfang) && BeiGetroffen(*BauteilListe[n.Position], {p.X + umkreis[k].X, p.Y + umkreis[k].Y}, canvas)) {
                besterFeld = k;
                bester = n.Position;
                break;
            }
    }
    if (besterFeld == felder.size())
        return nullptr;
    if (getroffen)
        *getroffen = {p.X + umkreis[besterFeld].X, p.Y + umkreis[besterFeld].Y};
    return BauteilListe[bester].get();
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
