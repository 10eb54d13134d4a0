// The DXF records the reader takes from their groups, since dxflib leaves out what the program
// keeps (vertex widths, spline weights, hatch boundaries, a dimension's block): polylines,
// splines flattened within the drawing's tolerance, solid hatches as filled solids, and
// dimensions as references to their blocks.
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <memory>
#include <vector>

#include "files/dxf_import.h"
#include "model/angles.h"
#include "model/arc_segment.h"
#include "model/block_definition.h"
#include "model/geometry.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/text_entity.h"
#include "platform/utf16.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/solid_entity.h"
#include "model/velmar_cad_doc.h"

namespace {

constexpr double kDegree = kPi / 180.0;
// Below this a bulge is a straight piece: the arc's sagitta would be a ten-billionth of it.
constexpr double kStraightBulge = 1e-10;
// A spline or boundary is flattened into at most this many points, whatever the tolerance.
constexpr size_t kMaxFlatPoints = 1 << 20;
// Hatches with more boundary edges than this are left out: their fill would take too long.
constexpr size_t kMaxHatchEdges = 20000;
// Splines take this part of the drawing's larger side as their tolerance.
constexpr double kSplineTolerance = 1e-4;

struct CVertex {
    CDrawPoint p;
    double startWidth = 0.0;
    double endWidth = 0.0;
    double bulge = 0.0;
};

// The polyline of the vertices (closing back to the first when closed), with the properties.
std::unique_ptr<CPolylineEntity> MakePolyline(const std::vector<CVertex>& vertices, bool closed,
                                              const CDrawingSettings& props) {
    auto polyline = std::make_unique<CPolylineEntity>(props);
    const size_t count = vertices.size();
    const size_t segments = closed ? count : (count == 0 ? 0 : count - 1);
    for (size_t i = 0; i < segments; ++i) {
        const CVertex& a = vertices[i];
        const CVertex& b = vertices[(i + 1) % count];
        if (a.p == b.p) continue;
        if (std::fabs(a.bulge) < kStraightBulge || !std::isfinite(a.bulge)) {
            auto line = std::make_unique<CLineSegment>(a.p, b.p, props);
            line->startWidth = a.startWidth;
            line->endWidth = a.endWidth;
            polyline->AddSegment(std::move(line), false);
            continue;
        }
        // The arc's middle: from the chord's middle against its left normal by the sagitta.
        const CDrawPoint chord = b.p - a.p;
        const double length = std::hypot(chord.x, chord.y);
        const CDrawPoint normal(-chord.y / length, chord.x / length);
        const CDrawPoint middle = (a.p + b.p) * 0.5 - normal * (a.bulge * length / 2);
        auto arc = std::make_unique<CArcSegment>(a.p, middle, b.p, a.startWidth, a.endWidth,
                                                 props, CArcEntity::Construction::threePoints);
        polyline->AddSegment(std::move(arc), false);
    }
    polyline->closed = closed ? 1 : 0;
    polyline->RebuildJoins();
    return polyline;
}

// A cursor over a record's groups for the records whose groups come in sequences.
class CGroupCursor {
public:
    explicit CGroupCursor(const CDxfRecord& record, size_t from = 0)
        : m_groups(record.groups), m_at(from) {}
    bool AtEnd() const { return m_at >= m_groups.size(); }
    const CDxfGroup& Peek() const { return m_groups[m_at]; }
    // The next group of the code, when it is the next group.
    bool Take(int code, double& value) {
        if (AtEnd() || m_groups[m_at].code != code) return false;
        value = m_groups[m_at++].number;
        return true;
    }
    double Real(int code, double otherwise = 0.0) {
        double value = otherwise;
        return Take(code, value) ? value : otherwise;
    }
    // Moves to the next group of the code at or after here; false when there is none.
    bool SeekTo(int code) {
        while (!AtEnd() && m_groups[m_at].code != code) ++m_at;
        return !AtEnd();
    }
    void Skip() { ++m_at; }

private:
    const std::vector<CDxfGroup>& m_groups;
    size_t m_at;
};

long long CountAt(CGroupCursor& cursor, int code) {
    double value = 0.0;
    if (!cursor.Take(code, value)) return -1;
    return static_cast<long long>(value);
}

// ---- splines ----

struct CSpline {
    int degree = 3;
    std::vector<double> knots;
    std::vector<CDrawPoint> control;
    std::vector<double> weights;
};

CDrawPoint SplineAt(const CSpline& s, double t, std::vector<double>& wx, std::vector<double>& wy,
                    std::vector<double>& ww) {
    const int p = s.degree;
    const size_t n = s.control.size();
    // The knot span of t.
    size_t k = static_cast<size_t>(p);
    while (k + 1 < n && s.knots[k + 1] <= t) ++k;
    wx.resize(p + 1);
    wy.resize(p + 1);
    ww.resize(p + 1);
    for (int j = 0; j <= p; ++j) {
        const size_t i = k - p + j;
        const double w = s.weights.empty() ? 1.0 : s.weights[i];
        wx[j] = s.control[i].x * w;
        wy[j] = s.control[i].y * w;
        ww[j] = w;
    }
    for (int r = 1; r <= p; ++r) {
        for (int j = p; j >= r; --j) {
            const size_t i = k - p + j;
            const double denominator = s.knots[i + p - r + 1] - s.knots[i];
            const double a = denominator > 0.0 ? (t - s.knots[i]) / denominator : 0.0;
            wx[j] = (1 - a) * wx[j - 1] + a * wx[j];
            wy[j] = (1 - a) * wy[j - 1] + a * wy[j];
            ww[j] = (1 - a) * ww[j - 1] + a * ww[j];
        }
    }
    const double w = ww[p] != 0.0 ? ww[p] : 1.0;
    return {wx[p] / w, wy[p] / w};
}

double DistanceToChord(const CDrawPoint& p, const CDrawPoint& a, const CDrawPoint& b) {
    const CDrawPoint d = b - a;
    const double length = std::hypot(d.x, d.y);
    if (length == 0.0) return Distance(p, a);
    return std::fabs((p.x - a.x) * d.y - (p.y - a.y) * d.x) / length;
}

// The spline's points, each knot span cut in halves until the middle of every piece lies
// within tolerance of its chord (checked at a quarter and three quarters too).
std::vector<CDrawPoint> FlattenSpline(const CSpline& s, double tolerance) {
    std::vector<CDrawPoint> points;
    std::vector<double> wx, wy, ww;
    const int p = s.degree;
    const size_t n = s.control.size();
    const double first = s.knots[p];
    const auto at = [&](double t) { return SplineAt(s, t, wx, wy, ww); };
    points.push_back(at(first));
    struct CPiece {
        double t0, t1;
        CDrawPoint p0, p1;
        int depth;
    };
    std::vector<CPiece> stack;
    for (size_t k = static_cast<size_t>(p); k < n; ++k) {
        const double t0 = s.knots[k], t1 = s.knots[k + 1];
        if (!(t1 > t0)) continue;
        stack.push_back({t0, t1, at(t0), at(t1), 0});
        while (!stack.empty()) {
            CPiece piece = stack.back();
            stack.pop_back();
            const double tm = (piece.t0 + piece.t1) / 2;
            const CDrawPoint pm = at(tm);
            const double error = std::max({DistanceToChord(pm, piece.p0, piece.p1),
                                           DistanceToChord(at((piece.t0 + tm) / 2), piece.p0, piece.p1),
                                           DistanceToChord(at((tm + piece.t1) / 2), piece.p0, piece.p1)});
            if ((error > tolerance && piece.depth < 24 && points.size() < kMaxFlatPoints) ||
                piece.depth < 2) {
                // The second half waits under the first, so points come in order.
                stack.push_back({tm, piece.t1, pm, piece.p1, piece.depth + 1});
                stack.push_back({piece.t0, tm, piece.p0, pm, piece.depth + 1});
                continue;
            }
            points.push_back(piece.p1);
        }
    }
    return points;
}

// The cubic pieces through the points as one spline of degree 3: each span a Bezier piece
// (its knot three times) with the tangent at a point half the step between its neighbours.
CSpline ThroughPoints(const std::vector<CDrawPoint>& points) {
    CSpline s;
    const size_t n = points.size();
    const auto tangent = [&points, n](size_t i) {
        if (i == 0) return points[1] - points[0];
        if (i + 1 == n) return points[n - 1] - points[n - 2];
        return (points[i + 1] - points[i - 1]) * 0.5;
    };
    s.knots = {0, 0, 0, 0};
    s.control.push_back(points[0]);
    for (size_t i = 0; i + 1 < n; ++i) {
        s.control.push_back(points[i] + tangent(i) * (1.0 / 3));
        s.control.push_back(points[i + 1] - tangent(i + 1) * (1.0 / 3));
        s.control.push_back(points[i + 1]);
        const double k = static_cast<double>(i + 1);
        const int copies = i + 2 < n ? 3 : 4;
        for (int c = 0; c < copies; ++c) s.knots.push_back(k);
    }
    return s;
}

// ---- boundaries ----

// Points of the arc from a0 to a1 (radians, running counter-clockwise when ccw) of the ellipse,
// with chords within tolerance.
void AppendArc(std::vector<CDrawPoint>& out, const CDrawPoint& centre, const CDrawPoint& major,
               double ratio, double a0, double a1, bool ccw, double tolerance) {
    const double radius = std::hypot(major.x, major.y);
    if (!(radius > 0.0)) return;
    if (ccw) {
        while (a1 <= a0) a1 += kTwoPi;
    } else {
        while (a1 >= a0) a1 -= kTwoPi;
    }
    const double sweep = a1 - a0;
    const double step =
        tolerance < radius ? 2 * std::acos(1 - tolerance / radius) : kHalfPi;
    const int pieces = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 2, 4096);
    const double axis = std::atan2(major.y, major.x);
    const double c = std::cos(axis), s = std::sin(axis);
    for (int i = 0; i <= pieces; ++i) {
        const double t = a0 + sweep * i / pieces;
        const double x = radius * std::cos(t), y = radius * ratio * std::sin(t);
        out.emplace_back(centre.x + x * c - y * s, centre.y + x * s + y * c);
    }
}

