// Snapping speed: one pointer move (grid, object and intersection snap) over drawings of
// 1,000, 10,000 and 100,000 lines, circles and arcs spread over the A4 sheet, with the whole
// sheet in 1920 x 1080 and at a 10x zoom; making the snap index again after a change; and the
// first move after adding one entity, which adds it to the index.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/convert_drawing.h"
#include "bench/fixed_sequence.h"
#include "commands/snapping.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"

namespace {

constexpr CDeviceRect kClient{0, 0, 1920, 1080};

struct CSheet {
    // zoom 1 shows the whole sheet; 10 a tenth of it about its middle.
    CSheet(int count, double zoom) {
        document.OnNewDocument();
        CDrawingSettings& settings = document.Settings();
        CFixedSequence random;
        AddSheetCurves(document.Entities(), count, random, settings);
        settings.snapOn = true;
        settings.objectSnapOn = true;
        settings.intersectionSnapOn = true;
        settings.viewSize = {210 / zoom, 297 / zoom};
        settings.viewOrigin = {105 - 105 / zoom, 148.5 - 148.5 / zoom};
        // Pointer positions over the part of the client that shows the sheet.
        const int width = static_cast<int>(1080 * 210.0 / 297.0);
        for (int k = 0; k < 4096; ++k) {
            CSnapInput input;
            input.client = kClient;
            input.cursorPosition = {static_cast<int32_t>(random.Next(2, width)),
                                    static_cast<int32_t>(random.Next(2, 1077))};
            moves.push_back(input);
        }
    }
    CVelmarCADDoc document;
    std::vector<CSnapInput> moves;
};

// Entities, zoom.
void BM_SnapPointerMove(benchmark::State& state) {
    CSheet sheet(static_cast<int>(state.range(0)), static_cast<double>(state.range(1)));
    CSnapper snapper(sheet.document);
    snapper.Snap(sheet.moves[0]);  // the index made once, as on the first move
    size_t k = 0;
    size_t moved = 0;
    for (auto _ : state) {
        const CSnapResult result = snapper.Snap(sheet.moves[k]);
        moved += result.cursorPoint != result.rawPoint;
        benchmark::DoNotOptimize(result);
        k = (k + 1) % sheet.moves.size();
    }
    state.counters["snapped"] =
        benchmark::Counter(static_cast<double>(moved) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SnapPointerMove)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 10}})
    ->Unit(benchmark::kMicrosecond);

// The first move after a change of the drawing: the index is made again.
void BM_SnapIndexRebuild(benchmark::State& state) {
    CSheet sheet(static_cast<int>(state.range(0)), 1);
    CSnapper snapper(sheet.document);
    for (auto _ : state) {
        sheet.document.Entities().NoteChange();
        benchmark::DoNotOptimize(snapper.Snap(sheet.moves[0]));
    }
}
BENCHMARK(BM_SnapIndexRebuild)->Arg(100000)->Unit(benchmark::kMillisecond);

// The first move after a line is added: the index takes the line, and packs itself again when
// enough have been added (its share of that is in the mean).
void BM_SnapFirstMoveAfterAdd(benchmark::State& state) {
    CSheet sheet(static_cast<int>(state.range(0)), 1);
    CSnapper snapper(sheet.document);
    snapper.Snap(sheet.moves[0]);
    size_t k = 0;
    for (auto _ : state) {
        const double x = static_cast<double>(k % 200);
        sheet.document.Add(new CLineEntity({x, 10}, {x + 5, 20}, sheet.document.Settings()));
        benchmark::DoNotOptimize(snapper.Snap(sheet.moves[k % sheet.moves.size()]));
        ++k;
    }
}
BENCHMARK(BM_SnapFirstMoveAfterAdd)
    ->Arg(100000)
    ->Iterations(20000)  // the drawing grows by one line an iteration
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
