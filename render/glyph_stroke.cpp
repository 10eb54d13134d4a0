// Glyph strokes as device output.
#include "render/glyph_stroke.h"

#include <vector>

#include "model/vector_font.h"
#include "platform/surface.h"
#include "render/dash_stroke.h"
#include "render/render_context.h"
#include "render/vector_stroke.h"

namespace {

// With a vector sink set, the ends are passed on as world points and ctx.dc is left untouched.
void PixelLine(CRenderContext& ctx, const CDrawPoint& from, const CDrawPoint& to) {
    if (ctx.vectorSink) {
        VectorLine(ctx, from, to);
        return;
    }
    const CDevicePoint p = ctx.WorldToPixel(from);
    const CDevicePoint q = ctx.WorldToPixel(to);
    ctx.dc->MoveTo(p.x, p.y);
    ctx.dc->LineTo(q.x, q.y);
}

}  // namespace

void StrokeGlyph(CRenderContext& ctx, const CGlyph& glyph, const CGlyphPlacement& placement) {
    for (const GlyphSegment& segment : glyph.segments) {
        PixelLine(ctx, placement.Map(segment.x1, segment.y1),
                  placement.Map(segment.x2, segment.y2));
    }
    // ArcAsEllipse works from the scales and the rotation alone, so a slant would be lost there;
    // slanted glyphs take the chord path below.
    if (placement.IsUpright()) {
        CGlyphEllipticArc ellipse;
        for (const GlyphArc& arc : glyph.arcs) {
            // On false, for a reversed or non-finite range, ellipse may still hold the previous
            // arc.
            if (placement.ArcAsEllipse(arc, ellipse)) {
                StrokeDashedArc(ctx, ellipse.shape, ellipse.from, ellipse.to);
            }
        }
        return;
    }
    std::vector<CDrawPoint> chords;
    for (const GlyphArc& arc : glyph.arcs) {
        placement.ArcChordPoints(arc, chords);
        // An arc of 1 radian gives 4 points, so 3 lines; an undrawable one leaves chords empty and
        // draws nothing.
        for (size_t i = 1; i < chords.size(); ++i) PixelLine(ctx, chords[i - 1], chords[i]);
    }
}