struct CEdge {
    CDrawPoint a, b;
};

// Even-odd fill of the loops as trapezoids between the heights where edges start, end or
// cross: each slab's edges paired from left to right.
std::vector<std::array<CDrawPoint, 4>> FillLoops(const std::vector<std::vector<CDrawPoint>>& loops) {
    std::vector<CEdge> edges;
    for (const auto& loop : loops) {
        for (size_t i = 0; i < loop.size(); ++i) {
            const CDrawPoint& a = loop[i];
            const CDrawPoint& b = loop[(i + 1) % loop.size()];
            if (a.y != b.y) edges.push_back(a.y < b.y ? CEdge{a, b} : CEdge{b, a});
        }
    }
    std::vector<double> heights;
    for (const CEdge& e : edges) {
        heights.push_back(e.a.y);
        heights.push_back(e.b.y);
    }
    // Crossings of edges start slabs of their own, so no slab holds a crossing.
    if (edges.size() <= 2048) {
        for (size_t i = 0; i < edges.size(); ++i) {
            for (size_t j = i + 1; j < edges.size(); ++j) {
                const CEdge& p = edges[i];
                const CEdge& q = edges[j];
                const CDrawPoint r = p.b - p.a, s = q.b - q.a;
                const double d = r.x * s.y - r.y * s.x;
                if (d == 0.0) continue;
                const CDrawPoint w = q.a - p.a;
                const double t = (w.x * s.y - w.y * s.x) / d;
                const double u = (w.x * r.y - w.y * r.x) / d;
                if (t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0) heights.push_back(p.a.y + t * r.y);
            }
        }
    }
    std::sort(heights.begin(), heights.end());
    heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
    std::vector<std::array<CDrawPoint, 4>> pieces;
    struct CCrossing {
        double x0, x1, xm;
    };
    std::vector<CCrossing> crossings;
    for (size_t h = 0; h + 1 < heights.size(); ++h) {
        const double y0 = heights[h], y1 = heights[h + 1];
        const double ym = (y0 + y1) / 2;
        crossings.clear();
        for (const CEdge& e : edges) {
            if (e.a.y > y0 || e.b.y < y1) continue;
            const auto xAt = [&e](double y) {
                return e.a.x + (e.b.x - e.a.x) * (y - e.a.y) / (e.b.y - e.a.y);
            };
            crossings.push_back({xAt(y0), xAt(y1), xAt(ym)});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const CCrossing& l, const CCrossing& r) { return l.xm < r.xm; });
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const CCrossing& l = crossings[i];
            const CCrossing& r = crossings[i + 1];
            pieces.push_back({CDrawPoint(l.x0, y0), CDrawPoint(r.x0, y0), CDrawPoint(r.x1, y1),
                              CDrawPoint(l.x1, y1)});
        }
    }
    return pieces;
}

}  // namespace

