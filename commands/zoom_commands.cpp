// The zoom commands and the view window change they share with scrolling and the gestures.
#include "commands/zoom_commands.h"

#include <cmath>

#include "commands/command_scope.h"
#include "commands/point_request.h"
#include "commands/velmar_cad_view.h"
#include "model/draw_box.h"
#include "model/draw_entity.h"
#include "model/drawing_settings.h"
#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"

namespace {

// Zoom In halves what is visible, Zoom Out doubles it.
constexpr double kZoomInFactor = 0.5;
constexpr double kZoomOutFactor = 2.0;
// Zoom Extents leaves this part of the entities' width and height free on each side, so that
// nothing touches the edge, where wide pens and the cursor would cover it.
constexpr double kZoomExtentsMargin = 0.05;

// Runs without BeginCommand and EndCommand, so it releases its own button. The new window is
// assigned inside the callback because the settings must be recorded while they still hold the old
// one.
void ZoomAll(CVelmarCADView& view) {
    RecordSettingsChange(view, [&view] {
        CVelmarCADDoc& document = view.Document();
        CDrawingSettings& settings = document.Settings();
        settings.viewOrigin = settings.limitsLowerLeft;
        settings.viewSize = {settings.limitsUpperRight.x - settings.limitsLowerLeft.x,
                             settings.limitsUpperRight.y - settings.limitsLowerLeft.y};
        document.SetDrawingModified(true);
        view.SetCommandButton(ID_VIEW_ZOOM_ALL, false);
    });
    view.InvalidateView();
}

bool IsFinite(const CDrawBox& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) &&
           std::isfinite(box.max.y);
}

// Like the other zooms, one undo step of its own when no command runs, else a record in the
// running command's step; a window that does not change opens no step, so the last command's
// undo survives.
void ZoomExtents(CVelmarCADView& view) {
    const CDrawingSettings& settings = view.Document().Settings();
    CDrawPoint origin;
    CDrawSize size;
    // Nothing to fit: the sheet, as Zoom All shows it.
    if (!ZoomExtentsWindow(view, origin, size)) {
        origin = settings.limitsLowerLeft;
        size = {settings.limitsUpperRight.x - settings.limitsLowerLeft.x,
                settings.limitsUpperRight.y - settings.limitsLowerLeft.y};
    }
    if (origin == settings.viewOrigin && size == settings.viewSize) return;
    CVelmarCADDoc& document = view.Document();
    const bool ownStep = view.CurrentCommand() == 0;
    if (ownStep) document.BeginUndoStep();
    ChangeViewWindow(view, origin, size, true);
    if (ownStep) document.EndUndoStep();
}

void ZoomWindow(CVelmarCADView& view) {
    CVelmarCADDoc& document = view.Document();
    const CCommandScope scope(view, ID_VIEW_ZOOM_WINDOW);
    // The defaults are the stored window, not the larger area the mapping may show.
    const CDrawingSettings& settings = document.Settings();
    const CDrawPoint origin = settings.viewOrigin;
    const CDrawPoint upperRight{origin.x + settings.viewSize.width,
                                origin.y + settings.viewSize.height};
    const CWindowCorners corners = RequestWindowCorners(
        view, {IDS_ZOOM_FIRST_CORNER, IDS_ZOOM_FIRST_CORNER_LONG, NoBase | Continuous}, origin,
        {IDS_ZOOM_OPPOSITE_CORNER, IDS_ZOOM_OPPOSITE_CORNER_LONG, 0}, upperRight);
    const CDrawPoint& c1 = corners.first;
    const CDrawPoint& c2 = corners.second;
    // Corners on one row or column would give a view without height or width: as identical
    // corners, they change nothing.
    if (corners && c1.x != c2.x && c1.y != c2.y) {
        ChangeViewWindow(view, {std::min(c1.x, c2.x), std::min(c1.y, c2.y)},
                         {std::abs(c1.x - c2.x), std::abs(c1.y - c2.y)}, true);
    }
}

