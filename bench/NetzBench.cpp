// Drawing a wire while the view shows nets, through the board's mouse
// events: the press and release that end the wire, and those that start
// it, each with the copper, the nets and the repaint they cause, on the
// Euro bench board and on the 1000 x 1000 mm one (the bench boards of the
// large-board benches, with ten net markers on every Euro-size part).
#include "BenchGross.h"

#include <QtGui/QMouseEvent>
#include <map>

namespace {

using namespace bench;

struct TNetzBrett {
    explicit TNetzBrett(int nr) : Brett(Groessen[size_t(nr)])
    {
        TPlatine& b = *Brett.Board;
        AlleMarkieren(b);
        Brett.Objekte = Zaehle(b.BauteilListe) + Zaehle(b.aBoard->BauteilListe);
        b.Ansicht->pa_Potentiale = true;
        CurrentView = b.Ansicht;
        b.SetEditMode(emDraht);
        // The mode stays for the next wire.
        b.AltEditMode = emDraht;
        b.SetzePotentiale();
        QCoreApplication::processEvents();
    }
    TGrossBrett Brett;
};

std::map<int, std::unique_ptr<TNetzBrett>> Bretter;

TNetzBrett& NetzBrett(int nr)
{
    if (!Bretter.count(nr)) {
        Bretter.clear();
        Bretter[nr] = std::make_unique<TNetzBrett>(nr);
    }
    return *Bretter[nr];
}

// Each wire joins two strips near the middle of the view; one of its two
// clicks is measured, the other and the move to the end are not. The wire
// goes again after, unmeasured, so every wire is drawn on the same board.
void Draehte(benchmark::State& state, bool ersterKlick)
{
    TNetzBrett& n = NetzBrett(int(state.range(0)));
    TPlatine& b = *n.Brett.Board;
    const TPoint mitte = b.PlatinenPos({Sicht.width() / 2 + b.ooffset.X, Sicht.height() / 2 + b.ooffset.Y});
    const auto klicken = [&](TPoint p, bool gemessen) {
        if (!gemessen)
            state.PauseTiming();
        Klicken(b, Pixel(b, p));
        QCoreApplication::processEvents();
        if (!gemessen)
            state.ResumeTiming();
    };
    int i = 0;
    for (auto _ : state) {
        // Within two holes of the middle: at this zoom a hole is some 300
        // pixels apart, and a press outside the view places nothing.
        const TPoint von{mitte.X + (i % 5 - 2) * R, mitte.Y - R};
        const TPoint bis{mitte.X + (i % 3 - 1) * R, mitte.Y + R};
        ++i;
        klicken(von, ersterKlick);
        state.PauseTiming();
        Senden(b, QEvent::MouseMove, Pixel(b, bis), Qt::NoButton, Qt::NoButton);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        klicken(bis, !ersterKlick);
        state.PauseTiming();
        if (b.AktBauteil)
            qFatal("the wire's second click did not end it");
        b.deleteBauteil(b.BauteilListe.back().get());
        b.SetzePotentiale();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(Groessen[size_t(state.range(0))].Breite / 100) + " mm wide");
    state.counters["objects"] = double(n.Brett.Objekte);
    state.counters["pieces"] = double(b.Kupfer.size());
    state.counters["full"] = double(b.GanzeNetzrechnungen());
    state.counters["index builds"] = double(b.RaumIndex().Aufbauten());
    state.counters["list"] = double(b.BauteilListe.size());
}

// The click that ends a wire.
void BM_DrahtMitNetzen(benchmark::State& state) { Draehte(state, false); }

// The click that starts one: the new wire joins the board's list.
void BM_DrahtErsterKlick(benchmark::State& state) { Draehte(state, true); }

} // namespace

BENCHMARK(BM_DrahtMitNetzen)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrahtErsterKlick)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] { Bretter.clear(); });
}