struct CDxfImporter::COpenPolyline {
    CDxfRecord record;
    std::vector<CVertex> vertices;
    bool closed = false;
    bool threeD = false;
    double startWidth = 0.0;
    double endWidth = 0.0;
    CEntityList* list = nullptr;
};

// Here, where the open polyline's type is complete.
CDxfImporter::CDxfImporter(CVelmarCADDoc& document, size_t pieceBytes)
    : m_document(document), m_pieceBytes(pieceBytes), m_entities(&document.Entities()) {}

CDxfImporter::CDxfImporter(CDxfImporter& whole, CDxfPieceShared& shared, size_t index)
    : m_document(whole.m_document),
      m_shared(&shared),
      m_pieceIndex(index),
      m_pieceEntities(std::make_unique<CEntityList>()),
      m_entities(m_pieceEntities.get()),
      m_section(Section::entities),
      m_version(whole.m_version),
      m_layers(whole.m_layers),
      m_linetypes(whole.m_linetypes) {
    m_decoder.TakeSettingsOf(whole.m_decoder);
}

CDxfImporter::~CDxfImporter() = default;

void CDxfImporter::ReadLwPolyline(const CDxfRecord& record) {
    const COcs ocs = OcsOf(record);
    const double elevation = record.Real(38);
    const double constant = record.Real(43);
    std::vector<CVertex> vertices;
    for (size_t i = 0; i < record.groups.size(); ++i) {
        const CDxfGroup& group = record.groups[i];
        const double value = group.number;
        switch (group.code) {
            case 10:
                vertices.push_back({CDrawPoint(value, 0.0), constant, constant, 0.0});
                break;
            case 20:
                if (!vertices.empty()) vertices.back().p.y = value;
                break;
            case 40:
                if (!vertices.empty()) vertices.back().startWidth = value;
                break;
            case 41:
                if (!vertices.empty()) vertices.back().endWidth = value;
                break;
            case 42:
                if (!vertices.empty()) vertices.back().bulge = value;
                break;
            default:
                break;
        }
    }
    const bool mirrored = !ocs.identity && ocs.az[2] < 0.0;
    for (CVertex& v : vertices) {
        v.p = ocs.ToWorld(v.p.x, v.p.y, elevation);
        if (mirrored) v.bulge = -v.bulge;
    }
    const bool closed = (record.Integer(70) & 1) != 0;
    auto polyline = MakePolyline(vertices, closed, PropertiesOf(record));
    if (polyline->children.IsEmpty()) return;
    Place(std::move(polyline));
}

