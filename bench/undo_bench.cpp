// Undo and redo of a Move of 10,000 lines (one step of a copy of each line before the move),
// and the journal's memory for 100 such steps: the bytes its limit counts.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/line_entity.h"
#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"

namespace {

constexpr int kLines = 10000;

struct CMovedSheet {
    CMovedSheet() {
        document.OnNewDocument();
        document.Journal().SetLimits(100, CUndoJournal::kDefaultMaxBytes);
        for (int i = 0; i < kLines; ++i) {
            const double y = 0.0297 * i;
            document.Entities().AddTail(
                std::make_unique<CLineEntity>(10, y, 200, y, document.Settings()).release());
        }
    }
    // One Move of every line: the journal keeps a copy of each from before it.
    void Move() {
        document.BeginUndoStep();
        for (CEntityNode* node = document.Entities().Head(); node; node = node->next) {
            document.Journal().RecordNode(EntityChange::Modified, node);
            node->entity->Translate({1, 1});
        }
        document.EndUndoStep();
    }
    CVelmarCADDoc document;
};

void BM_UndoRedoMove(benchmark::State& state) {
    CMovedSheet sheet;
    sheet.Move();
    const bool undo = state.range(0) == 0;
    for (auto _ : state) {
        // Each iteration measures one direction; the other puts the step back, untimed.
        state.PauseTiming();
        if (!undo) sheet.document.Undo();
        state.ResumeTiming();
        if (undo)
            sheet.document.Undo();
        else
            sheet.document.Redo();
        state.PauseTiming();
        if (undo) sheet.document.Redo();
        state.ResumeTiming();
    }
    state.SetLabel(undo ? "undo" : "redo");
}
BENCHMARK(BM_UndoRedoMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_JournalOfHundredMoves(benchmark::State& state) {
    for (auto _ : state) {
        CMovedSheet sheet;
        for (int step = 0; step < 100; ++step) sheet.Move();
        state.counters["journal_MiB"] =
            static_cast<double>(sheet.document.Journal().bytes()) / (1 << 20);
        state.counters["steps"] = static_cast<double>(sheet.document.Journal().done());
    }
}
BENCHMARK(BM_JournalOfHundredMoves)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
