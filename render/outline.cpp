// Outline primitives: dashes and pieces of curves as device points.
#include "render/outline.h"

#include <algorithm>
#include <cmath>

#include "model/angles.h"
#include "model/geometry.h"
#include "model/thin_stroke.h"
#include "platform/surface.h"
#include "render/render_context.h"
#include "render/vector_stroke.h"

namespace {

// Pieces of curves span at most a turn or two; the cap keeps a corrupt angle from making
// the flattening allocate without bound.
constexpr double kMaxArcSteps = 4.0 * 8 * kMaxArcStepsPerEighth;

// Half a pixel away from zero, then truncated.
int32_t RoundToPixel(double value) {
    return SaturatedPixel(value < 0 ? value - 0.5 : value + 0.5);
}

CDevicePoint Shifted(const CDevicePoint& p, int32_t dx, int32_t dy) {
    return {p.x + dx, p.y + dy};
}

// The thin dash: its two end pixels, the second moved one pixel right when they coincide so
// that the line still sets its first pixel.
bool ThinDash(const CRenderContext& ctx, const CDrawPoint& p, const CDrawPoint& q,
              std::array<CDevicePoint, 4>& out) {
    out[0] = ctx.WorldToPixel(p);
    out[1] = ctx.WorldToPixel(q);
    if (out[0] == out[1]) ++out[1].x;
    return false;
}

// The band from p (half width startHalf, world units) along (c, s) to p + length * (c, s)
// (half width endHalf).
bool BandOutline(const CRenderContext& ctx, const CDrawPoint& p, double c, double s, double length,
                 double startHalf, double endHalf, std::array<CDevicePoint, 4>& out) {
    const int32_t ox0 = RoundToPixel(startHalf * s / ctx.scaleY);
    const int32_t oy0 = RoundToPixel(startHalf * c / ctx.scaleX);
    const CDevicePoint start = ctx.WorldToPixel(p);
    out[0] = Shifted(start, ox0, oy0);
    out[1] = Shifted(start, -ox0, -oy0);
    if (length / ctx.scaleX < 1.0) return false;
    const int32_t ox1 = RoundToPixel(endHalf * s / ctx.scaleY);
    const int32_t oy1 = RoundToPixel(endHalf * c / ctx.scaleX);
    const CDevicePoint end = ctx.WorldToPixel(p + length * CDrawPoint(c, s));
    out[2] = Shifted(end, -ox1, -oy1);
    out[3] = Shifted(end, ox1, oy1);
    return true;
}

// Steps over a parameter span of a curve whose radius is pixelRadius whole pixels: the
// step is an eighth of a turn divided by the radius (at most kMaxArcStepsPerEighth); at
// least one step, also for a radius under one pixel.
double ArcStep(double pixelRadius) {
    return (kPi / 4) / std::min(pixelRadius, double{kMaxArcStepsPerEighth});
}

int ArcStepCount(double pixelRadius, double span) {
    if (!(pixelRadius >= 1.0)) return 1;
    const double step = ArcStep(pixelRadius);
    const double count = std::trunc((span + step / 2) / step);
    if (!(count >= 1.0)) return 1;
    return static_cast<int>(std::min(count, kMaxArcSteps));
}

// The flattening's parameters from + i * step, i = 0 .. count, as visit(i, cosine, sine). Between
// exact values every kArcReseedSteps the angle advances by turning the previous pair, which
// costs a few multiplications instead of a sine and a cosine; the rounding that gathers over
// so few turns stays far below a pixel.
constexpr int kArcReseedSteps = 32;

template <class Visit>
void ForEachArcAngle(double from, double step, int count, const Visit& visit) {
    const double stepCos = std::cos(step);
    const double stepSin = std::sin(step);
    double c = 1.0;
    double s = 0.0;
    for (int i = 0; i <= count; ++i) {
        if (i % kArcReseedSteps == 0) {
            const double t = from + i * step;
            c = std::cos(t);
            s = std::sin(t);
        }
        visit(i, c, s);
        const double next = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = next;
    }
}

// Maps points given by their offset from the centre in the curve's own axes (before the turn
// by the axis angle) to pixels, and collects them without consecutive duplicates into out,
// which is sized for at most `limit` points.
class CArcPixels {
public:
    CArcPixels(const CRenderContext& ctx, const CDrawPoint& centre, double axisAngle, size_t limit,
               std::vector<CDevicePoint>& out)
        : m_ctx(ctx),
          m_centre(centre),
          m_cos(std::cos(axisAngle)),
          m_sin(std::sin(axisAngle)),
          m_out(out) {
        m_out.resize(limit);
    }

