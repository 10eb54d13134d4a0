// The cubic pieces of an elliptical arc: as many as the tolerance on paper asks for.
#include "output/bezier_arc.h"

#include <algorithm>
#include <cmath>

#include "model/ellipse_shape.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The largest radial error of a quarter circle drawn as one cubic, relative to the radius;
// the error of a piece shrinks with the sixth power of its angle.
constexpr double kQuarterCubicError = 2.7e-4;
// No piece of a curve spans more than a quarter turn, where the error formula holds.
constexpr double kMaxPieceAngle = kPi / 2;

}  // namespace

void ArcCubics(const CEllipseShape& shape, double from, double to, double unitsPerMillimetre,
               IBezierTarget& target) {
    const double c = std::cos(shape.axisAngle);
    const double s = std::sin(shape.axisAngle);
    // The point and the derivative of parameter t, in drawing units, from one sine and cosine.
    const double rx = shape.radius;
    const double ry = shape.radius * shape.ratio;
    const auto at = [&](double t, CDrawPoint& point, CDrawPoint& tangent) {
        const double ct = std::cos(t), st = std::sin(t);
        point = {shape.centre.x + c * rx * ct - s * ry * st, shape.centre.y + s * rx * ct + c * ry * st};
        tangent = {-c * rx * st - s * ry * ct, -s * rx * st + c * ry * ct};
    };
    const double radiusMillimetres =
        std::fabs(shape.radius) * std::max(1.0, std::fabs(shape.ratio)) / unitsPerMillimetre;
    double pieceAngle = kMaxPieceAngle;
    if (radiusMillimetres > 0) {
        pieceAngle = std::min(pieceAngle, kPi / 2 * std::pow(kCurveToleranceMillimetres /
                                                                 (kQuarterCubicError * radiusMillimetres),
                                                             1.0 / 6));
    }
    const int pieces = static_cast<int>(std::clamp(std::ceil((to - from) / pieceAngle), 1.0, 4096.0));
    const double step = (to - from) / pieces;
    // The cubic of a circular arc of angle step puts its inner control points this far along
    // the tangents; an ellipse is the circle's affine image, and so are its cubics.
    const double kappa = 4.0 / 3.0 * std::tan(step / 4);
    CDrawPoint start, d0;
    at(from, start, d0);
    for (int i = 0; i < pieces; ++i) {
        const double t1 = i + 1 == pieces ? to : from + (i + 1) * step;
        CDrawPoint end, d1;
        at(t1, end, d1);
        target.Cubic(start, {start.x + kappa * d0.x, start.y + kappa * d0.y},
                     {end.x - kappa * d1.x, end.y - kappa * d1.y}, end);
        start = end;
        d0 = d1;
    }
}
