// Command engine drawing speed on a 1920 x 1080 window surface: one rubber-band preview frame
// (the shown line erased in XOR, the next one drawn in XOR), one frame of the modify commands'
// preview of 10,000 selected entities following the pointer, one frame of the text command's
// preview of a line of 100,000 characters, one move of the crosshair cursor with its aperture
// (removed and drawn again, without snapping), and one pointer move of the Trace command's
// preview after 10 and after 1,000 segments, which should cost the same.
#include <benchmark/benchmark.h>

#include "bench/bench_view.h"
#include "bench/convert_drawing.h"
#include "bench/fixed_sequence.h"
#include "commands/rubber_band.h"
#include "commands/trace_path.h"
#include "commands/transform_preview.h"
#include "model/entity_list.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "model/text_entity.h"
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

// Move's preview with the whole selection: the clones shown are erased, and the sources are
// cloned, moved to the pointer and drawn again. Lines, circles and arcs over the sheet.
void BM_MovePreviewFrame(benchmark::State& state) {
    CBenchView bench;
    CFixedSequence random;
    const CDrawingSettings& settings = bench.document.Settings();
    CEntityList sources;
    AddSheetCurves(sources, static_cast<int>(state.range(0)), random, settings);
    const CTransformPreview::Entities selected(sources.begin(), sources.end());
    bench.view->OnDraw();
    CTransformPreview preview(*bench.view, selected);
    for (auto _ : state) {
        const CDrawPoint offset(random.Next(-20, 20), random.Next(-20, 20));
        preview.Show([&offset](CDrawEntity& entity) { entity.Translate(offset); });
    }
    benchmark::DoNotOptimize(bench.window.surface.GetPixel(0, 0));
}
BENCHMARK(BM_MovePreviewFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

// The text command's preview: the first line of the text at the pointer, the one shown
// erased in XOR first. A line of that many characters at 3.5 units, most of it off the view.
void BM_TextPreviewFrame(benchmark::State& state) {
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    CBenchView bench;
    CRubberBand band(*bench.view);
    CFixedSequence random;
    const std::u16string line(static_cast<size_t>(state.range(0)), u'M');
    const CDrawingSettings& settings = bench.document.Settings();
    for (auto _ : state) {
        const CDrawPoint pointer(random.Next(0, 210), random.Next(0, 297));
        band.Show(MakePreview(
            std::make_unique<CTextEntity>(pointer, 3.5, 0.0, 1.0, 0.0, line, settings)));
    }
    benchmark::DoNotOptimize(bench.window.surface.GetPixel(0, 0));
}
BENCHMARK(BM_TextPreviewFrame)->Arg(100000)->Unit(benchmark::kMillisecond);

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

// A zigzag of wide segments over the sheet, then the candidate segment following the pointer:
// its joint with the last segment made, the moving end erased and drawn again.
void BM_TracePreviewMove(benchmark::State& state) {
    CBenchView bench;
    CFixedSequence random;
    CTracePath path(*bench.view, {5, 5}, 2.0);
    const int segments = static_cast<int>(state.range(0));
    for (int i = 1; i <= segments; ++i)
        path.Append({5.0 + 200.0 * i / segments, i % 2 == 0 ? 5.0 : 290.0});
    for (auto _ : state) path.ShowCandidate({random.Next(0, 210), random.Next(0, 297)});
    benchmark::DoNotOptimize(bench.window.surface.GetPixel(0, 0));
}
BENCHMARK(BM_TracePreviewMove)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
