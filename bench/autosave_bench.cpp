// One autosave of the drawing of 100,000 entities (the benchmarks' mixed drawing): the time it
// takes the user-interface thread (the drawing serialized to memory and handed to the writer;
// target: one frame, 16 ms) and the whole autosave until the recovery file is written, synced
// and in place. The copy goes to a recovery folder under a temporary state folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/autosave.h"
#include "bench/convert_drawing.h"
#include "files/native_format.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntityCount = 100000;

struct CAutosavedDrawing {
    CAutosavedDrawing()
        : state(fs::temp_directory_path() / ("norvocad-autosave-bench-" + std::to_string(getpid()))),
          autosave(state / "norvocad" / "recovery", 5, timers, prompts) {
        document.OnNewDocument();
        AddConvertEntities(document.Entities(), kEntityCount, document.Settings());
        document.SetModifiedFlag(true);
        autosave.Watch(&document);
    }
    ~CAutosavedDrawing() {
        autosave.DrawingClosed();
        autosave.Flush();
        std::error_code error;
        fs::remove_all(state, error);
    }
    // A change, so that the writer has new bytes to write each time.
    void Change(int i) {
        document.Entities().Head()->entity->Translate({i % 2 ? 1.0 : -1.0, 0});
    }

    fs::path state;
    CScriptedTimers timers;
    CScriptedPrompts prompts;
    CVelmarCADDoc document;
    CAutosave autosave;
};

// What the user waits for: the snapshot; the write goes on after the timing stopped.
void BM_AutosaveUserInterfaceThread(benchmark::State& state) {
    CAutosavedDrawing drawing;
    int i = 0;
    for (auto _ : state) {
        drawing.autosave.SaveNow();
        state.PauseTiming();
        drawing.autosave.Flush();
        drawing.Change(++i);
        state.ResumeTiming();
    }
    state.counters["file_MB"] =
        static_cast<double>(fs::file_size(drawing.autosave.CurrentFile())) / 1e6;
}

// The snapshot, the write, fsync and the rename, until the file is in place.
void BM_AutosaveWhole(benchmark::State& state) {
    CAutosavedDrawing drawing;
    int i = 0;
    for (auto _ : state) {
        drawing.autosave.SaveNow();
        drawing.autosave.Flush();
        state.PauseTiming();
        drawing.Change(++i);
        state.ResumeTiming();
    }
}

// For comparison: the drawing serialized on the calling thread alone into one buffer of the
// right size, the simplest copy in memory there is.
void BM_DrawingInOnePiece(benchmark::State& state) {
    CAutosavedDrawing drawing;
    const size_t size = NativeDrawingBytes(drawing.document).size();
    for (auto _ : state) {
        std::vector<uint8_t> reserved;
        reserved.reserve(size);
        CMemFile into(std::move(reserved));
        CArchive archive(into, CArchive::Mode::store);
        drawing.document.Serialize(archive);
        archive.Flush();
        benchmark::DoNotOptimize(into.bytes().data());
    }
}

BENCHMARK(BM_DrawingInOnePiece)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AutosaveUserInterfaceThread)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AutosaveWhole)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