void CDxfImporter::BeginPolyline(const CDxfRecord& record) {
    const long long flags = record.Integer(70);
    // Polyface and polygon meshes are surfaces in space.
    if ((flags & (16 | 64)) != 0) {
        LeaveOut("POLYLINE meshes");
        m_polyline.reset();
        return;
    }
    m_polyline = std::make_unique<COpenPolyline>();
    m_polyline->record = record;
    m_polyline->closed = (flags & 1) != 0;
    m_polyline->threeD = (flags & 8) != 0;
    m_polyline->startWidth = record.Real(40);
    m_polyline->endWidth = record.Real(41);
    m_polyline->list = Target();
}

void CDxfImporter::ReadVertex(const CDxfRecord& record) {
    if (!m_polyline) return;
    // Spline frame points and control points of a fitted polyline are not on it.
    const long long flags = record.Integer(70);
    if ((flags & 16) != 0) return;
    // The vertices are held until SEQEND: a bound, so that a file of nothing else cannot hold
    // more than the file's own size in them.
    if (m_polyline->vertices.size() >= kMaxFlatPoints * 16) return;
    m_polyline->vertices.push_back({CDrawPoint(record.Real(10), record.Real(20)),
                                    record.Real(40, m_polyline->startWidth),
                                    record.Real(41, m_polyline->endWidth), record.Real(42)});
}

void CDxfImporter::EndPolyline() {
    std::unique_ptr<COpenPolyline> open = std::move(m_polyline);
    if (!open) return;
    const CDxfRecord& record = open->record;
    if (open->threeD) {
        // Seen from above: the vertices are world points; widths and bulges mean nothing.
        for (CVertex& v : open->vertices) v.startWidth = v.endWidth = v.bulge = 0.0;
        Change("3D polylines drawn flat");
    } else {
        const COcs ocs = OcsOf(record);
        const double elevation = record.Real(30);
        const bool mirrored = !ocs.identity && ocs.az[2] < 0.0;
        for (CVertex& v : open->vertices) {
            v.p = ocs.ToWorld(v.p.x, v.p.y, elevation);
            if (mirrored) v.bulge = -v.bulge;
        }
    }
    auto polyline = MakePolyline(open->vertices, open->closed, PropertiesOf(record));
    if (polyline->children.IsEmpty() || open->list == nullptr) return;
    for (const CDrawEntity* child : polyline->children) {
        CDrawBox box;
        if (child->GetExtents(box)) {
            Track(box.min);
            Track(box.max);
        }
    }
    open->list->AddTail(polyline.release());
}

