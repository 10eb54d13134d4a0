// Vector strokes: lines cut to the visible box, arcs true or as chords, polygons clipped.
#include "render/vector_stroke.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/ellipse_shape.h"
#include "model/geometry.h"
#include "render/outline.h"
#include "render/render_context.h"
#include "render/vector_sink.h"
#include "render/visible_part.h"

namespace {

bool IsFinitePoint(const CDrawPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// One edge of the Sutherland-Hodgman clip: keeps the side where inside(p) holds, and puts the
// crossing of each edge that changes side, found by cross(a, b).
template <class Inside, class Cross>
void ClipPolygonEdge(const std::vector<CDrawPoint>& in, std::vector<CDrawPoint>& out,
                     const Inside& inside, const Cross& cross) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const CDrawPoint& a = in[i];
        const CDrawPoint& b = in[(i + 1) % in.size()];
        const bool aInside = inside(a);
        const bool bInside = inside(b);
        if (aInside) out.push_back(a);
        if (aInside != bInside) out.push_back(cross(a, b));
    }
}

// The point of a-b at coordinate value on the axis (x when onX).
CDrawPoint CrossingAt(const CDrawPoint& a, const CDrawPoint& b, double value, bool onX) {
    const double t = onX ? (value - a.x) / (b.x - a.x) : (value - a.y) / (b.y - a.y);
    return onX ? CDrawPoint(value, a.y + t * (b.y - a.y)) : CDrawPoint(a.x + t * (b.x - a.x), value);
}

}  // namespace

void VectorLine(CRenderContext& ctx, const CDrawPoint& p, const CDrawPoint& q) {
    const CVisibleBox box = VisibleBoxOf(ctx);
    if (box.empty || !IsFinitePoint(p) || !IsFinitePoint(q)) return;
    // Each end outside is moved onto the edge it lies beyond, at that edge's exact coordinate:
    // a line from far away (a damaged drawing's) keeps its place on the page, where a point
    // reckoned along its whole length would lose it to rounding.
    CDrawPoint ends[2] = {p, q};
    for (int pass = 0; pass < 4; ++pass) {
        bool moved = false;
        for (int i = 0; i < 2; ++i) {
            CDrawPoint& e = ends[i];
            const CDrawPoint& other = ends[1 - i];
            const auto alongX = [&](double x) {
                e = {x, e.y + (x - e.x) * ((other.y - e.y) / (other.x - e.x))};
            };
            const auto alongY = [&](double y) {
                e = {e.x + (y - e.y) * ((other.x - e.x) / (other.y - e.y)), y};
            };
            if (e.x < box.left && other.x >= box.left) {
                alongX(box.left);
            } else if (e.x > box.right && other.x <= box.right) {
                alongX(box.right);
            } else if (e.y < box.bottom && other.y >= box.bottom) {
                alongY(box.bottom);
            } else if (e.y > box.top && other.y <= box.top) {
                alongY(box.top);
            } else {
                continue;
            }
            if (!IsFinitePoint(e)) return;
            moved = true;
        }
        if (!moved) break;
    }
    // A line that misses the box leaves an end outside; rounding may leave one a hair outside.
    const double slack = box.pixel;
    for (const CDrawPoint& e : ends) {
        if (e.x < box.left - slack || e.x > box.right + slack || e.y < box.bottom - slack ||
            e.y > box.top + slack)
            return;
    }
    ctx.vectorSink->Line(ends[0], ends[1]);
}

void VectorArc(CRenderContext& ctx, const CEllipseShape& shape, double from, double to,
               std::span<const CPathRange> visible) {
    const double radius = std::fabs(shape.radius) * std::max(1.0, std::fabs(shape.ratio));
    if (radius / ctx.scaleX <= kTrueArcCellLimit) {
        ctx.vectorSink->Arc(shape, from, to);
        return;
    }
    // A chord over the step strays by radius * step^2 / 8 from the curve.
    const double step = std::sqrt(8 * kChordToleranceCells * ctx.scaleX / radius);
    for (const CPathRange& range : visible) {
        const double a = std::max(from, range.from);
        const double b = std::min(to, range.to);
        if (!(a < b)) continue;
        const double count = std::clamp(std::ceil((b - a) / step), 1.0, kMaxChordsPerStretch);
        CDrawPoint previous = shape.PointAt(a);
        for (double i = 1; i <= count; ++i) {
            const CDrawPoint next = shape.PointAt(i == count ? b : a + i * (b - a) / count);
            VectorLine(ctx, previous, next);
            previous = next;
        }
    }
}

void VectorPolygon(CRenderContext& ctx, std::span<const CDrawPoint> points) {
    const CVisibleBox box = VisibleBoxOf(ctx);
    if (box.empty || points.size() < 2) return;
    std::vector<CDrawPoint> polygon;
    polygon.reserve(points.size());
    for (const CDrawPoint& p : points) {
        polygon.push_back(IsFinitePoint(p) ? p : ctx.PixelToWorld(ctx.WorldToPixel(p)));
    }
    std::vector<CDrawPoint> clipped;
    ClipPolygonEdge(polygon, clipped, [&](const CDrawPoint& p) { return p.x >= box.left; },
                    [&](const CDrawPoint& a, const CDrawPoint& b) {
                        return CrossingAt(a, b, box.left, true);
                    });
    ClipPolygonEdge(clipped, polygon, [&](const CDrawPoint& p) { return p.x <= box.right; },
                    [&](const CDrawPoint& a, const CDrawPoint& b) {
                        return CrossingAt(a, b, box.right, true);
                    });
    ClipPolygonEdge(polygon, clipped, [&](const CDrawPoint& p) { return p.y >= box.bottom; },
                    [&](const CDrawPoint& a, const CDrawPoint& b) {
                        return CrossingAt(a, b, box.bottom, false);
                    });
    ClipPolygonEdge(clipped, polygon, [&](const CDrawPoint& p) { return p.y <= box.top; },
                    [&](const CDrawPoint& a, const CDrawPoint& b) {
                        return CrossingAt(a, b, box.top, false);
                    });
    // The clip leaves every point in the box but where a crossing overflowed the double range
    // (corners near its ends); such a point is held to the box like the rest.
    for (CDrawPoint& p : polygon) {
        p.x = std::isnan(p.x) ? box.left : std::clamp(p.x, box.left, box.right);
        p.y = std::isnan(p.y) ? box.bottom : std::clamp(p.y, box.bottom, box.top);
    }
    if (!polygon.empty()) ctx.vectorSink->Polygon(polygon);
}

void VectorOutline(CRenderContext& ctx, std::span<const CDevicePoint> points, bool polygon) {
    std::vector<CDrawPoint> world;
    world.reserve(points.size());
    for (const CDevicePoint& p : points) world.push_back(ctx.PixelToWorld(p));
    if (polygon) {
        VectorPolygon(ctx, world);
        return;
    }
    for (size_t i = 1; i < world.size(); ++i) VectorLine(ctx, world[i - 1], world[i]);
}
