// Free-hand drawing speed on a 1920 x 1080 window: one stroke of many pointer moves with the
// pen down, run through the Free line command as the window delivers it. The figure is the
// time of one move, from the message to the piece drawn; the stroke's length must not make a
// move dearer, so the stroke is measured at two lengths.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/bench_view.h"
#include "bench/fixed_sequence.h"
#include "model/block_definition.h"
#include "commands/command_handlers.h"
#include "resources/command_ids.h"

namespace {

constexpr int kWidth = CBenchWindow::kWidth;
constexpr int kHeight = CBenchWindow::kHeight;

// A wandering pen: steps of up to three pixels in a new direction most of the time, so that
// most moves begin a new line and some extend the one drawn.
void PostStroke(CScriptedMessageLoop& loop, int moves) {
    CFixedSequence random;
    CDevicePoint at{kWidth / 2, kHeight / 2};
    loop.PostPointer({PointerAction::down, at});
    for (int i = 0; i < moves; ++i) {
        at.x = std::clamp(at.x + static_cast<int32_t>(random.Next(-3, 4)), 0, kWidth - 1);
        at.y = std::clamp(at.y + static_cast<int32_t>(random.Next(-3, 4)), 0, kHeight - 1);
        loop.PostPointer({PointerAction::move, at});
    }
    loop.PostPointer({PointerAction::up, at});
    loop.PostCommand(ID_PROMPT_STOP);
}

void BM_FreeLineStrokeMove(benchmark::State& state) {
    const int moves = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<CBenchView>();
        CVelmarCADView& view = *bench->view;
        bench->loop.SetPointerReceiver([&view](const CPointerMessage& m) { view.OnPointer(m); });
        bench->loop.SetCommandReceiver([&view](unsigned id) { view.OnCommand(id); });
        view.OnDraw();
        PostStroke(bench->loop, moves);
        state.ResumeTiming();
        RunCommandHandler(*bench->view, ID_DRAW_FREE_LINE);
        state.PauseTiming();
        // How many lines the moves made, to show the stroke was drawn.
        if (const CBlockDefinition* block = bench->document.FindBlock(u"*FLD0")) {
            state.counters["lines"] = block->CountLive();
        }
        // The drawing goes with the timer stopped: only the stroke is measured.
        bench.reset();
        state.ResumeTiming();
    }
    state.counters["per_move"] =
        benchmark::Counter(moves, benchmark::Counter::kIsIterationInvariantRate |
                                      benchmark::Counter::kInvert);
}
BENCHMARK(BM_FreeLineStrokeMove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
