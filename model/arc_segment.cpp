// Geometry of the polyline's curved pieces: direction of travel, the wide outline's extents
// and distances, and scaling that carries the widths along.
#include "model/arc_segment.h"

#include <algorithm>
#include <cmath>

#include "model/angles.h"
#include "model/element_codes.h"
#include "model/geometry.h"
#include "model/line_segment.h"

namespace {

// The point at angle on the circle of radius about centre (circle space).
CDrawPoint OnCircle(const CDrawPoint& centre, double radius, double angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// Half the width at offset along a sweep over which it runs from w0 to w1.
double HalfWidthAlong(double offset, double sweep, double w0, double w1) {
    return (offset / sweep * (w1 - w0) + w0) / 2;
}

}  // namespace

CArcSegment::CArcSegment(const CDrawPoint& p0, const CDrawPoint& p1, const CDrawPoint& p2,
                         double startWidth, double endWidth, const CDrawingSettings& settings,
                         Construction construction)
    : CArcEntity(p0, p1, p2, construction, settings),
      startWidth(startWidth),
      endWidth(endWidth),
      pathStart(construction == Construction::threePoints ? p0 : p1) {}

bool CArcSegment::IsReversed() const {
    return Distance(PointAt(start), pathStart) > Distance(PointAt(end), pathStart);
}

void CArcSegment::Reverse() {
    const bool reversed = IsReversed();
    std::swap(startWidth, endWidth);
    pathStart = PointAt(reversed ? start : end);
}

bool CArcSegment::GetExtents(CDrawBox& box) const {
    const double h0 = WidthAtStartAngle() / 2;
    const double h1 = WidthAtEndAngle() / 2;
    if (!IsCircular()) {
        // The outline of an elliptical piece is no offset of a circle: take the curve's box
        // and widen it by the larger half width.
        CArcEntity::GetExtents(box);
        const double h = std::max(std::fabs(h0), std::fabs(h1));
        box.min = box.min - CDrawPoint(h, h);
        box.max = box.max + CDrawPoint(h, h);
        return true;
    }
    // Start and end are measured from the axis, which turns when the piece is rotated.
    const double sweep = end - start;
    const double s = NormalizeAngle(start + axisAngle);
    const double e = s + sweep;
    const CDrawPoint outerStart = OnCircle(centre, radius + h0, s);
    const CDrawPoint outerEnd = OnCircle(centre, radius + h1, e);
    box = CDrawBox();
    for (const CDrawPoint& corner :
         {outerStart, outerEnd, OnCircle(centre, radius - h0, s), OnCircle(centre, radius - h1, e)})
        box.Grow(corner);
    // Every quarter direction the piece passes sets that side of the box to the outer edge
    // there, with the width the taper has reached. A sweep of at most a turn from a start in
    // [0, 2*pi) passes at most five of them.
    const double firstQuarter = std::ceil(s / kHalfPi);
    for (int i = 0; i < 5; ++i) {
        const double q = (firstQuarter + i) * kHalfPi;
        if (!(q <= e)) break;
        const double h = HalfWidthAlong(q - s, sweep, 2 * h0, 2 * h1);
        switch ((static_cast<int>(firstQuarter) + i) % 4) {
            case 0:
                box.max.x = centre.x + radius + h;
                break;
            case 1:
                box.max.y = centre.y + radius + h;
                break;
            case 2:
                box.min.x = centre.x - radius - h;
                break;
            default:
                box.min.y = centre.y - radius - h;
                break;
        }
    }
    return true;
}

bool CArcSegment::IsFilledAt(double pixelSize) const {
    return IsWidthFilledAt(startWidth, endWidth, pixelSize);
}

CDrawEntity& CArcSegment::CopyFrom(const CDrawEntity& src) {
    if (const CArcSegment* segment = src.AsArcSegment()) {
        CArcEntity::CopyFrom(*segment);
        startWidth = segment->startWidth;
        endWidth = segment->endWidth;
        pathStart = segment->pathStart;
    }
    return *this;
}

void CArcSegment::Translate(const CDrawPoint& offset) {
    CArcEntity::Translate(offset);
    pathStart.Translate(offset);
}

void CArcSegment::Scale(const CScaleTransform& transform) {
    pathStart.Scale(transform);
    if (transform.factorX == transform.factorY) {
        CArcEntity::Scale(transform);
        startWidth *= transform.factorX;
        endWidth *= transform.factorX;
        return;
    }
    // Uneven factors stretch each end's width by a different amount: carry the outline's
    // inner and outer points at both ends over and measure them on the new curve.
    const bool reversed = IsReversed();
    const double h0 = WidthAtStartAngle() / 2;
    const double h1 = WidthAtEndAngle() / 2;
    CDrawPoint edges[] = {
        FromCircleSpace(OnCircle(centre, radius + h0, start)),
        FromCircleSpace(OnCircle(centre, radius - h0, start)),
        FromCircleSpace(OnCircle(centre, radius + h1, end)),
        FromCircleSpace(OnCircle(centre, radius - h1, end)),
    };
    for (CDrawPoint& edge : edges) edge.Scale(transform);
    CArcEntity::Scale(transform);
    const double atStart = Distance(ToCircleSpace(edges[0]), ToCircleSpace(edges[1]));
    const double atEnd = Distance(ToCircleSpace(edges[2]), ToCircleSpace(edges[3]));
    startWidth = reversed ? atEnd : atStart;
    endWidth = reversed ? atStart : atEnd;
}

void CArcSegment::Rotate(const CRotateTransform& transform) {
    CArcEntity::Rotate(transform);
    pathStart.Rotate(transform);
}

int CArcSegment::GetType() const {
    return kElementArcSegment;
}

double CArcSegment::DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const {
    double best = CArcEntity::DistanceTo(p, nearest);
    const double w0 = std::min(WidthAtStartAngle(), 2 * radius);
    const double w1 = std::min(WidthAtEndAngle(), 2 * radius);
    if (w0 == 0 && w1 == 0) return best;
    // Candidates are found in circle space and measured in the world.
    const auto take = [&](const CDrawPoint& inCircleSpace) {
        const CDrawPoint candidate = FromCircleSpace(inCircleSpace);
        const double d = Distance(p, candidate);
        if (d < best) {
            best = d;
            nearest = candidate;
        }
    };
    const CDrawPoint q = ToCircleSpace(p);
    const double theta = AngleOf(centre, q);
    const double sweep = end - start;
    const double along = NormalizeAngle(theta - start);
    if (along <= sweep) {
        const double h = HalfWidthAlong(along, sweep, w0, w1);
        take(OnCircle(centre, radius + h, theta));
        take(OnCircle(centre, radius - h, theta));
    }
    const auto takeCap = [&](double angle, double h) {
        CDrawPoint onCap;
        ClosestPointOnSegment(OnCircle(centre, radius - h, angle),
                              OnCircle(centre, radius + h, angle), q, onCap);
        take(onCap);
    };
    takeCap(start, w0 / 2);
    takeCap(end, w1 / 2);
    return best;
}
