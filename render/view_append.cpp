// Entities appended to the drawing drawn into the view's back buffer: the same culling and
// bands as a full render, for the new tail of the list alone, under the grid's XOR dots.
#include "render/view_append.h"

#include "model/drawing_settings.h"
#include "model/entity_list.h"
#include "model/velmar_cad_doc.h"
#include "platform/thread_pool.h"
#include "render/picture_render.h"
#include "render/render_context.h"
#include "render/view_paint.h"

namespace {

// Fewer appended entities than this are drawn on this thread alone: waking the pool for bands
// costs more than drawing them, and a lone entity would be cut into a band per thread.
constexpr size_t kAppendsForBands = 4096;

}  // namespace

CAppendBase CAppendBase::Of(const CEntityList& entities, const CEntityList& selection,
                            const CDrawingSettings& settings) {
    return {&entities,
            entities.Tail(),
            entities.Count(),
            entities.EditRevision(),
            selection.Revision(),
            {settings.limitsLowerLeft, settings.limitsUpperRight, settings.linetypeScale,
             settings.gridStep, settings.gridOn}};
}

std::optional<CEntityNode*> AppendedSince(const CAppendBase& base, const CEntityList& entities,
                                          const CEntityList& selection,
                                          const CDrawingSettings& settings) {
    const CAppendBase now = CAppendBase::Of(entities, selection, settings);
    if (now.entities != base.entities || now.editRevision != base.editRevision ||
        now.selectionRevision != base.selectionRevision || now.count < base.count ||
        !(now.settings == base.settings)) {
        return std::nullopt;
    }
    // Only AddTail keeps the edit revision, so the base's tail is still in the list and every
    // node after it is new.
    return base.tail ? base.tail->next : entities.Head();
}

bool CViewPaint::DrawAppended() {
    CEntityList& entities = m_document.Entities();
    const CDrawingSettings& settings = m_document.Settings();
    const std::optional<CEntityNode*> first =
        AppendedSince(m_appendBase, entities, m_document.Selection(), settings);
    if (!first) return false;
    if (*first) {
        CSurface& buffer = *m_backBuffer;
        const int width = buffer.Width();
        const CDeviceRect rect{0, 0, width, buffer.Height()};
        SetPaintColours(buffer, m_whiteBackground);
        // The context of the render's pass, with its clip to the limits selected.
        CRenderContext ctx(buffer, rect, settings);
        ctx.lineweightDisplayScale = kViewLineweightDisplayScale;
        CThreadPool& pool = ProcessThreadPool();
        m_culling.CullFrom(*first, ctx.origin, ctx.upperRight, pool, m_maxThreads);
        const size_t count = m_culling.Items().size();
        if (count != 0 && ctx.IsUsable()) {
            // The grid inverts what lies under its dots, the new entities too: its XOR is taken
            // off first and put back after.
            DrawGrid(ctx, width);
            CPictureOptions options;
            options.lineweightDisplayScale = kViewLineweightDisplayScale;
            options.maxThreads = count < kAppendsForBands ? 1 : m_maxThreads;
            DrawInBands(ctx, m_culling.Items(), options, pool);
            DrawGrid(ctx, width);
        }
    }
    m_appendBase = CAppendBase::Of(entities, m_document.Selection(), settings);
    return true;
}
