// The chamfer's corner: the pieces chosen, cut back from their crossing, and the bevel made
// in the drawing.
#include "commands/chamfer_corner.h"

#include <cmath>
#include <memory>
#include <utility>

#include "commands/coordinate_dialog.h"
#include "model/arc_segment.h"
#include "model/element_registry.h"
#include "model/geometry.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/velmar_cad_doc.h"

namespace {

CDrawEntity* FirstSegment(const CPolylineEntity& polyline) {
    const CEntityNode* head = polyline.children.Head();
    return head ? head->entity : nullptr;
}

CDrawEntity* LastSegment(const CPolylineEntity& polyline) {
    const CEntityNode* tail = polyline.children.Tail();
    return tail ? tail->entity : nullptr;
}

CLineSegment* LineSegmentAt(const CPolylineEntity& polyline, ChamferEnd end) {
    CDrawEntity* segment = end == ChamferEnd::first ? FirstSegment(polyline) : LastSegment(polyline);
    return segment ? segment->AsLineSegment() : nullptr;
}

CDrawPoint UnitFrom(const CDrawPoint& from, const CDrawPoint& to) {
    const CDrawPoint d = to - from;
    return d * (1.0 / std::hypot(d.x, d.y));
}

bool IsDrawable(const CDrawPoint& p) {
    return std::fabs(p.x) <= kMaxTypedCoordinate && std::fabs(p.y) <= kMaxTypedCoordinate;
}

// One piece P-Q cut back from x by distance, keeping the side nearer to the pick; false when
// the distance is too large or a shared end would have to move.
bool CutLine(const CChamferLine& picked, const CDrawPoint& x, double distance, bool trim,
             CCutLine& cut) {
    const CDrawPoint p = picked.line->start;
    const CDrawPoint q = picked.line->end;
    // A polyline's last segment shares its start, its first segment its end.
    const bool sharedP = picked.end == ChamferEnd::last;
    const bool sharedQ = picked.end == ChamferEnd::first;
    cut.start = p;
    cut.end = q;
    double remaining = 0;
    if (InSegmentBox(p, q, x) && x != p && x != q) {
        const CDrawPoint along = UnitFrom(p, q);
        const CDrawPoint a = x - distance * along;
        const CDrawPoint b = x + distance * along;
        // The pick's side of the crossing along the line: for a distance above 0 that is
        // the side where b lies nearer to the pick than a, and at 0, where a and b are the
        // crossing itself, it still tells the sides apart.
        const CDrawPoint fromX = picked.pick - x;
        const bool pickOnQSide = fromX.x * along.x + fromX.y * along.y > 0;
        const bool keepQ = sharedQ || (!sharedP && pickOnQSide);
        cut.startMoved = keepQ;
        cut.bevel = keepQ ? b : a;
        remaining = Distance(x, keepQ ? q : p);
    } else {
        const bool nearP = Distance(x, p) <= Distance(x, q);
        if (nearP ? sharedP : sharedQ) return false;
        const CDrawPoint& farther = nearP ? q : p;
        cut.startMoved = nearP;
        cut.bevel = x + distance * UnitFrom(x, farther);
        remaining = Distance(x, farther);
    }
    (cut.startMoved ? cut.start : cut.end) = cut.bevel;
    if (trim && distance >= remaining) return false;
    return IsDrawable(cut.bevel);
}

// Line segments run the other way by swapping their ends and widths; arcs by their own rule.
void ReverseSegment(CDrawEntity& segment) {
    if (CLineSegment* line = segment.AsLineSegment()) {
        std::swap(line->start, line->end);
        std::swap(line->startWidth, line->endWidth);
    } else if (CArcSegment* arc = segment.AsArcSegment()) {
        arc->Reverse();
    }
}

std::unique_ptr<CDrawEntity> JointCopy(const CDrawEntity& segment, const CDrawEntity& joint,
                                       bool reversed) {
    std::unique_ptr<CDrawEntity> copy = CloneEntity(segment);
    copy->CopyProperties(joint);
    if (reversed) ReverseSegment(*copy);
    return copy;
}

// A segment from inner (where the polyline now begins or ends at that end) to outer, which
// becomes its new free end: a copy of the line segment there, as wide as the polyline is at
// that end.
void ExtendAt(CPolylineEntity& polyline, ChamferEnd end, const CDrawPoint& inner,
              const CDrawPoint& outer) {
    const CLineSegment* model = LineSegmentAt(polyline, end);
    auto segment = std::make_unique<CLineSegment>();
    segment->CopyFrom(*model);
    const double width = end == ChamferEnd::first ? model->startWidth : model->endWidth;
    segment->startWidth = segment->endWidth = width;
    if (end == ChamferEnd::first) {
        segment->start = outer;
        segment->end = inner;
        polyline.children.AddHead(segment.release());
    } else {
        segment->start = inner;
        segment->end = outer;
        polyline.children.AddTail(segment.release());
    }
}

void TakeCut(CLineEntity& line, const CCutLine& cut) {
    line.start = cut.start;
    line.end = cut.end;
}

// The end of a line that the cut left where it was.
CDrawPoint KeptEnd(const CCutLine& cut) {
    return cut.startMoved ? cut.end : cut.start;
}

}  // namespace

bool IsChamferLine(const CDrawEntity& entity, const CDrawEntity* other) {
    if (&entity == other) return false;
    if (entity.AsLine() || entity.AsArcSegment()) return true;
    const CPolylineEntity* polyline = entity.AsPolyline();
    if (!polyline || polyline->closed) return false;
    const CDrawEntity* first = FirstSegment(*polyline);
    const CDrawEntity* last = LastSegment(*polyline);
    return (first && first->AsLineSegment()) || (last && last->AsLineSegment());
}

