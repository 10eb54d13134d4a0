// The solid's stroke (also the trace's): one polygon through the four corners, filled with
// the brush the frame selected and outlined with its pen.
#include <array>

#include "model/solid_entity.h"
#include "platform/surface.h"
#include "render/render_context.h"
#include "render/vector_stroke.h"

void CSolidEntity::Stroke(CRenderContext& ctx) const {
    if (ctx.vectorSink) {
        VectorPolygon(ctx, corners);
        return;
    }
    std::array<CDevicePoint, 4> pixels;
    ctx.WorldToPixelMany(corners, pixels);
    ctx.dc->Polygon(pixels);
}
