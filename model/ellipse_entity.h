// The elliptical arc of the ellipse commands (element code 8); an arc in every other respect.
#pragma once

#include "model/arc_entity.h"

class CEllipseEntity : public CArcEntity {
public:
    CEllipseEntity() = default;
    // Centre, the end of the major axis, a point at the minor radius from the centre, and the
    // start and end angles seen from the centre, measured from the major axis.
    CEllipseEntity(const CDrawPoint& centre, const CDrawPoint& majorEnd, const CDrawPoint& minorEnd,
                   double startAngle, double endAngle, const CDrawingSettings& settings);

    int GetType() const override;
};
