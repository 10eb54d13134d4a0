// Moving points by offsets, scale records and rotate records.
#include "model/draw_point.h"

#include <cmath>

#include "model/geometry.h"

// Moves a point in place by an offset or by a scale or rotate record, working on its distance from
// the record's base point.
CDrawPoint& CDrawPoint::Translate(const CDrawPoint& offset) {
    x += offset.x;
    y += offset.y;
    return *this;
}

CDrawPoint& CDrawPoint::Scale(const CScaleTransform& transform) {
    x = transform.x + (x - transform.x) * transform.factorX;
    y = transform.y + (y - transform.y) * transform.factorY;
    return *this;
}

CDrawPoint& CDrawPoint::Unscale(const CScaleTransform& transform) {
    // Undoes Scale, so neither factor may be 0: with base 10 and factor 2, Scale takes 13 to 16
    // and this takes 16 back to 13.
    x = transform.x + (x - transform.x) / transform.factorX;
    y = transform.y + (y - transform.y) / transform.factorY;
    return *this;
}

CDrawPoint& CDrawPoint::Rotate(const CRotateTransform& transform) {
    // Both offsets are taken first because the new y still needs the old x.
    const double dx = x - transform.x;
    const double dy = y - transform.y;
    x = transform.x + transform.cosAngle * dx - transform.sinAngle * dy;
    y = transform.y + transform.cosAngle * dy + transform.sinAngle * dx;
    return *this;
}

CRotateTransform::CRotateTransform(const CDrawPoint& centre, double radians)
    : CRotateTransform(centre, radians, std::cos(radians), std::sin(radians)) {}

CRotateTransform CRotateTransform::Towards(const CDrawPoint& centre, const CDrawPoint& point) {
    return CRotateTransform(centre, AngleOf(centre, point));
}

CRotateTransform CRotateTransform::Inverse() const {
    // *this serves here only as the centre point; cosine and sine are computed afresh from the
    // negated angle.
    return CRotateTransform(*this, -angle);
}
