// The curved piece of a polyline (element code 11): an arc with a start and an end width and
// the point where the polyline enters it, since the path may run against the arc's direction.
#pragma once

#include "model/arc_entity.h"

class CArcSegment : public CArcEntity {
public:
    // Widths 0, entered at (0, 0).
    CArcSegment() = default;
    // The arc of the construction through p0, p1 and p2; the path enters it at p0 for three
    // points on the arc, at p1 otherwise.
    CArcSegment(const CDrawPoint& p0, const CDrawPoint& p1, const CDrawPoint& p2, double startWidth,
                double endWidth, const CDrawingSettings& settings, Construction construction);

    // True when the path runs from the end-angle point to the start-angle point.
    bool IsReversed() const;
    // Turns the direction of travel: widths exchanged, entered where it used to be left.
    void Reverse();
    // The widths at the arc's start-angle and end-angle points, whichever way the path runs.
    double WidthAtStartAngle() const { return IsReversed() ? endWidth : startWidth; }
    double WidthAtEndAngle() const { return IsReversed() ? startWidth : endWidth; }

    bool GetExtents(CDrawBox& box) const override;
    bool IsFilledAt(double pixelSize) const override;
    CDrawEntity& CopyFrom(const CDrawEntity& src) override;
    void Translate(const CDrawPoint& offset) override;
    void Scale(const CScaleTransform& transform) override;
    void Rotate(const CRotateTransform& transform) override;
    int GetType() const override;
    bool ReadFields(CArchive& archive) override;
    bool WriteFields(CArchive& archive) const override;
    // Tapered dashes along the arc, widths clamped to the diameter.
    void Stroke(CRenderContext& ctx) const override;
    // Measured to the centre line and to the tapered outline, widths clamped to the diameter.
    double DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const override;
    // Nothing: the polyline writes its segments as its vertices.
    void WriteDxf(CDxfWriter& writer) const override;
    CArcSegment* AsArcSegment() override { return this; }
    const CArcSegment* AsArcSegment() const override { return this; }

    double startWidth = 0.0;
    double endWidth = 0.0;
    CDrawPoint pathStart;
};
