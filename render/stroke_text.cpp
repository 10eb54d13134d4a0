// The text's stroke: every glyph of the layout with a one-pixel pen, the glyph arcs walked
// solid (or with the selection pattern), and the dotted pen for a selected text.
#include "model/shared_linetypes.h"
#include "model/text_entity.h"
#include "model/vector_font.h"
#include "platform/surface.h"
#include "render/glyph_stroke.h"
#include "render/render_context.h"

namespace {

// The stroke state a text changes for its glyphs, put back when the text is done.
class CTextStrokeScope {
public:
    explicit CTextStrokeScope(CRenderContext& ctx)
        : m_ctx(ctx),
          m_linetype(ctx.linetype),
          m_penWidth(ctx.penWidth),
          m_pen(ctx.dc ? ctx.dc->GetPen() : CPen{}) {}
    ~CTextStrokeScope() {
        m_ctx.linetype = m_linetype;
        m_ctx.penWidth = m_penWidth;
        if (m_ctx.dc) m_ctx.dc->SelectPen(m_pen);
    }
    CTextStrokeScope(const CTextStrokeScope&) = delete;
    CTextStrokeScope& operator=(const CTextStrokeScope&) = delete;

private:
    CRenderContext& m_ctx;
    const CLinetype* m_linetype;
    int32_t m_penWidth;
    CPen m_pen;
};

}  // namespace

void CTextEntity::Stroke(CRenderContext& ctx) const {
    const bool selected = ctx.StrokesSelected();
    const CTextStrokeScope scope(ctx);
    // Glyph arcs are never dashed by the entity's linetype, and glyphs are hairlines whatever
    // the lineweight: the arcs stay as thin as the pixel lines of the segments.
    if (!selected) ctx.linetype = &SharedLinetypes().continuous;
    ctx.penWidth = 1;
    if (ctx.vectorSink) {
        // On paper the glyphs are as thin as the thinnest pen, as on screen.
        ctx.vectorSink->SetPen({ctx.vectorPen.colour, 0.0});
    } else if (selected) {
        // Draw made the text colour the entity's colour.
        ctx.dc->SelectPen(CPen{PenStyle::dot, ctx.dc->GetTextColour()});
    }
    LayOut(TextLayoutUse::drawing, [&ctx](const CGlyph& glyph, const CGlyphPlacement& placement) {
        StrokeGlyph(ctx, glyph, placement);
    });
}
