// A wire keeps its flattened points until it changes: after every kind of
// edit the kept points are those of a wire made afresh in its new shape.
#include "objects/Draht.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Punkte = std::vector<TPoint>;

Punkte Flach(TDraht& d)
{
    d.ErzeugePolyPolygon();
    return {d.PolyPunkte().begin(), d.PolyPunkte().end()};
}

// A wire of the same kind, vertices and smoothing that never flattened.
Punkte FrischFlach(const TDraht& d)
{
    TDraht f;
    f.fBauteilTyp = d.fBauteilTyp;
    for (const TPoint& p : d.PunktListe.Punkte())
        f.PunktListe.Add(p);
    f.SetGlaetten(d.Glaetten());
    f.SetGlaettenStil(d.GlaettenStil());
    f.SetGlaettenBetrag(d.GlaettenBetrag());
    return Flach(f);
}

TEST(DrahtCacheTest, EveryEditFlattensTheNewShape)
{
    struct Edit {
        std::string Name;
        std::function<void(TDraht&)> Tun;
    };
    const std::vector<Edit> edits = {
        {"vertex dragged", [](TDraht& d) { *d.PunktListe[1] = {1300, 400}; }},
        {"moved", [](TDraht& d) { d.verschieben({254, -508}); }},
        {"mirrored", [](TDraht& d) { d.Spiegeln({500, 500}, true); }},
        {"turned", [](TDraht& d) { d.DreheUm({500, 500}, 90); }},
        {"axes swapped", [](TDraht& d) { d.SwapXY(); }},
        {"end added", [](TDraht& d) { d.neuerEndPunkt({2000, 2000}); }},
        {"start added", [](TDraht& d) { d.neuerAnfangsPunkt({-300, 100}); }},
        {"first deleted", [](TDraht& d) { d.loescheErstenPunkt(); }},
        {"smoothing on", [](TDraht& d) { d.SetGlaetten(true); }},
        {"smoothing style", [](TDraht& d) { d.SetGlaetten(true); d.SetGlaettenStil(glFase); }},
        {"smoothing amount", [](TDraht& d) { d.SetGlaetten(true); d.SetGlaettenStil(glRundung); d.SetGlaettenBetrag(90); }},
        {"closed", [](TDraht& d) { d.SetGlaetten(true); d.fBauteilTyp = btPolygon; }},
        {"all deleted", [](TDraht& d) { d.loescheAllePunkte(); }},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.Name);
        TDraht d;
        d.fBauteilTyp = btLine;
        for (const TPoint p : {TPoint{0, 0}, TPoint{1000, 0}, TPoint{1000, 1000}, TPoint{0, 1500}})
            d.PunktListe.Add(p);
        const Punkte vorher = Flach(d);
        ASSERT_EQ(vorher, FrischFlach(d));
        e.Tun(d);
        EXPECT_EQ(Flach(d), FrischFlach(d));
        // Drawing, bounds and hits ask again: the points stay those of the shape.
        d.MaxRect();
        EXPECT_EQ(Flach(d), FrischFlach(d));
    }
}

} // namespace
