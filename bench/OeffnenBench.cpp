// The editor opening a project of about 261,000 objects (bench boards laid
// side by side, six to a row) until the board is drawn, against loading
// the same file.
#include "BenchEditor.h"
#include "app/Main_Projekt.h"
#include "objects/Filer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench;

constexpr int Ziel = 261000;

struct TProjekt {
    TProjekt() : Name(Ort.Ordner.filePath("docs/gross.pw4"))
    {
        TPlatine board;
        // Euro boards (63 x 39 holes) row by row until the count is reached.
        int k = 0;
        for (; Objekte(board) < Ziel; ++k)
            Bestuecken(board, {(k % 6) * 63, (k / 6) * 39});
        board.Breite = (6 * 63 + 2) * R;
        board.Hoehe = ((k + 5) / 6 * 39 + 2) * R;
        Anzahl = Objekte(board);
        TMemoryStream s(StreamKind::File);
        ProjektSchreiben(s, {&board});
        s.SaveToFile(Name);
    }
    static size_t Objekte(const TPlatine& b) { return b.BauteilListe.size() + b.aBoard->BauteilListe.size(); }

    TOrdner Ort;
    const QString Name;
    size_t Anzahl = 0;
};

std::unique_ptr<TProjekt> GProjekt;
std::unique_ptr<TEditor> GEditor;

TProjekt& Projekt()
{
    if (!GProjekt)
        GProjekt = std::make_unique<TProjekt>();
    return *GProjekt;
}

// Open as the menu does: a new empty project, the file read into it, the
// board drawn as the loop paints it.
void BM_EditorZeigt(benchmark::State& state)
{
    const QString& datei = Projekt().Name;
    if (!GEditor)
        GEditor = std::make_unique<TEditor>();
    TForm1& f = GEditor->Form;
    for (auto _ : state) {
        f.LeeresProjektErzeugen();
        f.DateiLaden(datei);
        QCoreApplication::processEvents();
    }
    state.counters["objects"] = double(Projekt().Anzahl);
}

void BM_ProjektLaden(benchmark::State& state)
{
    const QString& datei = Projekt().Name;
    for (auto _ : state) {
        const auto boards = ProjektLesen(*DateiLesen(datei), [] { return std::make_unique<TPlatine>(); });
        benchmark::DoNotOptimize(boards.front()->BauteilListe.size());
    }
    state.counters["objects"] = double(Projekt().Anzahl);
}

} // namespace

BENCHMARK(BM_EditorZeigt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjektLaden)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] {
        GEditor.reset();
        GProjekt.reset();
    });
}
