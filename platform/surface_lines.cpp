// The pixel surface's lines: exact Bresenham segments clipped in closed form, so a line
// reaching far outside the surface costs only the pixels it sets.
#include <algorithm>
#include <cstdlib>

#include "platform/surface.h"
#include "platform/surface_arithmetic.h"

namespace {

int64_t CeilDivide(WideInt numerator, int64_t denominator) {
    return -FloorDivide(-numerator, denominator).quotient;
}

struct CAxisRange {
    int64_t low, high;  // [low, high)
};

// Steps i (within [0, n)) whose major coordinate a0 + sa*i lies in the range.
CAxisRange MajorSteps(int64_t a0, int sa, int64_t n, CAxisRange range) {
    CAxisRange steps = sa > 0 ? CAxisRange{range.low - a0, range.high - a0}
                              : CAxisRange{a0 - range.high + 1, a0 - range.low + 1};
    return {std::max<int64_t>(steps.low, 0), std::min(steps.high, n)};
}

// Narrows the steps to those whose minor coordinate b0 + sb*k lies in the range.
CAxisRange MinorSteps(int64_t b0, int sb, int64_t da, int64_t db, CAxisRange range,
                      CAxisRange steps) {
    // The k allowed, inclusive.
    const int64_t kLow = sb > 0 ? range.low - b0 : b0 - range.high + 1;
    const int64_t kHigh = sb > 0 ? range.high - 1 - b0 : b0 - range.low;
    if (kHigh < 0 || kLow > db) return {0, 0};
    if (db == 0) return steps;  // k stays 0, which is allowed
    // k >= kLow from i = ceil((2*da*kLow - da + 1) / (2*db)); k <= kHigh up to
    // i = floor((2*da*kHigh + da) / (2*db)). k never exceeds db, which bounds both.
    if (kLow > 0) {
        steps.low = std::max(steps.low, CeilDivide(WideInt{2} * da * kLow - da + 1, 2 * db));
    }
    if (kHigh < db) {
        const int64_t last = FloorDivide(WideInt{2} * da * kHigh + da, 2 * db).quotient;
        steps.high = std::min(steps.high, last + 1);
    }
    return steps;
}

}  // namespace

void CSurface::MoveTo(int x, int y) {
    m_position = {x, y};
    m_penPhase = 0;
}

void CSurface::LineTo(int x, int y) {
    const CDevicePoint to{x, y};
    DrawSegment(m_position, to);
    m_position = to;
}

void CSurface::Polyline(std::span<const CDevicePoint> points) {
    const int64_t chainPhase = m_penPhase;
    m_penPhase = 0;
    if (m_pen.style == PenStyle::solid && m_format == PixelFormat::rgb32) {
        SolidPolylinePixels<uint32_t>(points);
    } else if (m_pen.style == PenStyle::solid) {
        SolidPolylinePixels<uint8_t>(points);
    } else {
        for (size_t i = 1; i < points.size(); ++i) DrawSegment(points[i - 1], points[i]);
    }
    m_penPhase = chainPhase;
}

// A flattened curve is mostly steps of one pixel, each setting its start pixel: stored here
// as DrawSegmentPixels would, without its call and its questions about the pen. A solid pen
// has no phase to keep, and the chain's phase is put back after it anyway.
template <class Pixel>
void CSurface::SolidPolylinePixels(std::span<const CDevicePoint> points) {
    const bool isXor = IsXor();
    const Pixel keep = isXor ? static_cast<Pixel>(~Pixel{0}) : Pixel{0};
    const Pixel ink = static_cast<Pixel>(isXor ? m_penInk.xorBits : m_penInk.value);
    for (size_t i = 1; i < points.size(); ++i) {
        const CDevicePoint from = points[i - 1];
        const int64_t dx = int64_t{points[i].x} - from.x;
        const int64_t dy = int64_t{points[i].y} - from.y;
        if (dx < -1 || dx > 1 || dy < -1 || dy > 1) {
            DrawSegmentPixels<Pixel>(from, points[i]);
            continue;
        }
        if ((dx == 0 && dy == 0) || from.x < m_bounds.left || from.x >= m_bounds.right ||
            from.y < m_bounds.top || from.y >= m_bounds.bottom)
            continue;
        Pixel& pixel = reinterpret_cast<Pixel*>(Row(from.y))[from.x];
        pixel = (pixel & keep) ^ ink;
    }
}

void CSurface::DrawSegment(CDevicePoint from, CDevicePoint to) {
    if (m_pen.style == PenStyle::null) return;
    if (m_format == PixelFormat::rgb32) {
        DrawSegmentPixels<uint32_t>(from, to);
    } else {
        DrawSegmentPixels<uint8_t>(from, to);
    }
}