    void Append(double dx, double dy) { AppendPixel(Map(dx, dy)); }

    // The two sides of a band: the points of the far side are met in the order of the near
    // side's and drawn back the other way. Keep(i, ...) holds the far side's i-th point at the
    // end of the buffer (which then holds up to twice the points of one side); AppendKept
    // appends the first `count` held, the last kept first.
    void Keep(size_t i, double dx, double dy) { m_out[m_out.size() - 1 - i] = Map(dx, dy); }
    void AppendKept(size_t count) {
        // Reads stay ahead of writes: one side holds at most half the buffer.
        for (size_t i = count; i-- > 0;) AppendPixel(m_out[m_out.size() - 1 - i]);
    }

    // Leaves out holding the points collected. A flattening that met a single pixel still
    // draws one: the list becomes the pixel's right neighbour followed by the pixel, and that
    // line sets the neighbour.
    void Finish(bool widenSinglePixel) {
        m_out.resize(m_count);
        if (widenSinglePixel && m_count == 1) {
            const CDevicePoint pixel = m_out.front();
            m_out = {{pixel.x + 1, pixel.y}, pixel};
        }
    }

private:
    CDevicePoint Map(double dx, double dy) const {
        return m_ctx.WorldToPixelPaired(
            {m_centre.x + m_cos * dx - m_sin * dy, m_centre.y + m_sin * dx + m_cos * dy});
    }
    // Stored every time and counted only when it differs from the last: consecutive pixels
    // repeat at random along a curve, and a branch on it would be mispredicted often.
    void AppendPixel(CDevicePoint pixel) {
        m_out[m_count] = pixel;
        m_count += static_cast<size_t>((pixel.x != m_last.x) | (pixel.y != m_last.y));
        m_last = pixel;
    }

    const CRenderContext& m_ctx;
    CDrawPoint m_centre;
    double m_cos;
    double m_sin;
    std::vector<CDevicePoint>& m_out;
    size_t m_count = 0;
    // No mapped pixel lies beyond the coordinate limit, so the first is always counted.
    CDevicePoint m_last{INT32_MIN, INT32_MIN};
};

}  // namespace

double ArcMaxStep(double pixelRadius) {
    // A piece shorter than one and a half steps is one step; longer ones divide into whole
    // steps of at most 1.25 times the rule's.
    if (!(pixelRadius >= 1.0)) return kTwoPi;
    return 1.5 * ArcStep(pixelRadius);
}

bool WideLineOutline(const CRenderContext& ctx, const CDrawPoint& p, double c, double s,
                     double length, std::array<CDevicePoint, 4>& out) {
    if (IsThinPen(ctx.penWidth)) return ThinDash(ctx, p, p + length * CDrawPoint(c, s), out);
    const double halfWidth = ctx.penWidth * ctx.scaleX * 0.5;
    return BandOutline(ctx, p, c, s, length, halfWidth, halfWidth, out);
}

bool TaperedSegmentOutline(const CRenderContext& ctx, const CDrawPoint& p, double c, double s,
                           double length, double startWidth, double endWidth,
                           std::array<CDevicePoint, 4>& out) {
    if (startWidth / ctx.scaleX < kThinStrokePixels && endWidth / ctx.scaleX < kThinStrokePixels) {
        return ThinDash(ctx, p, p + length * CDrawPoint(c, s), out);
    }
    return BandOutline(ctx, p, c, s, length, startWidth / 2, endWidth / 2, out);
}

