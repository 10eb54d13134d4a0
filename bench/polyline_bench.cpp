// The Polyline command's preview on a 1920 x 1080 window surface: one frame while the
// 10,001st segment follows the pointer (the end shown erased in XOR, the last segment with the
// joint the candidate gives it and the candidate drawn again), for a wide line and for a
// tangent arc; and appending a segment to a polyline of that length.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_view.h"
#include "bench/fixed_sequence.h"
#include "commands/polyline_preview.h"
#include "model/arc_segment.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"

namespace {

constexpr double kWidth = 0.8;

std::unique_ptr<CLineSegment> WideLine(const CDrawPoint& from, const CDrawPoint& to,
                                       const CDrawingSettings& settings) {
    auto line = std::make_unique<CLineSegment>(from, to, settings);
    line->startWidth = kWidth;
    line->endWidth = kWidth;
    return line;
}

// A wide zigzag of segments over the sheet, joints made as it grows.
std::unique_ptr<CPolylineEntity> Zigzag(int segments, CFixedSequence& random,
                                        const CDrawingSettings& settings) {
    auto polyline = std::make_unique<CPolylineEntity>(settings);
    CDrawPoint previous(random.Next(0, 210), random.Next(0, 297));
    for (int i = 0; i < segments; ++i) {
        const CDrawPoint next(random.Next(0, 210), random.Next(0, 297));
        polyline->AddSegment(WideLine(previous, next, settings), true);
        previous = next;
    }
    return polyline;
}

CDrawPoint EndOf(const CPolylineEntity& polyline) {
    return polyline.children.Tail()->entity->AsLineSegment()->end;
}

void BM_PolylinePreviewLineFrame(benchmark::State& state) {
    CBenchView bench;
    CFixedSequence random;
    const CDrawingSettings& settings = bench.document.Settings();
    const auto polyline = Zigzag(static_cast<int>(state.range(0)), random, settings);
    const CDrawPoint end = EndOf(*polyline);
    bench.view->OnDraw();
    CPolylinePreview preview(*bench.view, *polyline);
    preview.Show(nullptr);
    for (auto _ : state) {
        const CDrawPoint pointer(random.Next(0, 210), random.Next(0, 297));
        preview.Show(WideLine(end, pointer, settings));
    }
    benchmark::DoNotOptimize(bench.window.surface.GetPixel(0, 0));
}
BENCHMARK(BM_PolylinePreviewLineFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PolylinePreviewTangentArcFrame(benchmark::State& state) {
    CBenchView bench;
    CFixedSequence random;
    const CDrawingSettings& settings = bench.document.Settings();
    const auto polyline = Zigzag(static_cast<int>(state.range(0)), random, settings);
    const CLineSegment& last = *polyline->children.Tail()->entity->AsLineSegment();
    bench.view->OnDraw();
    CPolylinePreview preview(*bench.view, *polyline);
    preview.Show(nullptr);
    for (auto _ : state) {
        const CDrawPoint pointer(random.Next(0, 210), random.Next(0, 297));
        auto arc = std::make_unique<CArcSegment>(last.start, last.end, pointer, kWidth, kWidth,
                                                 settings,
                                                 CArcEntity::Construction::tangentContinuation);
        preview.Show(arc->valid ? std::move(arc) : nullptr);
    }
    benchmark::DoNotOptimize(bench.window.surface.GetPixel(0, 0));
}
BENCHMARK(BM_PolylinePreviewTangentArcFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Appending and taking back the last segment, as each preview frame does.
void BM_PolylineAppendAndRemove(benchmark::State& state) {
    CFixedSequence random;
    const CDrawingSettings settings;
    const auto polyline = Zigzag(static_cast<int>(state.range(0)), random, settings);
    const CDrawPoint end = EndOf(*polyline);
    for (auto _ : state) {
        const CDrawPoint pointer(random.Next(0, 210), random.Next(0, 297));
        polyline->AddSegment(WideLine(end, pointer, settings), true);
        benchmark::DoNotOptimize(polyline->RemoveLastSegment());
    }
}
BENCHMARK(BM_PolylineAppendAndRemove)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
