// The copper pieces and the net colours computed from scratch, as after a
// read, on the bench board (a Euro-size stripboard with 300 components, 500
// wires and 10 net markers) and on boards of 2 x 2, 4 x 4 and 8 x 8 such
// boards (4, 16 and 64 times as many objects).
#include "BenchBoard.h"

#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <map>

namespace {

using namespace bench;

std::unique_ptr<TPlatine> Brett(int seite)
{
    auto b = std::make_unique<TPlatine>();
    b->Breite = b->aBoard->Breite = 16000 * seite;
    b->Hoehe = b->aBoard->Hoehe = 10000 * seite;
    b->Bildschirmansicht.pa_Potentiale = true;
    for (int y = 0; y < seite; ++y)
        for (int x = 0; x < seite; ++x) {
            Bestuecken(*b, {63 * x, 39 * y});
            Markieren(*b, {63 * x, 39 * y});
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
        b->KupferVergessen();
        b->SetzePotentiale();
        benchmark::DoNotOptimize(b->Kupfer.data());
    }
    state.counters["objects"] = double(Zaehle(b->BauteilListe) + Zaehle(b->aBoard->BauteilListe));
    state.counters["pieces"] = double(b->Kupfer.size());
}

} // namespace

BENCHMARK(BM_KupferUndPotentiale)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] {
        CurrentView = nullptr;
        Bretter.clear();
    });
}
