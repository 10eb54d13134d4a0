// Drawing vectors with Qt's painter: the page mapping, pens, Bézier arcs and gathered paths.
#include "output/painter_sink.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "model/ellipse_shape.h"
#include "model/geometry.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The largest radial error of a quarter circle drawn as one cubic, relative to the radius;
// the error of a piece shrinks with the sixth power of its angle.
constexpr double kQuarterCubicError = 2.7e-4;
// No piece of a curve spans more than a quarter turn, where the error formula holds.
constexpr double kMaxPieceAngle = kPi / 2;

QColor ColourOf(ColorRef colour, bool monochrome) {
    if (monochrome) return Qt::black;
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

}  // namespace

CPainterSink::CPainterSink(QPainter& painter, const CVectorPage& page,
                           double deviceUnitsPerMillimetre, const CPrintOptions& options,
                           bool whole)
    : m_painter(painter),
      m_page(page),
      m_deviceUnits(deviceUnitsPerMillimetre),
      m_scale(deviceUnitsPerMillimetre / page.unitsPerMillimetre),
      m_monochrome(options.monochrome),
      m_whole(whole),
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
    if (m_pen.color() == colour && m_pen.widthF() == width && m_pen.capStyle() == Qt::RoundCap)
        return;
    Finish();
    m_pen = QPen(QBrush(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    m_pen.setCosmetic(false);
    m_thinPen = m_pen;
    m_thinPen.setWidthF(m_zeroLineweight * m_deviceUnits);
    m_brush = QBrush(colour);
}

QPointF CPainterSink::Map(const CDrawPoint& p) const {
    return Rounded({(p.x - m_page.origin.x) * m_scale,
                    m_page.height * m_deviceUnits - (p.y - m_page.origin.y) * m_scale});
}

QPointF CPainterSink::Rounded(const QPointF& p) const {
    return m_whole ? QPointF(std::round(p.x()), std::round(p.y())) : p;
}

QPointF CPainterSink::MapDirection(const CDrawPoint& v) const {
    return {v.x * m_scale, -v.y * m_scale};
}

void CPainterSink::MoveTo(const QPointF& p) {
    if (m_strokes.elementCount() == 0 || m_strokes.currentPosition() != p) m_strokes.moveTo(p);
}

void CPainterSink::Dot(const QPointF& centre) {
    const double radius = m_pen.widthF() / 2;
    m_dots.addEllipse(centre, radius, radius);
}

void CPainterSink::Line(const CDrawPoint& from, const CDrawPoint& to) {
    const QPointF a = Map(from);
    const QPointF b = Map(to);
    if (a == b) {
        Dot(a);
        return;
    }
    MoveTo(a);
    m_strokes.lineTo(b);
}

void CPainterSink::Arc(const CEllipseShape& shape, double from, double to) {
    const double c = std::cos(shape.axisAngle);
    const double s = std::sin(shape.axisAngle);
    // The point and the derivative of parameter t, in drawing units.
    const auto point = [&](double t) { return shape.PointAt(t); };
    const auto tangent = [&](double t) {
        const double dx = -shape.radius * std::sin(t);
        const double dy = shape.radius * shape.ratio * std::cos(t);
        return CDrawPoint(c * dx - s * dy, s * dx + c * dy);
    };
    if (!(to > from)) {
        Dot(Map(point(from)));
        return;
    }
    const double radiusMillimetres =
        std::fabs(shape.radius) * std::max(1.0, std::fabs(shape.ratio)) / m_page.unitsPerMillimetre;
    double pieceAngle = kMaxPieceAngle;
    if (radiusMillimetres > 0) {
        pieceAngle = std::min(pieceAngle, kPi / 2 * std::pow(kCurveToleranceMillimetres /
                                                                 (kQuarterCubicError * radiusMillimetres),
                                                             1.0 / 6));
    }
    const int pieces = static_cast<int>(std::clamp(std::ceil((to - from) / pieceAngle), 1.0, 4096.0));
    const double step = (to - from) / pieces;
    // The cubic of a circular arc of angle step puts its inner control points this far along
    // the tangents; an ellipse is the circle's affine image, and so are its cubics.
    const double kappa = 4.0 / 3.0 * std::tan(step / 4);
    MoveTo(Map(point(from)));
    for (int i = 0; i < pieces; ++i) {
        const double t0 = from + i * step;
        const double t1 = i + 1 == pieces ? to : t0 + step;
        const QPointF p0 = Map(point(t0));
        const QPointF p3 = Map(point(t1));
        m_strokes.cubicTo(Rounded(p0 + kappa * MapDirection(tangent(t0))),
                          Rounded(p3 - kappa * MapDirection(tangent(t1))), p3);
    }
}

void CPainterSink::Polygon(std::span<const CDrawPoint> points) {
    if (points.empty()) return;
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(Map(points.front()));
    for (size_t i = 1; i < points.size(); ++i) path.lineTo(Map(points[i]));
    path.closeSubpath();
    // Drawn at once: the strokes gathered before it lie under it, as on screen.
    Finish();
    m_painter.fillPath(path, m_brush);
    m_painter.strokePath(path, m_thinPen);
}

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
