// The trace being drawn: its wide segments in a temporary polyline, which mitres each joint as
// the segments come, and their XOR image on the view while the end points are asked for.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "commands/rubber_band.h"
#include "model/draw_point.h"
#include "model/polyline_entity.h"
#include "render/view_paint.h"

class CLineSegment;
class CVelmarCADView;

// The corners of a segment's outline in outline order: left and right of its start, right and
// left of its end.
using TraceOutline = std::array<CDrawPoint, 4>;

// Whether a trace of this width can start at start: the width and its square outline there
// are finite numbers.
bool TraceWidthFits(const CDrawPoint& start, double width);

// The image is kept in two parts so that a pointer move redraws only what it changes, however
// long the trace: the settled segments, whose outline no later segment changes, each drawn once,
// and the moving end, which is the last segment (the next one mitres its end) with the
// candidate segment from it to the pointer. Each part is erased by drawing it again in XOR;
// the view's paint draws both again after its copy, like a rubber band.
class CTracePath : public IViewOverlay {
public:
    // A trace of this width from start, with no segment yet; nothing shows.
    CTracePath(CVelmarCADView& view, const CDrawPoint& start, double width);
    ~CTracePath() override { Erase(); }
    CTracePath(const CTracePath&) = delete;
    CTracePath& operator=(const CTracePath&) = delete;

    // The segments with the candidate to the pointer and the joint it makes; without it when
    // the pointer is on the last point or its outline would not be finite.
    void ShowCandidate(const CDrawPoint& pointer);
    // The segments alone.
    void HideCandidate();
    // Appends the segment from the last point to end (which must differ from it) and shows the
    // segments alone. False, changing nothing, when its outline or the mitre it makes would not
    // be finite.
    bool Append(const CDrawPoint& end);
    // Takes the whole image off the view, for good: the trace is done with.
    void Erase();

    const CDrawPoint& LastPoint() const { return m_last; }
    std::size_t SegmentCount() const { return m_path.children.Count(); }
    // Each segment's outline, mitred where it meets its neighbours.
    std::vector<TraceOutline> Outlines() const;

    void RedrawOverlay() override;

private:
    std::unique_ptr<CLineSegment> SegmentTo(const CDrawPoint& end) const;
    // Shows the moving end as copies of the polyline's last segments, from the one given on.
    void ShowMoving(const CEntityNode* from);
    void EraseMoving();
    void DrawSettled() const;
    void Draw(const CDrawEntity& entity) const;
    void Attach();

    CVelmarCADView& m_view;
    CPolylineEntity m_path;
    CDrawPoint m_last;
    double m_width;
    // The moving end as it was drawn, so that it is erased with the same pixels.
    PreviewEntities m_moving;
    // Something was drawn and is not erased yet.
    bool m_shown = false;
};
