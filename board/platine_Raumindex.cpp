// The board's questions to its spatial index: which objects lie near a
// rectangle or under a pixel. Every caller still tests the objects it gets
// exactly, in list order, so the answers are those of a scan of the list.
#include "board/platine.h"
#include "board/platine_Netze.h"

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

TBauteil* TPlatine::ObjektUnter(TPoint p)
{
    const std::vector<uint32_t>& nahe
        = fRaumIndex.Kandidaten(BauteilListe, fObjektStand, InEinheiten(*Canvas(), {p.X, p.Y, p.X + 1, p.Y + 1}));
    for (auto it = nahe.rbegin(); it != nahe.rend(); ++it)
        if (BauteilListe[*it]->angeklickt(p, Canvas()))
            return BauteilListe[*it].get();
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
    if (AktBauteil && (ChangePoint || ZiehenFlag))
        ObjektGeaendert(AktBauteil);
    if (!BauteilListe.empty())
        ObjektGeaendert(BauteilListe.back().get());
}
