// The pixel surface's polygons: an exact even-odd scan-line fill on the outline's pixel grid,
// then the outline with the current pen.
#include <algorithm>

#include "platform/surface.h"
#include "platform/surface_arithmetic.h"

namespace {

// A row meets only a few edges as a rule, where insertion sort beats the general sort.
void SortCrossings(std::vector<int64_t>& crossings) {
    constexpr size_t kFewCrossings = 16;
    if (crossings.size() > kFewCrossings) {
        std::sort(crossings.begin(), crossings.end());
        return;
    }
    for (size_t i = 1; i < crossings.size(); ++i) {
        const int64_t value = crossings[i];
        size_t j = i;
        for (; j > 0 && crossings[j - 1] > value; --j) crossings[j] = crossings[j - 1];
        crossings[j] = value;
    }
}

}  // namespace

void CSurface::Polygon(std::span<const CDevicePoint> points) {
    if (points.size() < 2) return;
    if (m_brush.style != BrushStyle::null) FillPolygonInterior(points);
    if (m_pen.style == PenStyle::null) return;
    const int64_t chainPhase = m_penPhase;
    m_penPhase = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        DrawSegment(points[i], points[(i + 1) % points.size()]);
    }
    m_penPhase = chainPhase;
}

// A vertex (x, y) is the centre of pixel (x, y), as for the outline, so row y samples the
// line y itself and pixel x the point x: a fill sampled half a pixel off its vertices misses
// the outline's pixels by half a pixel on a slope, and leaves gaps of background between them.
// An edge from (xa, ya) down to (xb, yb) crosses the rows ya <= y < yb at
// xc = xa + (y - ya) * DX / DY, and the first pixel at or right of xc is
// x = xa + floor(M / DY) with M = (y - ya) * DX + DY - 1. Pixels from one crossing up to, not
// including, the next are filled, alternately; so a point on a left or top edge is inside and
// one on a right or bottom edge is not.
void CSurface::FillPolygonInterior(std::span<const CDevicePoint> points) {
    if (m_bounds.left >= m_bounds.right || m_bounds.top >= m_bounds.bottom) return;
    m_edges.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        CDevicePoint top = points[i];
        CDevicePoint bottom = points[(i + 1) % points.size()];
        if (top.y == bottom.y) continue;  // a horizontal edge crosses no row
        if (top.y > bottom.y) std::swap(top, bottom);
        const int32_t yStart = std::max(top.y, m_bounds.top);
        const int32_t yEnd = std::min(bottom.y, m_bounds.bottom);
        if (yStart >= yEnd) continue;
        const int64_t dx = int64_t{bottom.x} - top.x;
        const int64_t dy = int64_t{bottom.y} - top.y;
        const CFloorQuotient first =
            FloorDivide(WideInt{int64_t{yStart} - top.y} * dx + dy - 1, dy);
        const CFloorQuotient step = FloorDivide(dx, dy);
        m_edges.push_back({yStart, yEnd, top.x + first.quotient, first.remainder, dy, step.quotient,
                           step.remainder});
    }
    if (m_edges.empty()) return;
    std::sort(m_edges.begin(), m_edges.end(),
              [](const CEdge& a, const CEdge& b) { return a.yTop < b.yTop; });

    const CFillInk fill = PrepareFillInk();
    m_activeEdges.clear();
    size_t nextEdge = 0;
    for (int32_t y = m_edges.front().yTop; nextEdge < m_edges.size() || !m_activeEdges.empty();
         ++y) {
        while (nextEdge < m_edges.size() && m_edges[nextEdge].yTop <= y) {
            m_activeEdges.push_back(nextEdge++);
        }
        std::erase_if(m_activeEdges, [&](size_t e) { return m_edges[e].yBottom <= y; });
        m_crossings.clear();
        for (size_t e : m_activeEdges) m_crossings.push_back(m_edges[e].x);
        SortCrossings(m_crossings);
        for (size_t i = 0; i + 1 < m_crossings.size(); i += 2) {
            const int64_t x0 = std::max<int64_t>(m_crossings[i], m_bounds.left);
            const int64_t x1 = std::min<int64_t>(m_crossings[i + 1], m_bounds.right);
            if (x0 < x1) FillBrushSpan(y, static_cast<int>(x0), static_cast<int>(x1), fill);
        }
        for (size_t e : m_activeEdges) {
            CEdge& edge = m_edges[e];
            edge.x += edge.stepX;
            edge.remainder += edge.stepRemainder;
            if (edge.remainder >= edge.denominator) {
                edge.remainder -= edge.denominator;
                ++edge.x;
            }
        }
    }
}
