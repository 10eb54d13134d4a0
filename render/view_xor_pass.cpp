// One XOR pass over the view's window for many entities, in the pool's bands when they are many.
#include "render/view_xor_pass.h"

#include <vector>

#include "platform/thread_pool.h"
#include "render/draw_on_view.h"
#include "render/picture_render.h"

// Makes one DrawOnViewWindow pass whose callback takes one of two paths: a plain loop over the
// entities, or a list of picture items that DrawInBands shares out over the pool.
void DrawInXorOnView(IViewWindow& view, const CDrawingSettings& settings,
                     std::span<const CDrawEntity* const> entities, CThreadPool& pool) {
    if (entities.empty()) return;
    DrawOnViewWindow(view, settings, Rop2::xorPen, nullptr, nullptr, [&](CRenderContext& ctx) {
        // The size counts invalid entities too: 256 pointers with 10 valid ones still take the
        // banded path.
        if (entities.size() < kBandedXorEntities || pool.ThreadCount() <= 1) {
            for (const CDrawEntity* entity : entities) {
                if (entity->valid) entity->Draw(ctx);
            }
            return;
        }
        std::vector<CPictureItem> items;
        items.reserve(entities.size());
        for (const CDrawEntity* entity : entities) {
            if (entity->valid) items.push_back({entity});
        }
        DrawInBands(ctx, items, {}, pool);
    });
}
