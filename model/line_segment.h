// The straight piece of a polyline (element code 10): a line with a start and an end width
// and the four corners of its wide outline, which the polyline mitres at its joints.
#pragma once

#include "model/line_entity.h"

// Whether pieces of these widths are drawn as filled outlines at this pixel size (drawing
// units per pixel): at least two pixels wide at one end, or any width when the size is 0.
bool IsWidthFilledAt(double startWidth, double endWidth, double pixelSize);

class CLineSegment : public CLineEntity {
public:
    // Widths 0, every corner on its end point.
    CLineSegment() = default;
    CLineSegment(const CDrawPoint& start, const CDrawPoint& end, const CDrawingSettings& settings);

    // The wide outline's box; the centre line's when both widths are 0.
    bool GetExtents(CDrawBox& box) const override;
    bool IsFilledAt(double pixelSize) const override;
    CDrawEntity& CopyFrom(const CDrawEntity& src) override;
    void Translate(const CDrawPoint& offset) override;
    // Widths follow the x factor only.
    void Scale(const CScaleTransform& transform) override;
    void Rotate(const CRotateTransform& transform) override;
    int GetType() const override;
    bool ReadFields(CArchive& archive) override;
    bool WriteFields(CArchive& archive) const override;
    // The mitred outline when solid, tapered dashes otherwise; the line's walk without width.
    void Stroke(CRenderContext& ctx) const override;
    // Measured to the centre line and to the tapered outline without mitres.
    double DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const override;
    // Nothing: the polyline writes its segments as its vertices.
    void WriteDxf(CDxfWriter& writer) const override;
    bool CrossesBox(double xmin, double ymin, double xmax, double ymax) const override;
    CLineSegment* AsLineSegment() override { return this; }
    const CLineSegment* AsLineSegment() const override { return this; }

    // The unit normal to the left of start -> end.
    CDrawPoint LeftNormal() const;
    // Squares the outline at one end: the corners half that end's width either side of it.
    void ResetStartCorners();
    void ResetEndCorners();
    // The outline's sides without mitres, from the start end to the end end.
    void LeftEdge(CDrawPoint& from, CDrawPoint& to) const;
    void RightEdge(CDrawPoint& from, CDrawPoint& to) const;

    double startWidth = 0.0;
    double endWidth = 0.0;
    // The outline polygon in drawing order: left of start, right of start, right of end,
    // left of end.
    CDrawPoint startCornerA;
    CDrawPoint startCornerB;
    CDrawPoint endCornerA;
    CDrawPoint endCornerB;
};
