// The vector pass: a render context on the page's fine grid, the entities drawn in order.
#include "render/vector_pass.h"

#include <cmath>

#include "model/draw_box.h"
#include "model/draw_entity.h"
#include "model/geometry.h"
#include "render/render_context.h"

namespace {

// Around the page, the margin in millimetres in which an entity is still drawn: the widest pen
// and the glyphs' round ends reach no further.
constexpr double kReachMillimetres = 5.0;

}  // namespace

bool IsUsablePage(const CVectorPage& page) {
    const double cells = kPixelCoordinateLimit / 2.0;
    return IsPositiveFinite(page.unitsPerMillimetre) && IsPositiveFinite(page.width) &&
           IsPositiveFinite(page.height) && page.width / kVectorCellMillimetres < cells &&
           page.height / kVectorCellMillimetres < cells && std::isfinite(page.origin.x) &&
           std::isfinite(page.origin.y) &&
           IsPositiveFinite(page.unitsPerMillimetre * kVectorCellMillimetres) &&
           std::isfinite(page.unitsPerMillimetre * (page.width + page.height));
}

bool RenderVectors(IVectorSink& sink, const CDrawingSettings& settings,
                   std::span<const CDrawEntity* const> entities, const CVectorPage& page) {
    if (!IsUsablePage(page)) return false;
    const auto cells = [](double millimetres) {
        return static_cast<int32_t>(std::ceil(millimetres / kVectorCellMillimetres));
    };
    CRenderContext ctx(sink, settings, page.origin,
                       page.unitsPerMillimetre * kVectorCellMillimetres, cells(page.width),
                       cells(page.height));
    if (!ctx.IsUsable()) return false;
    // Entities with extents wholly off the page are passed over; texts and references are cut
    // stroke by stroke, since their extents need not hold every glyph.
    const double reach = kReachMillimetres * page.unitsPerMillimetre;
    const CDrawBox area{ctx.origin - CDrawPoint(reach, reach),
                        ctx.upperRight + CDrawPoint(reach, reach)};
    for (const CDrawEntity* entity : entities) {
        CDrawBox box;
        if (!entity->AsText() && !entity->AsInsert() && entity->GetExtents(box) &&
            !box.IsEmpty() &&
            (box.min.x > area.max.x || box.max.x < area.min.x || box.min.y > area.max.y ||
             box.max.y < area.min.y)) {
            continue;
        }
        ctx.parentInsert = nullptr;
        entity->Draw(ctx);
    }
    return true;
}
