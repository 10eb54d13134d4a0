// A line committed in the view over the 100,000 entities of the whole-process benchmark
// (bench/convert_drawing.h) on the whole A4 sheet with the grid on, in a 1920 x 1080 window:
// the line drawn on the window and added to the drawing, then the paint that follows, on one
// thread and on all. "appended" is the program's path (the new line drawn into the back
// buffer); "rendered" discards the buffer after the add, as every add did before, so both
// paths show in one run.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_view.h"
#include "bench/convert_drawing.h"
#include "bench/fixed_sequence.h"
#include "commands/rubber_band.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "platform/thread_pool.h"

namespace {

constexpr int kEntityCount = 100000;

// Threads (0: all), and 1 to render the picture after each add.
void BM_CommittedLinePaint(benchmark::State& state) {
    ResetProcessState();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    CBenchView bench;
    CDrawingSettings& settings = bench.document.Settings();
    settings.gridOn = true;
    AddConvertEntities(bench.document.Entities(), kEntityCount, settings);
    bench.document.SetDrawingModified(true);
    bench.view->Paint()->SetMaxThreads(static_cast<unsigned>(state.range(0)));
    const bool render = state.range(1) != 0;
    bench.view->OnDraw();  // the fonts' glyphs loaded once, as after the first paint
    CFixedSequence random;
    for (auto _ : state) {
        const CDrawPoint start(random.Next(0, 210), random.Next(0, 297));
        const CDrawPoint end(random.Next(0, 210), random.Next(0, 297));
        AddNewEntity(*bench.view, std::make_unique<CLineEntity>(start, end, settings));
        if (render) bench.view->DiscardBackBuffer();
        bench.view->OnDraw();
        benchmark::DoNotOptimize(bench.window.surface.GetPixel(CBenchWindow::kWidth / 2, 0));
    }
    state.counters["threads"] =
        state.range(0) == 0 ? ProcessThreadPool().ThreadCount() : state.range(0);
}
BENCHMARK(BM_CommittedLinePaint)
    ->ArgNames({"threads", "rendered"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
