// The copper pieces and the net colours, recomputed after every press while
// nets are shown, on the bench board (a Euro-size stripboard with 300
// components, 500 wires and 10 net markers) and on boards of 2 x 2 and
// 4 x 4 such boards (4 and 16 times as many objects).
#include "BenchBoard.h"

#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <map>

namespace {

using namespace bench;

constexpr int Marker = 10;

std::unique_ptr<TPlatine> Brett(int seite)
{
    auto b = std::make_unique<TPlatine>();
    b->Breite = b->aBoard->Breite = 16000 * seite;
    b->Hoehe = b->aBoard->Hoehe = 10000 * seite;
    b->Bildschirmansicht.pa_Potentiale = true;
    for (int y = 0; y < seite; ++y)
        for (int x = 0; x < seite; ++x) {
            Bestuecken(*b, {63 * x, 39 * y});
            for (int m = 0; m < Marker; ++m) {
                const TPoint p = Loch(63 * x + 2 + 5 * m, 39 * y + 3 + 3 * m);
                auto marker = Draht(btPotential, {p, p}, 60, TColor(0x102030 * (m + 1)));
                b->BauteilListe.push_back(std::move(marker));
            }
        }
    // As the layer's first drawing leaves it: all of it copper.
    for (auto& o : b->aBoard->BauteilListe)
        o->SetKupferFlag(true);
    CurrentView = b->Ansicht;
    return b;
}

std::map<int, std::unique_ptr<TPlatine>> Bretter;

void BM_KupferUndPotentiale(benchmark::State& state)
{
    const int seite = int(state.range(0));
    auto& b = Bretter[seite];
    if (!b)
        b = Brett(seite);
    CurrentView = b->Ansicht;
    for (auto _ : state) {
        b->SetzePotentiale();
        benchmark::DoNotOptimize(b->Kupfer.data());
    }
    state.counters["objects"] = double(seite * seite * (Bauteile * 4 + Draehte + Marker));
    state.counters["pieces"] = double(b->Kupfer.size());
}

} // namespace

BENCHMARK(BM_KupferUndPotentiale)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] {
        CurrentView = nullptr;
        Bretter.clear();
    });
}
