// The file-open preview of the bench board's project file, as the user
// highlights it in the list (read, fitted, drawn), against loading the
// same file and one repaint of the board at the preview's size.
#include "BenchBoard.h"
#include "app/Main_Projekt.h"
#include "board/DLG_Board_Vorschau.h"
#include "objects/Filer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace bench;

struct TDatei {
    TDatei() : Name(Ordner.filePath("euro.pw4"))
    {
        TPlatine board;
        Bestuecken(board);
        TMemoryStream s(StreamKind::File);
        ProjektSchreiben(s, {&board});
        s.SaveToFile(Name);
    }
    QTemporaryDir Ordner;
    const QString Name;
};

std::unique_ptr<TDatei> GDatei;
std::unique_ptr<TBoardVorschau> GVorschau;

const QString& Datei()
{
    if (!GDatei)
        GDatei = std::make_unique<TDatei>();
    return GDatei->Name;
}

TBoardVorschau& Vorschau()
{
    if (!GVorschau) {
        GVorschau = std::make_unique<TBoardVorschau>();
        BoardVorschau = GVorschau.get();
    }
    return *GVorschau;
}

// A file highlighted: read into the preview and drawn as the loop paints it.
void BM_Vorschau(benchmark::State& state)
{
    TBoardVorschau& v = Vorschau();
    const QString& datei = Datei();
    for (auto _ : state) {
        benchmark::DoNotOptimize(v.Zeige(datei, false));
        QCoreApplication::processEvents();
    }
}

void BM_Laden(benchmark::State& state)
{
    const QString& datei = Datei();
    for (auto _ : state) {
        const auto boards = ProjektLesen(*DateiLesen(datei), [] { return std::make_unique<TPlatine>(); });
        benchmark::DoNotOptimize(boards.front()->BauteilListe.size());
    }
}

// One repaint of the board the preview shows, at the preview's size.
void BM_MalenInVorschaugroesse(benchmark::State& state)
{
    TBoardVorschau& v = Vorschau();
    v.Zeige(Datei(), false);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        v.Platine->Paint();
        benchmark::DoNotOptimize(v.Platine->Canvas());
    }
}

} // namespace

BENCHMARK(BM_Vorschau)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laden)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MalenInVorschaugroesse)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] {
        BoardVorschau = nullptr;
        GVorschau.reset();
        GDatei.reset();
    });
}