CChamferLine ChooseChamferLine(CDrawEntity& entity, const CDrawPoint& pick) {
    CChamferLine chosen{&entity, entity.AsLine(), entity.AsPolyline(), ChamferEnd::none, pick};
    if (!chosen.polyline) return chosen;
    CLineSegment* first = LineSegmentAt(*chosen.polyline, ChamferEnd::first);
    CLineSegment* last = LineSegmentAt(*chosen.polyline, ChamferEnd::last);
    bool takeLast = !first;
    if (first && last) {
        CDrawPoint nearest;
        const double toFirst = first->DistanceTo(pick, nearest);
        takeLast = last->DistanceTo(pick, nearest) < toFirst;
    }
    chosen.end = takeLast ? ChamferEnd::last : ChamferEnd::first;
    chosen.line = takeLast ? last : first;
    return chosen;
}

CChamferCut ComputeChamfer(const CChamferLine& first, double firstDistance,
                           const CChamferLine& second, double secondDistance, bool trim) {
    CChamferCut cut;
    const CLineEntity& a = *first.line;
    const CLineEntity& b = *second.line;
    const CDrawPoint da = a.end - a.start;
    const CDrawPoint db = b.end - b.start;
    CDrawPoint x;
    // Pieces without length have no direction, and are as parallel as any.
    if (da.x * db.y == da.y * db.x || IntersectLines(a.start, a.end, b.start, b.end, x, true) == 0 ||
        !IsDrawable(x)) {
        cut.fault = ChamferFault::parallel;
        return cut;
    }
    if (!CutLine(first, x, firstDistance, trim, cut.first) ||
        !CutLine(second, x, secondDistance, trim, cut.second)) {
        cut.fault = ChamferFault::tooLarge;
    }
    return cut;
}

void ApplyChamfer(CVelmarCADDoc& document, const CChamferLine& first, const CChamferLine& second,
                  const CChamferCut& cut, bool trim) {
    const CDrawPoint& e1 = cut.first.bevel;
    const CDrawPoint& e2 = cut.second.bevel;
    if (!trim || (!first.polyline && !second.polyline)) {
        if (trim) {
            document.Modify(first.line);
            TakeCut(*first.line, cut.first);
            document.Modify(second.line);
            TakeCut(*second.line, cut.second);
        }
        if (e1 != e2) document.Add(std::make_unique<CLineEntity>(e1, e2, document.Settings()));
    } else if (CPolylineEntity* p1 = first.polyline) {
        document.Modify(p1);
        TakeCut(*first.line, cut.first);
        if (e1 != e2) ExtendAt(*p1, first.end, e1, e2);
        if (!second.polyline) {
            // The line picked second goes on the polyline's path from the bevel.
            ExtendAt(*p1, first.end, e2, KeptEnd(cut.second));
            p1->RebuildJoins();
            document.Erase(second.entity, true);
        } else {
            CPolylineEntity* p2 = second.polyline;
            document.Modify(p2);
            TakeCut(*second.line, cut.second);
            p1->RebuildJoins();
            if (JoinPolylines(*p1, *p2)) {
                document.Erase(p2, true);
            } else {
                p2->RebuildJoins();
            }
        }
    } else {
        CPolylineEntity* p2 = second.polyline;
        document.Modify(p2);
        TakeCut(*second.line, cut.second);
        if (e1 != e2) ExtendAt(*p2, second.end, e2, e1);
        ExtendAt(*p2, second.end, e1, KeptEnd(cut.first));
        p2->RebuildJoins();
        document.Erase(first.entity, true);
    }
    // The entities changed in place after their records: the snaps' index and the picture
    // learn it here.
    document.Entities().NoteChange();
    document.SetDrawingModified(true);
}

bool JoinPolylines(CPolylineEntity& p1, const CPolylineEntity& p2) {
    CDrawEntity* p2First = FirstSegment(p2);
    CDrawEntity* p2Last = LastSegment(p2);
    const CLineSegment* firstLine = p2First ? p2First->AsLineSegment() : nullptr;
    const CLineSegment* lastLine = p2Last ? p2Last->AsLineSegment() : nullptr;
    bool joined = false;
    if (CLineSegment* s = LineSegmentAt(p1, ChamferEnd::last)) {
        if (firstLine && firstLine->start == s->end) {
            s->endWidth = firstLine->startWidth;
            for (const CDrawEntity* segment : p2.children) {
                p1.children.AddTail(JointCopy(*segment, *s, false));
            }
            joined = true;
        } else if (lastLine && lastLine->end == s->end) {
            s->endWidth = lastLine->endWidth;
            for (const CEntityNode* node = p2.children.Tail(); node; node = node->prev) {
                p1.children.AddTail(JointCopy(*node->entity, *s, true));
            }
            joined = true;
        }
    }
    if (!joined) {
        if (CLineSegment* f = LineSegmentAt(p1, ChamferEnd::first)) {
            if (firstLine && firstLine->start == f->start) {
                f->startWidth = firstLine->startWidth;
                for (const CDrawEntity* segment : p2.children) {
                    p1.children.AddHead(JointCopy(*segment, *f, true).release());
                }
                joined = true;
            } else if (lastLine && lastLine->end == f->start) {
                f->startWidth = lastLine->endWidth;
                for (const CEntityNode* node = p2.children.Tail(); node; node = node->prev) {
                    p1.children.AddHead(JointCopy(*node->entity, *f, false).release());
                }
                joined = true;
            }
        }
    }
    if (joined) p1.RebuildJoins();
    return joined;
}
