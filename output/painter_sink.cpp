// Drawing vectors with Qt's painter: the page mapping, pens, Bézier arcs and gathered paths.
#include "output/painter_sink.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "model/ellipse_shape.h"
#include "model/geometry.h"

namespace {

QColor ColourOf(ColorRef colour, bool monochrome) {
    if (monochrome) return Qt::black;
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

}  // namespace

// With 10 device units and 2 drawing units to the millimetre, m_scale is 5 device units per
// drawing unit.
CPainterSink::CPainterSink(QPainter& painter, const CVectorPage& page,
                           double deviceUnitsPerMillimetre, const CPrintOptions& options)
    : m_painter(painter),
      m_page(page),
      m_deviceUnits(deviceUnitsPerMillimetre),
      m_scale(deviceUnitsPerMillimetre / page.unitsPerMillimetre),
      m_monochrome(options.monochrome),
      m_zeroLineweight(IsPositiveFinite(options.zeroLineweight)
                           ? std::min(options.zeroLineweight, kMaxPenMillimetres)
                           : 0.25) {
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    SetPen({});
}

double CPainterSink::PenWidth(double lineweight) const {
    const double millimetres = IsPositiveFinite(lineweight)
                                   ? std::min(lineweight, kMaxPenMillimetres)
                                   : m_zeroLineweight;
    return millimetres * m_deviceUnits;
}

void CPainterSink::SetPen(const CVectorPen& pen) {
    const QColor colour = ColourOf(pen.colour, m_monochrome);
    const double width = PenWidth(pen.lineweight);
    // A default QPen has a square cap, so the first call gets past this test even if colour and
    // width match. Without that, the brush and thin pen would stay unset.
    if (m_pen.color() == colour && m_pen.widthF() == width && m_pen.capStyle() == Qt::RoundCap)
        return;
    // What is gathered belongs to the old pen and must be drawn before it is replaced.
    Finish();
    m_pen = QPen(QBrush(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The width is a length on paper, so it has to scale with the painter's transform.
    m_pen.setCosmetic(false);
    m_thinPen = m_pen;
    m_thinPen.setWidthF(m_zeroLineweight * m_deviceUnits);
    m_brush = QBrush(colour);
}

// Drawing y runs up and device y down, so y is taken from the page's height.
QPointF CPainterSink::Map(const CDrawPoint& p) const {
    return {(p.x - m_page.origin.x) * m_scale,
            m_page.height * m_deviceUnits - (p.y - m_page.origin.y) * m_scale};
}

void CPainterSink::MoveTo(const QPointF& p) {
    // An empty path reports (0, 0) as its position, so the count is tested first; otherwise a
    // first stroke from the corner would add no move.
    if (m_strokes.elementCount() == 0 || m_strokes.currentPosition() != p) m_strokes.moveTo(p);
}

void CPainterSink::Dot(const QPointF& centre) {
    const double radius = m_pen.widthF() / 2;
    m_dots.addEllipse(centre, radius, radius);
}

void CPainterSink::Line(const CDrawPoint& from, const CDrawPoint& to) {
    const QPointF a = Map(from);
    const QPointF b = Map(to);
    // A line without length is gathered as a filled circle of the pen's width, as a round cap
    // would leave.
    if (a == b) {
        Dot(a);
        return;
    }
    MoveTo(a);
    m_strokes.lineTo(b);
}

void CPainterSink::Arc(const CEllipseShape& shape, double from, double to) {
    // The negated test also sends NaN parameters to the dot.
    if (!(to > from)) {
        Dot(Map(shape.PointAt(from)));
        return;
    }
    // ArcCubics calls back Cubic, which only continues the path, so the path must stand at the
    // arc's start first.
    MoveTo(Map(shape.PointAt(from)));
    ArcCubics(shape, from, to, m_page.unitsPerMillimetre, *this);
}

void CPainterSink::Cubic(const CDrawPoint&, const CDrawPoint& control1,
                         const CDrawPoint& control2, const CDrawPoint& end) {
    m_strokes.cubicTo(Map(control1), Map(control2), Map(end));
}

void CPainterSink::Polygon(std::span<const CDrawPoint> points) {
    if (points.empty()) return;
    QPainterPath path;
    // Where the outline overlaps itself, areas enclosed an even number of times stay empty.
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(Map(points.front()));
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(Map(points[i]));
    path.closeSubpath();
    // Drawn at once: the strokes gathered before it lie under it, as on screen.
    Finish();
    m_painter.fillPath(path, m_brush);
    // The outline uses the zero lineweight, not the current pen's width, so a wide pen does not
    // swell the shape.
    m_painter.strokePath(path, m_thinPen);
}

// Clearing after drawing lets this run many times, from SetPen, Polygon and the caller; with
// nothing gathered it draws nothing.
void CPainterSink::Finish() {
    if (m_strokes.elementCount() > 0) {
        m_painter.strokePath(m_strokes, m_pen);
        m_strokes.clear();
    }
    if (m_dots.elementCount() > 0) {
        m_painter.fillPath(m_dots, m_brush);
        m_dots.clear();
    }
}
