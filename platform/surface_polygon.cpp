// The pixel surface's polygons: an exact even-odd scan-line fill on the outline's pixel grid,
// then the outline with the current pen.
#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <vector>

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
    // Fill and outline share pixels, and a thin polygon's edges share pixels with each
    // other: flipped once each, not twice, so XOR previews of thin wide lines show.
    if (IsXor() && m_pen.style != PenStyle::null) {
        XorPolygonOnce(points);
        return;
    }
    if (m_brush.style != BrushStyle::null) FillPolygonInterior(points);
    if (m_pen.style == PenStyle::null) return;
    const int64_t chainPhase = m_penPhase;
    m_penPhase = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        DrawSegment(points[i], points[(i + 1) % points.size()]);
    }
    m_penPhase = chainPhase;
}

namespace {

// The mask's inks stand for the target's: palette entries of their own, none black.
constexpr ColorRef kMaskPen = 1;
constexpr ColorRef kMaskBrush = 2;
constexpr ColorRef kMaskText = 3;
constexpr ColorRef kMaskBackground = 4;

CPalette MaskPalette() {
    CPalette palette{};
    palette[1] = kMaskPen;
    palette[2] = kMaskBrush;
    palette[3] = kMaskText;
    palette[4] = kMaskBackground;
    return palette;
}

}  // namespace

void CSurface::XorPolygonOnce(std::span<const CDevicePoint> points) {
    // The outline's pixels lie within the vertices' box, as do the fill's.
    int64_t minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const CDevicePoint& p : points) {
        minX = std::min<int64_t>(minX, p.x);
        maxX = std::max<int64_t>(maxX, p.x);
        minY = std::min<int64_t>(minY, p.y);
        maxY = std::max<int64_t>(maxY, p.y);
    }
    // Pattern brushes follow the surface origin: the mask starts on a multiple of 8.
    const int left = static_cast<int>(std::max<int64_t>(minX, m_bounds.left)) & ~7;
    const int top = static_cast<int>(std::max<int64_t>(minY, m_bounds.top)) & ~7;
    const int right = static_cast<int>(std::min<int64_t>(maxX + 1, m_bounds.right));
    const int bottom = static_cast<int>(std::min<int64_t>(maxY + 1, m_bounds.bottom));
    if (left >= right || top >= bottom) return;
    const int width = right - left;
    const int height = bottom - top;
    // XOR previews come one after another on the view's thread: the mask is kept and grown,
    // and only the part a polygon uses is cleared.
    thread_local std::optional<CSurface> kept;
    if (!kept || kept->m_width < width || kept->m_height < height) {
        const int keptWidth = kept ? std::max(kept->m_width, width) : width;
        const int keptHeight = kept ? std::max(kept->m_height, height) : height;
        kept.reset();
        kept = Create(keptWidth, keptHeight, PixelFormat::indexed8, MaskPalette());
        if (!kept) return;
    }
    CSurface& mask = *kept;
    mask.SelectClipRect({0, 0, width, height});
    mask.FillSolidRect({0, 0, width, height}, 0);
    mask.SelectPen(CPen{m_pen.style, kMaskPen});
    mask.SelectBrush(m_brush.style == BrushStyle::solid ? CBrush::Solid(kMaskBrush) : m_brush);
    mask.SetTextColour(kMaskText);
    mask.SetBackgroundColour(kMaskBackground);
    mask.SetBackgroundMode(m_backgroundMode);
    std::vector<CDevicePoint> shifted(points.begin(), points.end());
    for (CDevicePoint& p : shifted) {
        p.x = static_cast<int32_t>(std::clamp<int64_t>(int64_t{p.x} - left, INT32_MIN, INT32_MAX));
        p.y = static_cast<int32_t>(std::clamp<int64_t>(int64_t{p.y} - top, INT32_MIN, INT32_MAX));
    }
    mask.Polygon(shifted);
    if (m_format == PixelFormat::rgb32) {
        XorMaskedPixels<uint32_t>(mask, {left, top, right, bottom});
    } else {
        XorMaskedPixels<uint8_t>(mask, {left, top, right, bottom});
    }
}

template <class Pixel>
void CSurface::XorMaskedPixels(const CSurface& mask, const CDeviceRect& area) {
    // Index i of the mask's palette flips the bits of ink i of this surface.
    const uint32_t flips[5] = {0, m_penInk.xorBits, m_brushInk.xorBits, m_textInk.xorBits,
                               m_backgroundInk.xorBits};
    // The mask reaches left and up to the pattern's grid; only what lies in bounds is flipped.
    const int x0 = std::max(area.left, m_bounds.left);
    const int y0 = std::max(area.top, m_bounds.top);
    for (int y = y0; y < area.bottom; ++y) {
        const uint8_t* from = mask.Row(y - area.top) - area.left;
        Pixel* row = reinterpret_cast<Pixel*>(Row(y));
        int x = x0;
        while (x < area.right) {
            // Most of a thin polygon's box is empty: skip it eight pixels at a time.
            uint64_t eight = 0;
            if (x + 8 <= area.right) {
                std::memcpy(&eight, from + x, sizeof eight);
                if (eight == 0) {
                    x += 8;
                    continue;
                }
            }
            const uint8_t covered = from[x];
            if (covered != 0 && covered < 5) row[x] ^= static_cast<Pixel>(flips[covered]);
            ++x;
        }
    }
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
