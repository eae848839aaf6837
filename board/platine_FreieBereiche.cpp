// Free areas: copper pieces to which nothing is connected, neither directly
// nor through copper they touch.
#include "board/platine.h"
#include "board/platine_Kupfer.h"

#include <vector>

namespace {

// The users of copper in their order: soldered joints on the solder side,
// then wires, fixed wires, leads, pins and net markers.
std::vector<TBauteil*> Nutzer(TPlatine& b)
{
    TKupferObjekte o;
    b.SammleKupferObjekte(o);
    std::vector<TBauteil*> u;
    // W is walked twice, so the soldered joints come before every other user, whatever their order
    // in W.
    for (TBauteil* j : o.W)
        if (Art(j->BauteilTyp()).Verbindet && VerloetetMitKupfer(j))
            u.push_back(j);
    for (TBauteil* d : o.W)
        if (!Art(d->BauteilTyp()).Verbindet)
            u.push_back(d);
    u.insert(u.end(), o.Marker.begin(), o.Marker.end());
    return u;
}

// From K, every free piece joined to it by touching copper loses its mark.
void Belegen(TTestSicht& sicht, const TRaster& raster, TBauteil* K, const std::vector<TBauteil*>& aList)
{
    // A stack replaces recursion. Each piece is unmarked before it is pushed, so no piece is
    // pushed twice.
    std::vector<TBauteil*> offen{K};
    std::vector<int> nahe;
    while (!offen.empty()) {
        TBauteil* k = offen.back();
        offen.pop_back();
        nahe.clear();
        // The grid returns candidates by bounding box; Beruehren then decides whether they really
        // touch.
        raster.Suche(sicht.Rechteck(k), nahe);
        for (int i : nahe) {
            TBauteil* n = aList[size_t(i)];
            if (n != k && n->istFreierBereich() && sicht.Beruehren(k, n)) {
                n->SetIstFreierBereich(false);
                offen.push_back(n);
            }
        }
    }
}

} // namespace

void TPlatine::FreieBereiche()
{
    // The copper is recomputed before the areas are marked.
    BerechneKupfer();
    setzeFreieBereiche(Kupfer);
    std::vector<TBauteil*> frei;
    for (TBauteil* k : Kupfer)
        if (k->istFreierBereich())
            frei.push_back(k);
    Invalidate(frei);
    AllesMarkieren(false);
    UpdateSizer();
}

void TPlatine::setzeFreieBereiche(const std::vector<TBauteil*>& aList)
{
    HasteFreieBereiche = true;
    TTestSicht sicht(*this);
    const TRaster raster(sicht.Rechtecke(aList));
    for (TBauteil* k : aList)
        k->SetIstFreierBereich(true);
    TPoint a;
    std::vector<int> darunter;
    for (TBauteil* u : Nutzer(*this)) {
        u->AnschlussFirst();
        while (u->AnschlussNext(a)) {
            darunter.clear();
            // Each connection point is looked up as a one-point box.
            raster.Suche({a, a}, darunter);
            for (int i : darunter) {
                TBauteil* k = aList[size_t(i)];
                // A piece that is already unmarked is skipped, because Belegen has already spread
                // from it.
                if (k->istFreierBereich() && sicht.LiegtIn(a, k)) {
                    k->SetIstFreierBereich(false);
                    Belegen(sicht, raster, k, aList);
                }
            }
        }
    }
}

void TPlatine::BelegeVerbundeneRegions(TBauteil* K, const std::vector<TBauteil*>& aList)
{
    TTestSicht sicht(*this);
    Belegen(sicht, TRaster(sicht.Rechtecke(aList)), K, aList);
}

void TPlatine::LoescheFreieBereiche()
{
    if (!HasteFreieBereiche)
        return;
    HasteFreieBereiche = false;
    std::vector<TBauteil*> geloescht;
    auto loesche = [&](TBauteil* k) {
        if (!k->istFreierBereich())
            return;
        k->SetIstFreierBereich(false);
        geloescht.push_back(k);
    };
    // The layer's split pieces are cleared too, because they take part in the copper.
    if (aBoard)
        for (auto& k : aBoard->SplittedElements)
            loesche(k.get());
    for (TBauteil* k : Kupfer)
        loesche(k);
    Invalidate(geloescht);
}
