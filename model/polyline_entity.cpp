// The polyline: adding and removing segments, the mitred joints and the sharing of properties
// with the segments.
#include "model/polyline_entity.h"

#include <cmath>
#include <utility>

#include "model/angles.h"
#include "model/arc_segment.h"
#include "model/element_codes.h"
#include "model/geometry.h"
#include "model/line_segment.h"
#include "model/tolerances.h"

namespace {

const char16_t kPolylineBlockName[] = u"#PLINE";

// Where the radial line from centre through the arc's end nearer to p crosses the line of
// edge a-b. False when they do not cross, or when the crossing lies behind a (measured along
// a -> b) by more than the overshoot tolerance.
bool CrossRadial(const CArcSegment& arc, const CDrawPoint& p, const CDrawPoint& a,
                 const CDrawPoint& b, CDrawPoint& crossing) {
    const CDrawPoint first = arc.PointAt(arc.start);
    const CDrawPoint last = arc.PointAt(arc.end);
    const CDrawPoint& joint = Distance(first, p) < Distance(last, p) ? first : last;
    if (IntersectLines(a, b, arc.centre, joint, crossing, true) == 0) return false;
    CDrawPoint alongEdge = crossing;
    alongEdge.Rotate(CRotateTransform::Towards(a, b).Inverse());
    return alongEdge.x - a.x >= -kMitreOvershootTolerance;
}

// The normals of two line segments are one direction, or opposite ones, within the mitre
// tolerance, whichever way round the circle they are measured.
bool NearlyParallel(double normalB, double normalC) {
    const double turn = NormalizeAngle(normalB - normalC);
    return turn < kMitreAngleTolerance || turn > kTwoPi - kMitreAngleTolerance ||
           std::fabs(turn - kPi) < kMitreAngleTolerance;
}

// Shapes the joint where b runs into c. Line segments are squared at the joint first; then a
// line meeting an arc of constant widths is cut along the arc's radius, and two wide lines
// share the crossings of their left edges and of their right edges. Two arcs need nothing.
void Join(CDrawEntity& b, CDrawEntity& c) {
    if (CLineSegment* line = b.AsLineSegment()) {
        line->ResetEndCorners();
        if (const CArcSegment* arc = c.AsArcSegment()) {
            if (line->startWidth != line->endWidth || arc->startWidth != arc->endWidth) return;
            CDrawPoint from, to, left, right;
            line->LeftEdge(from, to);
            if (!CrossRadial(*arc, line->end, from, to, left)) return;
            line->RightEdge(from, to);
            if (!CrossRadial(*arc, line->end, from, to, right)) return;
            line->endCornerB = left;
            line->endCornerA = right;
            return;
        }
    }
    CLineSegment* line = c.AsLineSegment();
    if (!line) return;
    line->ResetStartCorners();
    if (const CArcSegment* arc = b.AsArcSegment()) {
        if (arc->startWidth != arc->endWidth || line->startWidth != line->endWidth) return;
        // The edges are measured backwards from the line's end: the cut must not lie beyond
        // the line's start.
        CDrawPoint from, to, left, right;
        line->LeftEdge(from, to);
        if (!CrossRadial(*arc, line->start, to, from, left)) return;
        line->RightEdge(from, to);
        if (!CrossRadial(*arc, line->start, to, from, right)) return;
        line->startCornerA = left;
        line->startCornerB = right;
        return;
    }
    CLineSegment* previous = b.AsLineSegment();
    if (!previous || line->startWidth == 0 || previous->endWidth == 0) return;
    const double normalB = AngleOf(previous->start, previous->end) + kHalfPi;
    const double normalC = AngleOf(line->start, line->end) + kHalfPi;
    if (NearlyParallel(normalB, normalC)) return;
    CDrawPoint fromB, toB, fromC, toC, left, right;
    previous->LeftEdge(fromB, toB);
    line->LeftEdge(fromC, toC);
    if (IntersectLines(fromB, toB, fromC, toC, left, true) == 0) return;
    previous->RightEdge(fromB, toB);
    line->RightEdge(fromC, toC);
    if (IntersectLines(fromB, toB, fromC, toC, right, true) == 0) return;
    previous->endCornerB = line->startCornerA = left;
    previous->endCornerA = line->startCornerB = right;
}


}  // namespace

