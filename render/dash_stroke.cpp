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

// The width at offset along a stroke of the given length whose width runs linearly from
// startWidth to endWidth; a stroke of no length keeps its start width.
double WidthAlong(double offset, double length, double startWidth, double endWidth) {
    if (length == 0.0) return startWidth;
    return startWidth + offset * (endWidth - startWidth) / length;
}

// The dash walk along p0 -> p1. outline(p, direction, offset, length, out) turns the dash
// starting at p (offset along the line) into device points and answers whether they are a
// polygon; the last dash ends at p1.
template <class Outline>
void WalkLineDashes(CRenderContext& ctx, const CDrawPoint& p0, const CDrawPoint& p1,
                    const Outline& outline) {
    const double length = Distance(p0, p1);
    const double angle = AngleOf(p0, p1);
    const CDrawPoint direction(std::cos(angle), std::sin(angle));
    CLinetype& linetype = StrokeLinetype(ctx);
    const double scale = DashWalkScale(*ctx.settings);
    std::array<CDevicePoint, 4> points;
    // The walk's end marker (an offset of kFloatMax) also ends a line longer than it.
    for (CDash dash = linetype.Start(scale); dash.offset <= length && dash.offset < kFloatMax;
         dash = linetype.Next(scale)) {
        const CDrawPoint p = p0 + dash.offset * direction;
        const double dashLength =
            dash.offset + dash.length >= length ? Distance(p, p1) : dash.length;
        const bool polygon = outline(p, direction, dash.offset, dashLength, points);
        DrawOutline(ctx, std::span(points).first(polygon ? 4 : 2), polygon);
    }
}

// Angles read from a damaged drawing can be huge: a dash offset added to them would not move
// them on, and a sweep of more than a turn only covers the same pixels again. Sound arcs lie
// within these bounds and keep their angles exactly.
void BoundDamagedSweep(double& from, double& to) {
    if (to - from > kTwoPi) to = from + kTwoPi;
    if (std::fabs(from) > kMaxPlainArcAngle) {
        const double sweep = to - from;
        from = std::remainder(from, kTwoPi);
        to = from + sweep;
    }
}

// The dash walk along the curve from parameter from to parameter to (bounded already).
// flatten(t, e, out) turns the piece [t, e] into device points and answers whether they are
// a polygon.
template <class Flatten>
void WalkArcDashes(CRenderContext& ctx, const CEllipseShape& shape, double from, double to,
                   const Flatten& flatten) {
    if (shape.radius == 0.0) return;
    CLinetype& linetype = StrokeLinetype(ctx);
    // Pattern units become radians along the circle of the major radius.
    double scale = DashWalkScale(*ctx.settings) / shape.radius;
    if (!IsPositiveFinite(scale)) scale = 0.0;
    std::vector<CDevicePoint>& points = ctx.outlinePoints;
    for (CDash dash = linetype.Start(scale);; dash = linetype.Next(scale)) {
        const double t = from + dash.offset;
        if (!(t <= to)) break;
        const double e = std::min(t + dash.length, to);
        const bool polygon = flatten(t, e, points);
        DrawOutline(ctx, points, polygon);
    }
}

}  // namespace

double DashWalkScale(const CDrawingSettings& settings) {
    return IsPositiveFinite(settings.linetypeScale) ? settings.linetypeScale : 0.0;
}

void StrokeDashedLine(CRenderContext& ctx, const CDrawPoint& p0, const CDrawPoint& p1) {
    WalkLineDashes(ctx, p0, p1,
                   [&](const CDrawPoint& p, const CDrawPoint& direction, double, double length,
                       std::array<CDevicePoint, 4>& out) {
                       return WideLineOutline(ctx, p, direction.x, direction.y, length, out);
                   });
}

void StrokeTaperedLine(CRenderContext& ctx, const CDrawPoint& p0, const CDrawPoint& p1,
                       double startWidth, double endWidth) {
    const double lineLength = Distance(p0, p1);
    WalkLineDashes(ctx, p0, p1,
                   [&](const CDrawPoint& p, const CDrawPoint& direction, double offset,
                       double length, std::array<CDevicePoint, 4>& out) {
                       return TaperedSegmentOutline(
                           ctx, p, direction.x, direction.y, length,
                           WidthAlong(offset, lineLength, startWidth, endWidth),
                           WidthAlong(offset + length, lineLength, startWidth, endWidth), out);
                   });
}

void StrokeDashedArc(CRenderContext& ctx, const CEllipseShape& shape, double from, double to) {
    BoundDamagedSweep(from, to);
    WalkArcDashes(ctx, shape, from, to, [&](double t, double e, std::vector<CDevicePoint>& out) {
        return FlattenArc(ctx, shape.centre, shape.radius, t, e, shape.axisAngle, shape.ratio, out);
    });
}

void StrokeTaperedArc(CRenderContext& ctx, const CEllipseShape& shape, double from, double to,
                      double widthAtFrom, double widthAtTo) {
    BoundDamagedSweep(from, to);
    const double span = to - from;
    WalkArcDashes(ctx, shape, from, to, [&](double t, double e, std::vector<CDevicePoint>& out) {
        return FlattenTaperedArc(ctx, shape.centre, shape.radius, t, e, shape.axisAngle,
                                 shape.ratio, WidthAlong(t - from, span, widthAtFrom, widthAtTo),
                                 WidthAlong(e - from, span, widthAtFrom, widthAtTo), out);
    });
}
