// The editor opening a project of about 261,000 objects (bench boards laid
// side by side, six to a row) until the board is drawn, against loading
// the same file; and the editor started as the program starts it until its
// first paint, with that project and without, against a bare Qt window.
#include "BenchEditor.h"
#include "app/BoardEditor.h"
#include "app/Main_Projekt.h"
#include "app/Programmstart.h"
#include "objects/Filer.h"

#include <QtCore/QDeadlineTimer>
#include <QtWidgets/QMainWindow>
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

// Counts the paints of one widget.
class TMalZaehler : public QObject {
public:
    explicit TMalZaehler(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        Anzahl += e->type() == QEvent::Paint;
        return false;
    }
    int Anzahl = 0;
};

// Runs the event loop until the widget's first paint is done.
void BisGemalt(QWidget& w)
{
    const TMalZaehler gemalt(w);
    const QDeadlineTimer grenze(60000);
    while (gemalt.Anzahl == 0) {
        if (grenze.hasExpired())
            qFatal("never painted");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

void BM_LeeresFenster(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow w;
        w.resize(Sicht);
        w.show();
        BisGemalt(w);
    }
}

// A cold editor each round, started as the program starts it until its
// first paint (with the project file given, until its board is painted),
// in a home of its own that the first start, not timed, sets up.
void Starten(benchmark::State& state, const QStringList& argumente)
{
    DesignPPI = 125;
    seams().MessageBox = [](const QString&, const QString&, unsigned) { return int(IDNO); };
    const TOrdner ort;
    auto starte = [&] {
        auto form = std::make_unique<TForm1>();
        form->CommandLine = argumente;
        auto editor = StarteFenster(*form);
        BisGemalt(argumente.isEmpty() ? static_cast<QWidget&>(*form) : *form->Platine);
        return std::pair(std::move(form), std::move(editor));
    };
    auto fenster = starte();
    for (auto _ : state) {
        state.PauseTiming();
        fenster.second.reset();
        fenster.first.reset();
        VergissFenster();
        state.ResumeTiming();
        fenster = starte();
    }
    fenster.second.reset();
    fenster.first.reset();
    VergissFenster();
}

void BM_EditorStart(benchmark::State& state) { Starten(state, {}); }

void BM_EditorStartMitProjekt(benchmark::State& state)
{
    Starten(state, {Projekt().Name});
    state.counters["objects"] = double(Projekt().Anzahl);
}

} // namespace

BENCHMARK(BM_LeeresFenster)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorStartMitProjekt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorZeigt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjektLaden)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] {
        GEditor.reset();
        GProjekt.reset();
    });
}
