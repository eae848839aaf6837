// The object tree of a board of 2,000 objects: filling it from nothing,
// refilling it after one object moved in the drawing order, and updating the
// entry of one edited object. A refill keeps the entries it already has
// (counter "kept"); an edited object's entry changes alone.
#include "BenchBoard.h"

#include "app/Dlg_Objektliste.h"

#include <QtWidgets/QTreeWidgetItemIterator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <unordered_set>

namespace {

using namespace bench;

constexpr int Objekte = 2000;

struct TBaumAufbau {
    TBaumAufbau()
    {
        Bestuecken(Board);
        for (int i = int(Board.BauteilListe.size()); i < Objekte; ++i)
            Board.BauteilListe.push_back(
                Draht(btLine, {Loch(i % 60, i % 38), Loch(i % 60 + 2, i % 38 + 1)}, 40, i % 2 ? clRed : clBlue));
        Fenster.resize(300, 900);
        Fenster.show();
    }
    TPlatine Board;
    TObjektliste Fenster;
};

std::unique_ptr<TBaumAufbau> GBaum;

TBaumAufbau& Baum()
{
    if (!GBaum)
        GBaum = std::make_unique<TBaumAufbau>();
    return *GBaum;
}

std::unordered_set<QTreeWidgetItem*> Eintraege(QTreeWidget* tree)
{
    std::unordered_set<QTreeWidgetItem*> e;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        e.insert(*it);
    return e;
}

void BM_BaumNeu(benchmark::State& state)
{
    TBaumAufbau& b = Baum();
    for (auto _ : state) {
        state.PauseTiming();
        b.Fenster.VTree->clear();
        state.ResumeTiming();
        b.Fenster.SetPlatine(&b.Board);
    }
    state.counters["entries"] = double(b.Fenster.VTree->topLevelItemCount());
}

void BM_BaumNachEinerVerschiebung(benchmark::State& state)
{
    TBaumAufbau& b = Baum();
    b.Fenster.SetPlatine(&b.Board);
    const auto vorher = Eintraege(b.Fenster.VTree);
    auto& liste = b.Board.BauteilListe;
    for (auto _ : state) {
        // One object to the front, as bring-to-front does.
        state.PauseTiming();
        std::rotate(liste.begin() + 100, liste.begin() + 101, liste.end());
        state.ResumeTiming();
        b.Fenster.SetPlatine(&b.Board);
    }
    size_t behalten = 0;
    for (QTreeWidgetItem* e : Eintraege(b.Fenster.VTree))
        behalten += vorher.count(e);
    state.counters["kept"] = double(behalten);
    state.counters["entries"] = double(vorher.size());
}

void BM_EinObjektGeaendert(benchmark::State& state)
{
    TBaumAufbau& b = Baum();
    b.Fenster.SetPlatine(&b.Board);
    TBauteil* objekt = b.Board.BauteilListe[1500].get();
    int n = 0;
    for (auto _ : state) {
        objekt->SetName(QString::number(++n));
        b.Fenster.UpdateBauteil(objekt);
    }
}

}  // namespace

BENCHMARK(BM_BaumNeu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaumNachEinerVerschiebung)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EinObjektGeaendert)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] { GBaum.reset(); });
}
