// DXF reading speed: the 100,000 entities of the whole-process benchmark (bench/convert_drawing.h)
// exported as DXF once, then read from memory into a drawing again and again, in MB/s of the
// file read (bytes_per_second, by the clock, since the entities are read on several threads):
// the scanner's checks, dxflib and the entities made. NORVOCAD_THREADS=1 gives the read on one
// thread.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/convert_drawing.h"
#include "files/dxf_export.h"
#include "files/dxf_reader.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/file.h"

namespace {

constexpr int kEntityCount = 100000;

std::vector<uint8_t> ExportedDrawing() {
    ResetProcessState();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    CVelmarCADDoc document;
    document.OnNewDocument();
    AddConvertEntities(document.Entities(), kEntityCount, document.Settings());
    CMemFile file;
    {
        CArchive archive(file, CArchive::Mode::store);
        WriteDxfFile(archive, document);
        archive.Flush();
    }
    return file.bytes();
}

void BM_DxfReadFromMemory(benchmark::State& state) {
    const std::vector<uint8_t> bytes = ExportedDrawing();
    for (auto _ : state) {
        CMemFile file(bytes);
        CVelmarCADDoc document;
        ReadDxfFile(file, document);
        benchmark::DoNotOptimize(document.Entities().Count());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}

BENCHMARK(BM_DxfReadFromMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
