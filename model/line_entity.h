// The straight segment between two points (element code 1); the line partner of
// every intersection and the base of polyline line segments.
#pragma once

#include "model/draw_entity.h"

class CLineEntity : public CDrawEntity {
public:
    CLineEntity() = default;
    CLineEntity(const CDrawPoint& start, const CDrawPoint& end, const CDrawingSettings& settings);
    CLineEntity(double x1, double y1, double x2, double y2, const CDrawingSettings& settings);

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
    // Circles and arcs answer lines themselves: the line hands them over.
    int IntersectWithCircle(const CCircleEntity& circle, CPointList& out) const override;
    int IntersectWithArc(const CArcEntity& arc, CPointList& out) const override;
    int IntersectWithLine(const CLineEntity& line, CPointList& out) const override;
    int Intersect(const CDrawEntity& other, CPointList& out) const override;
    void WriteDxf(CDxfWriter& writer) const override;
    bool CrossesBox(double xmin, double ymin, double xmax, double ymax) const override;
    CLineEntity* AsLine() override { return this; }
    const CLineEntity* AsLine() const override { return this; }

    CDrawPoint start;
    CDrawPoint end;
};
