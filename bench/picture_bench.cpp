// Picture speed: 100,000 entities of the whole-process benchmark (bench/convert_drawing.h)
// rendered into a 1920 x 1080 picture as the bitmap export renders it, on one thread and on
// every thread of the process's pool. The band height can be given (0 lets the picture choose).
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

void BM_PictureA4(benchmark::State& state) {
    ResetProcessState();
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    const CSheet sheet;
    std::optional<CSurface> surface = CSurface::Create(kWidth, kHeight, PixelFormat::rgb32);
    surface->FillSolidRect({0, 0, kWidth, kHeight}, 0xFFFFFF);
    CPictureOptions options;
    options.maxThreads = static_cast<unsigned>(state.range(0));
    options.bandRows = static_cast<int>(state.range(1));
    for (auto _ : state) {
        RenderPicture(*surface, {0, 0, kWidth, kHeight}, sheet.settings, sheet.pointers, options);
        benchmark::DoNotOptimize(surface->Row32(kHeight / 2)[kWidth / 2]);
    }
    state.counters["threads"] =
        options.maxThreads == 0 ? ProcessThreadPool().ThreadCount() : options.maxThreads;
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}

// Threads (0: all), band rows (0: chosen by the picture).
BENCHMARK(BM_PictureA4)
    ->ArgNames({"threads", "band_rows"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 34})
    ->Args({0, 68})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
