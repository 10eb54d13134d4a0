// The trace being drawn: the temporary polyline of its segments and the two-part XOR image.
#include "commands/trace_path.h"

#include <cmath>

#include "commands/velmar_cad_view.h"
#include "model/element_registry.h"
#include "model/line_segment.h"
#include "model/velmar_cad_doc.h"

namespace {

bool IsFinite(const CDrawPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

TraceOutline OutlineOf(const CLineSegment& segment) {
    return {segment.startCornerA, segment.startCornerB, segment.endCornerA, segment.endCornerB};
}

// An entity that is not a line segment counts as not finite, so the caller rejects it.
bool OutlineIsFinite(const CDrawEntity& entity) {
    const CLineSegment* segment = entity.AsLineSegment();
    if (!segment) return false;
    for (const CDrawPoint& corner : OutlineOf(*segment)) {
        if (!IsFinite(corner)) return false;
    }
    return true;
}

}  // namespace

bool TraceWidthFits(const CDrawPoint& start, double width) {
    const double half = width / 2;
    return std::isfinite(width) && width >= 0 && std::isfinite(std::fabs(start.x) + half) &&
           std::isfinite(std::fabs(start.y) + half);
}

CTracePath::CTracePath(CVelmarCADView& view, const CDrawPoint& start, double width)
    : m_view(view), m_path(view.Document().Settings()), m_last(start), m_width(width) {}

// Starts at m_last, so Append moves m_last only after the new segment has been accepted.
std::unique_ptr<CLineSegment> CTracePath::SegmentTo(const CDrawPoint& end) const {
    auto segment = std::make_unique<CLineSegment>(m_last, end, m_view.Document().Settings());
    segment->startWidth = m_width;
    segment->endWidth = m_width;
    return segment;
}

void CTracePath::ShowCandidate(const CDrawPoint& pointer) {
    if (pointer == m_last) {
        HideCandidate();
        return;
    }
    // Appended for its joint and taken off again: both touch only the polyline's end.
    m_path.AddSegment(SegmentTo(pointer), true);
    CEntityNode* candidate = m_path.children.Tail();
    // Adding the candidate mitres the end of the segment before it, so that one must be redrawn as
    // well. For the first segment there is none, and the candidate stands alone.
    const CEntityNode* from = candidate->prev ? candidate->prev : candidate;
    bool finite = true;
    for (const CEntityNode* node = from; node; node = node->next)
        finite = finite && OutlineIsFinite(*node->entity);
    if (finite) {
        // The clones are made while the candidate is still in the polyline; removing it first
        // would leave from without its successor and without the mitre.
        ShowMoving(from);
        m_path.RemoveLastSegment();
    } else {
        // Removed first here, since HideCandidate shows the polyline's tail, which must again be
        // the last accepted segment.
        m_path.RemoveLastSegment();
        HideCandidate();
    }
}

void CTracePath::HideCandidate() {
    ShowMoving(m_path.children.Tail());
}

bool CTracePath::Append(const CDrawPoint& end) {
    m_path.AddSegment(SegmentTo(end), true);
    const CEntityNode* last = m_path.children.Tail();
    const bool finite = OutlineIsFinite(*last->entity) &&
                        (!last->prev || OutlineIsFinite(*last->prev->entity));
    if (!finite) {
        m_path.RemoveLastSegment();
        HideCandidate();
        return false;
    }
    // The moving copies hold the old, unmitred end of the previous segment, so they are erased
    // before its final outline is drawn. With segments 1 and 2 in place, appending 3 settles 2 and
    // leaves 3 as the moving end.
    EraseMoving();
    // The segment before the new one has its final outline now.
    if (last->prev) Draw(*last->prev->entity);
    m_last = end;
    ShowMoving(last);
    return true;
}

void CTracePath::Erase() {
    // The destructor calls this again after an explicit Erase; without the test the second XOR
    // pass would draw the settled segments back onto the view.
    if (!m_shown) return;
    EraseMoving();
    DrawSettled();
    m_shown = false;
    if (m_view.Overlay() == this) m_view.SetOverlay(nullptr);
}

std::vector<TraceOutline> CTracePath::Outlines() const {
    std::vector<TraceOutline> outlines;
    outlines.reserve(m_path.children.Count());
    for (const CDrawEntity* child : m_path.children)
        outlines.push_back(OutlineOf(*child->AsLineSegment()));
    return outlines;
}

void CTracePath::RedrawOverlay() {
    DrawSettled();
    for (const auto& entity : m_moving) Draw(*entity);
}

// The node given must still be in the polyline, and every node after it is shown too. A null node
// leaves the moving end empty.
void CTracePath::ShowMoving(const CEntityNode* from) {
    EraseMoving();
    for (const CEntityNode* node = from; node; node = node->next)
        m_moving.push_back(CloneEntity(*node->entity));
    for (const auto& entity : m_moving) Draw(*entity);
    Attach();
}

void CTracePath::EraseMoving() {
    for (const auto& entity : m_moving) Draw(*entity);
    m_moving.clear();
}

// Stops before the tail, which belongs to the moving end; drawing it here too would cancel it in
// XOR. Erase uses the same pass to remove the settled part.
void CTracePath::DrawSettled() const {
    const CEntityNode* last = m_path.children.Tail();
    for (const CEntityNode* node = m_path.children.Head(); node != last; node = node->next)
        Draw(*node->entity);
}

void CTracePath::Draw(const CDrawEntity& entity) const {
    DrawEntityOnView(m_view, entity, Rop2::xorPen);
}

void CTracePath::Attach() {
    m_shown = true;
    if (m_view.Overlay() != this) m_view.SetOverlay(this);
}
