// Geometry of the ellipse shape: points, circle space, scaling and intersections.
#include "model/ellipse_shape.h"

#include <array>
#include <cmath>

#include "model/angles.h"
#include "model/draw_box.h"
#include "model/geometry.h"
#include "model/tolerances.h"

namespace {

// The farthest-point search halves its step on every overshoot and stops on a small change,
// so it ends after a few dozen steps; this bound only stops it on a curve that stays a
// circle after scaling, where no step ever overshoots, or on non-finite input.
constexpr int kAxisSearchStepLimit = 1000;

// A sweep this close to a full turn is one: adding the axis angle and normalising must not
// shrink it to almost nothing.
bool IsFullTurn(double start, double end) {
    return end - start >= kTwoPi - kArcIntersectionTolerance;
}

}  // namespace

bool CEllipseShape::IsReflection(const CScaleTransform& transform) {
    return transform.factorX != transform.factorY &&
           std::fabs(transform.factorX) == std::fabs(transform.factorY);
}

CDrawPoint CEllipseShape::PointAt(double t) const {
    return FromCircleSpace({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
}

CDrawPoint CEllipseShape::ToCircleSpace(const CDrawPoint& p) const {
    CDrawPoint q = p;
    q.Rotate(CRotateTransform(centre, -axisAngle));
    q.y = centre.y + (q.y - centre.y) / ratio;
    return q;
}

CDrawPoint CEllipseShape::FromCircleSpace(const CDrawPoint& q) const {
    CDrawPoint p(q.x, centre.y + (q.y - centre.y) * ratio);
    p.Rotate(CRotateTransform(centre, axisAngle));
    return p;
}

void CEllipseShape::Scale(const CScaleTransform& transform) {
    CDrawPoint newCentre = centre;
    newCentre.Scale(transform);
    if (transform.factorX == transform.factorY || IsReflection(transform)) {
        CDrawPoint axisEnd = PointAt(0);
        axisEnd.Scale(transform);
        centre = newCentre;
        radius = Distance(newCentre, axisEnd);
        // A reflection keeps the shape; only the major axis turns with the mirror. Taking it
        // from the scaled axis end keeps a circle's ratio exactly 1.
        if (transform.factorX != transform.factorY) axisAngle = AngleOf(newCentre, axisEnd);
        return;
    }

    // The scaled curve is an ellipse again: climb to its farthest point from the centre,
    // reversing and halving the step whenever the distance falls.
    double t = 0;
    double step = kPi / 4;
    double previous = 0;
    double newRadius = 0;
    CDrawPoint farthest = newCentre;
    for (int i = 0; i < kAxisSearchStepLimit; ++i) {
        CDrawPoint q = PointAt(t);
        q.Scale(transform);
        const double d = Distance(q, newCentre);
        if (d >= previous) {
            farthest = q;
        } else {
            step = -step / 2;
            if (std::fabs(previous - d) < kEllipseAxisSearchTolerance) break;
        }
        newRadius = d;
        t += step;
        previous = d;
    }
    const double newAxisAngle = AngleOf(newCentre, farthest);

    // The minor axis end is the scaled point whose image lies perpendicular to the new major
    // axis: take that direction back to the old curve's parameter.
    const double minorDirection = newAxisAngle + kHalfPi;
    CDrawPoint back(newCentre.x + std::cos(minorDirection), newCentre.y + std::sin(minorDirection));
    back.Unscale(transform);
    CDrawPoint minorEnd = PointAt(AngleOf(centre, ToCircleSpace(back)));
    minorEnd.Scale(transform);
    const double minorRadius = Distance(minorEnd, newCentre);

    centre = newCentre;
    radius = newRadius;
    axisAngle = newAxisAngle;
    ratio = minorRadius / newRadius;
}

void CEllipseShape::Rotate(const CRotateTransform& transform) {
    centre.Rotate(transform);
    axisAngle += transform.angle;
}

int CEllipseShape::IntersectSegment(const CDrawPoint& p1, const CDrawPoint& p2, double start,
                                    double end, CPointList& out) const {
    const CDrawPoint q1 = ToCircleSpace(p1);
    const CDrawPoint q2 = ToCircleSpace(p2);
    const CDrawBox circleBox{{centre.x - radius, centre.y - radius},
                             {centre.x + radius, centre.y + radius}};
    if (!CDrawBox::Spanning(q1, q2).Intersects(circleBox)) return 0;
    const bool full = IsFullTurn(start, end);
    CPointList found;
    const int count =
        IntersectSegmentArc(q1, q2, centre, radius, full ? 0.0 : start, full ? kTwoPi : end, found);
    for (const CDrawPoint& q : found) out.push_back(FromCircleSpace(q));
    return count;
}

int IntersectShapes(const CEllipseShape& a, double startA, double endA, const CEllipseShape& b,
                    double startB, double endB, CPointList& out) {
    if (!a.IsCircular() || !b.IsCircular()) return 0;
    if (a.centre.x + a.radius < b.centre.x - b.radius ||
        b.centre.x + b.radius < a.centre.x - a.radius ||
        a.centre.y + a.radius < b.centre.y - b.radius ||
        b.centre.y + b.radius < a.centre.y - a.radius)
        return 0;
    // The intersection works on angles from +x, the parameters on angles from the axis.
    const auto worldRange = [](const CEllipseShape& shape, double& start, double& end) {
        if (IsFullTurn(start, end)) {
            start = 0;
            end = kTwoPi;
        } else {
            start += shape.axisAngle;
            end += shape.axisAngle;
        }
    };
    worldRange(a, startA, endA);
    worldRange(b, startB, endB);
    std::array<CDrawPoint, 2> points;
    const int count =
        IntersectArcs(a.centre, a.radius, startA, endA, b.centre, b.radius, startB, endB, points);
    for (int i = 0; i < count; ++i) out.push_back(points[i]);
    return count;
}