bool FlattenArc(const CRenderContext& ctx, const CDrawPoint& centre, double radius, double from,
                double to, double axisAngle, double ratio, std::vector<CDevicePoint>& out) {
    const double pixelRadius = std::trunc((radius + ctx.scaleY * 0.5) / ctx.scaleY);
    const int count = ArcStepCount(pixelRadius, to - from);
    const double step = (to - from) / count;
    const bool thin = IsThinPen(ctx.penWidth);
    CArcPixels pixels(ctx, centre, axisAngle, (thin ? 1 : 2) * (size_t(count) + 1), out);

    if (thin) {
        ForEachArcAngle(from, step, count, [&](int, double c, double s) {
            pixels.Append(radius * c, radius * ratio * s);
        });
        pixels.Finish(true);
        return false;
    }

    // Each parameter gives its point on both sides of the curve, along the normal of the
    // ellipse (the tangent (-sin t, ratio cos t) turned a quarter, pointing inwards).
    const double halfWidth = ctx.penWidth * ctx.scaleX * 0.5;
    ForEachArcAngle(from, step, count, [&](int i, double c, double s) {
        const double length = std::hypot(ratio * c, s);
        const double nx = length == 0.0 ? 0.0 : -ratio * c / length;
        const double ny = length == 0.0 ? 1.0 : -s / length;
        const double x = radius * c;
        const double y = radius * ratio * s;
        pixels.Append(x + halfWidth * nx, y + halfWidth * ny);
        pixels.Keep(size_t(i), x - halfWidth * nx, y - halfWidth * ny);
    });
    pixels.AppendKept(size_t(count) + 1);
    pixels.Finish(true);
    return out.size() > 2;
}

bool FlattenTaperedArc(const CRenderContext& ctx, const CDrawPoint& centre, double radius,
                       double from, double to, double axisAngle, double ratio, double startWidth,
                       double endWidth, std::vector<CDevicePoint>& out) {
    if (std::trunc(startWidth / ctx.scaleX) < kThinStrokePixels &&
        std::trunc(endWidth / ctx.scaleX) < kThinStrokePixels) {
        return FlattenArc(ctx, centre, radius, from, to, axisAngle, ratio, out);
    }
    const double span = to - from;
    const double pixelRadius =
        std::trunc((ctx.scaleY * 0.5 + std::max(startWidth, endWidth) + radius) / ctx.scaleY);
    const int count = ArcStepCount(pixelRadius, span);
    const double step = span / count;
    CArcPixels pixels(ctx, centre, axisAngle, 2 * (size_t(count) + 1), out);
    // A piece of no length (a dot of a pattern) keeps its start width.
    const auto halfWidthAt = [&](double t) {
        if (span == 0.0) return startWidth / 2;
        return startWidth / 2 + (t - from) * (endWidth - startWidth) / span / 2;
    };
    ForEachArcAngle(from, step, count, [&](int i, double c, double s) {
        const double h = halfWidthAt(from + i * step);
        const double outer = radius + h;
        const double inner = std::max(radius - h, 0.0);
        pixels.Append(outer * c, outer * ratio * s);
        pixels.Keep(size_t(i), inner * c, inner * ratio * s);
    });
    pixels.AppendKept(size_t(count) + 1);
    pixels.Finish(false);
    return true;
}

void DrawOutline(CRenderContext& ctx, std::span<const CDevicePoint> points, bool polygon) {
    if (ctx.vectorSink) {
        VectorOutline(ctx, points, polygon);
        return;
    }
    CSurface& dc = *ctx.dc;
    if (polygon) {
        dc.Polygon(points);
    } else if (points.size() == 2) {
        dc.MoveTo(points[0].x, points[0].y);
        dc.LineTo(points[1].x, points[1].y);
    } else {
        dc.Polyline(points);
    }
}
