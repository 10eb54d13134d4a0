// The shape that circles, arcs and ellipses share: an ellipse given by its centre, major
// radius, axis ratio and axis angle, with the map into its circle space.
#pragma once

#include "model/draw_point.h"
#include "model/point_list.h"

// The point of parameter t is centre + rotate(axisAngle) * (radius cos t, radius ratio sin t).
// In circle space (turned by -axisAngle about the centre, y offsets divided by the ratio) the
// curve is the circle of the major radius and the parameter is the angle.
struct CEllipseShape {
    CDrawPoint centre;
    double radius = 0.0;
    double ratio = 1.0;
    double axisAngle = 0.0;

    CDrawPoint PointAt(double t) const;
    CDrawPoint ToCircleSpace(const CDrawPoint& p) const;
    CDrawPoint FromCircleSpace(const CDrawPoint& q) const;
    // Only a ratio of exactly 1 is a circle: circle-circle intersections need it.
    bool IsCircular() const { return ratio == 1.0; }

    // Equal factors, and factors that differ only in sign (a mirror), scale the centre and the
    // major axis end; other factors find the axes of the scaled ellipse numerically. Parameters
    // keep their meaning only under equal factors.
    void Scale(const CScaleTransform& transform);
    // Factors of one size and opposite signs: the curve is mirrored, its shape kept.
    static bool IsReflection(const CScaleTransform& transform);
    // The centre turns and the major axis turns with it.
    void Rotate(const CRotateTransform& transform);

    // Appends the points where segment p1-p2 meets the curve between the parameters start and
    // end (counter-clockwise) and returns how many.
    int IntersectSegment(const CDrawPoint& p1, const CDrawPoint& p2, double start, double end,
                         CPointList& out) const;
};

// Appends the points common to the parts [startA, endA] of a and [startB, endB] of b
// (parameters) and returns how many; curves that are not both circular never meet here.
int IntersectShapes(const CEllipseShape& a, double startA, double endA, const CEllipseShape& b,
                    double startB, double endB, CPointList& out);
