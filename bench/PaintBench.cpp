// A full repaint of a Euro-size stripboard (100 x 160 mm) carrying 300
// components and 500 wires into a 1920 x 1080 view, against the same shapes
// drawn with a bare QPainter on a picture of that size: what the drawing
// passes, the mapping, the canvas and the objects cost on top of painting.
#include "BenchBoard.h"
#include "BenchFormen.h"

#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace bench;

void BM_Platine(benchmark::State& state)
{
    TPlatine& b = *Aufbau().Board;
    for (auto _ : state) {
        b.Paint();
        benchmark::DoNotOptimize(b.Canvas());
    }
}

void BM_QPainter(benchmark::State& state)
{
    const std::vector<TForm> formen = Formen(*Aufbau().Board);
    QImage bild(Sicht, QImage::Format_RGB32);
    for (auto _ : state) {
        Zeichne(formen, bild);
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.counters["shapes"] = double(formen.size());
}

} // namespace

BENCHMARK(BM_Platine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainter)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::LaufeBenchmarks(argc, argv, [] {
        GAufbau.reset();
    });
}
