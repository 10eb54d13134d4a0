// Geometry of the line entity.
#include "model/line_entity.h"

#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/geometry.h"

// Answers geometric questions about a straight segment from its two end points, which are also all
// that moving, scaling and turning change. Crossings start at Intersect, which hands this line to
// the other entity so that its class picks the routine. Two lines are solved here, while circles
// and arcs solve theirs.
CLineEntity::CLineEntity(const CDrawPoint& start, const CDrawPoint& end,
                         const CDrawingSettings& settings)
    : CDrawEntity(settings), start(start), end(end) {}

CLineEntity::CLineEntity(double x1, double y1, double x2, double y2,
                         const CDrawingSettings& settings)
    : CLineEntity(CDrawPoint(x1, y1), CDrawPoint(x2, y2), settings) {}

bool CLineEntity::GetExtents(CDrawBox& box) const {
    box = CDrawBox();
    box.Grow(start);
    box.Grow(end);
    return true;
}

bool CLineEntity::IsFilledAt(double) const {
    return false;
}

CDrawEntity& CLineEntity::CopyFrom(const CDrawEntity& src) {
    // A polyline segment also passes as a line and gives its properties and ends without widths; a
    // source that is no line changes nothing.
    if (const CLineEntity* line = src.AsLine()) {
        CopyProperties(*line);
        start = line->start;
        end = line->end;
    }
    return *this;
}

void CLineEntity::Translate(const CDrawPoint& offset) {
    start.Translate(offset);
    end.Translate(offset);
}

void CLineEntity::Scale(const CScaleTransform& transform) {
    start.Scale(transform);
    end.Scale(transform);
}

void CLineEntity::Rotate(const CRotateTransform& transform) {
    start.Rotate(transform);
    end.Rotate(transform);
}

int CLineEntity::GetType() const {
    return kElementLine;
}

double CLineEntity::DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const {
    // Turn the segment onto the x axis from start, clamp, and turn back.
    const CRotateTransform forward(start, AngleOf(start, end));
    const CRotateTransform inverse = forward.Inverse();
    CDrawPoint foot = p;
    foot.Rotate(inverse);
    CDrawPoint turnedEnd = end;
    turnedEnd.Rotate(inverse);
    // The turned segment runs along x, so clamping x alone keeps the foot between the ends. For a
    // line from (0,0) to (0,10) and p at (3,4), p turns to (4,-3), the foot (4,0) turns back to
    // (0,4), and the distance is 3.
    if (foot.x < start.x)
        foot.x = start.x;
    else if (foot.x > turnedEnd.x)
        foot.x = turnedEnd.x;
    foot.y = start.y;
    foot.Rotate(forward);
    nearest = foot;
    return Distance(p, nearest);
}

double CLineEntity::NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const {
    const double toStart = Distance(p, start);
    const double toEnd = Distance(p, end);
    double best = toStart < toEnd ? toStart : toEnd;
    key = toStart < toEnd ? start : end;
    const CDrawPoint middle(start.x + (end.x - start.x) * 0.5, start.y + (end.y - start.y) * 0.5);
    const double toMiddle = Distance(p, middle);
    // A tie keeps the end point already chosen. For p at (4,1) and a line from (0,0) to (10,0),
    // the middle wins with about 1.41 against 4.12.
    if (toMiddle < best) {
        best = toMiddle;
        key = middle;
    }
    return best;
}

int CLineEntity::IntersectWithLine(const CLineEntity& other, CPointList& out) const {
    // Boxes that lie strictly apart cannot meet; touching boxes go on.
    if (!CDrawBox::Spanning(start, end).Intersects(CDrawBox::Spanning(other.start, other.end)))
        return 0;
    CDrawPoint crossing;
    if (IntersectLines(start, end, other.start, other.end, crossing, false) == 0) return 0;
    out.push_back(crossing);
    return 1;
}

int CLineEntity::IntersectWithCircle(const CCircleEntity& circle, CPointList& out) const {
    return circle.IntersectWithLine(*this, out);
}

int CLineEntity::IntersectWithArc(const CArcEntity& arc, CPointList& out) const {
    return arc.IntersectWithLine(*this, out);
}

int CLineEntity::Intersect(const CDrawEntity& other, CPointList& out) const {
    return other.IntersectWithLine(*this, out);
}

bool CLineEntity::CrossesBox(double xmin, double ymin, double xmax, double ymax) const {
    const CDrawBox box{{xmin, ymin}, {xmax, ymax}};
    if (box.Contains(start) || box.Contains(end)) return true;
    // Ends beyond different sides prove nothing: (-5,5) to (15,5) passes through a box from 0 to
    // 10, so such lines go on to the base test.
    if ((start.x < xmin && end.x < xmin) || (start.x > xmax && end.x > xmax) ||
        (start.y < ymin && end.y < ymin) || (start.y > ymax && end.y > ymax))
        return false;
    return CDrawEntity::CrossesBox(xmin, ymin, xmax, ymax);
}
