// The arc (element code 3): the part of an ellipse from a start to an end parameter,
// counter-clockwise; circular when the ratio is 1. Base of ellipses and polyline arc segments.
#pragma once

#include "model/draw_entity.h"
#include "model/ellipse_shape.h"

class CArcEntity : public CDrawEntity, public CEllipseShape {
public:
    // How the three points of the three-point constructor define the arc.
    enum class Construction {
        centreStartEnd = 0,       // the centre, a point fixing radius and start, the end direction
        threePoints = 1,          // start, a point on the arc, end
        tangentContinuation = 2,  // from the second point, leaving it along first -> second
    };

    // Every constructor ends with ValidateAndNormalize.
    CArcEntity();
    CArcEntity(const CDrawPoint& centre, double radius, double ratio, double axisAngle,
               double start, double end, const CDrawingSettings& settings);
    CArcEntity(const CDrawPoint& centre, double radius, double start, double end,
               const CDrawingSettings& settings);
    // Invalid when the points define no arc.
    CArcEntity(const CDrawPoint& p0, const CDrawPoint& p1, const CDrawPoint& p2,
               Construction construction, const CDrawingSettings& settings);

    bool GetExtents(CDrawBox& box) const override;
    bool IsFilledAt(double pixelSize) const override;
    CDrawEntity& CopyFrom(const CDrawEntity& src) override;
    void Translate(const CDrawPoint& offset) override;
    void Scale(const CScaleTransform& transform) override;
    void Rotate(const CRotateTransform& transform) override;
    int GetType() const override;
    bool ReadFields(CArchive& archive) override;
    bool WriteFields(CArchive& archive) const override;
    // The dash walk of the linetype from start to end.
    void Stroke(CRenderContext& ctx) const override;
    double DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const override;
    double NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const override;
    int IntersectWithCircle(const CCircleEntity& circle, CPointList& out) const override;
    int IntersectWithArc(const CArcEntity& arc, CPointList& out) const override;
    int IntersectWithLine(const CLineEntity& line, CPointList& out) const override;
    int Intersect(const CDrawEntity& other, CPointList& out) const override;
    void WriteDxf(CDxfWriter& writer) const override;
    CArcEntity* AsArc() override { return this; }
    const CArcEntity* AsArc() const override { return this; }

    // Valid when the radius is positive; then NormalizeAngles.
    void ValidateAndNormalize();

    double start = 0.0;
    double end = 0.0;

protected:
    // Brings the parameters to start < end <= start + 2*pi with start in (-2*pi, pi]; equal
    // ones make a full turn.
    void NormalizeAngles();
    // Only the common properties, for classes that fill the geometry themselves.
    explicit CArcEntity(const CDrawingSettings& settings) : CDrawEntity(settings) {}
};