CPolylineEntity::CPolylineEntity() {
    blockName = kPolylineBlockName;
}

CPolylineEntity::CPolylineEntity(const CDrawingSettings& settings)
    : CInsertEntity(kPolylineBlockName, CDrawPoint(), 1.0, 1.0, 0.0, settings) {}

void CPolylineEntity::AddSegment(std::unique_ptr<CDrawEntity> segment, bool rebuildJoins) {
    const bool joinsCurrent = JoinsAreCurrent();
    // Every property change reaches all segments, so a polyline that has the new segment's
    // properties already shares them with its segments: nothing to walk.
    if (!HasSamePropertiesAs(*segment)) CopyProperties(*segment);
    if (children.IsEmpty()) {
        if (const CLineSegment* line = segment->AsLineSegment())
            insertionPoint = line->start;
        else if (const CArcSegment* arc = segment->AsArcSegment())
            insertionPoint = arc->centre;
    }
    children.AddTail(std::move(segment));
    if (!rebuildJoins) return;
    CEntityNode* last = children.Tail();
    if (!joinsCurrent || !last->prev) {
        RebuildJoins();
        return;
    }
    // The joints RebuildJoins would change: the new one, the new end, and the closing one,
    // which now starts at the new segment. Each resets the corners it shapes first.
    Join(*last->prev->entity, *last->entity);
    if (CLineSegment* line = last->entity->AsLineSegment()) line->ResetEndCorners();
    if (closed) Join(*last->entity, *children.Head()->entity);
    NoteJoinsMade();
}

std::unique_ptr<CDrawEntity> CPolylineEntity::RemoveLastSegment() {
    CEntityNode* last = children.Tail();
    if (!last) return nullptr;
    const bool joinsCurrent = JoinsAreCurrent();
    std::unique_ptr<CDrawEntity> segment(last->entity);
    children.RemoveNode(last);
    if (!joinsCurrent || children.IsEmpty()) {
        RebuildJoins();
        return segment;
    }
    // Only the new last segment's end changes: squared, or joined to the first again.
    CDrawEntity& newLast = *children.Tail()->entity;
    if (CLineSegment* line = newLast.AsLineSegment()) line->ResetEndCorners();
    if (closed) Join(newLast, *children.Head()->entity);
    NoteJoinsMade();
    return segment;
}

void CPolylineEntity::RebuildJoins() {
    if (children.IsEmpty()) return;
    CDrawEntity& first = *children.Head()->entity;
    CDrawEntity& last = *children.Tail()->entity;
    if (CLineSegment* line = first.AsLineSegment()) line->ResetStartCorners();
    for (CEntityNode* node = children.Head(); node->next; node = node->next)
        Join(*node->entity, *node->next->entity);
    if (CLineSegment* line = last.AsLineSegment()) line->ResetEndCorners();
    if (closed) Join(last, first);
    NoteJoinsMade();
}

bool CPolylineEntity::JoinsAreCurrent() const {
    return m_joinsMade && m_joinedRevision == children.Revision() && m_joinedClosed == closed;
}

void CPolylineEntity::NoteJoinsMade() {
    m_joinsMade = true;
    m_joinedRevision = children.Revision();
    m_joinedClosed = closed;
}

void CPolylineEntity::ApplyCurrentProperties(const CDrawingSettings& settings) {
    CDrawEntity::ApplyCurrentProperties(settings);
    for (CDrawEntity* child : children) child->ApplyCurrentProperties(settings);
}

void CPolylineEntity::CopyProperties(const CDrawEntity& other) {
    CDrawEntity::CopyProperties(other);
    for (CDrawEntity* child : children) child->CopyProperties(other);
}

CDrawEntity& CPolylineEntity::CopyFrom(const CDrawEntity& src) {
    CInsertEntity::CopyFrom(src);
    // A copy that lost the flag would lose its closing joint and export as open.
    if (const CPolylineEntity* polyline = src.AsPolyline()) closed = polyline->closed;
    return *this;
}

int CPolylineEntity::GetType() const {
    return kElementPolyline;
}
