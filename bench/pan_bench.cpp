// A pan step of a drag over the 100,000 entities of the whole-process benchmark
// (bench/convert_drawing.h) in a 1920 x 1080 window, two thirds of the sheet in view with the
// grid on: the view window's change and the paint that shows it, by moving the picture and
// rendering the strips, and by a full render as when the picture is discarded; on one thread
// and on all of them.
#include <benchmark/benchmark.h>

#include "bench/bench_view.h"
#include "bench/convert_drawing.h"
#include "commands/gestures.h"
#include "commands/zoom_commands.h"
#include "model/process_state.h"
#include "platform/thread_pool.h"

namespace {

constexpr int kEntityCount = 100000;

// Arguments: threads (0: all), and whether each step renders in full.
void BM_PanStep(benchmark::State& state) {
    ResetProcessState();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    CBenchView bench;
    CDrawingSettings& settings = bench.document.Settings();
    settings.gridOn = true;
    AddConvertEntities(bench.document.Entities(), kEntityCount, settings);
    CVelmarCADView& view = *bench.view;
    view.Paint()->SetMaxThreads(static_cast<unsigned>(state.range(0)));
    const bool fullRender = state.range(1) != 0;
    ChangeViewWindow(view, {35, 50}, {140, 198}, false);
    view.OnDraw();  // the fonts' glyphs loaded once, as after the first paint
    // A drag back and forth, so that the view stays over the same part of the sheet.
    int step = 0;
    bool moved = true;
    for (auto _ : state) {
        const int sign = step++ % 2 == 0 ? 1 : -1;
        moved = PanByPixels(view, 6 * sign, 4 * sign) && moved;
        if (fullRender) view.Paint()->DiscardBackBuffer();
        view.OnDraw();
        benchmark::DoNotOptimize(
            bench.window.surface.Row32(CBenchWindow::kHeight / 2)[CBenchWindow::kWidth / 2]);
    }
    if (!moved) state.SkipWithError("a step did not pan");
    // The share of the window the last step rendered.
    double rendered = 0;
    for (const CDeviceRect& a : view.Paint()->RenderedAreas()) {
        rendered += static_cast<double>(a.right - a.left) * (a.bottom - a.top);
    }
    state.counters["rendered"] = rendered / (double{CBenchWindow::kWidth} * CBenchWindow::kHeight);
    state.counters["threads"] =
        state.range(0) == 0 ? ProcessThreadPool().ThreadCount() : state.range(0);
}
BENCHMARK(BM_PanStep)
    ->ArgNames({"threads", "full"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
