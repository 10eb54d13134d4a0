// Dash loops of lines and curves, walked only over the stretches that can reach the clip.
#include "render/dash_stroke.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "model/angles.h"
#include "model/drawing_settings.h"
#include "model/ellipse_shape.h"
#include "model/geometry.h"
#include "model/limits.h"
#include "model/linetype.h"
#include "model/shared_linetypes.h"
#include "model/thin_stroke.h"
#include "render/outline.h"
#include "render/render_context.h"
#include "render/vector_stroke.h"
#include "render/visible_part.h"

namespace {

// Normalised arcs start within a turn of 0 and end within two.
constexpr double kMaxPlainArcAngle = 2 * kTwoPi;

// A walk draws at most this many dashes per pixel of its clip's width plus height; the rest
// of its path then draws as one solid dash. Lines, circles and ellipses of sound proportions
// with patterns of up to hundreds of dashes stay well within it; only a very flat ellipse far
// larger than the view (whose dashes crowd below a pixel where it turns) reaches it.
constexpr double kMaxDashesPerClipPixel = 1024;

// The walk of the linetype Draw chose (a stroke called outside the frame draws solid). A
// pattern that repeats along the path more often than a double counts exactly draws solid.
CDashCursor WalkCursor(const CRenderContext& ctx, double scale, double pathLength) {
    const CLinetype& solid = SharedLinetypes().continuous;
    const CDashCursor cursor(ctx.linetype ? *ctx.linetype : solid, scale);
    if (!cursor.IsSolid() && !(pathLength / cursor.PeriodLength() <= kMaxExactDashPeriods)) {
        return CDashCursor(solid, 0.0);
    }
    return cursor;
}

// Half the context's pen width in world units; 0 for a thin pen.
double PenHalfWidth(const CRenderContext& ctx) {
    return IsThinPen(ctx.penWidth) ? 0.0 : ctx.penWidth * ctx.scaleX * 0.5;
}

// The width at offset along a stroke of the given length whose width runs linearly from
// startWidth to endWidth; a stroke of no length keeps its start width.
double WidthAlong(double offset, double length, double startWidth, double endWidth) {
    if (length == 0.0) return startWidth;
    return startWidth + offset * (endWidth - startWidth) / length;
}

// Draws the dashes of the walk that overlap the ranges (positions along the path, ascending),
// each once and in the walk's order. A dash at offset o lies at position base + o; the walk
// ends where a dash starts past `end`. draw(position, length) draws one dash. Dashes are
// found by seeking whole periods, so the ones drawn are exactly those of the walk from the
// start, and never drawn twice (XOR would erase them).
template <class Draw>
void WalkDashesOver(CDashCursor cursor, std::span<const CPathRange> ranges, double base, double end,
                    double budget, const Draw& draw) {
    CDash dash = cursor.Start();
    double drawn = 0;
    for (const CPathRange& range : ranges) {
        if (dash.offset < kFloatMax && base + (dash.offset + dash.length) < range.from) {
            dash = cursor.SeekTo(range.from - base);
        }
        const double last = std::min(range.to, end);
        for (;;) {
            const double at = base + dash.offset;
            if (!(at <= last) || !(dash.offset < kFloatMax)) break;
            if (drawn >= budget) {
                draw(at, kFloatMax);
                return;
            }
            draw(at, dash.length);
            ++drawn;
            dash = cursor.Next();
        }
    }
}

// The dash walk along p0 -> p1. outline(p, direction, offset, length, out) turns the dash
// starting at p (offset along the line) into device points and answers whether they are a
// polygon; the last dash ends at p1. reach: how far (world units) a dash's outline can lie
// to the side of the line.
template <class Outline>
void WalkLineDashes(CRenderContext& ctx, const CDrawPoint& p0, const CDrawPoint& p1, double reach,
                    const Outline& outline) {
    const double length = Distance(p0, p1);
    // An end at infinity (or NaN) gives no line to walk.
    if (!std::isfinite(length)) return;
    const double angle = AngleOf(p0, p1);
    const CDrawPoint direction(std::cos(angle), std::sin(angle));
    const CVisibleBox box = VisibleBoxOf(ctx);
    CPathRange visible;
    if (!VisibleLineRange(box, p0, direction, length, reach, visible)) return;
    std::array<CDevicePoint, 4> points;
    WalkDashesOver(WalkCursor(ctx, DashWalkScale(*ctx.settings), length), std::span(&visible, 1),
                   0.0, length, kMaxDashesPerClipPixel * box.clipPixels,
                   [&](double offset, double dashLength) {
                       const CDrawPoint p = p0 + offset * direction;
                       const bool last = offset + dashLength >= length;
                       if (last) dashLength = Distance(p, p1);
                       const bool polygon = outline(p, direction, offset, dashLength, points);
                       // A vector pass takes a thin dash exactly, not as its grid cells.
                       if (ctx.vectorSink && !polygon) {
                           VectorLine(ctx, p, last ? p1 : p + dashLength * direction);
                           return;
                       }
                       DrawOutline(ctx, std::span(points).first(polygon ? 4 : 2), polygon);
                   });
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

bool IsFiniteShape(const CEllipseShape& shape) {
    return std::isfinite(shape.centre.x) && std::isfinite(shape.centre.y) &&
           std::isfinite(shape.radius) && std::isfinite(shape.ratio) &&
           std::isfinite(shape.axisAngle);
}

// The dash walk along the curve from parameter from to parameter to (bounded already). flatten(t,
// e, out) turns the piece [t, e] into device points and answers whether they are a polygon.
// halfWidth: how far (world units, before the ratio) the outline of a piece lies beside the
// curve; pixelRadius: the radius in pixels by which the flattening chooses its steps (the
// smaller of its reckonings). A vector pass hands thin pieces on as true arcs; thin: whether
// every piece is thin, so that none need be flattened to find out.
template <class Flatten>
void WalkArcDashes(CRenderContext& ctx, const CEllipseShape& shape, double from, double to,
                   double halfWidth, double pixelRadius, bool thin, const Flatten& flatten) {
    if (shape.radius == 0.0 || !IsFiniteShape(shape)) return;
    if (!std::isfinite(from) || !std::isfinite(to)) return;
    // Pattern units become radians along the circle of the major radius.
    double scale = DashWalkScale(*ctx.settings) / shape.radius;
    if (!IsPositiveFinite(scale)) scale = 0.0;
    const CDashCursor cursor = WalkCursor(ctx, scale, to - from);
    // The outline strays from the curve by its half width and by the chords of the
    // flattening (no longer than a dash), both stretched by the ratio where it exceeds 1.
    const double stretch = std::max(1.0, std::fabs(shape.ratio));
    const double step = std::min({ArcMaxStep(pixelRadius - 1.0), cursor.LongestDash(), to - from});
    const double reach =
        stretch * (halfWidth + ChordDeviation(std::fabs(shape.radius) + halfWidth, step));
    const CVisibleBox box = VisibleBoxOf(ctx);
    CPathRanges visible;
    VisibleArcRanges(box, shape, from, to, reach, visible);
    if (visible.Ranges().empty()) return;
    std::vector<CDevicePoint>& points = ctx.outlinePoints;
    WalkDashesOver(cursor, visible.Ranges(), from, to, kMaxDashesPerClipPixel * box.clipPixels,
                   [&](double t, double length) {
                       const double e = std::min(t + length, to);
                       if (ctx.vectorSink && thin) {
                           VectorArc(ctx, shape, t, e, visible.Ranges());
                           return;
                       }
                       const bool polygon = flatten(t, e, points);
                       if (ctx.vectorSink && !polygon) {
                           VectorArc(ctx, shape, t, e, visible.Ranges());
                           return;
                       }
                       DrawOutline(ctx, points, polygon);
                   });
}

// The radius in whole pixels by which FlattenArc steps.
double PixelRadius(const CRenderContext& ctx, double radius) {
    return std::trunc((radius + ctx.scaleY * 0.5) / ctx.scaleY);
}

}  // namespace

double DashWalkScale(const CDrawingSettings& settings) {
    return IsPositiveFinite(settings.linetypeScale) ? settings.linetypeScale : 0.0;
}

void StrokeDashedLine(CRenderContext& ctx, const CDrawPoint& p0, const CDrawPoint& p1) {
    WalkLineDashes(ctx, p0, p1, PenHalfWidth(ctx),
                   [&](const CDrawPoint& p, const CDrawPoint& direction, double, double length,
                       std::array<CDevicePoint, 4>& out) {
                       return WideLineOutline(ctx, p, direction.x, direction.y, length, out);
                   });
}

void StrokeTaperedLine(CRenderContext& ctx, const CDrawPoint& p0, const CDrawPoint& p1,
                       double startWidth, double endWidth) {
    const double lineLength = Distance(p0, p1);
    const double reach = std::max(std::fabs(startWidth), std::fabs(endWidth)) / 2;
    WalkLineDashes(ctx, p0, p1, reach,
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
    WalkArcDashes(ctx, shape, from, to, PenHalfWidth(ctx), PixelRadius(ctx, shape.radius),
                  IsThinPen(ctx.penWidth), [&](double t, double e, std::vector<CDevicePoint>& out) {
                      return FlattenArc(ctx, shape.centre, shape.radius, t, e, shape.axisAngle,
                                        shape.ratio, out);
                  });
}

void StrokeTaperedArc(CRenderContext& ctx, const CEllipseShape& shape, double from, double to,
                      double widthAtFrom, double widthAtTo) {
    BoundDamagedSweep(from, to);
    const double span = to - from;
    const double widest = std::max(std::fabs(widthAtFrom), std::fabs(widthAtTo));
    const double halfWidth = std::max(PenHalfWidth(ctx), widest / 2);
    // The band's own reckoning counts its width into the radius; a negative width shrinks it.
    const double pixelRadius =
        std::min(PixelRadius(ctx, shape.radius), PixelRadius(ctx, shape.radius - widest));
    WalkArcDashes(ctx, shape, from, to, halfWidth, pixelRadius, false,
                  [&](double t, double e, std::vector<CDevicePoint>& out) {
                      return FlattenTaperedArc(
                          ctx, shape.centre, shape.radius, t, e, shape.axisAngle, shape.ratio,
                          WidthAlong(t - from, span, widthAtFrom, widthAtTo),
                          WidthAlong(e - from, span, widthAtFrom, widthAtTo), out);
                  });
}
