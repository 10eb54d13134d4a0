// Symbol preview speed: a symbol drawing of 10,000 entities of the whole-process benchmark
// (bench/convert_drawing.h) read from its file and rendered fitted into the symbol dialog's
// preview, at the handheld's size and at the high-resolution one (target: 30 ms or less).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/convert_drawing.h"
#include "files/symbol_preview.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/console_prompts.h"

namespace {

constexpr int kEntityCount = 10000;

// The symbol file, written once and removed at the end.
class CSymbolFile {
public:
    CSymbolFile()
        : path(std::filesystem::temp_directory_path() /
               ("norvocad_symbol_preview_bench_" + std::to_string(::getpid()) + ".NorvoDWG")) {
        CVelmarCADDoc doc;
        doc.OnNewDocument();
        AddConvertEntities(doc.Entities(), kEntityCount, doc.Settings());
        CConsolePrompts prompts;
        saved = doc.OnSaveDocument(path, prompts);
    }
    ~CSymbolFile() {
        std::error_code error;
        std::filesystem::remove(path, error);
    }

    std::filesystem::path path;
    bool saved = false;
};

void BM_SymbolPreview(benchmark::State& state) {
    ResetProcessState();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    const CSymbolFile symbol;
    if (!symbol.saved) {
        state.SkipWithError("the symbol file could not be written");
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        CSymbolPreview preview = RenderSymbolPreview(symbol.path, width, height);
        if (preview.result != SymbolPreviewResult::shown) {
            state.SkipWithError("the symbol was not previewed");
            return;
        }
        benchmark::DoNotOptimize(preview.picture->Row(0));
    }
}
BENCHMARK(BM_SymbolPreview)->Args({200, 90})->Args({400, 180})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