// Zooms about each tapped point inside the limits until the request ends otherwise; "Enter
// default value" turns the direction round.
void ZoomByCentre(CVelmarCADView& view) {
    CVelmarCADDoc& document = view.Document();
    CZoomState& state = view.Zoom();
    const CCommandScope scope(view, state.zoomIn ? ID_VIEW_ZOOM_IN : ID_VIEW_ZOOM_OUT);
    const CDrawingSettings& settings = document.Settings();
    CDrawPoint point{settings.viewOrigin.x + settings.viewSize.width / 2,
                     settings.viewOrigin.y + settings.viewSize.height / 2};
    for (;;) {
        const CPointAnswer given = RequestPoint(
            view, point, point, state.zoomIn ? IDS_ZOOM_IN_CENTER : IDS_ZOOM_OUT_CENTER,
            state.zoomIn ? IDS_ZOOM_IN_CENTER_LONG : IDS_ZOOM_OUT_CENTER_LONG, NoBase | Continuous);
        if (given.result == PointResult::DefaultChosen) {
            state.zoomIn = !state.zoomIn;
            continue;
        }
        if (given.result != PointResult::PointGiven) break;
        point = *given;
        if (!InsideLimits(settings, point)) continue;
        const CDrawSize visible = VisibleWorldSize(view);
        const double factor = state.zoomIn ? kZoomInFactor : kZoomOutFactor;
        CDrawSize size{visible.width * factor, visible.height * factor};
        CDrawPoint origin{point.x - size.width / 2, point.y - size.height / 2};
        ClampZoomWindow(settings, origin, size);
        ChangeViewWindow(view, origin, size, true);
    }
}

}  // namespace

bool ZoomExtentsWindow(const CVelmarCADView& view, CDrawPoint& origin, CDrawSize& size) {
    CDrawBox extents;
    for (const CDrawEntity* entity : view.Document().Entities()) {
        if (!entity->IsVisible()) continue;
        CDrawBox box;
        // An entity of a damaged drawing may lie at no finite place: it cannot be shown.
        if (!entity->GetExtents(box) || box.IsEmpty() || !IsFinite(box)) continue;
        extents.Grow(box);
    }
    if (extents.IsEmpty()) return false;
    const CDrawPoint centre{extents.min.x / 2 + extents.max.x / 2,
                            extents.min.y / 2 + extents.max.y / 2};
    double width = extents.max.x - extents.min.x;
    double height = extents.max.y - extents.min.y;
    if (width == 0 && height == 0) {
        // One point has no size to fit: the present window's size about it.
        width = view.Document().Settings().viewSize.width;
        height = view.Document().Settings().viewSize.height;
    } else {
        // A window without width or height would divide every conversion by zero: an entity
        // on one row or column gets a square.
        if (width == 0) width = height;
        if (height == 0) height = width;
        width *= 1 + 2 * kZoomExtentsMargin;
        height *= 1 + 2 * kZoomExtentsMargin;
        // The mapping keeps the window's lower-left corner; grown to the area's shape, the
        // entities lie in the middle rather than at the bottom or left.
        const CDeviceRect client = view.ClientRect();
        const double areaWidth = client.right - client.left - 3;
        const double areaHeight = client.bottom - client.top - 3;
        if (areaWidth > 0 && areaHeight > 0) {
            if (width * areaHeight < height * areaWidth) {
                width = height * areaWidth / areaHeight;
            } else {
                height = width * areaHeight / areaWidth;
            }
        }
    }
    const CDrawPoint lowerLeft{centre.x - width / 2, centre.y - height / 2};
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(lowerLeft.x) ||
        !std::isfinite(lowerLeft.y) || width <= 0 || height <= 0)
        return false;
    origin = lowerLeft;
    size = {width, height};
    return true;
}

bool InsideLimits(const CDrawingSettings& settings, const CDrawPoint& p) {
    return p.x >= settings.limitsLowerLeft.x && p.x <= settings.limitsUpperRight.x &&
           p.y >= settings.limitsLowerLeft.y && p.y <= settings.limitsUpperRight.y;
}

