// Geometry of the polyline's straight pieces: the wide outline, its extents and distances.
#include "model/line_segment.h"

#include <cmath>

#include "model/element_codes.h"
#include "model/geometry.h"
#include "model/thin_stroke.h"

// Gives a straight line a width at each end and keeps four outline corners beside its ends and
// widths. The reset methods derive the corners from ends and widths, and moving, scaling and
// turning carry them along as they are. Extents and box tests read the corners, while distances
// and the two edge methods work from the widths, so changed corners do not affect them.
bool IsWidthFilledAt(double startWidth, double endWidth, double pixelSize) {
    if (pixelSize == 0) return startWidth != 0 || endWidth != 0;
    // Truncation drops part pixels: a width of 0.45 at pixel size 0.25 is 1.8 pixels and counts as
    // 1.
    return std::trunc(startWidth / pixelSize) >= kThinStrokePixels ||
           std::trunc(endWidth / pixelSize) >= kThinStrokePixels;
}

CLineSegment::CLineSegment(const CDrawPoint& start, const CDrawPoint& end,
                           const CDrawingSettings& settings)
    : CLineEntity(start, end, settings),
      startCornerA(start),
      startCornerB(start),
      endCornerA(end),
      endCornerB(end) {}

bool CLineSegment::GetExtents(CDrawBox& box) const {
    if (startWidth == 0 && endWidth == 0) return CLineEntity::GetExtents(box);
    box = CDrawBox();
    for (const CDrawPoint& corner : {startCornerA, startCornerB, endCornerA, endCornerB})
        box.Grow(corner);
    return true;
}

bool CLineSegment::IsFilledAt(double pixelSize) const {
    return IsWidthFilledAt(startWidth, endWidth, pixelSize);
}

CDrawEntity& CLineSegment::CopyFrom(const CDrawEntity& src) {
    if (const CLineSegment* segment = src.AsLineSegment()) {
        CLineEntity::CopyFrom(*segment);
        startWidth = segment->startWidth;
        endWidth = segment->endWidth;
        // Corners are copied, not derived again, because a reset would square off mitres the
        // polyline has set.
        startCornerA = segment->startCornerA;
        startCornerB = segment->startCornerB;
        endCornerA = segment->endCornerA;
        endCornerB = segment->endCornerB;
    }
    return *this;
}

void CLineSegment::Translate(const CDrawPoint& offset) {
    CLineEntity::Translate(offset);
    for (CDrawPoint* corner : {&startCornerA, &startCornerB, &endCornerA, &endCornerB})
        corner->Translate(offset);
}

void CLineSegment::Scale(const CScaleTransform& transform) {
    CLineEntity::Scale(transform);
    for (CDrawPoint* corner : {&startCornerA, &startCornerB, &endCornerA, &endCornerB})
        corner->Scale(transform);
    startWidth *= transform.factorX;
    endWidth *= transform.factorX;
}

void CLineSegment::Rotate(const CRotateTransform& transform) {
    CLineEntity::Rotate(transform);
    for (CDrawPoint* corner : {&startCornerA, &startCornerB, &endCornerA, &endCornerB})
        corner->Rotate(transform);
}

int CLineSegment::GetType() const {
    return kElementLineSegment;
}

double CLineSegment::DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const {
    double best = CLineEntity::DistanceTo(p, nearest);
    if (startWidth == 0 && endWidth == 0) return best;
    const auto take = [&](const CDrawPoint& a, const CDrawPoint& b) {
        CDrawPoint onSide;
        const double d = ClosestPointOnSegment(a, b, p, onSide);
        // Starts from the centre line's distance and replaces it only when a side is strictly
        // nearer. With width 4 from (0,0) to (10,0), p at (5,3) is 3 from the centre line but 1
        // from the left side, so nearest becomes (5,2).
        if (d < best) {
            best = d;
            nearest = onSide;
        }
    };
    // The square caps and the two sides; the mitred corners play no part in picking.
    const CDrawPoint normal = LeftNormal();
    const CDrawPoint startRight = start - normal * (startWidth / 2);
    const CDrawPoint startLeft = start + normal * (startWidth / 2);
    const CDrawPoint endRight = end - normal * (endWidth / 2);
    const CDrawPoint endLeft = end + normal * (endWidth / 2);
    // An end of no width has no cap; both sides already finish in that point.
    if (startWidth != 0) take(startRight, startLeft);
    if (endWidth != 0) take(endRight, endLeft);
    take(startRight, endRight);
    take(startLeft, endLeft);
    return best;
}

bool CLineSegment::CrossesBox(double xmin, double ymin, double xmax, double ymax) const {
    if (startWidth == 0 && endWidth == 0) return CLineEntity::CrossesBox(xmin, ymin, xmax, ymax);
    for (const CDrawPoint& corner : {startCornerA, startCornerB, endCornerA, endCornerB}) {
        if (corner.x >= xmin && corner.x <= xmax && corner.y >= ymin && corner.y <= ymax)
            return true;
    }
    // Goes past the line's own test, which would reject a box that only the width reaches. With
    // width 4 along y = 0, a box from y = 1 to 3 lies above both ends, yet the outline extends to
    // y = 2.
    return CDrawEntity::CrossesBox(xmin, ymin, xmax, ymax);
}

CDrawPoint CLineSegment::LeftNormal() const {
    const double angle = AngleOf(start, end);
    return {-std::sin(angle), std::cos(angle)};
}

namespace {

bool IsNegativeZero(double value) {
    // -0.0 compares equal to 0.0, so only the sign bit tells them apart.
    return value == 0.0 && std::signbit(value);
}

bool IsFinite(const CDrawPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Without width both corners lie on the point, and reading a drawing resets the corners of
// every segment: a sound segment of no width skips the trigonometry. The offset it skips is
// a zero (the normal is finite between finite ends), which changes no coordinate but a
// negative zero, so those keep the full sum and the corners stay exactly what they were.
bool HasNoWidthAt(const CLineSegment& segment, double width, const CDrawPoint& point) {
    // Both ends must be finite, whichever corner is reset, because the normal depends on both.
    return width == 0.0 && IsFinite(segment.start) && IsFinite(segment.end) &&
           !IsNegativeZero(point.x) && !IsNegativeZero(point.y);
}

}  // namespace

// Call both resets after moving either end, since the normal turns with the line; a changed width
// needs only its own end's reset.
void CLineSegment::ResetStartCorners() {
    if (HasNoWidthAt(*this, startWidth, start)) {
        startCornerA = startCornerB = start;
        return;
    }
    const CDrawPoint offset = LeftNormal() * (startWidth / 2);
    startCornerA = start + offset;
    startCornerB = start - offset;
}

void CLineSegment::ResetEndCorners() {
    if (HasNoWidthAt(*this, endWidth, end)) {
        endCornerA = endCornerB = end;
        return;
    }
    const CDrawPoint offset = LeftNormal() * (endWidth / 2);
    // The signs are swapped against the start so that the four corners go round the outline
    // without crossing. From (0,0) to (10,0) with widths 4 and 2 they are (0,2), (0,-2), (10,-1)
    // and (10,1).
    endCornerA = end - offset;
    endCornerB = end + offset;
}

void CLineSegment::LeftEdge(CDrawPoint& from, CDrawPoint& to) const {
    const CDrawPoint normal = LeftNormal();
    from = start + normal * (startWidth / 2);
    to = end + normal * (endWidth / 2);
}

void CLineSegment::RightEdge(CDrawPoint& from, CDrawPoint& to) const {
    const CDrawPoint normal = LeftNormal();
    from = start - normal * (startWidth / 2);
    to = end - normal * (endWidth / 2);
}
