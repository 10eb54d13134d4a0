// Pick speed: the entity under the pick box for one pointer move over drawings of 1,000, 10,000
// and 100,000 lines, circles and arcs spread over the A4 sheet, with the whole sheet in
// 1920 x 1080, through the snaps' index made once; and the same pick measuring every entity.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/convert_drawing.h"
#include "bench/fixed_sequence.h"
#include "commands/selection.h"
#include "commands/snapping.h"
#include "model/velmar_cad_doc.h"

namespace {

constexpr CDeviceRect kClient{0, 0, 1920, 1080};

struct CSheet {
    explicit CSheet(int count) {
        document.OnNewDocument();
        CDrawingSettings& settings = document.Settings();
        CFixedSequence random;
        AddSheetCurves(document.Entities(), count, random, settings);
        CSnapInput input;
        input.client = kClient;
        input.apertureHalf = kPickBoxHalfSize;
        tolerance = CSnapper(document).Aperture(input);
        for (int k = 0; k < 4096; ++k)
            points.push_back({random.Next(0, 210000) / 1000.0, random.Next(0, 297000) / 1000.0});
    }
    CVelmarCADDoc document;
    std::vector<CDrawPoint> points;
    double tolerance = 0;
};

void BM_PickPointerMove(benchmark::State& state) {
    CSheet sheet(static_cast<int>(state.range(0)));
    CSnapper snapper(sheet.document);
    PickEntity(snapper, sheet.points[0], sheet.tolerance, nullptr, nullptr);  // makes the index
    size_t k = 0;
    size_t found = 0;
    for (auto _ : state) {
        const CDrawEntity* picked =
            PickEntity(snapper, sheet.points[k], sheet.tolerance, nullptr, nullptr);
        found += picked != nullptr;
        benchmark::DoNotOptimize(picked);
        k = (k + 1) % sheet.points.size();
    }
    state.counters["picked"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PickPointerMove)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The measure of every entity that the index spares: DistanceTo over the whole list.
void BM_PickEveryEntity(benchmark::State& state) {
    CSheet sheet(static_cast<int>(state.range(0)));
    size_t k = 0;
    for (auto _ : state) {
        CDrawPoint nearest;
        benchmark::DoNotOptimize(sheet.document.Entities().Nearest(sheet.points[k], nearest));
        k = (k + 1) % sheet.points.size();
    }
}
BENCHMARK(BM_PickEveryEntity)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
