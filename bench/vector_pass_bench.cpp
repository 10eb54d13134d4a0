// Vector pass speed: the 100,000 entities of the whole-process benchmark (bench/convert_drawing.h)
// walked onto an A4 page at 1:1 into a sink that only counts what it is handed, so that the
// pass's own share of a PDF or SVG export shows apart from the back-end's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <vector>

#include "bench/convert_drawing.h"
#include "model/entity_list.h"
#include "model/layer.h"
#include "model/process_state.h"
#include "model/text_style.h"
#include "render/vector_pass.h"
#include "render/vector_sink.h"

namespace {

constexpr int kEntityCount = 100000;

class CCountingSink : public IVectorSink {
public:
    void SetPen(const CVectorPen&) override { ++pens; }
    void Line(const CDrawPoint&, const CDrawPoint&) override { ++lines; }
    void Arc(const CEllipseShape&, double, double) override { ++arcs; }
    void Polygon(std::span<const CDrawPoint> points) override { polygonPoints += points.size(); }
    uint64_t pens = 0, lines = 0, arcs = 0, polygonPoints = 0;
};

void BM_VectorPassA4(benchmark::State& state) {
    ResetProcessState();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    CLayer layer(u"0", 0, &ProcessState().linetypes.continuous, 7, -3.0);
    CTextStyle style(u"STANDARD", u"TXT", 0, 1, 0, 0, 0);
    CDrawingSettings settings;
    settings.layer = &layer;
    settings.textStyle = &style;
    CEntityList entities;
    AddConvertEntities(entities, kEntityCount, settings);
    const std::vector<const CDrawEntity*> pointers(entities.begin(), entities.end());
    CCountingSink sink;
    for (auto _ : state) {
        sink = {};
        RenderVectors(sink, settings, pointers, {{0, 0}, 1.0, 210, 297});
        benchmark::DoNotOptimize(sink.lines);
    }
    state.counters["lines"] = static_cast<double>(sink.lines);
    state.counters["arcs"] = static_cast<double>(sink.arcs);
    state.counters["pens"] = static_cast<double>(sink.pens);
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}

BENCHMARK(BM_VectorPassA4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
