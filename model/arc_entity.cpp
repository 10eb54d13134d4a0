// Geometry of the arc entity: construction from points, normalisation, extents, measuring,
// key points, intersections and transforms.
#include "model/arc_entity.h"

#include <cmath>
#include <utility>

#include "model/angles.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/geometry.h"
#include "model/line_entity.h"
#include "model/tolerances.h"

CArcEntity::CArcEntity() {
    ValidateAndNormalize();
}

CArcEntity::CArcEntity(const CDrawPoint& centre, double radius, double ratio, double axisAngle,
                       double start, double end, const CDrawingSettings& settings)
    : CDrawEntity(settings),
      CEllipseShape{centre, radius, ratio, axisAngle},
      start(start),
      end(end) {
    ValidateAndNormalize();
}

CArcEntity::CArcEntity(const CDrawPoint& centre, double radius, double start, double end,
                       const CDrawingSettings& settings)
    : CArcEntity(centre, radius, 1.0, 0.0, start, end, settings) {}

CArcEntity::CArcEntity(const CDrawPoint& p0, const CDrawPoint& p1, const CDrawPoint& p2,
                       Construction construction, const CDrawingSettings& settings)
    : CDrawEntity(settings) {
    // A construction that finds no arc leaves the radius 0, which makes the arc invalid.
    switch (construction) {
        case Construction::centreStartEnd:
            centre = p0;
            radius = Distance(p1, p0);
            start = AngleOf(p0, p1);
            end = AngleOf(p0, p2);
            break;
        case Construction::threePoints: {
            CDrawPoint first = p0;
            CDrawPoint through = p1;
            CDrawPoint last = p2;
            // Ordered so that the arc from first counter-clockwise to last passes p1.
            if (CircleThrough3Points(first, through, last) == 0) break;
            centre = through;
            radius = Distance(first, centre);
            start = AngleOf(centre, first);
            end = AngleOf(centre, last);
            break;
        }
        case Construction::tangentContinuation: {
            // The angle between the chord p1-p2 and the normal of the tangent at p1.
            const double normal = AngleOf(p1, p0) + kHalfPi;
            const double chordAngle = AngleOf(p1, p2);
            const double t = chordAngle - normal;
            if (std::fabs(std::cos(t)) <= kTangentArcTolerance) break;
            // The centre lies on the chord's bisector, measured in the frame of the chord.
            const double half = Distance(p1, p2) / 2;
            CDrawPoint onChord(p1.x + half, p1.y - half * std::tan(t));
            centre = onChord.Rotate(CRotateTransform(p1, chordAngle));
            // A right turn runs clockwise from p1: store it counter-clockwise from p2.
            const bool clockwise = std::sin(AngleOf(p0, p1) - chordAngle) > 0;
            const CDrawPoint& first = clockwise ? p2 : p1;
            const CDrawPoint& last = clockwise ? p1 : p2;
            radius = Distance(centre, first);
            start = AngleOf(centre, first);
            end = AngleOf(centre, last);
            break;
        }
    }
    ValidateAndNormalize();
}

void CArcEntity::ValidateAndNormalize() {
    valid = radius > 0 ? 1 : 0;
    NormalizeAngles();
}

void CArcEntity::NormalizeAngles() {
    start = std::fmod(start, kTwoPi);
    end = std::fmod(end, kTwoPi);
    if (start > kPi) start -= kTwoPi;
    if (end > kPi) end -= kTwoPi;
    // Equal parameters make a full turn, also when only rounding parts them.
    if (end <= start) end += kTwoPi;
    if (end - start < kFullTurnTolerance) end = start + kTwoPi;
    if (end > kTwoPi) {
        start -= kTwoPi;
        end -= kTwoPi;
    }
}

