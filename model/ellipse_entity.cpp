// The ellipse entity: turning the angles of the ellipse commands into parameters.
#include "model/ellipse_entity.h"

#include <cmath>

#include "model/element_codes.h"
#include "model/geometry.h"

namespace {

// The parameter of the point seen at angle from the centre, both measured from the major axis.
double ParameterOfAngle(double angle, double ratio) {
    return SafeAtan2(std::sin(angle) / ratio, std::cos(angle));
}

}  // namespace

CEllipseEntity::CEllipseEntity(const CDrawPoint& centre, const CDrawPoint& majorEnd,
                               const CDrawPoint& minorEnd, double startAngle, double endAngle,
                               const CDrawingSettings& settings)
    : CArcEntity(settings) {
    this->centre = centre;
    radius = Distance(majorEnd, centre);
    ratio = Distance(minorEnd, centre) / radius;
    axisAngle = AngleOf(centre, majorEnd);
    start = ParameterOfAngle(startAngle, ratio);
    end = ParameterOfAngle(endAngle, ratio);
    ValidateAndNormalize();
}

int CEllipseEntity::GetType() const {
    return kElementEllipse;
}
