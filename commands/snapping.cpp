// The pointer's snaps in their order (grid, object, intersection), the searches through the
// snap index, and the four switch commands.
#include "commands/snapping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "commands/point_request_engine.h"
#include "commands/velmar_cad_view.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/geometry.h"
#include "model/limits.h"
#include "model/line_entity.h"
#include "model/point_list.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "render/render_context.h"
#include "resources/command_ids.h"

namespace {

CDrawBox Square(const CDrawPoint& p, double a) {
    return {{p.x - a, p.y - a}, {p.x + a, p.y + a}};
}

// Whether the entity's curve may pass through the square: false only when a line's square
// lies wholly on one side of it, or a circle's or circular arc's square lies wholly inside or
// outside its circle, by more than the slack of its box. Points of its intersections lie on it.
bool CurveMayMeet(const CSnapCandidate& candidate, const CDrawBox& square) {
    const CDrawEntity& entity = *candidate.entity;
    const CDrawPoint corners[] = {
        square.min, {square.max.x, square.min.y}, square.max, {square.min.x, square.max.y}};
    const double slack = SnapSlack(candidate.box);
    if (const CLineEntity* line = entity.AsLine()) {
        const CDrawPoint normal(line->start.y - line->end.y, line->end.x - line->start.x);
        const double tolerance = slack * std::hypot(normal.x, normal.y);
        int above = 0, below = 0;
        for (const CDrawPoint& corner : corners) {
            const double side =
                normal.x * (corner.x - line->start.x) + normal.y * (corner.y - line->start.y);
            above += side > tolerance;
            below += side < -tolerance;
        }
        return above < 4 && below < 4;
    }
    const CEllipseShape* shape = entity.AsCircle();
    if (shape == nullptr) shape = entity.AsArc();
    if (shape == nullptr || !shape->IsCircular()) return true;
    const CDrawPoint& c = shape->centre;
    const CDrawPoint nearest(std::clamp(c.x, square.min.x, square.max.x),
                             std::clamp(c.y, square.min.y, square.max.y));
    double farthest = 0;
    for (const CDrawPoint& corner : corners) farthest = std::max(farthest, Distance(c, corner));
    return Distance(c, nearest) <= shape->radius + slack && farthest >= shape->radius - slack;
}

// Whether the part two boxes share meets the square.
bool MeetInside(const CDrawBox& e, const CDrawBox& f, const CDrawBox& square) {
    const CDrawBox common{{std::max(e.min.x, f.min.x), std::max(e.min.y, f.min.y)},
                          {std::min(e.max.x, f.max.x), std::min(e.max.y, f.max.y)}};
    return common.Intersects(square);
}

// The pointer in the world, and the world units per pixel that scale the aperture: the
// mapping of the view's paint over the client rectangle (a scale of 1 where the client leaves
// no drawable area).
struct CPointerMapping {
    CDrawPoint world;
    double scale = 1.0;
};

CPointerMapping MapPointer(const CDrawingSettings& settings, const CSnapInput& input) {
    const CViewMapping mapping(input.client, settings);
    return {mapping.PixelToWorld(input.cursorPosition), mapping.scale};
}

}  // namespace

namespace {

// The searches over the candidates in their order. best is the distance a point must beat
// (strictly) and becomes the found point's; p becomes that point. True when one was found.
bool SearchKeyPoints(const std::vector<CSnapCandidate>& candidates, CDrawPoint& p, double a,
                     double& best) {
    const CDrawBox square = Square(p, a);
    bool found = false;
    CDrawPoint result;
    for (const CSnapCandidate& candidate : candidates) {
        const CDrawEntity& entity = *candidate.entity;
        if (!entity.IsVisible()) continue;
        CDrawPoint key;
        const double d = entity.NearestKeyPoint(p, key);
        if (square.Contains(key) && d < best) {
            best = d;
            result = key;
            found = true;
        }
    }
    if (found) p = result;
    return found;
}

bool SearchIntersections(const std::vector<CSnapCandidate>& candidates, CDrawPoint& p, double a,
                         double& best) {
    const CDrawBox square = Square(p, a);
    // Only a point nearer than best can win, and such a point lies in p ± best: the pairs
    // are sifted by that square, which shrinks as better points turn up.
    CDrawBox reach = Square(p, std::min(a, best));
    std::vector<const CSnapCandidate*> meeting;
    for (const CSnapCandidate& candidate : candidates) {
        if (candidate.entity->IsVisible() && candidate.box.Intersects(reach) &&
            CurveMayMeet(candidate, reach))
            meeting.push_back(&candidate);
    }
    bool found = false;
    CDrawPoint result;
    CPointList points;
    for (auto e = meeting.begin(); e != meeting.end(); ++e) {
        const CSnapCandidate& first = **e;
        if (!first.box.Intersects(reach)) continue;
        points.clear();
        first.entity->SelfIntersect(points);
        for (auto f = e + 1; f != meeting.end(); ++f) {
            if (MeetInside(first.box, (*f)->box, reach))
                first.entity->Intersect(*(*f)->entity, points);
        }
        for (const CDrawPoint& q : points) {
            const double d = Distance(p, q);
            if (square.Contains(q) && d < best) {
                best = d;
                result = q;
                found = true;
            }
        }
        if (found) reach = Square(p, std::min(a, best));
    }
    if (found) p = result;
    return found;
}

}  // namespace

