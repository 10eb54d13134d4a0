// Geometry of the circle entity.
#include "model/circle_entity.h"

#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/element_codes.h"
#include "model/geometry.h"
#include "model/line_entity.h"

CCircleEntity::CCircleEntity(const CDrawPoint& centre, double radius,
                             const CDrawingSettings& settings)
    : CDrawEntity(settings), CEllipseShape{centre, radius} {}

// With diameter set, p0 and p1 are opposite ends: (0, 0) and (4, 0) give centre (2, 0) and radius
// 2. Otherwise p0 is the centre, and the same points give radius 4.
CCircleEntity::CCircleEntity(const CDrawPoint& p0, const CDrawPoint& p1, bool diameter,
                             const CDrawingSettings& settings)
    : CCircleEntity(diameter ? (p0 + p1) * 0.5 : p0, 0.0, settings) {
    // Measured in the body because it needs the centre that the delegated constructor has just
    // set.
    radius = Distance(p1, centre);
}

CCircleEntity::CCircleEntity(const CDrawPoint& p0, const CDrawPoint& p1, const CDrawPoint& p2,
                             const CDrawingSettings& settings)
    : CDrawEntity(settings) {
    // Working copies, since CircleThrough3Points overwrites its arguments: on success b holds the
    // centre, while a is still a point on the circle.
    CDrawPoint a = p0;
    CDrawPoint b = p1;
    CDrawPoint c = p2;
    if (CircleThrough3Points(a, b, c) == 0) {
        valid = 0;
        return;
    }
    centre = b;
    radius = Distance(a, centre);
}

bool CCircleEntity::GetExtents(CDrawBox& box) const {
    box.min = {centre.x - radius, centre.y - radius};
    box.max = {centre.x + radius, centre.y + radius};
    return true;
}

bool CCircleEntity::IsFilledAt(double) const {
    return false;
}

// A source that is not a circle leaves this one unchanged, properties included.
CDrawEntity& CCircleEntity::CopyFrom(const CDrawEntity& src) {
    if (const CCircleEntity* circle = src.AsCircle()) {
        CopyProperties(*circle);
        static_cast<CEllipseShape&>(*this) = *circle;
    }
    return *this;
}

void CCircleEntity::Translate(const CDrawPoint& offset) {
    centre.Translate(offset);
}

// A full turn has no start or end parameter to carry over, so scaling the shape is enough, unlike
// for an arc.
void CCircleEntity::Scale(const CScaleTransform& transform) {
    CEllipseShape::Scale(transform);
}

void CCircleEntity::Rotate(const CRotateTransform& transform) {
    CEllipseShape::Rotate(transform);
}

int CCircleEntity::GetType() const {
    return kElementCircle;
}

double CCircleEntity::DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const {
    // The point of equal parameter: the exact foot only on a true circle.
    const CDrawPoint q = ToCircleSpace(p);
    // With centre (0, 0), radius 5 and ratio 1, p = (6, 8) gives nearest (3, 4) and distance 5.
    nearest = PointAt(SafeAtan2(q.y - centre.y, q.x - centre.x));
    return Distance(p, nearest);
}

double CCircleEntity::NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const {
    // Centre and quadrant points, compared in circle space; a later one wins only when
    // strictly nearer.
    const CDrawPoint q = ToCircleSpace(p);
    const CDrawPoint candidates[] = {centre,
                                     {centre.x, centre.y + radius},
                                     {centre.x, centre.y - radius},
                                     {centre.x + radius, centre.y},
                                     {centre.x - radius, centre.y}};
    // The centre comes first, so it wins a tie with a quadrant point.
    CDrawPoint best = candidates[0];
    double bestDistance = Distance(q, best);
    for (const CDrawPoint& candidate : candidates) {
        const double d = Distance(q, candidate);
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    // The winner goes back to the world before measuring, as circle-space distances differ from
    // real ones on an ellipse.
    key = FromCircleSpace(best);
    return Distance(p, key);
}

int CCircleEntity::IntersectWithCircle(const CCircleEntity& circle, CPointList& out) const {
    // The range 0 to 2*pi admits the whole curve of both shapes.
    return IntersectShapes(*this, 0, kTwoPi, circle, 0, kTwoPi, out);
}

int CCircleEntity::IntersectWithArc(const CArcEntity& arc, CPointList& out) const {
    return IntersectShapes(*this, 0, kTwoPi, arc, arc.start, arc.end, out);
}

int CCircleEntity::IntersectWithLine(const CLineEntity& line, CPointList& out) const {
    return IntersectSegment(line.start, line.end, 0, kTwoPi, out);
}

// Double dispatch: the other entity's type picks the routine. An arc calls straight back into
// IntersectWithArc above.
int CCircleEntity::Intersect(const CDrawEntity& other, CPointList& out) const {
    return other.IntersectWithCircle(*this, out);
}
