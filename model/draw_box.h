// An axis-aligned box in drawing units: the extents of entities and lists, and the boxes that
// pick and cull tests compare.
#pragma once

#include <algorithm>

#include "model/draw_point.h"
#include "model/limits.h"

// An aggregate: CDrawBox{min, max} is the box of those corners.
struct CDrawBox {
    // Empty: min above max on both axes, at the largest float, where extents searches start.
    CDrawPoint min{kFloatMax, kFloatMax};
    CDrawPoint max{-kFloatMax, -kFloatMax};

    // The box of two corners given in any order.
    static constexpr CDrawBox Spanning(const CDrawPoint& a, const CDrawPoint& b) {
        CDrawBox box;
        box.min = {std::min(a.x, b.x), std::min(a.y, b.y)};
        box.max = {std::max(a.x, b.x), std::max(a.y, b.y)};
        return box;
    }

    // Also true for a box whose bounds are not numbers.
    constexpr bool IsEmpty() const { return !(min.x <= max.x && min.y <= max.y); }

    // The empty box takes the point as it is, so that coordinates beyond the empty box's
    // bounds are kept exactly; a coordinate that is not a number changes nothing.
    constexpr void Grow(const CDrawPoint& p) {
        if (IsEmpty()) {
            min = max = p;
            return;
        }
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    constexpr void Grow(const CDrawBox& other) {
        if (other.IsEmpty()) return;
        Grow(other.min);
        Grow(other.max);
    }

    // Bounds included; nothing lies in the empty box.
    constexpr bool Contains(const CDrawPoint& p) const {
        return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
    }
    // Boxes that touch intersect; the empty box meets nothing.
    constexpr bool Intersects(const CDrawBox& other) const {
        return !IsEmpty() && !other.IsEmpty() && min.x <= other.max.x && other.min.x <= max.x &&
               min.y <= other.max.y && other.min.y <= max.y;
    }

    constexpr bool operator==(const CDrawBox&) const = default;
};