const std::vector<CSnapCandidate>& CSnapper::Candidates(const CDrawPoint& p, double half) {
    return Candidates(Square(p, half));
}

const std::vector<CSnapCandidate>& CSnapper::Candidates(const CDrawBox& box) {
    m_index.Sync(m_document.Entities());
    m_index.Query(box, m_candidates);
    return m_candidates;
}

double CSnapper::SnapToObjects(CDrawPoint& p, double a) {
    double best = a * std::numbers::sqrt2;
    SearchKeyPoints(Candidates(p, a), p, a, best);
    return best;
}

double CSnapper::SnapToIntersections(CDrawPoint& p, double a) {
    double best = a * std::numbers::sqrt2;
    SearchIntersections(Candidates(p, a), p, a, best);
    return best;
}

double CSnapper::Aperture(const CSnapInput& input) const {
    return input.apertureHalf * MapPointer(m_document.Settings(), input).scale;
}

CSnapResult CSnapper::Snap(const CSnapInput& input) {
    const CDrawingSettings& settings = m_document.Settings();
    const CPointerMapping mapping = MapPointer(settings, input);
    const double a = input.apertureHalf * mapping.scale;
    CSnapResult result;
    result.rawPoint = GridSnapped(settings, mapping.world);
    result.cursorPoint = result.rawPoint;
    if (input.cursorStyle == kCursorPickBox) return result;

    double best = kFloatMax;
    CDrawPoint centre = result.rawPoint;
    if (settings.objectSnapOn) {
        best = SnapToObjects(centre, a);
        result.cursorPoint = centre;
    }
    if (settings.intersectionSnapOn) {
        // An intersection counts only when nearer the centre than best (and than r), so the
        // search starts from the smaller: the same point as searching from r and comparing.
        CDrawPoint crossing = centre;
        double limit = std::min(best, a * std::numbers::sqrt2);
        if (SearchIntersections(Candidates(centre, std::min(a, limit)), crossing, a, limit))
            result.cursorPoint = crossing;
    }
    return result;
}

namespace {

CSnapInput InputOf(CVelmarCADView& view) {
    CSnapInput input;
    input.cursorPosition = view.CursorPosition();
    input.cursorStyle = view.CursorStyle();
    input.apertureHalf = view.ApertureHalfSize();
    input.client = view.ClientRect();
    return input;
}

// The switch a command turns, or null for any other command.
bool* SwitchOf(CDrawingSettings& settings, unsigned commandId) {
    switch (commandId) {
        case ID_VIEW_GRID:
            return &settings.gridOn;
        case ID_SNAP_GRID:
            return &settings.snapOn;
        case ID_SNAP_OBJECT:
            return &settings.objectSnapOn;
        case ID_SNAP_INTERSECTION:
            return &settings.intersectionSnapOn;
        default:
            return nullptr;
    }
}

}  // namespace

CDrawPoint GridSnapped(const CDrawingSettings& settings, CDrawPoint world) {
    if (settings.snapOn) SnapToStep(world, settings.snapStep);
    return world;
}

void ComputeCursorPoint(CVelmarCADView& view) {
    const CSnapResult result = view.Snapper().Snap(InputOf(view));
    CInputEngine::SetPointerPoints(view, result.rawPoint, result.cursorPoint);
}

bool RunSnapToggle(CVelmarCADView& view, unsigned commandId) {
    CVelmarCADDoc& document = view.Document();
    bool* const on = SwitchOf(document.Settings(), commandId);
    if (on == nullptr) return false;
    // While another command waits, the change joins that command's undo step.
    if (view.CurrentCommand() == 0) view.Frame().RememberCommand(commandId);
    RecordSettingsChange(view, [&] {
        *on = !*on;
        view.SetCommandButton(commandId, *on);
        // The grid and the snap step are part of the drawing; the other two switches are not.
        if (commandId == ID_VIEW_GRID || commandId == ID_SNAP_GRID)
            document.SetDrawingModified(true);
        if (commandId == ID_VIEW_GRID) view.InvalidateView();
    });
    return true;
}

void SyncSnapButtons(CVelmarCADView& view) {
    const CDrawingSettings& settings = view.Document().Settings();
    view.SetCommandButton(ID_VIEW_GRID, settings.gridOn);
    view.SetCommandButton(ID_SNAP_GRID, settings.snapOn);
    view.SetCommandButton(ID_SNAP_INTERSECTION, settings.intersectionSnapOn);
    view.SetCommandButton(ID_SNAP_OBJECT, settings.objectSnapOn);
}
