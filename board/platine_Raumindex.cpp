// The board's questions to its spatial index: which objects lie near a
// rectangle or under a pixel. Every caller still tests the objects it gets
// exactly, in list order, so the answers are those of a scan of the list.
#include "board/platine.h"
#include "board/platine_Netze.h"

#include "foundation/Publics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <span>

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

// The board units between two corners, a unit more all round.
TRect Zwischen(TPoint a, TPoint b)
{
    return {std::min(a.X, b.X) - 1, std::min(a.Y, b.Y) - 1, std::max(a.X, b.X) + 1, std::max(a.Y, b.Y) + 1};
}

// Pixels map to board units with rounding: two pixels more all round.
TRect InEinheiten(TCanvas& c, const TRect& geraet)
{
    return Zwischen(c.Mapping.DPtoLP(TPoint{geraet.Left - 2, geraet.Top - 2}),
                    c.Mapping.DPtoLP(TPoint{geraet.Right + 2, geraet.Bottom + 2}));
}

} // namespace

TRect TPlatine::PixelBereich(const TRect& geraet) { return InEinheiten(*Canvas(), geraet); }

std::vector<TBauteil*> TPlatine::ObjekteInPixeln(const TRect& geraet) { return ObjekteIn(PixelBereich(geraet)); }

namespace {

// How far beside an object a click still hits it, in pixels.
constexpr int Trefferweite = 4;

constexpr size_t ScheibenPixel()
{
    size_t n = 0;
    for (int y = -Trefferweite; y <= Trefferweite; ++y)
        for (int x = -Trefferweite; x <= Trefferweite; ++x)
            n += x * x + y * y <= Trefferweite * Trefferweite;
    return n;
}
static_assert(ScheibenPixel() <= 64, "one hit mask holds the disc");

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

// The first of the pixels at which b is hit, or their count. The reach is
// for thin lines: a vertex's handle square is hit only on itself, so a
// press beside it starts a band.
size_t ErsterTreffer(TBauteil& b, std::span<const TPoint> pixel, TCanvas& canvas)
{
    uint64_t treffer = b.TrifftPunkte(pixel, &canvas);
    if (treffer)
        treffer &= ~b.ChangerPunkte(pixel, &canvas);
    return treffer ? size_t(std::countr_zero(treffer)) : pixel.size();
}

}  // namespace

TBauteil* TPlatine::ObjektUnter(TPoint p, TPoint* getroffen)
{
    TCanvas& canvas = *Canvas();
    const std::vector<TPoint>& umkreis = Umkreis();
    // Each pixel of the disc in board units, as InEinheiten maps it, and a
    // unit around it: at high zoom a pixel is less than a unit wide. The
    // mapping keeps the axes apart, so each column and row is mapped once.
    constexpr int Rand = Trefferweite + 3;
    std::array<TPoint, 2 * Rand + 1> achsen;
    for (int i = -Rand; i <= Rand; ++i)
        achsen[size_t(i + Rand)] = canvas.Mapping.DPtoLP(TPoint{p.X + i, p.Y + i});
    const auto ecke = [&](int x, int y) { return TPoint{achsen[size_t(x + Rand)].X, achsen[size_t(y + Rand)].Y}; };
    std::array<TRect, ScheibenPixel()> felder;
    for (size_t k = 0; k < felder.size(); ++k) {
        const TRect r = Zwischen(ecke(umkreis[k].X - 2, umkreis[k].Y - 2), ecke(umkreis[k].X + 3, umkreis[k].Y + 3));
        felder[k] = {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
    }
    // A selected object's handle squares reach as many pixels around its
    // vertices at any zoom: zoomed out, beyond its extent.
    const int32_t griff = canvas.Mapping.LengthDPtoLP(GriffPixel) + 1;
    const auto umfang = [&](uint32_t i) {
        const TRect r = fRaumIndex.Rechteck(BauteilListe, i);
        return BauteilListe[i]->GetMarkiert() ? TRect{r.Left - griff, r.Top - griff, r.Right + griff, r.Bottom + griff}
                                              : r;
    };
    // The objects within the disc's box come from one look-up, ranked by
    // the nearest pixel that touches their extent, topmost first.
    const TRect box = InEinheiten(
        canvas, {p.X - Trefferweite, p.Y - Trefferweite, p.X + Trefferweite + 1, p.Y + Trefferweite + 1});
    const std::vector<uint32_t>& nahe = fRaumIndex.Kandidaten(
        BauteilListe, fObjektStand, {box.Left - griff, box.Top - griff, box.Right + griff, box.Bottom + griff});
    struct TNah {
        size_t Feld;  // the nearest pixel that touches the extent
        uint32_t Position;
        TRect Umfang;
    };
    // Kept between questions: a hit test allocates nothing.
    static std::vector<TNah> rang;
    rang.clear();
    for (const uint32_t i : nahe) {
        const TRect u = umfang(i);
        // A text measures itself as it is hit: it is asked under the
        // pointer whatever its extent.
        size_t k = 0;
        if (!Art(BauteilListe[i]->BauteilTyp()).ImmerGefragt)
            while (k < felder.size() && !Beruehrt(felder[k], u))
                ++k;
        if (k < felder.size())
            rang.push_back({k, i, u});
    }
    std::sort(rang.begin(), rang.end(),
              [](const TNah& a, const TNah& b) { return a.Feld != b.Feld ? a.Feld < b.Feld : a.Position > b.Position; });
    // Exactly under the pointer first, top down: the usual answer.
    for (const TNah& n : rang) {
        if (n.Feld > 0)
            break;
        if (BauteilListe[n.Position]->angeklickt(p, &canvas)) {
            if (getroffen)
                *getroffen = p;
            return BauteilListe[n.Position].get();
        }
    }
    // Then around it: the nearest pixel of the disc at which an object is
    // hit wins, the topmost at that pixel. Each object is asked only at the
    // pixels that touch its extent, from the nearest such pixel on, and none
    // once a nearer hit is found; the pointer's own pixel hit nothing.
    size_t besterFeld = felder.size();
    uint32_t bester = 0;
    for (const TNah& n : rang) {
        if (n.Feld > besterFeld)
            break;
        // At the pixel of the best hit only an object above it wins.
        const size_t bis = besterFeld < felder.size() && n.Position > bester ? besterFeld + 1 : besterFeld;
        // Its pixels that touch its extent, asked all at once.
        std::array<TPoint, ScheibenPixel()> pixel;
        std::array<size_t, ScheibenPixel()> feld;
        size_t anzahl = 0;
        for (size_t k = std::max<size_t>(n.Feld, 1); k < bis; ++k)
            if (Beruehrt(felder[k], n.Umfang)) {
                pixel[anzahl] = {p.X + umkreis[k].X, p.Y + umkreis[k].Y};
                feld[anzahl++] = k;
            }
        if (anzahl == 0)
            continue;
        const size_t erster = ErsterTreffer(*BauteilListe[n.Position], {pixel.data(), anzahl}, canvas);
        if (erster < anzahl) {
            besterFeld = feld[erster];
            bester = n.Position;
        }
    }
    if (besterFeld == felder.size())
        return nullptr;
    const TPoint q = {p.X + umkreis[besterFeld].X, p.Y + umkreis[besterFeld].Y};
    // Asked on its own at its pixel, as a press there would: a group keeps
    // the pin of the member found.
    BauteilListe[bester]->angeklickt(q, &canvas);
    if (getroffen)
        *getroffen = q;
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
