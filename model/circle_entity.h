// The closed curve (element code 2): a circle, or an ellipse once scaled unevenly.
#pragma once

#include "model/draw_entity.h"
#include "model/ellipse_shape.h"

class CCircleEntity : public CDrawEntity, public CEllipseShape {
public:
    CCircleEntity() = default;
    CCircleEntity(const CDrawPoint& centre, double radius, const CDrawingSettings& settings);
    // Centre p0 and a point p1 on the circle, or in diameter mode the two ends of a diameter.
    CCircleEntity(const CDrawPoint& p0, const CDrawPoint& p1, bool diameter,
                  const CDrawingSettings& settings);
    // The circle through three points; invalid when there is none.
    CCircleEntity(const CDrawPoint& p0, const CDrawPoint& p1, const CDrawPoint& p2,
                  const CDrawingSettings& settings);

    bool GetExtents(CDrawBox& box) const override;
    bool IsFilledAt(double pixelSize) const override;
    CDrawEntity& CopyFrom(const CDrawEntity& src) override;
    void Translate(const CDrawPoint& offset) override;
    void Scale(const CScaleTransform& transform) override;
    void Rotate(const CRotateTransform& transform) override;
    int GetType() const override;
    bool ReadFields(CArchive& archive) override;
    bool WriteFields(CArchive& archive) const override;
    // The dash walk of the linetype once around, from parameter 0.
    void Stroke(CRenderContext& ctx) const override;
    double DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const override;
    double NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const override;
    int IntersectWithCircle(const CCircleEntity& circle, CPointList& out) const override;
    int IntersectWithArc(const CArcEntity& arc, CPointList& out) const override;
    int IntersectWithLine(const CLineEntity& line, CPointList& out) const override;
    int Intersect(const CDrawEntity& other, CPointList& out) const override;
    void WriteDxf(CDxfWriter& writer) const override;
    CCircleEntity* AsCircle() override { return this; }
    const CCircleEntity* AsCircle() const override { return this; }
};
