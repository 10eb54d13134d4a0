// The Insert command's preview on a 1920 x 1080 window surface: one frame of a block of 10,000
// entities following the pointer, placed with a scale and a rotation (the clones shown erased in
// XOR, the block's entities cloned, placed at the pointer and drawn again).
#include <benchmark/benchmark.h>

#include "bench/bench_view.h"
#include "bench/convert_drawing.h"
#include "bench/fixed_sequence.h"
#include "commands/block_placement.h"
#include "commands/transform_preview.h"
#include "model/block_definition.h"

namespace {

void BM_InsertPreviewFrame(benchmark::State& state) {
    CBenchView bench;
    CFixedSequence random;
    CBlockDefinition block(u"Plan");
    block.basePoint = {105, 148.5};
    AddSheetCurves(block, static_cast<int>(state.range(0)), random, bench.document.Settings());
    const CTransformPreview::Entities sources(block.begin(), block.end());
    bench.view->OnDraw();
    CTransformPreview preview(*bench.view, sources);
    for (auto _ : state) {
        const CDrawPoint pointer(random.Next(0, 210), random.Next(0, 297));
        preview.Show(BlockPlacement(block.basePoint, pointer, 0.5, 0.5, 0.3));
    }
    benchmark::DoNotOptimize(bench.window.surface.GetPixel(0, 0));
}
BENCHMARK(BM_InsertPreviewFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
