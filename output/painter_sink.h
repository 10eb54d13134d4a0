// The vector sink on Qt's painter: what a vector pass hands on, drawn at a true scale on a
// page of any painter device (a PDF page, an SVG drawing, a printer's page, a preview).
#pragma once

#include <QBrush>
#include <QPainterPath>
#include <QPen>

#include "app/print_options.h"
#include "output/bezier_arc.h"
#include "render/vector_sink.h"

class QPainter;

// Largest pen width in millimetres: lineweights stop at 2.11 mm, and a damaged one must not
// paint the page over.
constexpr double kMaxPenMillimetres = 10.0;

// Draws on a painter whose coordinates are device units, unitsPerMillimetre of them to a
// millimetre of paper, with the page's top-left corner at (0, 0). Pens carry an explicit width
// (the options' zero lineweight for 0), round caps and joins; colours as given, or black for a
// monochrome page. Lines of one pen are gathered into one path, so that a page of many short
// strokes stays small; Finish draws what is gathered.
class CPainterSink : public IVectorSink, private IBezierTarget {
public:
    CPainterSink(QPainter& painter, const CVectorPage& page, double deviceUnitsPerMillimetre,
                 const CPrintOptions& options);
    CPainterSink(const CPainterSink&) = delete;
    CPainterSink& operator=(const CPainterSink&) = delete;

    void SetPen(const CVectorPen& pen) override;
    void Line(const CDrawPoint& from, const CDrawPoint& to) override;
    void Arc(const CEllipseShape& shape, double from, double to) override;
    void Polygon(std::span<const CDrawPoint> points) override;
    // Draws the strokes gathered so far; called before the painter ends.
    void Finish();

private:
    void Cubic(const CDrawPoint& start, const CDrawPoint& control1, const CDrawPoint& control2,
               const CDrawPoint& end) override;
    QPointF Map(const CDrawPoint& p) const;
    // Starts a piece of the path at p, unless the path ends there already.
    void MoveTo(const QPointF& p);
    void Dot(const QPointF& centre);
    // The width of a lineweight in device units.
    double PenWidth(double lineweight) const;

    QPainter& m_painter;
    CVectorPage m_page;
    double m_deviceUnits;  // device units per millimetre
    double m_scale;        // device units per drawing unit
    bool m_monochrome;
    double m_zeroLineweight;
    QPen m_pen;
    QPen m_thinPen;
    QBrush m_brush;
    QPainterPath m_strokes;
    QPainterPath m_dots;
};
