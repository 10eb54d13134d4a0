// Plane-geometry helpers. The operation order of each formula is fixed: snapping, file contents
// and intersection results depend on the exact doubles they produce.
#include "model/geometry.h"

#include <cmath>
#include <utility>

#include "model/angles.h"
#include "model/draw_box.h"
#include "model/tolerances.h"

namespace {

CDrawPoint Swapped(const CDrawPoint& p) {
    return {p.y, p.x};
}

// One coordinate of SnapToStep. Adding +0 makes a zero result positive, so read-outs never
// show "-0".
double SnapCoordinate(double v, double step) {
    const double sign = v < 0 ? -1.0 : 1.0;
    double a = std::fabs(v);
    const double r = std::fmod(a, step);
    a = a - r;
    if (r > step * 0.5) a = a + step;
    return a * sign + 0.0;
}

// The points on y = m*x + k whose x solves the quadratic reduced to w and its discriminant,
// larger root first. The root is taken in single precision, which later results rely on.
int PointsOnSlopedLine(double m, double k, double w, double disc, std::array<CDrawPoint, 2>& out) {
    if (disc < 0) return 0;
    if (disc == 0) {
        const double x = w / (1 + m * m);
        out[0] = {x, m * x + k};
        return 1;
    }
    const double q = static_cast<float>(std::sqrt(disc));
    double x = (w + q) / (1 + m * m);
    out[0] = {x, m * x + k};
    x = (w - q) / (1 + m * m);
    out[1] = {x, m * x + k};
    return 2;
}

// Line through p1 and p2 with p1.x != p2.x.
int IntersectSlopedLineCircle(const CDrawPoint& p1, const CDrawPoint& p2, const CDrawPoint& c,
                              double r, std::array<CDrawPoint, 2>& out) {
    const double m = (p2.y - p1.y) / (p2.x - p1.x);
    const double k = p1.y - m * p1.x;
    const double e = k - c.y;
    const double w = c.x - e * m;
    const double disc = w * w - (1 + m * m) * (c.x * c.x - r * r + e * e);
    return PointsOnSlopedLine(m, k, w, disc, out);
}

// Circles with c1.y != c2.y, through their radical line.
int IntersectOffsetCircles(const CDrawPoint& c1, double r1, const CDrawPoint& c2, double r2,
                           std::array<CDrawPoint, 2>& out) {
    const double m = (c1.x - c2.x) / (c2.y - c1.y);
    const double k = (r1 * r1 - r2 * r2 - c1.x * c1.x + c2.x * c2.x - c1.y * c1.y + c2.y * c2.y) /
                     (2 * (c2.y - c1.y));
    const double e = k - c1.y;
    const double w = c1.x - e * m;
    const double disc = w * w - (1 + m * m) * (c1.x * c1.x - r1 * r1 + e * e);
    return PointsOnSlopedLine(m, k, w, disc, out);
}

void SwapBack(std::array<CDrawPoint, 2>& points, int count) {
    for (int i = 0; i < count; ++i) points[i] = Swapped(points[i]);
}

void OrderByDescendingX(std::array<CDrawPoint, 2>& points, int count) {
    if (count == 2 && points[0].x < points[1].x) std::swap(points[0], points[1]);
}

// A point-sized segment p touches a-b when it lies in the box and, unless a-b is parallel to
// an axis, exactly on the line.
bool PointTouchesSegment(const CDrawPoint& p, const CDrawPoint& a, const CDrawPoint& b) {
    if (!InSegmentBox(a, b, p)) return false;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    if (dx == 0 || dy == 0) return true;
    return (p.x - a.x) / dx == (p.y - a.y) / dy;
}

// Parallel or degenerate segments: the single point where they touch, if any.
int TouchOfParallelSegments(const CDrawPoint& p1, const CDrawPoint& p2, const CDrawPoint& p3,
                            const CDrawPoint& p4, CDrawPoint& out) {
    if (p1 == p2 && p2 == p3 && p3 == p4) {
        out = p1;
    } else if (p1 == p2 && PointTouchesSegment(p1, p3, p4)) {
        out = p1;
    } else if (p3 == p4 && PointTouchesSegment(p3, p1, p2)) {
        out = p3;
    } else if ((p1 == p3 && p2 != p4) || (p1 == p4 && p2 != p3)) {
        out = p1;
    } else if ((p2 == p3 && p1 != p4) || (p2 == p4 && p1 != p3)) {
        out = p2;
    } else {
        return 0;
    }
    return 1;
}

// Angle of q seen from the centre of an arc starting at start (both in [0, 2*pi)), counted on
// from start so that the arc covers [start, end]. An angle just short of start counts as start.
double SweepAngle(const CDrawPoint& centre, const CDrawPoint& q, double start) {
    double a = AngleOf(centre, q);
    if (a < 0) a += kTwoPi;
    if (std::fabs(a - start) < kArcIntersectionTolerance) a = start;
    if (a < start) a += kTwoPi;
    return a;
}

// The end angle of a normalised arc, raised by a turn when it does not lie after the start.
double EndAfterStart(double start, double end) {
    return end <= start ? end + kTwoPi : end;
}

CDrawPoint PointAtAngle(const CDrawPoint& centre, double radius, double angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// Bisector directions u and v (each in (-pi/2, 3*pi/2]) that are parallel, alike or opposed.
bool BisectorsParallel(double u, double v) {
    const double d = std::fabs(u - v);
    return d < kCollinearAngleTolerance || std::fabs(d - kPi) < kCollinearAngleTolerance ||
           std::fabs(d - kTwoPi) < kCollinearAngleTolerance;
}

}  // namespace

double Distance(const CDrawPoint& a, const CDrawPoint& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

double AngleOf(const CDrawPoint& from, const CDrawPoint& to) {
    return SafeAtan2(to.y - from.y, to.x - from.x);
}

double SafeAtan2(double y, double x) {
    if (y == 0 && x == 0) return 0;
    return std::atan2(y, x);
}

double NormalizeAngle(double angle) {
    double a = std::fmod(angle, kTwoPi);
    if (a < 0) a += kTwoPi;
    // A tiny negative angle rounds up to a full turn, which lies outside the range.
    return a < kTwoPi ? a : 0.0;
}

CDrawPoint& SnapToStep(CDrawPoint& point, double step) {
    step = std::fabs(step);
    if (step == 0) return point;
    point.x = SnapCoordinate(point.x, step);
    point.y = SnapCoordinate(point.y, step);
    return point;
}

double RoundToPrecision(double value, double precision) {
    precision = std::fabs(precision);
    double sign = 1;
    if (value < 0) {
        sign = -1;
        value = -value;
    }
    const double u = value + precision * 0.5;
    const double whole = std::floor(u);
    const double t = std::floor((u - whole) / precision) * precision + whole;
    // +0 so that a zero result is never shown as "-0".
    return t * sign + 0.0;
}

CDrawPoint RoundPoint(const CDrawPoint& point, double precision) {
    return {RoundToPrecision(point.x, precision), RoundToPrecision(point.y, precision)};
}

bool InSegmentBox(const CDrawPoint& a, const CDrawPoint& b, const CDrawPoint& p) {
    return CDrawBox::Spanning(a, b).Contains(p);
}

int IntersectLines(const CDrawPoint& p1, const CDrawPoint& p2, const CDrawPoint& p3,
                   const CDrawPoint& p4, CDrawPoint& out, bool unbounded) {
    const CDrawPoint d1 = p2 - p1;
    const CDrawPoint d2 = p4 - p3;
    if (d2.y * d1.x == d2.x * d1.y) return TouchOfParallelSegments(p1, p2, p3, p4, out);

    double y;
    if (d2.y == 0) {
        y = p3.y;
    } else if (d1.y == 0) {
        y = p1.y;
    } else {
        y = ((p3.y * d2.x + p1.x * d2.y) * d1.y - p1.y * d2.y * d1.x - p3.x * d2.y * d1.y) /
            (d2.x * d1.y - d2.y * d1.x);
    }
    // x follows from y along the steeper segment, where the division loses least.
    double x;
    if (d1.x == 0) {
        x = p1.x;
    } else if (d2.x == 0) {
        x = p3.x;
    } else if (std::fabs(d2.y) > std::fabs(d1.y)) {
        x = p3.x + (y - p3.y) * d2.x / d2.y;
    } else {
        x = p1.x + (y - p1.y) * d1.x / d1.y;
    }
    out = {x, y};
    if (!unbounded && !(InSegmentBox(p1, p2, out) && InSegmentBox(p3, p4, out))) return 0;
    return 1;
}

int IntersectLineCircle(const CDrawPoint& p1, const CDrawPoint& p2, const CDrawPoint& centre,
                        double radius, std::array<CDrawPoint, 2>& out) {
    // The slope form loses every digit on steep lines (y = m*x + k with a huge m), so
    // lines steeper than a diagonal are solved with x and y swapped; the points then
    // come in the order the slope form gives them, larger x first.
    const bool vertical = p1.x == p2.x;
    if (!vertical && std::fabs(p2.y - p1.y) <= std::fabs(p2.x - p1.x))
        return IntersectSlopedLineCircle(p1, p2, centre, radius, out);
    if (p1.y != p2.y) {
        const int count =
            IntersectSlopedLineCircle(Swapped(p1), Swapped(p2), Swapped(centre), radius, out);
        SwapBack(out, count);
        if (!vertical) OrderByDescendingX(out, count);
        return count;
    }
    const double dx = p1.x - centre.x;
    const double dy = p1.y - centre.y;
    if (dx * dx + dy * dy != radius * radius) return 0;
    out[0] = p1;
    return 1;
}

int IntersectSegmentArc(const CDrawPoint& p1, const CDrawPoint& p2, const CDrawPoint& centre,
                        double radius, double start, double end, CPointList& out) {
    std::array<CDrawPoint, 2> candidates;
    const int count = IntersectLineCircle(p1, p2, centre, radius, candidates);
    start = NormalizeAngle(start);
    end = EndAfterStart(start, NormalizeAngle(end));
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const CDrawPoint& q = candidates[i];
        const bool onSegment = InSegmentBox(p1, p2, q) ||
                               Distance(q, p1) < kArcIntersectionTolerance ||
                               Distance(q, p2) < kArcIntersectionTolerance;
        // The sweep angle never lies before start.
        const double a = SweepAngle(centre, q, start);
        const bool onArc = a <= end || std::fabs(a - end) < kArcIntersectionTolerance;
        if (onSegment && onArc) {
            out.push_back(q);
            ++kept;
        }
    }
    return kept;
}

int IntersectCircles(const CDrawPoint& centre1, double radius1, const CDrawPoint& centre2,
                     double radius2, std::array<CDrawPoint, 2>& out) {
    if (centre1 == centre2) return 0;
    // The radical line is steep when the centres lie nearly level: solved swapped, as for
    // steep lines, keeping the slope form's order.
    const double dx = centre2.x - centre1.x;
    const double dy = centre2.y - centre1.y;
    if (dy != 0 && std::fabs(dy) >= std::fabs(dx))
        return IntersectOffsetCircles(centre1, radius1, centre2, radius2, out);
    const int count =
        IntersectOffsetCircles(Swapped(centre1), radius1, Swapped(centre2), radius2, out);
    SwapBack(out, count);
    if (dy != 0) OrderByDescendingX(out, count);
    return count;
}

int IntersectArcs(const CDrawPoint& centre1, double radius1, double start1, double end1,
                  const CDrawPoint& centre2, double radius2, double start2, double end2,
                  std::array<CDrawPoint, 2>& out) {
    start1 = NormalizeAngle(start1);
    end1 = NormalizeAngle(end1);
    start2 = NormalizeAngle(start2);
    end2 = NormalizeAngle(end2);

    if (centre1 != centre2) {
        std::array<CDrawPoint, 2> candidates;
        const int count = IntersectCircles(centre1, radius1, centre2, radius2, candidates);
        end1 = EndAfterStart(start1, end1);
        end2 = EndAfterStart(start2, end2);
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const CDrawPoint& q = candidates[i];
            const double a1 = SweepAngle(centre1, q, start1);
            const double a2 = SweepAngle(centre2, q, start2);
            if (a1 <= end1 && a2 <= end2) out[kept++] = q;
        }
        return kept;
    }

