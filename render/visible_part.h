// The parts of lines and curves that can reach the picture of a pass, so that dash walks
// visit only the dashes that set pixels and their time follows the pixels, not the length.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "model/draw_point.h"

class CRenderContext;
struct CEllipseShape;

// A stretch of a path: offsets along a line, or parameters of a curve; both ends included.
struct CPathRange {
    double from;
    double to;
};

// The world box whose points can set a pixel of the pass: the context's clip rectangle grown
// by the pixels that rounding and the one-pixel dash can add, and by a pixel of safety.
struct CVisibleBox {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
    bool empty = true;
    double pixel = 1.0;  // world units per pixel
    // Width plus height of the clip rectangle in pixels: the size a walk's work is held to.
    double clipPixels = 0.0;
};

CVisibleBox VisibleBoxOf(const CRenderContext& ctx);

// A few ranges, ascending and apart once Normalize has run. A curve within one turn meets
// a box in at most a handful of ranges; should more ever come, the set becomes the whole span.
class CPathRanges {
public:
    void Clear() { m_count = 0; }
    void Add(const CPathRange& range);
    // Sorts and joins ranges that overlap or touch.
    void Normalize();
    std::span<const CPathRange> Ranges() const { return std::span(m_items).first(m_count); }

private:
    static constexpr size_t kCapacity = 24;
    std::array<CPathRange, kCapacity> m_items{};
    size_t m_count = 0;
    bool m_overflow = false;
};

// The offsets s in [0, length] at which the dash of the line p0 + s * direction (a unit
// vector) can meet the box when the stroke reaches `reach` world units to each side of the
// line; dashes end square across the line. False: none.
bool VisibleLineRange(const CVisibleBox& box, const CDrawPoint& p0, const CDrawPoint& direction,
                      double length, double reach, CPathRange& out);

// The parameters within [from, to] (at most a turn) at which the curve comes within reach
// (world units) of the box, into out (normalised). A small curve, or one wholly inside, is
// one range over the whole span.
void VisibleArcRanges(const CVisibleBox& box, const CEllipseShape& shape, double from, double to,
                      double reach, CPathRanges& out);

// How far the chord over a parameter step strays from a circle of the radius.
double ChordDeviation(double radius, double step);