void CDxfImporter::ReadSpline(const CDxfRecord& record) {
    auto polyline = std::make_unique<CPolylineEntity>(PropertiesOf(record));
    // Its control and fit points widened the extents the tolerance comes from (TrackPoints).
    CEntityList* list = Target();
    if (list == nullptr) return;
    CPolylineEntity* placed = polyline.get();
    list->AddTail(polyline.release());
    m_pending.push_back({placed, list, record});
    Change("splines flattened into polylines");
}

void CDxfImporter::FlattenPending() {
    const double side = m_pointsBox.IsEmpty()
                            ? 1.0
                            : std::max(m_pointsBox.max.x - m_pointsBox.min.x,
                                       m_pointsBox.max.y - m_pointsBox.min.y);
    const double tolerance = std::isfinite(side) && side > 0.0 ? side * kSplineTolerance : 1e-4;
    for (CDxfPendingCurve& pending : m_pending) {
        const CDxfRecord& record = pending.record;
        CSpline spline;
        spline.degree = static_cast<int>(std::clamp<long long>(record.Integer(71, 3), 1, 11));
        std::vector<CDrawPoint> fit;
        double x = 0.0, fx = 0.0;
        for (const CDxfGroup& group : record.groups) {
            const double value = group.number;
            switch (group.code) {
                case 40: spline.knots.push_back(value); break;
                case 41: spline.weights.push_back(value); break;
                case 10: x = value; break;
                case 20: spline.control.emplace_back(x, value); break;
                case 11: fx = value; break;
                case 21: fit.emplace_back(fx, value); break;
                default: break;
            }
        }
        std::vector<CDrawPoint> points;
        const size_t n = spline.control.size();
        const bool sound = n > static_cast<size_t>(spline.degree) &&
                           spline.knots.size() == n + spline.degree + 1 &&
                           std::is_sorted(spline.knots.begin(), spline.knots.end()) &&
                           (spline.weights.empty() || spline.weights.size() == n);
        if (sound) {
            if (!spline.weights.empty() &&
                std::any_of(spline.weights.begin(), spline.weights.end(),
                            [](double w) { return !(w > 0.0); }))
                spline.weights.clear();
            points = FlattenSpline(spline, tolerance);
        } else if (fit.size() >= 2) {
            // Only fit points: a smooth curve through them, each span a cubic whose tangents
            // point from the neighbour before to the one after.
            points = FlattenSpline(ThroughPoints(fit), tolerance);
            Change("splines given only by fit points, drawn as a smooth curve through them");
        } else if (n >= 2) {
            points = spline.control;
            Change("splines whose knots do not fit their control points, drawn by those points");
        }
        std::vector<CVertex> vertices;
        for (const CDrawPoint& p : points) vertices.push_back({p, 0.0, 0.0, 0.0});
        const bool closed = (record.Integer(70) & 1) != 0 && vertices.size() > 2 &&
                            vertices.front().p != vertices.back().p;
        auto made = MakePolyline(vertices, closed, CDrawingSettings());
        if (made->children.IsEmpty()) {
            if (CEntityNode* node = pending.list->Find(pending.polyline)) {
                pending.list->RemoveNode(node);
                delete pending.polyline;
            }
            continue;
        }
        // The segments take the properties of the polyline made in the spline's place.
        CPolylineEntity& target = *pending.polyline;
        while (CEntityNode* head = made->children.Head()) {
            CDrawEntity* segment = head->entity;
            made->children.RemoveNode(head);
            segment->CopyProperties(target);
            target.AddSegment(std::unique_ptr<CDrawEntity>(segment), false);
        }
        target.closed = made->closed;
        target.RebuildJoins();
    }
    m_pending.clear();
}