    // Concentric arcs of one radius lie on one circle: they meet only where one ends as the
    // other starts.
    if (radius1 != radius2 || start1 == end1 || start2 == end2) return 0;
    const bool end1MeetsStart2 = end1 == start2;
    const bool end2MeetsStart1 = end2 == start1;
    if (end1MeetsStart2 && end2MeetsStart1) {
        out[0] = PointAtAngle(centre1, radius1, start1);
        out[1] = PointAtAngle(centre1, radius1, start2);
        return 2;
    }
    if (!end1MeetsStart2 && !end2MeetsStart1) return 0;
    // Sweeps adding up to a full turn overlap beyond the shared end.
    const double sweeps =
        (EndAfterStart(start1, end1) - start1) + (EndAfterStart(start2, end2) - start2);
    if (!(sweeps < kTwoPi)) return 0;
    out[0] = PointAtAngle(centre1, radius1, end1MeetsStart2 ? start2 : start1);
    return 1;
}

int CircleThrough3Points(CDrawPoint& a, CDrawPoint& b, CDrawPoint& c) {
    if (a == b || b == c || a == c) return 0;
    // Directions of the perpendicular bisectors of the chords a-b and b-c.
    const double u = AngleOf(a, b) + kHalfPi;
    const double v = AngleOf(b, c) + kHalfPi;
    if (BisectorsParallel(u, v)) return 0;

    const CDrawPoint m1((a.x + b.x) / 2, (a.y + b.y) / 2);
    const CDrawPoint m2((b.x + c.x) / 2, (b.y + c.y) / 2);
    const double cosU = std::cos(u);
    const double sinU = std::sin(u);
    const double cosV = std::cos(v);
    const double sinV = std::sin(v);
    const double y =
        ((m2.y * cosV + m1.x * sinV) * sinU - m1.y * sinV * cosU - m2.x * sinV * sinU) /
        (cosV * sinU - sinV * cosU);
    const double x = std::fabs(sinV) > kBisectorSlopeTolerance ? m2.x + (y - m2.y) / sinV * cosV
                                                               : m1.x + (y - m1.y) / sinU * cosU;

    const CDrawPoint through = b;
    b = {x, y};
    // A right turn at b: swap the ends so that the arc runs counter-clockwise from a to c.
    if (std::sin(AngleOf(through, c) - AngleOf(a, through)) < 0) std::swap(a, c);
    return 1;
}

double ClosestPointOnSegment(const CDrawPoint& a, const CDrawPoint& b, const CDrawPoint& p,
                             CDrawPoint& out) {
    const CDrawPoint target = p;
    // Turn the segment onto the +x axis from a, clamp there, and turn back.
    const CRotateTransform alongSegment = CRotateTransform::Towards(a, b);
    const CRotateTransform ontoAxis = alongSegment.Inverse();
    CDrawPoint foot = target;
    foot.Rotate(ontoAxis);
    CDrawPoint end = b;
    end.Rotate(ontoAxis);
    if (foot.x < a.x) foot.x = a.x;
    if (foot.x > end.x) foot.x = end.x;
    foot.y = a.y;
    foot.Rotate(alongSegment);
    out = foot;
    return Distance(target, out);
}
