// Opening speed: the 100,000-entity drawing of the whole-process benchmark
// (bench/convert_drawing.h), saved once to a file in the page cache, opened as the program opens
// a drawing named on its command line (a new process: no drawing before it, fonts not loaded),
// to the first finished paint of a 1920 x 1080 window (the read, the culling, the render, the
// scroll bars). The counters read_ms and paint_ms split each run's time between the read and
// the paint; render_again_ms is a full render of the same view after it (untimed), so that
// paint_ms less it is what only a first paint does (the fonts' glyphs, the back buffer).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "app/convert.h"
#include "bench/bench_view.h"
#include "bench/convert_drawing.h"
#include "model/process_state.h"
#include "platform/thread_pool.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntityCount = 100000;

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_OpenToTheFirstFinishedPaint(benchmark::State& state) {
    const fs::path path = fs::temp_directory_path() /
                          ("norvocad_open_bench_" + std::to_string(getpid()) + ".NorvoDWG");
    {
        CVelmarCADDoc drawing;
        drawing.OnNewDocument();
        AddConvertEntities(drawing.Entities(), kEntityCount, drawing.Settings());
        CScriptedPrompts prompts;
        if (!drawing.OnSaveDocument(path, prompts)) {
            state.SkipWithError("the drawing could not be saved");
            return;
        }
    }
    double readMs = 0;
    double paintMs = 0;
    double renderAgainMs = 0;
    bool opened = true;
    std::optional<CBenchView> bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset();
        ResetProcessState();
        ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
        bench.emplace();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        opened = OpenDrawingOrDxf(bench->document, path, bench->prompts) && opened;
        bench->document.DiscardBackBuffer();
        readMs += MillisecondsSince(start);
        const auto painting = std::chrono::steady_clock::now();
        bench->view->OnDraw();
        paintMs += MillisecondsSince(painting);
        benchmark::DoNotOptimize(
            bench->window.surface.Row32(CBenchWindow::kHeight / 2)[CBenchWindow::kWidth / 2]);
        state.PauseTiming();
        const auto again = std::chrono::steady_clock::now();
        bench->document.DiscardBackBuffer();
        bench->view->OnDraw();
        renderAgainMs += MillisecondsSince(again);
        state.ResumeTiming();
    }
    bench.reset();
    fs::remove(path);
    if (!opened) state.SkipWithError("the drawing did not open");
    const double runs = static_cast<double>(state.iterations());
    state.counters["read_ms"] = readMs / runs;
    state.counters["paint_ms"] = paintMs / runs;
    state.counters["render_again_ms"] = renderAgainMs / runs;
    state.counters["threads"] = ProcessThreadPool().ThreadCount();
}
BENCHMARK(BM_OpenToTheFirstFinishedPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