// Step i (0 <= i < da) of a line sets the pixel (a0 + sa*i, b0 + sb*k) along the major
// axis a and the minor axis b, where k = floor((2*i*db + da - 1) / (2*da)): the exact line
// rounded to the nearest pixel, a tie going to the pixel nearer the start. The steps inside
// the bounds are found in closed form; the walk then carries that fraction's remainder.
template <class Pixel>
void CSurface::DrawSegmentPixels(CDevicePoint from, CDevicePoint to) {
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    // Flattened curves are mostly segments of one step, which set just their start pixel.
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) {
        if (dx == 0 && dy == 0) return;
        const int64_t phase = m_penPhase++;
        if (from.x < m_bounds.left || from.x >= m_bounds.right || from.y < m_bounds.top ||
            from.y >= m_bounds.bottom)
            return;
        const bool gap = m_pen.style == PenStyle::dot && (phase & 1) != 0;
        if (gap && m_backgroundMode != BackgroundMode::opaque) return;
        const CInk& ink = gap ? m_backgroundInk : m_penInk;
        Pixel& pixel = reinterpret_cast<Pixel*>(Row(from.y))[from.x];
        pixel = IsXor() ? static_cast<Pixel>(pixel ^ ink.xorBits) : static_cast<Pixel>(ink.value);
        return;
    }
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t da = xMajor ? std::llabs(dx) : std::llabs(dy);
    const int64_t db = xMajor ? std::llabs(dy) : std::llabs(dx);
    if (da == 0) return;  // a single point sets nothing
    const int64_t phase = m_penPhase;
    m_penPhase += da;

    const int64_t a0 = xMajor ? from.x : from.y;
    const int64_t b0 = xMajor ? from.y : from.x;
    const int sa = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int sb = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const CAxisRange xRange{m_bounds.left, m_bounds.right};
    const CAxisRange yRange{m_bounds.top, m_bounds.bottom};
    CAxisRange steps{0, da};
    CFloorQuotient start{0, da - 1};  // k and the remainder at step 0
    const bool inside =
        std::min(from.x, to.x) >= xRange.low && std::max(from.x, to.x) < xRange.high &&
        std::min(from.y, to.y) >= yRange.low && std::max(from.y, to.y) < yRange.high;
    if (!inside) {
        steps = MajorSteps(a0, sa, da, xMajor ? xRange : yRange);
        steps = MinorSteps(b0, sb, da, db, xMajor ? yRange : xRange, steps);
        if (steps.low >= steps.high) return;
        start = FloorDivide(WideInt{2} * steps.low * db + da - 1, 2 * da);
    }
    const int64_t a = a0 + sa * steps.low;
    const int64_t b = b0 + sb * start.quotient;
    const ptrdiff_t rowPixels = static_cast<ptrdiff_t>(m_stride / sizeof(Pixel));
    const ptrdiff_t majorStep = xMajor ? sa : sa * rowPixels;
    const ptrdiff_t minorStep = xMajor ? sb * rowPixels : sb;
    const int64_t remainderStep = 2 * db;
    const int64_t remainderLimit = 2 * da;
    const int64_t count = steps.high - steps.low;
    ptrdiff_t offset = static_cast<ptrdiff_t>(xMajor ? b * rowPixels + a : a * rowPixels + b);
    int64_t remainder = start.remainder;
    const auto advance = [&] {
        offset += majorStep;
        remainder += remainderStep;
        if (remainder >= remainderLimit) {
            remainder -= remainderLimit;
            offset += minorStep;
        }
    };

    // copy-pen stores the ink (keep 0); XOR flips the stored bits (keep all ones).
    const Pixel keep = IsXor() ? static_cast<Pixel>(~Pixel{0}) : Pixel{0};
    const auto inkBits = [this](const CInk& ink) {
        return static_cast<Pixel>(IsXor() ? ink.xorBits : ink.value);
    };
    Pixel* const pixels = reinterpret_cast<Pixel*>(Bytes());

    if (m_pen.style != PenStyle::dot) {
        const Pixel ink = inkBits(m_penInk);
        for (int64_t i = 0; i < count; ++i) {
            pixels[offset] = (pixels[offset] & keep) ^ ink;
            advance();
        }
        return;
    }
    // Dots on the even steps of the chain; the odd steps are the gaps.
    const Pixel inks[2] = {inkBits(m_penInk), inkBits(m_backgroundInk)};
    const bool paintGaps = m_backgroundMode == BackgroundMode::opaque;
    for (int64_t i = 0; i < count; ++i) {
        const int gap = static_cast<int>((phase + steps.low + i) & 1);
        if (gap == 0 || paintGaps) pixels[offset] = (pixels[offset] & keep) ^ inks[gap];
        advance();
    }
}
