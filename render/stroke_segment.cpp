// The strokes of the polyline's pieces: a straight piece fills its mitred outline when drawn
// solid and walks tapered dashes otherwise; a curved piece walks tapered dashes along the arc.
#include <algorithm>
#include <array>

#include "model/arc_segment.h"
#include "model/line_segment.h"
#include "model/shared_linetypes.h"
#include "platform/surface.h"
#include "render/dash_stroke.h"
#include "render/render_context.h"
#include "render/vector_stroke.h"

void CLineSegment::Stroke(CRenderContext& ctx) const {
    if (startWidth == 0 && endWidth == 0) {
        StrokeDashedLine(ctx, start, end);
        return;
    }
    // Solid strokes show the mitres: the outline polygon through the four corners. A stroke
    // called outside the frame has no linetype and draws solid.
    if (!ctx.linetype || ctx.linetype == &SharedLinetypes().continuous || ctx.StrokesSelected()) {
        const std::array corners{startCornerA, startCornerB, endCornerA, endCornerB};
        if (ctx.vectorSink) {
            VectorPolygon(ctx, corners);
            return;
        }
        std::array<CDevicePoint, 4> pixels;
        ctx.WorldToPixelMany(corners, pixels);
        ctx.dc->Polygon(pixels);
        return;
    }
    StrokeTaperedLine(ctx, start, end, startWidth, endWidth);
}

void CArcSegment::Stroke(CRenderContext& ctx) const {
    // A band wider than the diameter would reach past the centre.
    const double diameter = 2 * radius;
    StrokeTaperedArc(ctx, *this, start, end, std::min(WidthAtStartAngle(), diameter),
                     std::min(WidthAtEndAngle(), diameter));
}
