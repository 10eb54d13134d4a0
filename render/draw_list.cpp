// Drawing a whole entity list: into a render pass, or at once on the view's window.
#include "model/entity_list.h"
#include "render/draw_on_view.h"

bool CEntityList::DrawAll(CRenderContext& ctx) const {
    for (const CDrawEntity* entity : *this) {
        if (!entity->Draw(ctx)) return false;
    }
    return true;
}

void CEntityList::DrawAllOnView(IViewWindow& view, const CDrawingSettings& settings, Rop2 rop2,
                                RenderFilter filter, void* filterData) const {
    DrawOnViewWindow(view, settings, rop2, filter, filterData,
                     [this](CRenderContext& ctx) { DrawAll(ctx); });
}
