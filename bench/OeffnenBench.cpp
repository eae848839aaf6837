// The editor opening a project of about 261,000 objects (bench boards laid
// side by side, six to a row) until the board is drawn, against loading
// the same file; and the editor started cold as the program starts it until
// its first paint, with that project and without, against a bare Qt window
// and the file's load started as cold.
#include "BenchEditor.h"
#include "app/BoardEditor.h"
#include "app/Main_Projekt.h"
#include "app/Programmstart.h"
#include "objects/Filer.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtWidgets/QMainWindow>
#include <benchmark/benchmark.h>
#include <cstdio>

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

// Notes the clock when a widget's first paint is done: at the first event
// the loop delivers after that paint began, other than the paints of the
// widget and its children in the same pass. What the loop does after the
// picture is not the picture's time.
class TErstesBild : public QObject {
public:
    TErstesBild(QWidget& w, const QElapsedTimer& uhr) : fWidget(w), fUhr(uhr)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const bool gemalt = e->type() == QEvent::Paint && o->isWidgetType()
            && (o == &fWidget || fWidget.isAncestorOf(static_cast<QWidget*>(o)));
        if (Begonnen && !gemalt && Fertig < 0)
            Fertig = fUhr.nsecsElapsed();
        Begonnen = Begonnen || (o == &fWidget && gemalt);
        return false;
    }
    bool Begonnen = false;
    qint64 Fertig = -1;

private:
    QWidget& fWidget;
    const QElapsedTimer& fUhr;
};

// Runs the event loop until the widget's first paint is done; the clock's
// time then.
qint64 BisGemalt(QWidget& w, const QElapsedTimer& uhr)
{
    TErstesBild bild(w, uhr);
    const QDeadlineTimer grenze(60000);
    while (bild.Fertig < 0) {
        if (grenze.hasExpired())
            qFatal("never painted");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (bild.Begonnen && bild.Fertig < 0)
            bild.Fertig = uhr.nsecsElapsed();
    }
    return bild.Fertig;
}

// The starts below each run in a process of their own, as cold as a
// program start, after the application object is made, on the parent's
// screen: the child times from making its window (or reading the file)
// until the first paint of the window (or of the board it shows) is done,
// and says the time on its output.
constexpr const char* Kalt = "--kalt";

qint64 KaltGestartet(const QStringList& a)
{
    const QString& art = a.value(0);
    QElapsedTimer uhr;
    if (art == QLatin1String("fenster")) {
        uhr.start();
        QMainWindow w;
        // As the editor starts: maximized on the same screen.
        w.showMaximized();
        return BisGemalt(w, uhr);
    }
    if (art == QLatin1String("laden")) {
        uhr.start();
        const auto boards = ProjektLesen(*DateiLesen(a.value(1)), [] { return std::make_unique<TPlatine>(); });
        return uhr.nsecsElapsed();
    }
    // The editor as the program starts it, in the home given.
    TOrdner::Umlenken(a.value(1));
    DesignPPI = 125;
    seams().MessageBox = [](const QString&, const QString&, unsigned) { return int(IDNO); };
    const QStringList dateien = a.mid(2);
    uhr.start();
    auto form = std::make_unique<TForm1>();
    form->CommandLine = dateien;
    auto editor = StarteFenster(*form);
    const qint64 zeit = BisGemalt(dateien.isEmpty() ? static_cast<QWidget&>(*form) : *form->Platine, uhr);
    editor.reset();
    form.reset();
    VergissFenster();
    return zeit;
}

// A round is one child; the first, not timed, sets up the home the
// editor's starts share.
void KaltMessen(benchmark::State& state, const QStringList& argumente)
{
    auto lauf = [&] {
        QProcess kind;
        kind.start(QCoreApplication::applicationFilePath(), QStringList{QLatin1String(Kalt)} + argumente);
        if (!kind.waitForFinished(120000) || kind.exitStatus() != QProcess::NormalExit || kind.exitCode() != 0)
            qFatal("cold start failed: %s", kind.readAllStandardError().constData());
        return kind.readAllStandardOutput().trimmed().toLongLong();
    };
    lauf();
    for (auto _ : state)
        state.SetIterationTime(double(lauf()) * 1e-9);
}

void BM_LeeresFenster(benchmark::State& state) { KaltMessen(state, {QStringLiteral("fenster")}); }

void BM_EditorStart(benchmark::State& state)
{
    const TOrdner ort;
    KaltMessen(state, {QStringLiteral("editor"), ort.Ordner.path()});
}

void BM_EditorStartMitProjekt(benchmark::State& state)
{
    const TOrdner ort;
    KaltMessen(state, {QStringLiteral("editor"), ort.Ordner.path(), Projekt().Name});
    state.counters["objects"] = double(Projekt().Anzahl);
}

void BM_ProjektLadenKalt(benchmark::State& state)
{
    KaltMessen(state, {QStringLiteral("laden"), Projekt().Name});
    state.counters["objects"] = double(Projekt().Anzahl);
}

} // namespace

BENCHMARK(BM_LeeresFenster)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorStart)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorStartMitProjekt)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjektLadenKalt)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorZeigt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjektLaden)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc > 1 && QLatin1String(argv[1]) == QLatin1String(Kalt))
        return bench::MitAnwendung(argc, argv, [&] {
            std::printf("%lld\n", static_cast<long long>(KaltGestartet(QCoreApplication::arguments().mid(2))));
            return 0;
        });
    // Every start on one screen of the bench view's size, inherited by the
    // children: the windows they time are of one size.
    const TBildschirm bildschirm;
    return bench::LaufeBenchmarks(argc, argv, [] {
        GEditor.reset();
        GProjekt.reset();
    });
}
