// The world point of the drawing and the scale and rotate records handed to every entity.
#pragma once

struct CScaleTransform;
struct CRotateTransform;

// A point in drawing units, y upwards. Equality is exact: no tolerance.
struct CDrawPoint {
    double x = 0;
    double y = 0;

    constexpr CDrawPoint() = default;
    constexpr CDrawPoint(double x, double y) : x(x), y(y) {}

    // Each changes the point in place and returns it.
    CDrawPoint& Translate(const CDrawPoint& offset);
    CDrawPoint& Scale(const CScaleTransform& transform);
    CDrawPoint& Unscale(const CScaleTransform& transform);
    CDrawPoint& Rotate(const CRotateTransform& transform);

    constexpr bool operator==(const CDrawPoint&) const = default;

    friend constexpr CDrawPoint operator+(const CDrawPoint& a, const CDrawPoint& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr CDrawPoint operator-(const CDrawPoint& a, const CDrawPoint& b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr CDrawPoint operator-(const CDrawPoint& a) { return {-a.x, -a.y}; }
    friend constexpr CDrawPoint operator*(const CDrawPoint& a, double factor) {
        return {a.x * factor, a.y * factor};
    }
    friend constexpr CDrawPoint operator*(double factor, const CDrawPoint& a) { return a * factor; }
};

// Scaling about the base point (the inherited x, y); a negative factor mirrors.
struct CScaleTransform : CDrawPoint {
    double factorX = 0;
    double factorY = 0;

    // All zero: base (0, 0), factors 0.
    constexpr CScaleTransform() = default;
    constexpr CScaleTransform(const CDrawPoint& base, double factorX, double factorY)
        : CDrawPoint(base), factorX(factorX), factorY(factorY) {}
    // Uniform about the origin.
    constexpr explicit CScaleTransform(double uniform) : factorX(uniform), factorY(uniform) {}

    constexpr bool operator==(const CScaleTransform&) const = default;
};

// Rotation about the centre (the inherited x, y). Points use only cosAngle and sinAngle, taken
// once when the record is made; entities with an orientation also add angle to their own.
struct CRotateTransform : CDrawPoint {
    double angle = 0;
    double cosAngle = 1;
    double sinAngle = 0;

    // The identity: centre (0, 0), angle 0.
    constexpr CRotateTransform() = default;
    CRotateTransform(const CDrawPoint& centre, double radians);
    // Field by field, with cosine and sine as given.
    constexpr CRotateTransform(const CDrawPoint& centre, double radians, double cosine, double sine)
        : CDrawPoint(centre), angle(radians), cosAngle(cosine), sinAngle(sine) {}

    // The rotation about centre that turns the +x axis towards point.
    static CRotateTransform Towards(const CDrawPoint& centre, const CDrawPoint& point);
    // The rotation that undoes this one: same centre, angle negated.
    CRotateTransform Inverse() const;

    constexpr bool operator==(const CRotateTransform&) const = default;
};
