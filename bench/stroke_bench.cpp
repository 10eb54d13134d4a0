// Stroking speed: 100,000 entities spread over the A4 sheet, zoomed to fit a 1920 x 1080
// screen, drawn through the common drawing frame as a view paint draws them. Reports
// entities per second (items_per_second); the goal is a million a second on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>

#include "bench/fixed_sequence.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/drawing_settings.h"
#include "model/entity_list.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "model/solid_entity.h"
#include "platform/surface.h"
#include "render/render_context.h"

namespace {

constexpr int kEntityCount = 100000;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

enum class Mix { mixed, lines, arcs, circles, solids };

// Lines up to 15 units long, curves of radius 0.5 to 6, solids up to 6 units across: a
// dense sheet of small parts. The mix is 40 % lines and 20 % each of the others.
std::unique_ptr<CDrawEntity> MakeEntity(Mix mix, int i, CFixedSequence& random,
                                        const CDrawingSettings& settings) {
    static constexpr Mix kMixed[] = {Mix::lines, Mix::arcs, Mix::lines, Mix::circles, Mix::solids};
    const Mix kind = mix == Mix::mixed ? kMixed[i % 5] : mix;
    const CDrawPoint at(random.Next(5, 205), random.Next(5, 292));
    switch (kind) {
        case Mix::lines: {
            const double angle = random.Next(0, kTwoPi);
            const double length = random.Next(0.5, 15);
            return std::make_unique<CLineEntity>(
                at, at + length * CDrawPoint(std::cos(angle), std::sin(angle)), settings);
        }
        case Mix::arcs: {
            const double start = random.Next(0, kTwoPi);
            return std::make_unique<CArcEntity>(at, random.Next(0.5, 6), start,
                                                start + random.Next(0.5, 5), settings);
        }
        case Mix::circles:
            return std::make_unique<CCircleEntity>(at, random.Next(0.5, 6), settings);
        default: {
            const double dx = random.Next(0.5, 6), dy = random.Next(0.5, 6);
            return std::make_unique<CSolidEntity>(at.x, at.y, dx, dy, settings);
        }
    }
}

void BM_StrokeSheet(benchmark::State& state) {
    const Mix mix = static_cast<Mix>(state.range(0));
    ResetProcessState();
    CLayer layer(u"0", 0, &ProcessState().linetypes.continuous, 7, -3.0);
    CDrawingSettings settings;
    settings.layer = &layer;
    CEntityList entities;
    CFixedSequence random;
    for (int i = 0; i < kEntityCount; ++i) {
        settings.colourIndex = static_cast<int16_t>(1 + i % 9);
        entities.AddTail(MakeEntity(mix, i, random, settings));
    }
    std::optional<CSurface> surface =
        CSurface::Create(kScreenWidth, kScreenHeight, PixelFormat::rgb32);
    surface->FillSolidRect({0, 0, kScreenWidth, kScreenHeight}, 0xFFFFFF);
    for (auto _ : state) {
        CRenderContext ctx(*surface, {0, 0, kScreenWidth, kScreenHeight}, settings);
        // As a view paint: hairlines whatever the lineweight.
        ctx.lineweightDisplayScale = 0.0;
        for (CDrawEntity* entity : entities) entity->Draw(ctx);
        benchmark::DoNotOptimize(surface->Row32(kScreenHeight / 2)[kScreenWidth / 2]);
    }
    state.SetItemsProcessed(state.iterations() * kEntityCount);
}

BENCHMARK(BM_StrokeSheet)
    ->ArgName("mix")
    ->Arg(static_cast<int>(Mix::mixed))
    ->Arg(static_cast<int>(Mix::lines))
    ->Arg(static_cast<int>(Mix::arcs))
    ->Arg(static_cast<int>(Mix::circles))
    ->Arg(static_cast<int>(Mix::solids))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