void CDxfImporter::ReadHatch(const CDxfRecord& record) {
    const bool solid = record.Integer(70) == 1 || record.Text(2) == "SOLID";
    if (!solid) {
        LeaveOut("HATCH with patterns");
        return;
    }
    // Gradient fills (group 450) are solid fills of changing colour.
    const COcs ocs = OcsOf(record);
    const double elevation = record.Real(30);
    std::vector<std::vector<CDrawPoint>> loops;
    CGroupCursor cursor(record);
    if (!cursor.SeekTo(91)) return;
    const long long loopCount = CountAt(cursor, 91);
    // The hatch's own size sets its chords' tolerance; the boundary is read first.
    struct CRawLoop {
        std::vector<CDrawPoint> points;
    };
    size_t edgesSeen = 0;
    bool damaged = false;
    // A tolerance from the points' spread is set once the first points are known.
    double tolerance = -1.0;
    const auto toleranceFor = [&tolerance](const CDrawPoint& a, double size) {
        if (tolerance < 0.0) tolerance = std::max(size, std::hypot(a.x, a.y) * 1e-9) * 1e-3;
        return tolerance > 0.0 ? tolerance : 1e-6;
    };
    for (long long l = 0; l < loopCount && !damaged && !cursor.AtEnd(); ++l) {
        if (!cursor.SeekTo(92)) break;
        const long long flags = CountAt(cursor, 92);
        std::vector<CDrawPoint> points;
        if ((flags & 2) != 0) {
            const bool hasBulge = cursor.Real(72) != 0.0;
            cursor.Real(73);
            const long long count = CountAt(cursor, 93);
            std::vector<CVertex> vertices;
            for (long long v = 0; v < count && !cursor.AtEnd(); ++v) {
                CVertex vertex;
                // A count past the vertices that follow is the file's mistake: the
                // vertices there are the boundary.
                if (!cursor.Take(10, vertex.p.x) || !cursor.Take(20, vertex.p.y)) break;
                if (hasBulge) cursor.Take(42, vertex.bulge);
                vertices.push_back(vertex);
            }
            edgesSeen += vertices.size();
            for (size_t i = 0; i < vertices.size(); ++i) {
                const CVertex& a = vertices[i];
                const CVertex& b = vertices[(i + 1) % vertices.size()];
                if (std::fabs(a.bulge) < kStraightBulge) {
                    points.push_back(a.p);
                    continue;
                }
                const CDrawPoint chord = b.p - a.p;
                const double length = std::hypot(chord.x, chord.y);
                if (length == 0.0) continue;
                const double sweep = 4 * std::atan(a.bulge);
                const double radius = length / (2 * std::sin(std::fabs(sweep) / 2));
                const CDrawPoint middle = (a.p + b.p) * 0.5;
                const CDrawPoint normal(-chord.y / length, chord.x / length);
                const double toCentre = radius * std::cos(std::fabs(sweep) / 2);
                const CDrawPoint centre = middle + normal * (a.bulge > 0 ? toCentre : -toCentre);
                const double a0 = std::atan2(a.p.y - centre.y, a.p.x - centre.x);
                std::vector<CDrawPoint> arc;
                AppendArc(arc, centre, CDrawPoint(radius, 0.0), 1.0, a0, a0 + sweep, sweep > 0,
                          toleranceFor(a.p, radius));
                if (!arc.empty()) arc.pop_back();  // the next vertex follows
                points.insert(points.end(), arc.begin(), arc.end());
            }
        } else {
            const long long count = CountAt(cursor, 93);
            for (long long e = 0; e < count && !cursor.AtEnd() && !damaged; ++e) {
                const long long type = CountAt(cursor, 72);
                if (type < 0) break;  // fewer edges than counted
                ++edgesSeen;
                if (type == 1) {
                    CDrawPoint a, b;
                    cursor.Take(10, a.x), cursor.Take(20, a.y), cursor.Take(11, b.x),
                        cursor.Take(21, b.y);
                    points.push_back(a);
                    points.push_back(b);
                } else if (type == 2 || type == 3) {
                    CDrawPoint centre, major(0.0, 0.0);
                    cursor.Take(10, centre.x), cursor.Take(20, centre.y);
                    double ratio = 1.0;
                    if (type == 2) {
                        major.x = cursor.Real(40);
                    } else {
                        cursor.Take(11, major.x), cursor.Take(21, major.y);
                        ratio = cursor.Real(40, 1.0);
                    }
                    double a0 = cursor.Real(50) * kDegree;
                    double a1 = cursor.Real(51) * kDegree;
                    const bool ccw = cursor.Real(73, 1.0) != 0.0;
                    // Clockwise edges give their angles mirrored.
                    if (!ccw) {
                        a0 = -a0;
                        a1 = -a1;
                    }
                    if (type == 3 && ratio > 0.0 && ratio < 1.0) {
                        // Ellipse angles are angles, not parameters: convert.
                        a0 = std::atan2(std::sin(a0) / ratio, std::cos(a0));
                        a1 = std::atan2(std::sin(a1) / ratio, std::cos(a1));
                    }
                    AppendArc(points, centre, major, ratio, a0, a1, ccw,
                              toleranceFor(centre, std::hypot(major.x, major.y)));
                } else if (type == 4) {
                    CSpline spline;
                    spline.degree = static_cast<int>(std::clamp(cursor.Real(94, 3), 1.0, 11.0));
                    cursor.Real(73);
                    cursor.Real(74);
                    const long long knots = CountAt(cursor, 95);
                    const long long control = CountAt(cursor, 96);
                    for (long long k = 0; k < knots && !cursor.AtEnd(); ++k) {
                        double value = 0.0;
                        if (!cursor.Take(40, value)) break;
                        spline.knots.push_back(value);
                    }
                    for (long long c = 0; c < control && !cursor.AtEnd(); ++c) {
                        CDrawPoint p;
                        if (!cursor.Take(10, p.x) || !cursor.Take(20, p.y)) break;
                        spline.control.push_back(p);
                        double w = 1.0;
                        if (cursor.Take(42, w)) spline.weights.push_back(w);
                    }
                    const size_t n = spline.control.size();
                    if (n > static_cast<size_t>(spline.degree) &&
                        spline.knots.size() == n + spline.degree + 1 &&
                        std::is_sorted(spline.knots.begin(), spline.knots.end())) {
                        if (spline.weights.size() != n) spline.weights.clear();
                        CDrawBox box;
                        for (const CDrawPoint& p : spline.control) box.Grow(p);
                        const auto flat = FlattenSpline(
                            spline, toleranceFor(box.min, std::max(box.max.x - box.min.x,
                                                                    box.max.y - box.min.y)));
                        points.insert(points.end(), flat.begin(), flat.end());
                    } else {
                        points.insert(points.end(), spline.control.begin(), spline.control.end());
                    }
                    // Fit points and tangents of the edge follow; the next edge or loop
                    // starts at its 72 or 92 group.
                    while (!cursor.AtEnd() && cursor.Peek().code != 72 && cursor.Peek().code != 92 &&
                           cursor.Peek().code != 97)
                        cursor.Skip();
                } else {
                    damaged = true;
                }
            }
        }
        // Consecutive duplicates from edges that meet end to start.
        std::vector<CDrawPoint> loop;
        for (const CDrawPoint& p : points)
            if (loop.empty() || loop.back() != p) loop.push_back(p);
        if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
        for (CDrawPoint& p : loop) p = ocs.ToWorld(p.x, p.y, elevation);
        if (loop.size() >= 3) loops.push_back(std::move(loop));
        if (edgesSeen > kMaxHatchEdges || loops.size() > kMaxHatchEdges) damaged = true;
    }
    if (damaged || loops.empty()) {
        LeaveOut(damaged ? "HATCH with damaged or very large boundaries" : "HATCH without a boundary");
        return;
    }
    const CDrawingSettings props = PropertiesOf(record);
    for (const auto& corners : FillLoops(loops)) Place(std::make_unique<CSolidEntity>(corners, props));
    Change("solid hatches made filled solids");
}

