// Dash loops of lines and curves.
#include "render/dash_stroke.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "model/angles.h"
#include "model/drawing_settings.h"
#include "model/ellipse_shape.h"
#include "model/geometry.h"
#include "model/limits.h"
#include "model/linetype.h"
#include "model/process_state.h"
#include "render/outline.h"
#include "render/render_context.h"

namespace {

// The linetype Draw chose; a stroke called outside the frame draws solid.
CLinetype& StrokeLinetype(const CRenderContext& ctx) {
    return ctx.linetype ? *ctx.linetype : ProcessState().linetypes.continuous;
}

// Normalised arcs start within a turn of 0 and end within two.
constexpr double kMaxPlainArcAngle = 2 * kTwoPi;

bool IsPositiveFinite(double value) {
    return std::isfinite(value) && value > 0.0;
}

}  // namespace

double DashWalkScale(const CDrawingSettings& settings) {
    return IsPositiveFinite(settings.linetypeScale) ? settings.linetypeScale : 0.0;
}

void StrokeDashedLine(CRenderContext& ctx, const CDrawPoint& p0, const CDrawPoint& p1) {
    const double length = Distance(p0, p1);
    const double angle = AngleOf(p0, p1);
    const CDrawPoint direction(std::cos(angle), std::sin(angle));
    CLinetype& linetype = StrokeLinetype(ctx);
    const double scale = DashWalkScale(*ctx.settings);
    std::array<CDevicePoint, 4> outline;
    // The walk's end marker (an offset of kFloatMax) also ends a line longer than it.
    for (CDash dash = linetype.Start(scale); dash.offset <= length && dash.offset < kFloatMax;
         dash = linetype.Next(scale)) {
        const CDrawPoint p = p0 + dash.offset * direction;
        const double dashLength =
            dash.offset + dash.length >= length ? Distance(p, p1) : dash.length;
        const bool polygon = WideLineOutline(ctx, p, direction.x, direction.y, dashLength, outline);
        DrawOutline(ctx, std::span(outline).first(polygon ? 4 : 2), polygon);
    }
}

void StrokeDashedArc(CRenderContext& ctx, const CEllipseShape& shape, double from, double to) {
    if (shape.radius == 0.0) return;
    // Angles read from a damaged drawing can be huge: a dash offset added to them would
    // not move them on, and a sweep of more than a turn only covers the same pixels again.
    // Sound arcs lie within these bounds and keep their angles exactly.
    if (to - from > kTwoPi) to = from + kTwoPi;
    if (std::fabs(from) > kMaxPlainArcAngle) {
        const double sweep = to - from;
        from = std::remainder(from, kTwoPi);
        to = from + sweep;
    }
    CLinetype& linetype = StrokeLinetype(ctx);
    // Pattern units become radians along the circle of the major radius.
    double scale = DashWalkScale(*ctx.settings) / shape.radius;
    if (!IsPositiveFinite(scale)) scale = 0.0;
    std::vector<CDevicePoint> points;
    for (CDash dash = linetype.Start(scale);; dash = linetype.Next(scale)) {
        const double t = from + dash.offset;
        if (!(t <= to)) break;
        const double e = std::min(t + dash.length, to);
        const bool polygon =
            FlattenArc(ctx, shape.centre, shape.radius, t, e, shape.axisAngle, shape.ratio, points);
        DrawOutline(ctx, points, polygon);
    }
}
