// A library page of 200 components in the strip: the whole page drawn into a
// view of the strip's size (each entry laid out and scaled), scrolled
// through from top to bottom, against painting the same 200 components on
// a board fitted to a view of that size.
#include "BenchBoard.h"
#include "board/Bibo.h"
#include "foundation/SBEx.h"

#include <QtWidgets/QScrollBar>
#include <benchmark/benchmark.h>

namespace {

using namespace bench;

constexpr int Eintraege = 200;
const QSize Streifen(227, 700);

struct TSeite {
    TSeite() : Box(new TScrollBoxEx(&Fenster)), Seite(new TBibo)
    {
        Fenster.resize(Streifen);
        Box->resize(Streifen);
        Seite->Einsetzen(Box);
        for (int i = 0; i < Eintraege; ++i)
            Seite->BauteilListe.push_back(Bauteil(Loch(1, 1 + 2 * i)));
        for (auto& b : Seite->BauteilListe)
            b->SetParent(Seite);
        Fenster.show();
        Seite->HoeheAnpassen();
    }
    QWidget Fenster;
    TScrollBoxEx* Box;
    TBibo* Seite;
};

struct TBrett {
    TBrett() : Box(new TPlatineScrollbox(&Fenster)), Board(new TPlatine)
    {
        Fenster.resize(Streifen);
        Box->resize(Streifen);
        Box->Aufnehmen(Board);
        for (int i = 0; i < Eintraege; ++i)
            Board->BauteilListe.push_back(Bauteil(Loch(1, 1 + 2 * i)));
        Board->Hoehe = (2 * Eintraege + 4) * R;
        Board->Breite = 8 * R;
        Fenster.show();
        Board->ZoomAll();
    }
    QWidget Fenster;
    TPlatineScrollbox* Box;
    TPlatine* Board;
};

std::unique_ptr<TSeite> GSeite;
std::unique_ptr<TBrett> GBrett;

// Every view of the page once, as scrolling through it draws them.
void BM_Seite(benchmark::State& state)
{
    if (!GSeite)
        GSeite = std::make_unique<TSeite>();
    QScrollBar* bar = GSeite->Box->verticalScrollBar();
    int ansichten = 0;
    for (auto _ : state) {
        for (int y = 0; y <= bar->maximum(); y += Streifen.height()) {
            bar->setValue(y);
            GSeite->Seite->Paint();
            ++ansichten;
        }
    }
    state.counters["views"] = benchmark::Counter(ansichten, benchmark::Counter::kAvgIterations);
}

// The same components drawn once on a board fitted to the strip's view.
void BM_Brett(benchmark::State& state)
{
    if (!GBrett)
        GBrett = std::make_unique<TBrett>();
    for (auto _ : state) {
        GBrett->Board->Paint();
        benchmark::DoNotOptimize(GBrett->Board->Canvas());
    }
}

} // namespace

BENCHMARK(BM_Seite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Brett)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] {
        GSeite.reset();
        GBrett.reset();
    });
}
