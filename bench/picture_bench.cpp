// Picture speed: 100,000 entities of the whole-process benchmark (bench/convert_drawing.h)
// rendered into a 1920 x 1080 picture as the bitmap export renders it, on one thread and on
// every thread of the process's pool. The band height can be given (0 lets the picture choose).
// The same entities into a 16 x 16 thumbnail, whose time should follow its few pixels. And the
// first picture of a drawing just made, as a conversion renders it: no glyph loaded yet.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/convert_drawing.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/drawing_settings.h"
#include "model/entity_list.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/process_state.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "platform/surface.h"
#include "platform/thread_pool.h"
#include "render/picture_render.h"

namespace {

constexpr int kEntityCount = 100000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

class CSheet {
public:
    CSheet()
        : m_layer(u"0", 0, &ProcessState().linetypes.continuous, 7, -3.0),
          m_style(u"STANDARD", u"TXT", 0, 1, 0, 0, 0) {
        settings.layer = &m_layer;
        settings.textStyle = &m_style;
        AddConvertEntities(m_entities, kEntityCount, settings);
        pointers.assign(m_entities.begin(), m_entities.end());
    }

    CDrawingSettings settings;
    std::vector<const CDrawEntity*> pointers;

private:
    CLayer m_layer;
    CTextStyle m_style;
    CEntityList m_entities;
};

// The sheet rendered into a width x height picture; state.range(0) the threads (0: all),
// state.range(1) the band rows (0: chosen by the picture).
void MeasurePicture(benchmark::State& state, int width, int height) {
    ResetProcessState();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    const CSheet sheet;
    std::optional<CSurface> surface = CSurface::Create(width, height, PixelFormat::rgb32);
    surface->FillSolidRect({0, 0, width, height}, 0xFFFFFF);
    CPictureOptions options;
    options.maxThreads = static_cast<unsigned>(state.range(0));
    options.bandRows = static_cast<int>(state.range(1));
    for (auto _ : state) {
        RenderPicture(*surface, {0, 0, width, height}, sheet.settings, sheet.pointers, options);
        benchmark::DoNotOptimize(surface->Row32(height / 2)[width / 2]);
    }
    state.counters["threads"] =
        options.maxThreads == 0 ? ProcessThreadPool().ThreadCount() : options.maxThreads;
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}

void BM_PictureA4(benchmark::State& state) {
    MeasurePicture(state, kWidth, kHeight);
}

void BM_Thumbnail(benchmark::State& state) {
    MeasurePicture(state, 16, 16);
}

// Threads (0: all), band rows (0: chosen by the picture).
// A new sheet each time (its font freed with the last), rendered once; state.range(0) the
// threads (0: all), state.range(1) and state.range(2) the picture's width and height.
void BM_FirstPicture(benchmark::State& state) {
    ResetProcessState();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    const int width = static_cast<int>(state.range(1));
    const int height = static_cast<int>(state.range(2));
    std::optional<CSurface> surface = CSurface::Create(width, height, PixelFormat::rgb32);
    CPictureOptions options;
    options.maxThreads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<CSheet> sheet;
        sheet.emplace();
        surface->FillSolidRect({0, 0, width, height}, 0xFFFFFF);
        state.ResumeTiming();
        RenderPicture(*surface, {0, 0, width, height}, sheet->settings, sheet->pointers, options);
        benchmark::DoNotOptimize(surface->Row32(height / 2)[width / 2]);
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}

BENCHMARK(BM_PictureA4)
    ->ArgNames({"threads", "band_rows"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 34})
    ->Args({0, 68})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_FirstPicture)
    ->ArgNames({"threads", "width", "height"})
    ->Args({1, kWidth, kHeight})
    ->Args({0, kWidth, kHeight})
    ->Args({1, 16, 16})
    ->Args({0, 16, 16})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_Thumbnail)
    ->ArgNames({"threads", "band_rows"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
