// A text label painted into a 1920 x 1080 view at 2 mm character height,
// 1 KB, 16 KB and 1 MB long, its start in view: each paint costs what the
// view shows of the label, not what the label holds. "visible" counts the
// characters laid out and drawn one by one, "share" is their part of the
// label. The squeezed label holds 10 MB in a frame of 5 x 2 mm: its
// characters are far below a pixel and are drawn as the run they cover.
#include "BenchBoard.h"

#include "foundation/Publics.h"
#include "objects/Ansicht.h"
#include "objects/TextLabel.h"

#include <benchmark/benchmark.h>

namespace {

// Paints the label into the view at zoom 1 until the benchmark has its times.
void Male(benchmark::State& state, TTextLabel& label)
{
    TAnsicht ansicht;
    CurrentView = &ansicht;
    QImage bild(bench::Sicht, QImage::Format_RGB32);
    TCanvas canvas(&bild, cdRaster);
    canvas.Mapping.SetMapMode(MM_ANISOTROPIC);
    canvas.Mapping.SetWindowExt(254, 254);
    canvas.Mapping.SetViewportExt(16, 16);
    label.Paint(&canvas);  // laid out and measured once, as at loading
    for (auto _ : state) {
        label.Paint(&canvas);
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.counters["visible"] = double(label.CPos.size());
    state.counters["share"] = double(label.CPos.size()) / double(label.TextString().size());
    CurrentView = nullptr;
}

void BM_TextLabel(benchmark::State& state)
{
    TTextLabel label;
    label.DefinitionString = QString(state.range(0), QLatin1Char('x'));
    label.TextPunkt.fill({100, 1000});
    label.fTextHoehe = 200;
    Male(state, label);
}

void BM_TextLabelSqueezed(benchmark::State& state)
{
    TTextLabel label;
    label.DefinitionString = QString(10 << 20, QLatin1Char('x'));
    label.TextPunkt = {TPoint{1000, 1000}, TPoint{1500, 1000}, TPoint{1500, 1200}, TPoint{1000, 1200}};
    Male(state, label);
}

} // namespace

BENCHMARK(BM_TextLabel)->Arg(1 << 10)->Arg(1 << 14)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLabelSqueezed)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::LaufeBenchmarks(argc, argv, [] {}); }