void CDxfImporter::ReadDimension(const CDxfRecord& record) {
    // The block holds the dimension as drawn, in world coordinates. Some writers give none (or
    // name one they never write): such a dimension is drawn at the end from its points.
    const std::u16string name = TextOf(record.Text(2));
    auto reference = std::make_unique<CInsertEntity>(name, CDrawPoint(), 1.0, 1.0, 0.0,
                                                     PropertiesOf(record));
    CEntityList* list = Target();
    if (list == nullptr) return;
    m_dimensions.push_back({reference.get(), list, record});
    list->AddTail(reference.release());
}

namespace {

// A dimension's own lines and text from its definition points, where the file gives no block:
// linear and aligned ones (extension lines, the dimension line, ticks and the measurement),
// and diameters and radii (the line across and the measurement). Empty for the other kinds.
std::vector<std::unique_ptr<CDrawEntity>> DrawnDimension(const CDxfRecord& record,
                                                         const CDrawingSettings& props,
                                                         double textHeight) {
    std::vector<std::unique_ptr<CDrawEntity>> parts;
    const int type = static_cast<int>(record.Integer(70) & 7);
    const CDrawPoint d(record.Real(10), record.Real(20));
    const CDrawPoint textAt(record.Real(11), record.Real(21));
    const auto line = [&parts, &props](const CDrawPoint& a, const CDrawPoint& b) {
        parts.push_back(std::make_unique<CLineEntity>(a, b, props));
    };
    double measured = 0.0;
    CDrawPoint along(1.0, 0.0);  // the direction of the dimension line
    if (type == 0 || type == 1) {
        const CDrawPoint p1(record.Real(13), record.Real(23));
        const CDrawPoint p2(record.Real(14), record.Real(24));
        CDrawPoint u(std::cos(record.Real(50) * kDegree), std::sin(record.Real(50) * kDegree));
        if (type == 1) {
            const double length = Distance(p1, p2);
            if (!(length > 0.0)) return parts;
            u = (p2 - p1) * (1.0 / length);
        }
        const auto foot = [&d, &u](const CDrawPoint& p) {
            const double along = (p.x - d.x) * u.x + (p.y - d.y) * u.y;
            return d + u * along;
        };
        const CDrawPoint f1 = foot(p1), f2 = foot(p2);
        line(p1, f1);
        line(p2, f2);
        line(f1, f2);
        // Oblique ticks at both ends, as architects draw them.
        const double tick = textHeight * 0.5;
        const CDrawPoint slant = (u + CDrawPoint(-u.y, u.x)) * (tick / std::sqrt(2.0));
        line(f1 - slant, f1 + slant);
        line(f2 - slant, f2 + slant);
        measured = std::fabs((p2.x - p1.x) * u.x + (p2.y - p1.y) * u.y);
        along = u;
    } else if (type == 3 || type == 4) {
        const CDrawPoint far(record.Real(15), record.Real(25));
        line(d, far);
        measured = Distance(d, far);
        if (measured > 0.0) along = far - d;
    } else {
        return parts;
    }
    // The measurement the file gives, unless it gives none (-1 from some writers).
    if (record.Real(42, -1.0) >= 0.0) measured = record.Real(42);
    // The text the file gives, "<>" standing for the measurement; none is the measurement.
    char number[64];
    std::snprintf(number, sizeof number, "%.4g", measured);
    std::string text(record.Text(1));
    if (text.empty()) text = "<>";
    if (const size_t at = text.find("<>"); at != std::string::npos) text.replace(at, 2, number);
    if (type == 3 && text == number) text = "%%c" + text;
    if (text == " ") return parts;  // a blank suppresses the text
    auto label = std::make_unique<CTextEntity>(textAt, textHeight, 0.0, 1.0, 0.0,
                                               ExpandPercentCodes(FromUtf8(text)), props);
    // Along the dimension line, turned so that it reads from below or from the right, and
    // centred on its point, as the file places it.
    double angle = std::atan2(along.y, along.x);
    if (angle > kPi / 2 + 1e-9) angle -= kPi;
    if (angle <= -kPi / 2 + 1e-9) angle += kPi;
    CDrawBox box;
    const double halfWidth =
        label->GetExtents(box) && !box.IsEmpty() ? (box.max.x - box.min.x) / 2 : 0.0;
    label->rotation = angle;
    const double c = std::cos(angle), s = std::sin(angle);
    const double halfHeight = textHeight / 2;
    label->insertionPoint =
        textAt - CDrawPoint(halfWidth * c - halfHeight * s, halfWidth * s + halfHeight * c);
    parts.push_back(std::move(label));
    return parts;
}

}  // namespace

