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

namespace {

// The objects at the positions the index answered that pass, in list order.
template <class Passt>
std::vector<TBauteil*> Objekte(const TRaumIndex::TListe& liste, const std::vector<uint32_t>& positionen, Passt passt)
{
    std::vector<TBauteil*> objekte;
    objekte.reserve(positionen.size());
    for (const uint32_t pos : positionen)
        if (passt(pos))
            objekte.push_back(liste[pos].get());
    return objekte;
}

} // namespace

std::vector<TBauteil*> TPlatine::ObjekteIn(const TRect& r)
{
    return Objekte(BauteilListe, fRaumIndex.Kandidaten(BauteilListe, fObjektStand, r), [](uint32_t) { return true; });
}

std::vector<TBauteil*> TPlatine::ObjekteAuf(const TRect& r)
{
    TRect n = r;
    NormalizeRect(n);
    return Objekte(BauteilListe, fRaumIndex.Kandidaten(BauteilListe, fObjektStand, r),
                   [&](uint32_t pos) { return Beruehrt(fRaumIndex.Rechteck(BauteilListe, pos), n); });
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

// The pixels of the disc, as bits in its order, that lie in each of its
// columns and in each of its rows.
struct TScheibenLinien {
    std::array<uint64_t, 2 * Trefferweite + 1> Spalte{}, Zeile{};
};

const TScheibenLinien& Linien()
{
    static const TScheibenLinien linien = [] {
        TScheibenLinien l;
        const std::vector<TPoint>& umkreis = Umkreis();
        for (size_t k = 0; k < umkreis.size(); ++k) {
            l.Spalte[size_t(umkreis[k].X + Trefferweite)] |= uint64_t(1) << k;
            l.Zeile[size_t(umkreis[k].Y + Trefferweite)] |= uint64_t(1) << k;
        }
        return l;
    }();
    return linien;
}

// The pixel d from the pointer along one axis, as a field of board units:
// the pixel mapped as InEinheiten maps it, and a unit around it, since at
// high zoom a pixel is less than a unit wide. A field holds from [0] to [1].
using TStrecke = std::array<int32_t, 2>;

// The bits of the disc's pixels whose fields, along one axis, meet the
// stretch from von to bis; felder by offset from -Trefferweite.
uint64_t Treffend(const std::array<TStrecke, 2 * Trefferweite + 1>& felder,
                  const std::array<uint64_t, 2 * Trefferweite + 1>& linien, int32_t von, int32_t bis)
{
    uint64_t bits = 0;
    for (size_t i = 0; i < felder.size(); ++i)
        if (felder[i][0] <= bis && von <= felder[i][1])
            bits |= linien[i];
    return bits;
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
    const TScheibenLinien& linien = Linien();
    // The pointer's neighbours in board units, by offset from -Unten: the
    // mapping keeps the axes apart, so each column and row is mapped once.
    constexpr int Unten = Trefferweite + 2, Oben = Trefferweite + 3;
    std::array<TPoint, Unten + Oben + 1> achsen;
    for (int i = -Unten; i <= Oben; ++i)
        achsen[size_t(i + Unten)] = canvas.Mapping.DPtoLP(TPoint{p.X + i, p.Y + i});
    const auto achse = [&](int i) { return achsen[size_t(i + Unten)]; };
    // Each pixel's field, along each axis on its own: the board units from
    // the pixel two before it to the one three after, as InEinheiten maps
    // them, and two units more each way (Zwischen's and one).
    std::array<TStrecke, 2 * Trefferweite + 1> spalten, zeilen;
    for (int d = -Trefferweite; d <= Trefferweite; ++d) {
        const TPoint a = achse(d - 2), b = achse(d + 3);
        spalten[size_t(d + Trefferweite)] = {std::min(a.X, b.X) - 2, std::max(a.X, b.X) + 2};
        zeilen[size_t(d + Trefferweite)] = {std::min(a.Y, b.Y) - 2, std::max(a.Y, b.Y) + 2};
    }
    // The disc's pixels whose fields meet r.
    const auto beruehrte = [&](const TRect& r) {
        const uint64_t inZeilen = Treffend(zeilen, linien.Zeile, r.Top, r.Bottom);
        return inZeilen ? inZeilen & Treffend(spalten, linien.Spalte, r.Left, r.Right) : 0;
    };
    // A selected object's handle squares reach as many pixels around its
    // vertices at any zoom: zoomed out, beyond its extent.
    const int32_t griff = canvas.Mapping.LengthDPtoLP(GriffPixel) + 1;
    const auto umfang = [&](uint32_t i) {
        const TRect r = fRaumIndex.Rechteck(BauteilListe, i);
        return BauteilListe[i]->GetMarkiert() ? TRect{r.Left - griff, r.Top - griff, r.Right + griff, r.Bottom + griff}
                                              : r;
    };
    // The objects within the disc's box come from one look-up, ranked by
    // the nearest pixel that touches their extent, topmost first. The box
    // is InEinheiten's of the disc's pixels.
    const TRect box = Zwischen({achse(-Unten).X, achse(-Unten).Y}, {achse(Oben).X, achse(Oben).Y});
    const std::vector<uint32_t>& nahe = fRaumIndex.Kandidaten(
        BauteilListe, fObjektStand, {box.Left - griff, box.Top - griff, box.Right + griff, box.Bottom + griff});
    struct TNah {
        size_t Feld;  // the nearest pixel that touches the extent
        uint32_t Position;
        uint64_t Pixel;  // the pixels that touch it
    };
    // Kept between questions: a hit test allocates nothing.
    static std::vector<TNah> rang;
    rang.clear();
    for (const uint32_t i : nahe) {
        const uint64_t pixel = beruehrte(umfang(i));
        // A text measures itself as it is hit: it is asked under the
        // pointer whatever its extent.
        if (Art(BauteilListe[i]->BauteilTyp()).ImmerGefragt)
            rang.push_back({0, i, pixel});
        else if (pixel)
            rang.push_back({size_t(std::countr_zero(pixel)), i, pixel});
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
    const size_t scheibe = umkreis.size();
    size_t besterFeld = scheibe;
    uint32_t bester = 0;
    std::array<TPoint, ScheibenPixel()> pixel;
    std::array<size_t, ScheibenPixel()> feld;
    for (const TNah& n : rang) {
        if (n.Feld > besterFeld)
            break;
        // At the pixel of the best hit only an object above it wins.
        const size_t bis = besterFeld < scheibe && n.Position > bester ? besterFeld + 1 : besterFeld;
        // Its pixels that touch its extent, asked all at once.
        size_t anzahl = 0;
        for (uint64_t rest = n.Pixel & ~uint64_t(1) & ((uint64_t(1) << bis) - 1); rest; rest &= rest - 1) {
            const size_t k = size_t(std::countr_zero(rest));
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
    if (besterFeld == scheibe)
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
