// Command engine drawing speed on a 1920 x 1080 window surface: one rubber-band preview frame
// (the shown line erased in XOR, the next one drawn in XOR), and one move of the crosshair
// cursor with its aperture (removed and drawn again, without snapping).
#include <benchmark/benchmark.h>

#include "bench/bench_view.h"
#include "bench/fixed_sequence.h"
#include "commands/rubber_band.h"
#include "model/line_entity.h"
#include "platform/surface.h"

namespace {

constexpr int kWidth = CBenchWindow::kWidth;
constexpr int kHeight = CBenchWindow::kHeight;

void BM_RubberBandLineFrame(benchmark::State& state) {
    CBenchView bench;
    CRubberBand band(*bench.view);
    CFixedSequence random;
    const CDrawPoint start(20, 30);
    const CDrawingSettings& settings = bench.document.Settings();
    for (auto _ : state) {
        const CDrawPoint pointer(random.Next(0, 210), random.Next(0, 297));
        band.Show(MakePreview(std::make_unique<CLineEntity>(start, pointer, settings)));
    }
    benchmark::DoNotOptimize(bench.window.surface.GetPixel(0, 0));
}
BENCHMARK(BM_RubberBandLineFrame)->Unit(benchmark::kMicrosecond);

void BM_CrosshairMove(benchmark::State& state) {
    CBenchView bench;
    // The aperture shows while object snap is on; the drawing is empty, so nothing snaps.
    bench.document.Settings().objectSnapOn = true;
    CFixedSequence random;
    for (auto _ : state) {
        const CDevicePoint at{static_cast<int32_t>(random.Next(0, kWidth - 1)),
                              static_cast<int32_t>(random.Next(0, kHeight - 1))};
        bench.view->UpdateCursor(false);
        bench.view->UpdateCursor(true, at);
    }
    benchmark::DoNotOptimize(bench.window.surface.GetPixel(0, 0));
}
BENCHMARK(BM_CrosshairMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
