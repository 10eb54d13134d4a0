// Plane-geometry helpers shared by entities, stroking, snapping and the construction commands:
// distance and angle, grid and display rounding, and the intersection family. No state.
#pragma once

#include <array>
#include <cmath>

#include "model/draw_point.h"
#include "model/point_list.h"

// A length or a scale that can divide and be divided by: finite and greater than 0.
inline bool IsPositiveFinite(double value) {
    return std::isfinite(value) && value > 0.0;
}

// Precision of the coordinate read-outs and of the coordinate input dialog.
constexpr double kDisplayPrecision = 1e-6;

double Distance(const CDrawPoint& a, const CDrawPoint& b);
// Angle of the direction from -> to in (-pi, pi]; exactly 0 for equal points.
double AngleOf(const CDrawPoint& from, const CDrawPoint& to);
// atan2, but 0 when both arguments are exactly 0.
double SafeAtan2(double y, double x);
// The same direction in [0, 2*pi).
double NormalizeAngle(double angle);

// Rounds both coordinates to the grid of |step|; a half step rounds towards zero. Step 0
// leaves the point as it is.
CDrawPoint& SnapToStep(CDrawPoint& point, double step);
// Rounds to a multiple of |precision|, halves away from zero; exact for large coordinates.
double RoundToPrecision(double value, double precision);
CDrawPoint RoundPoint(const CDrawPoint& point, double precision);

// True when p lies in the axis-aligned box of a and b, bounds included.
bool InSegmentBox(const CDrawPoint& a, const CDrawPoint& b, const CDrawPoint& p);

// Crossing of p1-p2 with p3-p4, as segments or (unbounded) as lines. Parallel segments meet
// only where they touch at a single point. Returns 1 with the point in out, else 0; a bounded
// miss still leaves the crossing of the lines in out.
int IntersectLines(const CDrawPoint& p1, const CDrawPoint& p2, const CDrawPoint& p3,
                   const CDrawPoint& p4, CDrawPoint& out, bool unbounded);
// Points of the infinite line through p1 and p2 on the circle; returns their count (0 to 2).
int IntersectLineCircle(const CDrawPoint& p1, const CDrawPoint& p2, const CDrawPoint& centre,
                        double radius, std::array<CDrawPoint, 2>& out);
// Points of segment p1-p2 on the arc from start to end (counter-clockwise); appends them to out
// and returns how many.
int IntersectSegmentArc(const CDrawPoint& p1, const CDrawPoint& p2, const CDrawPoint& centre,
                        double radius, double start, double end, CPointList& out);
// Points common to two circles; 0 for circles with the same centre.
int IntersectCircles(const CDrawPoint& centre1, double radius1, const CDrawPoint& centre2,
                     double radius2, std::array<CDrawPoint, 2>& out);
// Points common to two counter-clockwise arcs; concentric arcs of one radius meet only end to end.
int IntersectArcs(const CDrawPoint& centre1, double radius1, double start1, double end1,
                  const CDrawPoint& centre2, double radius2, double start2, double end2,
                  std::array<CDrawPoint, 2>& out);
// The circle through a, b and c: returns 1 with the centre written into b, and a and c swapped
// when needed so that the arc from a counter-clockwise to c passes through the old b. Returns
// 0 and changes nothing when two points are equal or the three are collinear.
int CircleThrough3Points(CDrawPoint& a, CDrawPoint& b, CDrawPoint& c);
// Writes the point of segment a-b nearest to p into out and returns its distance from p.
double ClosestPointOnSegment(const CDrawPoint& a, const CDrawPoint& b, const CDrawPoint& p,
                             CDrawPoint& out);
