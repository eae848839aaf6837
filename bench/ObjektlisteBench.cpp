// The object tree of a board of 20,000 objects: filling it from nothing,
// against a bare tree widget filled with the same entries (their texts made
// beforehand, or in the loop); refilling it
// after one object moved in the drawing order, and updating the entry of
// one edited object. A refill keeps the entries it already has (counter
// "kept"); an edited object's entry changes alone.
#include "BenchBoard.h"

#include "app/Dlg_Objektliste.h"

#include <QtWidgets/QTreeWidgetItemIterator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <unordered_set>

namespace {

using namespace bench;

constexpr int Objekte = 20000;

struct TBaumAufbau {
    TBaumAufbau()
    {
        Bestuecken(Board);
        for (int i = int(Board.BauteilListe.size()); i < Objekte; ++i)
            Board.BauteilListe.push_back(
                Draht(btLine, {Loch(i % 60, i % 38), Loch(i % 60 + 2, i % 38 + 1)}, 40, i % 2 ? clRed : clBlue));
        Fenster.resize(300, 900);
        Fenster.show();
        Roh.resize(300, 900);
        Roh.show();
    }
    TPlatine Board;
    TObjektliste Fenster;
    QTreeWidget Roh;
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

// An entry's text and those of the entries under it.
struct TEintrag {
    QString Text;
    std::vector<TEintrag> Kinder;
};

std::vector<TEintrag> Texte(const std::vector<std::unique_ptr<TBauteil>>& liste)
{
    std::vector<TEintrag> e;
    for (auto it = liste.rbegin(); it != liste.rend(); ++it) {
        TGruppe* g = AsGruppe(it->get());
        e.push_back({TObjektliste::Knotentext(it->get()),
                     g && !g->istZweipol() ? Texte(g->GruppenListe) : std::vector<TEintrag>{}});
    }
    return e;
}

QList<QTreeWidgetItem*> Knoten(const std::vector<TEintrag>& eintraege)
{
    QList<QTreeWidgetItem*> k;
    k.reserve(qsizetype(eintraege.size()));
    for (const TEintrag& e : eintraege) {
        auto* item = new QTreeWidgetItem(QStringList{e.Text});
        item->addChildren(Knoten(e.Kinder));
        k.push_back(item);
    }
    return k;
}

// The same entries into a tree widget of their own, texts made beforehand.
void BM_BaumRoh(benchmark::State& state)
{
    TBaumAufbau& b = Baum();
    const std::vector<TEintrag> eintraege = Texte(b.Board.BauteilListe);
    for (auto _ : state) {
        state.PauseTiming();
        b.Roh.clear();
        state.ResumeTiming();
        b.Roh.addTopLevelItems(Knoten(eintraege));
    }
    state.counters["entries"] = double(b.Roh.topLevelItemCount());
}

// The same, the texts made in the loop as the tree makes them.
void BM_BaumRohMitTexten(benchmark::State& state)
{
    TBaumAufbau& b = Baum();
    for (auto _ : state) {
        state.PauseTiming();
        b.Roh.clear();
        state.ResumeTiming();
        b.Roh.addTopLevelItems(Knoten(Texte(b.Board.BauteilListe)));
    }
    state.counters["entries"] = double(b.Roh.topLevelItemCount());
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
    TBauteil* objekt = b.Board.BauteilListe[15000].get();
    int n = 0;
    for (auto _ : state) {
        objekt->SetName(QString::number(++n));
        b.Fenster.UpdateBauteil(objekt);
    }
}

}  // namespace

BENCHMARK(BM_BaumNeu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaumRoh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaumRohMitTexten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaumNachEinerVerschiebung)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EinObjektGeaendert)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] { GBaum.reset(); });
}
