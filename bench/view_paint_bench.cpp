// View paint speed: the 100,000 entities of the whole-process benchmark (bench/convert_drawing.h)
// on the whole A4 sheet with the grid on, rendered into a 1920 x 1080 back buffer (culling,
// the picture's bands on one or on every thread, the grid, the copy), and the repaint of an
// unchanged drawing, which is one copy.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/bench_window.h"
#include "bench/convert_drawing.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/surface.h"
#include "platform/thread_pool.h"
#include "render/view_paint.h"

namespace {

constexpr int kEntityCount = 100000;
constexpr int kWidth = CBenchWindow::kWidth;
constexpr int kHeight = CBenchWindow::kHeight;

class CSheet {
public:
    CSheet() {
        ResetProcessState();
        ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
        document.OnNewDocument();
        CDrawingSettings& settings = document.Settings();
        settings.gridOn = true;
        AddConvertEntities(document.Entities(), kEntityCount, settings);
    }
    CVelmarCADDoc document;
    CBenchWindow window;
};

// Threads (0: all).
void BM_ViewPaintFullRender(benchmark::State& state) {
    CSheet sheet;
    CViewPaint paint(sheet.document, sheet.window, false, nullptr);
    paint.SetMaxThreads(static_cast<unsigned>(state.range(0)));
    paint.Paint();  // the fonts' glyphs loaded once, as after the first paint
    for (auto _ : state) {
        paint.DiscardBackBuffer();
        paint.Paint();
        benchmark::DoNotOptimize(sheet.window.surface.Row32(kHeight / 2)[kWidth / 2]);
    }
    state.counters["threads"] =
        state.range(0) == 0 ? ProcessThreadPool().ThreadCount() : state.range(0);
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}
BENCHMARK(BM_ViewPaintFullRender)
    ->ArgNames({"threads"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ViewPaintUnchangedRepaint(benchmark::State& state) {
    CSheet sheet;
    CViewPaint paint(sheet.document, sheet.window, false, nullptr);
    paint.Paint();
    for (auto _ : state) {
        paint.Paint();
        benchmark::DoNotOptimize(sheet.window.surface.Row32(kHeight / 2)[kWidth / 2]);
    }
}
BENCHMARK(BM_ViewPaintUnchangedRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
