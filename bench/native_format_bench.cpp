// Drawing file speed: a drawing of 100,000 mixed entities saved to and read back from a file
// in the page cache, in MB/s each way (bytes_per_second). The goal is 300 MB/s each way. The
// counter peak_rss_MiB is the most memory the process has held, with the drawing open.
// Reading a drawing of 200,000 layers shows that reading tables takes time in proportion to
// their size.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/fixed_sequence.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/linetype_table.h"
#include "model/polyline_entity.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/utf16.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEntityCount = 100000;

// Lines, arcs, circles, solids, four-segment polylines and short texts over the A4 sheet, in
// the proportions of a real plan: mostly lines.
std::unique_ptr<CDrawEntity> MakeEntity(int i, CFixedSequence& random,
                                        const CDrawingSettings& settings) {
    const CDrawPoint at(random.Next(5, 205), random.Next(5, 292));
    switch (i % 10) {
        case 0:
            return std::make_unique<CArcEntity>(at, random.Next(0.5, 6), 0.0, random.Next(0.5, 5),
                                                settings);
        case 1:
            return std::make_unique<CCircleEntity>(at, random.Next(0.5, 6), settings);
        case 2:
            return std::make_unique<CSolidEntity>(at.x, at.y, random.Next(0.5, 6),
                                                  random.Next(0.5, 6), settings);
        case 3: {
            auto polyline = std::make_unique<CPolylineEntity>(settings);
            CDrawPoint from = at;
            for (int k = 0; k < 4; ++k) {
                const CDrawPoint to = from + CDrawPoint(random.Next(-5, 5), random.Next(-5, 5));
                polyline->AddSegment(std::make_unique<CLineSegment>(from, to, settings), false);
                from = to;
            }
            polyline->RebuildJoins();
            return polyline;
        }
        case 4:
            return std::make_unique<CTextEntity>(at, 2.5, 0.0, 1.0, 0.0, u"Room 12", settings);
        default: {
            const double angle = random.Next(0, kTwoPi);
            const double length = random.Next(0.5, 15);
            return std::make_unique<CLineEntity>(
                at, at + length * CDrawPoint(std::cos(angle), std::sin(angle)), settings);
        }
    }
}

void FillDrawing(CVelmarCADDoc& document) {
    document.OnNewDocument();
    CFixedSequence random;
    for (int i = 0; i < kEntityCount; ++i) {
        document.Settings().colourIndex = static_cast<int16_t>(1 + i % 9);
        document.Entities().AddTail(MakeEntity(i, random, document.Settings()));
    }
}

constexpr int kLayerCount = 200000;

void FillLayers(CVelmarCADDoc& document) {
    document.OnNewDocument();
    CLinetype* continuous = document.Linetypes().Lookup(u"CONTINUOUS");
    for (int i = 0; i < kLayerCount; ++i) {
        document.Layers().Add(new CLayer(u"Floor " + FromUtf8(std::to_string(i)), 0, continuous,
                                         static_cast<int16_t>(1 + i % 255), 0.25));
    }
}

fs::path BenchFile() {
    return fs::temp_directory_path() / ("norvocad-bench-" + std::to_string(getpid()) + ".NorvoDWG");
}

// The drawing's own bytes only: the file goes to the page cache, not to the device.
void Save(CVelmarCADDoc& document, const fs::path& path) {
    CDiskFile file(path, CDiskFile::Mode::write);
    CArchive archive(file, CArchive::Mode::store);
    document.Serialize(archive);
    archive.Flush();
}

void Load(CVelmarCADDoc& document, const fs::path& path) {
    CDiskFile file(path, CDiskFile::Mode::read);
    CArchive archive(file, CArchive::Mode::load);
    document.Serialize(archive);
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void BM_SaveDrawing(benchmark::State& state) {
    CVelmarCADDoc document;
    FillDrawing(document);
    const fs::path path = BenchFile();
    for (auto _ : state) {
        // A save writes a new file (the temporary one that replaces the drawing): the old
        // one's removal is not the format's work.
        state.PauseTiming();
        fs::remove(path);
        state.ResumeTiming();
        Save(document, path);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / 1e6;
    fs::remove(path);
}

void BM_OpenDrawing(benchmark::State& state, void (*fill)(CVelmarCADDoc&)) {
    const fs::path path = BenchFile();
    {
        CVelmarCADDoc source;
        fill(source);
        Save(source, path);
    }
    CVelmarCADDoc document;
    for (auto _ : state) {
        // Clearing the drawing read before is the document's work, not the reader's.
        state.PauseTiming();
        document.DeleteContents();
        state.ResumeTiming();
        Load(document, path);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(path)));
    state.counters["entities"] = document.Entities().CountLive();
    state.counters["layers"] = static_cast<double>(document.Layers().Count());
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
    fs::remove(path);
}

BENCHMARK(BM_SaveDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenDrawing, entities, FillDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenDrawing, layers, FillLayers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
