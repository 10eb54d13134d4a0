// The pointer's snaps in their order (grid, object, intersection), the searches through the
// snap index, and the four switch commands.
#include "commands/snapping.h"

#include <cmath>
#include <optional>

#include "commands/velmar_cad_view.h"
#include "model/geometry.h"
#include "model/limits.h"
#include "model/point_list.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/surface.h"
#include "render/render_context.h"
#include "resources/command_ids.h"

namespace {

constexpr double kSqrt2 = 1.4142135623730951;

// The index is asked for the square grown by a again: an intersection worked out in single
// precision may miss its entities' boxes by rounding, never by a whole aperture.
constexpr double kCandidateReach = 2.0;

bool InSquare(const CDrawPoint& q, const CDrawPoint& p, double a) {
    return p.x - a <= q.x && q.x <= p.x + a && p.y - a <= q.y && q.y <= p.y + a;
}

// The pointer in the world, and the world units per pixel that scale the aperture: the
// mapping of the view's paint over the client rectangle (a scale of 1 where the client leaves
// no drawable area).
struct CPointerMapping {
    CDrawPoint world;
    double scale = 1.0;
};

CPointerMapping MapPointer(const CDrawingSettings& settings, const CSnapInput& input) {
    // The context needs a surface to select its clip into; nothing is drawn on it.
    static thread_local std::optional<CSurface> scratch =
        CSurface::Create(1, 1, PixelFormat::rgb32);
    const CRenderContext ctx(*scratch, input.client, settings);
    return {ctx.PixelToWorld(input.cursorPosition), ctx.scaleX};
}

}  // namespace

double NearestKeyPointIn(const std::vector<const CDrawEntity*>& entities, CDrawPoint& p, double a) {
    double best = a * kSqrt2;
    CDrawPoint result = p;
    for (const CDrawEntity* entity : entities) {
        if (!entity->IsVisible()) continue;
        CDrawPoint key;
        const double d = entity->NearestKeyPoint(p, key);
        if (InSquare(key, p, a) && d < best) {
            best = d;
            result = key;
        }
    }
    p = result;
    return best;
}

double NearestIntersectionIn(const std::vector<const CDrawEntity*>& entities, CDrawPoint& p,
                             double a) {
    double best = a * kSqrt2;
    CDrawPoint result = p;
    CPointList points;
    for (auto e = entities.begin(); e != entities.end(); ++e) {
        if (!(*e)->IsVisible()) continue;
        points.clear();
        (*e)->SelfIntersect(points);
        for (auto f = e + 1; f != entities.end(); ++f)
            if ((*f)->IsVisible()) (*e)->Intersect(**f, points);
        for (const CDrawPoint& q : points) {
            const double d = Distance(p, q);
            if (InSquare(q, p, a) && d < best) {
                best = d;
                result = q;
            }
        }
    }
    p = result;
    return best;
}

const std::vector<const CDrawEntity*>& CSnapper::Candidates(const CDrawPoint& p, double reach) {
    m_index.Sync(m_document.Entities());
    m_index.Query(CDrawBox{{p.x - reach, p.y - reach}, {p.x + reach, p.y + reach}}, m_candidates);
    return m_candidates;
}

double CSnapper::SnapToObjects(CDrawPoint& p, double a) {
    return NearestKeyPointIn(Candidates(p, a * kCandidateReach), p, a);
}

double CSnapper::SnapToIntersections(CDrawPoint& p, double a) {
    return NearestIntersectionIn(Candidates(p, a * kCandidateReach), p, a);
}

double CSnapper::Aperture(const CSnapInput& input) const {
    return input.apertureHalf * MapPointer(m_document.Settings(), input).scale;
}

CSnapResult CSnapper::Snap(const CSnapInput& input) {
    const CDrawingSettings& settings = m_document.Settings();
    const CPointerMapping mapping = MapPointer(settings, input);
    const double a = input.apertureHalf * mapping.scale;
    CSnapResult result;
    result.rawPoint = mapping.world;
    if (settings.snapOn) SnapToStep(result.rawPoint, settings.snapStep);
    result.cursorPoint = result.rawPoint;
    if (input.cursorStyle == kCursorPickBox) return result;

    double best = kFloatMax;
    CDrawPoint centre = result.rawPoint;
    if (settings.objectSnapOn) {
        best = SnapToObjects(centre, a);
        result.cursorPoint = centre;
    }
    if (settings.intersectionSnapOn) {
        CDrawPoint crossing = centre;
        if (SnapToIntersections(crossing, a) < best) result.cursorPoint = crossing;
    }
    return result;
}

namespace {

CSnapInput InputOf(CVelmarCADView& view) {
    CSnapInput input;
    input.cursorPosition = view.CursorPosition();
    input.cursorStyle = view.CursorStyle();
    input.apertureHalf = view.ApertureHalfSize();
    if (const IPaintWindow* window = view.Window()) input.client = window->GetClientRect();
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

void ComputeCursorPoint(CVelmarCADView& view) {
    const CSnapResult result = view.Snapper().Snap(InputOf(view));
    view.RawPoint() = result.rawPoint;
    view.CursorPoint() = result.cursorPoint;
}

double SnapToObjects(CVelmarCADView& view, CDrawPoint& p) {
    CSnapper& snapper = view.Snapper();
    return snapper.SnapToObjects(p, snapper.Aperture(InputOf(view)));
}

double SnapToIntersections(CVelmarCADView& view, CDrawPoint& p) {
    CSnapper& snapper = view.Snapper();
    return snapper.SnapToIntersections(p, snapper.Aperture(InputOf(view)));
}

bool RunSnapToggle(CVelmarCADView& view, unsigned commandId) {
    CVelmarCADDoc& document = view.Document();
    bool* const on = SwitchOf(document.Settings(), commandId);
    if (on == nullptr) return false;
    // While another command waits, the change joins that command's undo step.
    const bool alone = view.CurrentCommand() == 0;
    if (alone) {
        document.BeginUndoStep();
        view.Frame().RememberCommand(commandId);
    }
    document.Journal().RecordChange(JournalKind::SettingsChanged);
    *on = !*on;
    view.SetCommandButton(commandId, *on);
    // The grid and the snap step are part of the drawing; the other two switches are not.
    if (commandId == ID_VIEW_GRID || commandId == ID_SNAP_GRID) document.SetDrawingModified(true);
    if (commandId == ID_VIEW_GRID) view.InvalidateView();
    if (alone) document.EndUndoStep();
    return true;
}

void SyncSnapButtons(CVelmarCADView& view) {
    const CDrawingSettings& settings = view.Document().Settings();
    view.SetCommandButton(ID_VIEW_GRID, settings.gridOn);
    view.SetCommandButton(ID_SNAP_GRID, settings.snapOn);
    view.SetCommandButton(ID_SNAP_INTERSECTION, settings.intersectionSnapOn);
    view.SetCommandButton(ID_SNAP_OBJECT, settings.objectSnapOn);
}