// Pixel y grows downwards and world y upwards, so the lower left corner is taken from
// client.bottom and both differences come out positive. For a client area from (0, 0) to (400,
// 300) the measured pixels are (1, 298) and (398, 1).
CDrawSize VisibleWorldSize(const CVelmarCADView& view) {
    const CDeviceRect client = view.ClientRect();
    const CDrawPoint lowerLeft = view.PixelToWorld({client.left + 1, client.bottom - 2});
    const CDrawPoint upperRight = view.PixelToWorld({client.right - 2, client.top + 1});
    return {upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

void ClampZoomWindow(const CDrawingSettings& settings, CDrawPoint& origin, CDrawSize& size) {
    const CDrawPoint& low = settings.limitsLowerLeft;
    const CDrawPoint& high = settings.limitsUpperRight;
    // The upper limit is applied before the lower one, so a window too large for the sheet ends at
    // the lower left. With limits 0 to 100, origin 80 and width 50 become origin 50.
    if (origin.x + size.width > high.x) origin.x = high.x - size.width;
    if (origin.y + size.height > high.y) origin.y = high.y - size.height;
    if (origin.x < low.x) origin.x = low.x;
    if (origin.y < low.y) origin.y = low.y;
    // Still true only for a window larger than the limits, whose origin now lies on the lower
    // limit. Origin 20 and width 150 went to -50, then to 0, and the width becomes 100 here.
    if (origin.x + size.width > high.x) size.width = high.x - low.x;
    if (origin.y + size.height > high.y) size.height = high.y - low.y;
}

// Unlike the zoom clamp it leaves the size alone. A view wider than the range starts at limitsMin:
// with limits 0 to 100 and 150 visible the result is 0.
double ClampScrollOrigin(double origin, double visible, double limitsMin, double limitsMax) {
    if (origin + visible > limitsMax) origin = limitsMax - visible;
    if (origin < limitsMin) origin = limitsMin;
    return origin;
}

bool ChangeViewWindow(CVelmarCADView& view, const CDrawPoint& origin, const CDrawSize& size,
                      bool record) {
    CVelmarCADDoc& document = view.Document();
    CDrawingSettings& settings = document.Settings();
    if (origin == settings.viewOrigin && size == settings.viewSize) return false;
    if (record) document.Journal().RecordChange(CSettingsChanged(document.Settings()));
    settings.viewOrigin = origin;
    settings.viewSize = size;
    document.SetDrawingModified(true);
    view.InvalidateView();
    return true;
}

CWindowCorners RequestWindowCorners(CVelmarCADView& view, const CPointPrompt& first,
                                    const CDrawPoint& firstDefault, const CPointPrompt& opposite,
                                    const CDrawPoint& oppositeDefault) {
    const CPointAnswer corner1 = RequestPoint(view, firstDefault, firstDefault, first.shortPrompt,
                                              first.longPrompt, first.flags);
    if (!corner1) return {corner1.result};
    const CPointAnswer corner2 = RequestOppositeCorner(view, *corner1, oppositeDefault, opposite);
    return {corner2.result, *corner1, *corner2};
}

bool RunZoomCommand(CVelmarCADView& view, unsigned commandId) {
    switch (commandId) {
        case ID_VIEW_ZOOM_ALL:
            ZoomAll(view);
            return true;
        case ID_VIEW_ZOOM_EXTENTS:
            ZoomExtents(view);
            return true;
        case ID_VIEW_ZOOM_WINDOW:
            ZoomWindow(view);
            return true;
        case ID_VIEW_ZOOM_IN:
        case ID_VIEW_ZOOM_OUT:
            view.Zoom().zoomIn = commandId == ID_VIEW_ZOOM_IN;
            ZoomByCentre(view);
            return true;
        case ID_VIEW_ZOOM_IN_OUT:
            ZoomByCentre(view);
            return true;
        default:
            return false;
    }
}
