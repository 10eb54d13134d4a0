// Geometry of the solid entity.
#include "model/solid_entity.h"

#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/geometry.h"
#include "model/limits.h"
#include "model/line_entity.h"

// Keeps a quadrilateral as four corners and derives its geometry from them. Transforms rewrite the
// corners in place, while distance, intersection and box queries walk the edges between
// consecutive corners, closing from 3 back to 0. Corner order is therefore part of the shape:
// swapping two neighbours changes which edges exist. The intersection overrides all end in
// IntersectEdges, which leaves the actual work to the other entity.
CSolidEntity::CSolidEntity(const std::array<CDrawPoint, 4>& corners,
                           const CDrawingSettings& settings)
    : CDrawEntity(settings), corners(corners) {}

// Corners run up the starting side first: x 1, y 2, dx 4, dy 3 gives (1,2), (1,5), (5,5), (5,2). A
// negative dx or dy extends the rectangle the other way.
CSolidEntity::CSolidEntity(double x, double y, double dx, double dy,
                           const CDrawingSettings& settings)
    : CSolidEntity({{{x, y}, {x, y + dy}, {x + dx, y + dy}, {x + dx, y}}}, settings) {}

bool CSolidEntity::GetExtents(CDrawBox& box) const {
    box = CDrawBox();
    for (const CDrawPoint& corner : corners) box.Grow(corner);
    return true;
}

bool CSolidEntity::IsFilledAt(double) const {
    return true;
}

CDrawEntity& CSolidEntity::CopyFrom(const CDrawEntity& src) {
    // A source that is not a solid leaves this entity unchanged, properties included.
    if (const CSolidEntity* solid = src.AsSolid()) {
        CopyProperties(*solid);
        corners = solid->corners;
    }
    return *this;
}

void CSolidEntity::Translate(const CDrawPoint& offset) {
    for (CDrawPoint& corner : corners) corner.Translate(offset);
}

void CSolidEntity::Scale(const CScaleTransform& transform) {
    for (CDrawPoint& corner : corners) corner.Scale(transform);
}

void CSolidEntity::Rotate(const CRotateTransform& transform) {
    for (CDrawPoint& corner : corners) corner.Rotate(transform);
}

int CSolidEntity::GetType() const {
    return kElementSolid;
}

double CSolidEntity::DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const {
    double best = kFloatMax;
    // Edges 3-0, 0-1, 1-2, 2-3; the first of equally near edges wins.
    for (size_t i = 0; i < corners.size(); ++i) {
        CDrawPoint foot;
        // Adding 3 modulo 4 steps back one corner without going negative: i = 0 pairs corner 3
        // with corner 0.
        const double d = ClosestPointOnSegment(corners[(i + 3) % 4], corners[i], p, foot);
        if (d < best) {
            best = d;
            nearest = foot;
        }
    }
    return best;
}

double CSolidEntity::NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const {
    // Corner 1 wins a tie with corner 0; later corners win only when strictly nearer.
    const double to0 = Distance(p, corners[0]);
    const double to1 = Distance(p, corners[1]);
    double best = to0 < to1 ? to0 : to1;
    key = to0 < to1 ? corners[0] : corners[1];
    for (size_t i = 2; i < corners.size(); ++i) {
        const double d = Distance(p, corners[i]);
        if (d < best) {
            best = d;
            key = corners[i];
        }
    }
    return best;
}

int CSolidEntity::IntersectEdges(const CDrawEntity& other, CPointList& out) const {
    static constexpr int kEdges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {0, 3}};
    CLineEntity edge;
    int count = 0;
    for (const auto& [from, to] : kEdges) {
        edge.start = corners[from];
        edge.end = corners[to];
        // When the other entity is a solid too, its IntersectWithLine splits it into edges in
        // turn, so up to 16 edge pairs are tested. Hits at a corner shared by two edges are not
        // merged here.
        count += other.IntersectWithLine(edge, out);
    }
    return count;
}

int CSolidEntity::IntersectWithCircle(const CCircleEntity& circle, CPointList& out) const {
    return IntersectEdges(circle, out);
}

int CSolidEntity::IntersectWithArc(const CArcEntity& arc, CPointList& out) const {
    return IntersectEdges(arc, out);
}

int CSolidEntity::IntersectWithLine(const CLineEntity& line, CPointList& out) const {
    return IntersectEdges(line, out);
}

int CSolidEntity::Intersect(const CDrawEntity& other, CPointList& out) const {
    return IntersectEdges(other, out);
}

bool CSolidEntity::CrossesBox(double xmin, double ymin, double xmax, double ymax) const {
    // Each edge gets a code for the sides of the box it lies wholly beyond: 1 left, 2 right,
    // 8 below, 4 above. An edge beyond no side may touch the box; edges beyond all four sides
    // together may enclose it.
    int sides = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const CDrawPoint& a = corners[i];
        const CDrawPoint& b = corners[(i + 1) % 4];
        int code = 0;
        // The comparisons are strict, so an edge lying exactly on a side of the box is not beyond
        // it.
        if (a.x < xmin && b.x < xmin)
            code = 1;
        else if (a.x > xmax && b.x > xmax)
            code = 2;
        if (a.y < ymin && b.y < ymin)
            code += 8;
        else if (a.y > ymax && b.y > ymax)
            code += 4;
        if (code == 0) return true;
        sides |= code;
        // For a box from 0 to 10 and a square from -5 to 15, the edges give 1, 4, 2 and 8, which
        // add up to 15.
        if (sides == 15) return true;
    }
    return false;
}
