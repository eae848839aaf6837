// The board's questions to its spatial index: which objects lie near a
// rectangle or under a pixel. Every caller still tests the objects it gets
// exactly, in list order, so the answers are those of a scan of the list.
#include "board/platine.h"

std::vector<TBauteil*> TPlatine::ObjekteIn(const TRect& r)
{
    std::vector<TBauteil*> objekte;
    for (const uint32_t pos : fRaumIndex.Kandidaten(BauteilListe, fObjektStand, r))
        objekte.push_back(BauteilListe[pos].get());
    return objekte;
}

// Pixels map to board units with rounding: two pixels more all round.
std::vector<TBauteil*> TPlatine::ObjekteInPixeln(const TRect& geraet)
{
    const TRect r = Canvas()->Mapping.DPtoLP(TRect{geraet.Left - 2, geraet.Top - 2, geraet.Right + 2, geraet.Bottom + 2});
    return ObjekteIn({std::min(r.Left, r.Right) - 1, std::min(r.Top, r.Bottom) - 1, std::max(r.Left, r.Right) + 1,
                      std::max(r.Top, r.Bottom) + 1});
}

TBauteil* TPlatine::ObjektUnter(TPoint p)
{
    const std::vector<TBauteil*> nahe = ObjekteInPixeln({p.X, p.Y, p.X + 1, p.Y + 1});
    for (auto it = nahe.rbegin(); it != nahe.rend(); ++it)
        if ((*it)->angeklickt(p, Canvas()))
            return *it;
    return nullptr;
}
