// The filled quadrilateral (element code 5), drawn 0-1-2-3 as given; the base of traces.
#pragma once

#include <array>

#include "model/draw_entity.h"

class CSolidEntity : public CDrawEntity {
public:
    CSolidEntity() = default;
    CSolidEntity(const std::array<CDrawPoint, 4>& corners, const CDrawingSettings& settings);
    // The axis-aligned rectangle from corner (x, y) over dx and dy.
    CSolidEntity(double x, double y, double dx, double dy, const CDrawingSettings& settings);

    bool GetExtents(CDrawBox& box) const override;
    bool IsFilledAt(double pixelSize) const override;
    CDrawEntity& CopyFrom(const CDrawEntity& src) override;
    void Translate(const CDrawPoint& offset) override;
    void Scale(const CScaleTransform& transform) override;
    void Rotate(const CRotateTransform& transform) override;
    int GetType() const override;
    bool ReadFields(CArchive& archive) override;
    bool WriteFields(CArchive& archive) const override;
    // One filled polygon through the corners, whatever the linetype.
    void Stroke(CRenderContext& ctx) const override;
    // Measured to the outline: a point inside is as far as its nearest edge.
    double DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const override;
    double NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const override;
    // Each edge meets the other entity as a line.
    int IntersectWithCircle(const CCircleEntity& circle, CPointList& out) const override;
    int IntersectWithArc(const CArcEntity& arc, CPointList& out) const override;
    int IntersectWithLine(const CLineEntity& line, CPointList& out) const override;
    int Intersect(const CDrawEntity& other, CPointList& out) const override;
    void WriteDxf(CDxfWriter& writer) const override;
    bool CrossesBox(double xmin, double ymin, double xmax, double ymax) const override;
    CSolidEntity* AsSolid() override { return this; }
    const CSolidEntity* AsSolid() const override { return this; }

    std::array<CDrawPoint, 4> corners;

private:
    // Hands each edge, as a line, to the other entity's line intersection; sums the counts.
    int IntersectEdges(const CDrawEntity& other, CPointList& out) const;
};
