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
    // The derivative of parameter t, in drawing units.
    const auto tangent = [&](double t) {
        const double dx = -shape.radius * std::sin(t);
        const double dy = shape.radius * shape.ratio * std::cos(t);
        return CDrawPoint(c * dx - s * dy, s * dx + c * dy);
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
    CDrawPoint start = shape.PointAt(from);
    for (int i = 0; i < pieces; ++i) {
        const double t0 = from + i * step;
        const double t1 = i + 1 == pieces ? to : t0 + step;
        const CDrawPoint end = shape.PointAt(t1);
        const CDrawPoint d0 = tangent(t0);
        const CDrawPoint d1 = tangent(t1);
        target.Cubic(start, {start.x + kappa * d0.x, start.y + kappa * d0.y},
                     {end.x - kappa * d1.x, end.y - kappa * d1.y}, end);
        start = end;
    }
}
