// Drawing a block reference (and a polyline): its children with ByBlock taken from it and in
// its selection look, or the selection square of a reference without children.
#include <array>

#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/shared_linetypes.h"
#include "platform/surface.h"
#include "render/draw_frame.h"
#include "render/render_context.h"

namespace {

// Half the side of the square that marks a selected reference without children, in pixels.
constexpr int32_t kSelectionSquareHalf = 5;

// The reference's own ByBlock properties taken from the reference it is nested in: that
// one's values, or its layer's where it is ByLayer itself.
void TakeByBlockFrom(CDrawEntity& reference, const CDrawEntity& outer) {
    if (reference.lineweight == kLineweightByBlock) {
        reference.lineweight = outer.lineweight;
        if (reference.lineweight == kLineweightByLayer && outer.layer)
            reference.lineweight = outer.layer->lineweight;
    }
    if (reference.GetColourIndex() == kColourByBlock) {
        const bool outerByLayer = outer.GetColourIndex() == kColourByLayer && outer.layer;
        reference.SetColourIndex(outerByLayer ? outer.layer->GetColourIndex()
                                              : outer.GetColourIndex());
    }
    const CSharedLinetypes& shared = SharedLinetypes();
    if (reference.linetype == &shared.byBlock) {
        reference.linetype = outer.linetype;
        if (reference.linetype == &shared.byLayer && outer.layer)
            reference.linetype = outer.layer->linetype;
    }
}

// Names the reference as the source of ByBlock for the pass while its children draw, and
// puts the outer one back afterwards, also when drawing throws.
class CParentInsertScope {
public:
    CParentInsertScope(CRenderContext& ctx, const CInsertEntity& reference)
        : m_ctx(ctx), m_outer(ctx.parentInsert) {
        ctx.parentInsert = &reference;
    }
    ~CParentInsertScope() { m_ctx.parentInsert = m_outer; }
    CParentInsertScope(const CParentInsertScope&) = delete;
    CParentInsertScope& operator=(const CParentInsertScope&) = delete;

private:
    CRenderContext& m_ctx;
    const CInsertEntity* m_outer;
};

}  // namespace

void ResolveReferenceAsDrawn(const CInsertEntity& reference, const CInsertEntity* outer,
                             CInsertEntity& asDrawn) {
    asDrawn.CopyProperties(reference);
    if (outer) {
        TakeByBlockFrom(asDrawn, *outer);
        asDrawn.SetSelected(outer->IsSelected());
    }
}

bool CInsertEntity::Draw(CRenderContext& ctx) const {
    if (!valid || !IsVisible()) return true;
    if (children.IsEmpty()) return CDrawEntity::Draw(ctx);

    // A copy, so that drawing changes nothing in the drawing.
    CInsertEntity asDrawn;
    ResolveReferenceAsDrawn(*this, ctx.parentInsert, asDrawn);
    const CParentInsertScope scope(ctx, asDrawn);
    return children.DrawAll(ctx);
}

void CInsertEntity::Stroke(CRenderContext& ctx) const {
    // The square marks a selection on screen; a vector pass shows none.
    if (ctx.vectorSink || !IsDrawnSelected(*this, ByBlockSource(ctx))) return;
    const CDevicePoint centre = ctx.WorldToPixel(insertionPoint);
    const int32_t h = kSelectionSquareHalf;
    const std::array<CDevicePoint, 4> square = {{{centre.x - h, centre.y - h},
                                                 {centre.x + h, centre.y - h},
                                                 {centre.x + h, centre.y + h},
                                                 {centre.x - h, centre.y + h}}};
    ctx.dc->Polygon(square);
}
