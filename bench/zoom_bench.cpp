// Zoom All of the 100,000 entities of the whole-process benchmark (bench/convert_drawing.h),
// from a view of a small part of the sheet to the finished repaint of the whole sheet in a
// 1920 x 1080 window: the command with its undo record, then the paint that renders. And a
// wheel notch over the whole sheet to its finished repaint, in and out by turns.
#include <benchmark/benchmark.h>

#include "bench/bench_view.h"
#include "bench/convert_drawing.h"
#include "commands/gestures.h"
#include "commands/zoom_commands.h"
#include "model/process_state.h"
#include "resources/command_ids.h"

namespace {

constexpr int kEntityCount = 100000;

void BM_ZoomAllToTheFinishedRepaint(benchmark::State& state) {
    ResetProcessState();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    CBenchView bench;
    CDrawingSettings& settings = bench.document.Settings();
    AddConvertEntities(bench.document.Entities(), kEntityCount, settings);
    CVelmarCADView& view = *bench.view;
    view.OnDraw();  // the fonts' glyphs loaded once, as after the first paint
    for (auto _ : state) {
        ChangeViewWindow(view, {80, 120}, {20, 30}, false);
        view.OnCommand(ID_VIEW_ZOOM_ALL);
        view.OnDraw();
        benchmark::DoNotOptimize(
            bench.window.surface.Row32(CBenchWindow::kHeight / 2)[CBenchWindow::kWidth / 2]);
    }
    if (settings.viewOrigin != settings.limitsLowerLeft)
        state.SkipWithError("Zoom All did not show the limits");
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}
BENCHMARK(BM_ZoomAllToTheFinishedRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WheelNotchToTheFinishedRepaint(benchmark::State& state) {
    ResetProcessState();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    CBenchView bench;
    AddConvertEntities(bench.document.Entities(), kEntityCount, bench.document.Settings());
    CVelmarCADView& view = *bench.view;
    view.OnCommand(ID_VIEW_ZOOM_ALL);
    view.OnDraw();  // the fonts' glyphs loaded once, as after the first paint
    const CDevicePoint pointer{CBenchWindow::kWidth / 2, CBenchWindow::kHeight / 2};
    double notches = 1;
    for (auto _ : state) {
        if (!WheelZoom(view, pointer, notches)) {
            state.SkipWithError("the wheel did not zoom");
            break;
        }
        view.OnDraw();
        benchmark::DoNotOptimize(
            bench.window.surface.Row32(CBenchWindow::kHeight / 2)[CBenchWindow::kWidth / 2]);
        notches = -notches;
    }
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}
BENCHMARK(BM_WheelNotchToTheFinishedRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
