// Dragging a rubber band over the bench board: one mouse move through the
// board's mouse handlers with the paint it asks for, against one full
// repaint of the view and against the smallest paint there is. A move
// redraws only the band.
// Moving a selection of the bench board: one arrow step of every object
// (each a step to undo), and one mouse move of a dragged selection of
// components, each with the paint it asks for.
#include "BenchBoard.h"

#include "board/Selector.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace bench;

// The paints the updates asked for, as the event loop runs them.
void Zeigen() { QCoreApplication::processEvents(); }

// The band's free corner runs back and forth across the view.
QPoint Ecke(int schritt)
{
    constexpr int Weg = 1400;
    const int s = (schritt * 7) % (2 * Weg);
    const int t = s < Weg ? s : 2 * Weg - s;
    return {300 + t, 150 + t / 2};
}

void BM_BandZiehen(benchmark::State& state)
{
    TPlatine& b = *Aufbau().Board;
    b.SetEditMode(emZoom);
    b.Neuzeichnen();
    Zeigen();
    Senden(b, QEvent::MouseButtonPress, {200, 100}, Qt::LeftButton, Qt::LeftButton);
    int schritt = 0;
    for (auto _ : state) {
        Senden(b, QEvent::MouseMove, Ecke(++schritt), Qt::NoButton, Qt::LeftButton);
        Zeigen();
    }
    // The band goes without zooming: the next runs see the same board.
    b.GesteBeenden();
    b.SetEditMode(emStandard);
}

void BM_VollesBild(benchmark::State& state)
{
    TPlatine& b = *Aufbau().Board;
    for (auto _ : state) {
        b.Neuzeichnen();
        Zeigen();
    }
}

// What showing any change at all costs: one pixel through the same paint
// and the platform's flush of the window.
void BM_EinPixel(benchmark::State& state)
{
    TPlatine& b = *Aufbau().Board;
    for (auto _ : state) {
        b.Neuzeichnen(QRegion(0, 0, 1, 1));
        Zeigen();
    }
}

// Every object of the board a hole right, then back, in turn.
void BM_PfeilSchritt(benchmark::State& state)
{
    TPlatine& b = *Aufbau().Board;
    b.SetEditMode(emStandard);
    b.AllesMarkieren(true);
    Zeigen();
    int schritt = 0;
    for (auto _ : state) {
        b.MoveSelectedComponents(schritt++ % 2 ? sdLinks : sdRechts, false);
        Zeigen();
    }
    if (schritt % 2)
        b.MoveSelectedComponents(sdLinks, false);
    b.AllesMarkieren(false);
    Zeigen();
}

// The components selected, one of them pressed and the pointer moved back
// and forth; released where it was pressed.
void BM_AuswahlZiehen(benchmark::State& state)
{
    TPlatine& b = *Aufbau().Board;
    b.SetEditMode(emStandard);
    b.AllesMarkieren(false, false);
    for (int i = 0; i < Bauteile; ++i)
        b.BtMarkieren(b.BauteilListe[size_t(i)].get(), true, false);
    b.Neuzeichnen();
    Zeigen();
    const TPoint l = b.BildSchirmPos(Loch(1, 1));
    const QPoint start(l.X, l.Y);
    Senden(b, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    int schritt = 0;
    for (auto _ : state) {
        const int t = (schritt++ * 7) % 400;
        Senden(b, QEvent::MouseMove, start + QPoint(t < 200 ? t : 400 - t, 0), Qt::NoButton, Qt::LeftButton);
        Zeigen();
    }
    Senden(b, QEvent::MouseMove, start, Qt::NoButton, Qt::LeftButton);
    Senden(b, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    b.AllesMarkieren(false);
    Zeigen();
}

} // namespace

BENCHMARK(BM_PfeilSchritt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AuswahlZiehen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EinPixel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandZiehen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VollesBild)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] {
        GAufbau.reset();
    });
}