void CDxfImporter::DrawDimensionsWithoutBlocks() {
    const auto found = m_numbers.find("$DIMTXT");
    const auto scale = m_numbers.find("$DIMSCALE");
    double height = found != m_numbers.end() && found->second > 0.0 ? found->second : 2.5;
    if (scale != m_numbers.end() && scale->second > 0.0) height *= scale->second;
    int counter = 1;
    for (CDxfPendingDimension& pending : m_dimensions) {
        if (!pending.reference->blockName.empty() &&
            m_document.Blocks().Lookup(pending.reference->blockName) != nullptr) {
            Change("dimensions made references to their blocks");
            continue;
        }
        CDrawingSettings props = PropertiesOf(pending.record);
        props.textStyle = StyleNamed(pending.record.Text(3, "STANDARD"));
        // The parts take their colour from the reference, as a dimension's block does.
        props.colourIndex = kColourByBlock;
        props.lineweight = kLineweightByBlock;
        auto parts = DrawnDimension(pending.record, props, height);
        if (parts.empty()) {
            if (CEntityNode* node = pending.list->Find(pending.reference)) {
                pending.list->RemoveNode(node);
                delete pending.reference;
            }
            LeaveOut("DIMENSION without its block");
            continue;
        }
        auto* block = new CBlockDefinition(m_document.UniqueBlockName(u"*DIMENSION", counter));
        for (auto& part : parts) block->AddTail(part.release());
        m_document.Blocks().AddAtTail(block);
        pending.reference->blockName = block->name;
        Change("dimensions without a block drawn from their points");
    }
    m_dimensions.clear();
}
