// Which stretches of lines and curves can reach the pass's clip rectangle.
#include "render/visible_part.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/angles.h"
#include "model/ellipse_shape.h"
#include "render/render_context.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// Pixels around the clip rectangle that a stroke can still reach: half a pixel of rounding at
// each end, the pixel a dash that maps to one pixel moves right, the rounding of the band
// offsets, and one of safety.
constexpr double kVisibleMarginPixels = 3.0;

// The rounding, relative to the magnitudes in play, of coordinates, of points along a line and
// of the flattened curve's points (its turning steps between exact sines): the ranges are
// grown by it, so that nothing a stroke draws in the clip falls outside them.
constexpr double kRelativeRounding = 1e-12;

// Parameters are grown by this much (radians) against the rounding of the inverse cosine.
constexpr double kParameterPad = 1e-12;

// A curve whose extent is at most this many pixels is treated as visible whole.
constexpr double kSmallCurvePixels = 4.0;

double Magnitude(const CVisibleBox& box) {
    return std::max(
        {std::fabs(box.left), std::fabs(box.right), std::fabs(box.bottom), std::fabs(box.top)});
}

// Grown by a non-negative amount; NaN grows without bound.
CVisibleBox Grown(const CVisibleBox& box, double by) {
    if (std::isnan(by)) by = kInfinity;
    CVisibleBox grown = box;
    grown.left -= by;
    grown.bottom -= by;
    grown.right += by;
    grown.top += by;
    return grown;
}

// Narrows [from, to] to the s at which p + s * d lies within [lo, hi] on one axis.
bool ClipAxis(double p, double d, double lo, double hi, double& from, double& to) {
    if (d == 0.0) return p >= lo && p <= hi;
    double s1 = (lo - p) / d;
    double s2 = (hi - p) / d;
    if (s1 > s2) std::swap(s1, s2);
    from = std::max(from, s1);
    to = std::min(to, s2);
    return from <= to;
}

// Adds the copies of [u, v] shifted by whole turns, cut to [from, to].
void AddPeriodic(double u, double v, double from, double to, CPathRanges& out) {
    if (!std::isfinite(u) || !std::isfinite(v)) return;
    const double first = std::ceil((from - v) / kTwoPi);
    const double last = std::floor((to - u) / kTwoPi);
    // Spans of at most a turn meet a few copies; the bound only guards the loop.
    for (double k = first; k <= last && k <= first + 4; ++k) {
        const double a = std::max(u + k * kTwoPi, from);
        const double b = std::min(v + k * kTwoPi, to);
        if (a <= b) out.Add({a, b});
    }
}

// Adds the t in [from, to] at which centre + a cos t + b sin t lies within [lo, hi].
void AddCosineWithin(double centre, double a, double b, double lo, double hi, double from,
                     double to, CPathRanges& out) {
    const double amplitude = std::hypot(a, b);
    if (!(amplitude > 0.0)) {
        if (centre >= lo && centre <= hi) out.Add({from, to});
        return;
    }
    // centre + amplitude * cos(t - phase); the bounds grow by the rounding of their quotients.
    const double phase = std::atan2(b, a);
    const double pad =
        4 * kEpsilon * (1.0 + (std::fabs(lo) + std::fabs(hi) + std::fabs(centre)) / amplitude);
    const double low = (lo - centre) / amplitude - pad;
    const double high = (hi - centre) / amplitude + pad;
    if (!(low <= high) || high < -1.0 || low > 1.0) return;
    if (low <= -1.0 && high >= 1.0) {
        out.Add({from, to});
        return;
    }
    const double inner = std::acos(std::min(high, 1.0)) - kParameterPad;
    const double outer = std::acos(std::max(low, -1.0)) + kParameterPad;
    AddPeriodic(phase + inner, phase + outer, from, to, out);
    AddPeriodic(phase - outer, phase - inner, from, to, out);
}

// The ranges common to two normalised sets.
void Intersect(const CPathRanges& a, const CPathRanges& b, CPathRanges& out) {
    const std::span<const CPathRange> x = a.Ranges();
    const std::span<const CPathRange> y = b.Ranges();
    size_t i = 0;
    size_t j = 0;
    while (i < x.size() && j < y.size()) {
        const double from = std::max(x[i].from, y[j].from);
        const double to = std::min(x[i].to, y[j].to);
        if (from <= to) out.Add({from, to});
        if (x[i].to < y[j].to) {
            ++i;
        } else {
            ++j;
        }
    }
}

}  // namespace