bool CArcEntity::GetExtents(CDrawBox& box) const {
    box = CDrawBox();
    box.Grow(PointAt(start));
    box.Grow(PointAt(end));
    // The parameters where x and where y of the ellipse reach their extremes, each with its
    // opposite half a turn on; those on the arc widen the box.
    const double c = std::cos(axisAngle);
    const double s = std::sin(axisAngle);
    const double xExtreme = SafeAtan2(-ratio * s, c);
    const double yExtreme = SafeAtan2(ratio * c, s);
    for (const double t : {xExtreme, xExtreme + kPi, yExtreme, yExtreme + kPi}) {
        if (NormalizeAngle(t - start) <= end - start) box.Grow(PointAt(t));
    }
    return true;
}

bool CArcEntity::IsFilledAt(double) const {
    return false;
}

CDrawEntity& CArcEntity::CopyFrom(const CDrawEntity& src) {
    if (const CArcEntity* arc = src.AsArc()) {
        CopyProperties(*arc);
        static_cast<CEllipseShape&>(*this) = *arc;
        start = arc->start;
        end = arc->end;
    }
    return *this;
}

void CArcEntity::Translate(const CDrawPoint& offset) {
    centre.Translate(offset);
}

void CArcEntity::Scale(const CScaleTransform& transform) {
    if (transform.factorX == transform.factorY) {
        CEllipseShape::Scale(transform);
        return;
    }
    if (IsReflection(transform)) {
        // The mirror maps the point of parameter t to the new curve's point of parameter -t
        // and reverses the direction: the arc now runs from -end to -start.
        CEllipseShape::Scale(transform);
        const double oldStart = start;
        start = -end;
        end = -oldStart;
        NormalizeAngles();
        return;
    }
    // Uneven factors change the parameters: carry the end points over to the new ellipse.
    CDrawPoint first = PointAt(start);
    CDrawPoint last = PointAt(end);
    first.Scale(transform);
    last.Scale(transform);
    CEllipseShape::Scale(transform);
    start = AngleOf(centre, ToCircleSpace(first));
    end = AngleOf(centre, ToCircleSpace(last));
    // A mirror turns the arc clockwise; exchanging the ends keeps it counter-clockwise.
    if ((transform.factorX < 0) != (transform.factorY < 0)) std::swap(start, end);
    NormalizeAngles();
}

void CArcEntity::Rotate(const CRotateTransform& transform) {
    CEllipseShape::Rotate(transform);
}

int CArcEntity::GetType() const {
    return kElementArc;
}

double CArcEntity::DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const {
    // The point of equal parameter when it lies on the arc (the exact foot only on a circle),
    // otherwise the nearer end point.
    const double w = AngleOf(centre, ToCircleSpace(p));
    if (NormalizeAngle(w - start) <= end - start) {
        nearest = PointAt(w);
    } else {
        const CDrawPoint first = PointAt(start);
        const CDrawPoint last = PointAt(end);
        nearest = Distance(p, first) < Distance(p, last) ? first : last;
    }
    return Distance(p, nearest);
}

double CArcEntity::NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const {
    const CDrawPoint first = PointAt(start);
    const CDrawPoint last = PointAt(end);
    const double toFirst = Distance(p, first);
    const double toLast = Distance(p, last);
    double best = toFirst < toLast ? toFirst : toLast;
    key = toFirst < toLast ? first : last;
    // Later candidates win only when strictly nearer.
    for (const CDrawPoint& candidate : {PointAt((start + end) / 2), centre}) {
        const double d = Distance(p, candidate);
        if (d < best) {
            best = d;
            key = candidate;
        }
    }
    return best;
}

int CArcEntity::IntersectWithCircle(const CCircleEntity& circle, CPointList& out) const {
    return circle.IntersectWithArc(*this, out);
}

int CArcEntity::IntersectWithArc(const CArcEntity& arc, CPointList& out) const {
    return IntersectShapes(*this, start, end, arc, arc.start, arc.end, out);
}

int CArcEntity::IntersectWithLine(const CLineEntity& line, CPointList& out) const {
    return IntersectSegment(line.start, line.end, start, end, out);
}

int CArcEntity::Intersect(const CDrawEntity& other, CPointList& out) const {
    return other.IntersectWithArc(*this, out);
}
