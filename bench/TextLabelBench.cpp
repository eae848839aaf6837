// A text label painted into a 1920 x 1080 view at 2 mm character height,
// 1 KB, 16 KB and 1 MB long, its start in view: each paint costs what the
// view shows of the label, not what the label holds. "visible" counts the
// characters laid out and drawn, "share" is their part of the label.
#include "BenchBoard.h"

#include "foundation/Publics.h"
#include "objects/Ansicht.h"
#include "objects/TextLabel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_TextLabel(benchmark::State& state)
{
    TAnsicht ansicht;
    CurrentView = &ansicht;
    QImage bild(bench::Sicht, QImage::Format_RGB32);
    TCanvas canvas(&bild, cdRaster);
    canvas.Mapping.SetMapMode(MM_ANISOTROPIC);
    canvas.Mapping.SetWindowExt(254, 254);
    canvas.Mapping.SetViewportExt(16, 16);
    TTextLabel label;
    label.DefinitionString = QString(state.range(0), QLatin1Char('x'));
    label.TextPunkt.fill({100, 1000});
    label.fTextHoehe = 200;
    label.Paint(&canvas);  // laid out and measured once, as at loading
    for (auto _ : state) {
        label.Paint(&canvas);
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.counters["visible"] = double(label.CPos.size());
    state.counters["share"] = double(label.CPos.size()) / double(state.range(0));
    CurrentView = nullptr;
}

} // namespace

BENCHMARK(BM_TextLabel)->Arg(1 << 10)->Arg(1 << 14)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::LaufeBenchmarks(argc, argv, [] {}); }