CVisibleBox VisibleBoxOf(const CRenderContext& ctx) {
    CVisibleBox box;
    const CDeviceRect& clip = ctx.clipRect;
    if (clip.left >= clip.right || clip.top >= clip.bottom) return box;
    const double m = kVisibleMarginPixels;
    const double left = ctx.drawRect.left;
    const double bottom = ctx.drawRect.bottom;
    box.left = ctx.origin.x + (clip.left - left - m) * ctx.scaleX;
    box.right = ctx.origin.x + (clip.right - left + m) * ctx.scaleX;
    box.bottom = ctx.origin.y + (bottom - clip.bottom - m) * ctx.scaleY;
    box.top = ctx.origin.y + (bottom - clip.top + m) * ctx.scaleY;
    box.empty = false;
    box.pixel = ctx.scaleX;
    box.clipPixels = (static_cast<double>(clip.right) - clip.left) +
                     (static_cast<double>(clip.bottom) - clip.top);
    return box;
}

void CPathRanges::Add(const CPathRange& range) {
    if (m_count == kCapacity) {
        m_overflow = true;
        return;
    }
    m_items[m_count++] = range;
}

void CPathRanges::Normalize() {
    if (m_overflow) {
        // Too many pieces to keep: their hull holds them all.
        CPathRange hull = m_items[0];
        for (const CPathRange& range : Ranges()) {
            hull.from = std::min(hull.from, range.from);
            hull.to = std::max(hull.to, range.to);
        }
        m_items[0] = hull;
        m_count = 1;
        m_overflow = false;
        return;
    }
    std::sort(m_items.begin(), m_items.begin() + m_count,
              [](const CPathRange& a, const CPathRange& b) { return a.from < b.from; });
    size_t kept = 0;
    for (size_t i = 0; i < m_count; ++i) {
        if (kept > 0 && m_items[i].from <= m_items[kept - 1].to) {
            m_items[kept - 1].to = std::max(m_items[kept - 1].to, m_items[i].to);
        } else {
            m_items[kept++] = m_items[i];
        }
    }
    m_count = kept;
}

bool VisibleLineRange(const CVisibleBox& box, const CDrawPoint& p0, const CDrawPoint& direction,
                      double length, double reach, CPathRange& out) {
    if (box.empty) return false;
    const double slack =
        kRelativeRounding * (std::fabs(p0.x) + std::fabs(p0.y) + length + Magnitude(box));
    double from = 0.0;
    double to = length;
    // Points of the line within reach of the box.
    const CVisibleBox wide = Grown(box, reach + slack);
    if (!ClipAxis(p0.x, direction.x, wide.left, wide.right, from, to)) return false;
    if (!ClipAxis(p0.y, direction.y, wide.bottom, wide.top, from, to)) return false;
    // Dashes end square across the line, so only those beside the box along the line can
    // reach it, however wide the stroke.
    const CVisibleBox near = Grown(box, slack);
    double lo = kInfinity;
    double hi = -kInfinity;
    for (const double x : {near.left, near.right}) {
        for (const double y : {near.bottom, near.top}) {
            const double along = (x - p0.x) * direction.x + (y - p0.y) * direction.y;
            lo = std::min(lo, along);
            hi = std::max(hi, along);
        }
    }
    from = std::max(from, lo);
    to = std::min(to, hi);
    if (!(from <= to)) return false;
    out = {from, to};
    return true;
}

void VisibleArcRanges(const CVisibleBox& box, const CEllipseShape& shape, double from, double to,
                      double reach, CPathRanges& out) {
    out.Clear();
    if (box.empty || !(from <= to)) return;
    const CDrawPoint& c = shape.centre;
    const double extent = std::fabs(shape.radius) * std::max(1.0, std::fabs(shape.ratio));
    const double slack =
        kRelativeRounding * (std::fabs(c.x) + std::fabs(c.y) + extent + Magnitude(box));
    const CVisibleBox wide = Grown(box, reach + slack);
    if (c.x + extent < wide.left || c.x - extent > wide.right || c.y + extent < wide.bottom ||
        c.y - extent > wide.top) {
        return;
    }
    const bool inside = c.x - extent >= wide.left && c.x + extent <= wide.right &&
                        c.y - extent >= wide.bottom && c.y + extent <= wide.top;
    if (inside || extent <= kSmallCurvePixels * box.pixel || !std::isfinite(wide.left)) {
        out.Add({from, to});
        return;
    }
    // x(t) - cx = R cos g cos t - R k sin g sin t, y(t) - cy = R sin g cos t + R k cos g sin t.
    const double r = shape.radius;
    const double k = shape.ratio;
    const double cg = std::cos(shape.axisAngle);
    const double sg = std::sin(shape.axisAngle);
    CPathRanges xs;
    CPathRanges ys;
    AddCosineWithin(c.x, r * cg, -r * k * sg, wide.left, wide.right, from, to, xs);
    AddCosineWithin(c.y, r * sg, r * k * cg, wide.bottom, wide.top, from, to, ys);
    xs.Normalize();
    ys.Normalize();
    Intersect(xs, ys, out);
    out.Normalize();
}

double ChordDeviation(double radius, double step) {
    const double half = std::fabs(step) / 2;
    if (!(half < kHalfPi)) return 2 * std::fabs(radius);
    const double s = std::sin(half / 2);
    return std::fabs(radius) * 2 * s * s;  // 1 - cos(half), without its cancellation
}
