// Window selection speed: the second corner of a window that selects about a tenth of the
// 100,000 entities of the whole-process benchmark (bench/convert_drawing.h), the whole sheet in
// a 1920 x 1080 window, to the highlight shown on the window; the snaps' index is current, as
// after the pointer moves that led there. Between runs the selection is dropped and the picture
// rendered again, untimed. The same window taken entity by entity, as the selection did before
// it drew in one pass (a walk over every entity, one look-up in the selection set and two
// passes over the window per entity), is measured beside it.
#include <benchmark/benchmark.h>

#include "bench/bench_view.h"
#include "bench/convert_drawing.h"
#include "commands/rubber_band.h"
#include "commands/selection.h"
#include "commands/snapping.h"
#include "model/layer.h"
#include "model/process_state.h"
#include "platform/thread_pool.h"

namespace {

constexpr int kEntityCount = 100000;
// A window of 75 x 67 of the 210 x 297 sheet: with the entities that reach into it from
// outside, about 10,000.
constexpr CDrawPoint kFirstCorner{67, 106};
constexpr CDrawPoint kSecondCorner{142, 173};

void SelectEntityByEntity(CVelmarCADView& view, const CDrawPoint& a, const CDrawPoint& b) {
    const CDrawBox box = CDrawBox::Spanning(a, b);
    CVelmarCADDoc& document = view.Document();
    for (CDrawEntity* entity : document.Entities()) {
        if (!entity->IsVisible() || (entity->layer->flags & CLayer::flagLocked) ||
            entity->IsSelected() || !entity->CrossesBox(box.min.x, box.min.y, box.max.x, box.max.y))
            continue;
        DrawEntityOnView(view, *entity, Rop2::xorPen);
        document.Select(entity);
        DrawEntityOnView(view, *entity, Rop2::xorPen);
    }
}

// Argument 0: the window's selection; 1: entity by entity.
void BM_WindowSecondCornerToTheShownHighlight(benchmark::State& state) {
    ResetProcessState();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    CBenchView bench;
    AddConvertEntities(bench.document.Entities(), kEntityCount, bench.document.Settings());
    CVelmarCADView& view = *bench.view;
    view.OnDraw();
    view.Snapper().Candidates(kFirstCorner, 1);  // the index, made by the moves before
    size_t selected = 0;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            SelectInWindow(view, kFirstCorner, kSecondCorner, nullptr, nullptr);
        } else {
            SelectEntityByEntity(view, kFirstCorner, kSecondCorner);
        }
        benchmark::DoNotOptimize(
            bench.window.surface.Row32(CBenchWindow::kHeight / 2)[CBenchWindow::kWidth / 2]);
        state.PauseTiming();
        selected = bench.document.Selection().Count();
        bench.document.DeselectAll();
        view.OnDraw();
        state.ResumeTiming();
    }
    state.counters["selected"] = static_cast<double>(selected);
    state.counters["threads"] = ProcessThreadPool().ThreadCount();
}
BENCHMARK(BM_WindowSecondCornerToTheShownHighlight)
    ->ArgNames({"entity_by_entity"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
