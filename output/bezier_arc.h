// A piece of an ellipse as cubic Bézier curves close enough to it on paper, for the back-ends
// that draw curves (Qt's painter, the PDF and SVG page streams).
#pragma once

#include "model/draw_point.h"

struct CEllipseShape;

// How far a curve's Bézier pieces may stray from it on paper, in millimetres.
constexpr double kCurveToleranceMillimetres = 0.005;

// Receives one cubic: its start, its two control points and its end, in drawing units.
class IBezierTarget {
public:
    virtual ~IBezierTarget() = default;
    virtual void Cubic(const CDrawPoint& start, const CDrawPoint& control1,
                       const CDrawPoint& control2, const CDrawPoint& end) = 0;
};

// Hands the target the cubics of the ellipse from parameter from to parameter to (to > from),
// in order, each within kCurveToleranceMillimetres of the ellipse on a page of
// unitsPerMillimetre drawing units to the millimetre.
void ArcCubics(const CEllipseShape& shape, double from, double to, double unitsPerMillimetre,
               IBezierTarget& target);
