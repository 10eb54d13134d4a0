// DXF export speed: the 100,000 entities of the whole-process benchmark (bench/convert_drawing.h)
// written as a DXF file into memory and into a file in the page cache, in MB/s of the file
// written (bytes_per_second). The goal is 150 MB/s or more.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/convert_drawing.h"
#include "files/dxf_export.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntityCount = 100000;

void FillDrawing(CVelmarCADDoc& document) {
    document.OnNewDocument();
    AddConvertEntities(document.Entities(), kEntityCount, document.Settings());
}

void SetUpDrawing(CVelmarCADDoc& document) {
    ResetProcessState();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    FillDrawing(document);
}

void BM_DxfExportToMemory(benchmark::State& state) {
    CVelmarCADDoc document;
    SetUpDrawing(document);
    size_t bytes = 0;
    for (auto _ : state) {
        CMemFile file;
        {
            CArchive archive(file, CArchive::Mode::store);
            WriteDxfFile(archive, document);
            archive.Flush();
        }
        bytes = file.bytes().size();
        benchmark::DoNotOptimize(file.bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_DxfExportToFile(benchmark::State& state) {
    CVelmarCADDoc document;
    SetUpDrawing(document);
    const fs::path path =
        fs::temp_directory_path() / ("norvocad-bench-" + std::to_string(getpid()) + ".dxf");
    for (auto _ : state) {
        // A new file each time, as an export writes one; the old one's removal is not its work.
        state.PauseTiming();
        fs::remove(path);
        state.ResumeTiming();
        CDiskFile file(path, CDiskFile::Mode::write);
        CArchive archive(file, CArchive::Mode::store);
        WriteDxfFile(archive, document);
        archive.Flush();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
    fs::remove(path);
}

BENCHMARK(BM_DxfExportToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfExportToFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
