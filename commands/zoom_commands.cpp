// The zoom commands and the view window change they share with scrolling and the gestures.
#include "commands/zoom_commands.h"

#include <cmath>

#include "commands/point_request.h"
#include "commands/velmar_cad_view.h"
#include "model/drawing_settings.h"
#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"

namespace {

// Zoom In halves what is visible, Zoom Out doubles it.
constexpr double kZoomInFactor = 0.5;
constexpr double kZoomOutFactor = 2.0;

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

void ZoomWindow(CVelmarCADView& view) {
    CVelmarCADDoc& document = view.Document();
    view.BeginCommand(ID_VIEW_ZOOM_WINDOW);
    document.BeginUndoStep();
    // The defaults are the stored window, not the larger area the mapping may show.
    const CDrawingSettings& settings = document.Settings();
    // Copied before the requests, so that both defaults come from the same window even if the view
    // changes while a request waits.
    const CDrawPoint origin = settings.viewOrigin;
    const CDrawPoint upperRight{origin.x + settings.viewSize.width,
                                origin.y + settings.viewSize.height};
    CDrawPoint c1;
    CDrawPoint c2;
    const int result = RequestWindowCorners(
        view, {IDS_ZOOM_FIRST_CORNER, IDS_ZOOM_FIRST_CORNER_LONG, NoBase | Continuous}, origin,
        {IDS_ZOOM_OPPOSITE_CORNER, IDS_ZOOM_OPPOSITE_CORNER_LONG, 0}, upperRight, c1, c2);
    // Corners on one row or column would give a view without height or width: as identical
    // corners, they change nothing.
    if ((result == PointGiven || result == DefaultChosen) && c1.x != c2.x && c1.y != c2.y) {
        // Minimum and absolute difference accept the corners in either order: (30, 5) and (10, 25)
        // give origin (10, 5) and size 20 by 20.
        ChangeViewWindow(view, {std::min(c1.x, c2.x), std::min(c1.y, c2.y)},
                         {std::abs(c1.x - c2.x), std::abs(c1.y - c2.y)}, true);
    }
    // A request that ended without corners also comes through here, so the undo step and the
    // command are closed on both paths.
    document.EndUndoStep();
    view.EndCommand();
}

// Zooms about each tapped point inside the limits until the request ends otherwise; "Enter
// default value" turns the direction round.
void ZoomByCentre(CVelmarCADView& view) {
    CVelmarCADDoc& document = view.Document();
    // A reference into the view, so a direction turned round here still holds when the command
    // ends and the combined button starts it again.
    CZoomState& state = view.Zoom();
    view.BeginCommand(state.zoomIn ? ID_VIEW_ZOOM_IN : ID_VIEW_ZOOM_OUT);
    // One step spans the whole loop and takes the record of each zoom made in it.
    document.BeginUndoStep();
    const CDrawingSettings& settings = document.Settings();
    // The first default is the middle of the stored window: origin (10, 20) and size 100 by 50
    // give (60, 45).
    CDrawPoint point{settings.viewOrigin.x + settings.viewSize.width / 2,
                     settings.viewOrigin.y + settings.viewSize.height / 2};
    for (;;) {
        CDrawPoint given;
        const int result = RequestPoint(
            view, point, point, given, state.zoomIn ? IDS_ZOOM_IN_CENTER : IDS_ZOOM_OUT_CENTER,
            state.zoomIn ? IDS_ZOOM_IN_CENTER_LONG : IDS_ZOOM_OUT_CENTER_LONG, NoBase | Continuous);
        // The default answer is used as a switch, not as a point. The next pass asks again with
        // the other direction's prompts.
        if (result == DefaultChosen) {
            state.zoomIn = !state.zoomIn;
            continue;
        }
        if (result != PointGiven) break;
        // Taken over before the limits are tested, so even a point off the sheet becomes the
        // default of the next request.
        point = given;
        if (!InsideLimits(settings, point)) continue;
        // Scales what the window really shows, which may exceed the stored size. With 200 by 100
        // visible, zooming in at (60, 45) gives size 100 by 50 and origin (10, 20).
        const CDrawSize visible = VisibleWorldSize(view);
        const double factor = state.zoomIn ? kZoomInFactor : kZoomOutFactor;
        CDrawSize size{visible.width * factor, visible.height * factor};
        CDrawPoint origin{point.x - size.width / 2, point.y - size.height / 2};
        // Near the edge of the sheet this moves the window, and the tapped point is then no longer
        // at its centre.
        ClampZoomWindow(settings, origin, size);
        ChangeViewWindow(view, origin, size, true);
    }
    document.EndUndoStep();
    view.EndCommand();
}

}  // namespace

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

// Opens no undo step itself; the zoom commands here open theirs before they call it with record
// set.
bool ChangeViewWindow(CVelmarCADView& view, const CDrawPoint& origin, const CDrawSize& size,
                      bool record) {
    CVelmarCADDoc& document = view.Document();
    CDrawingSettings& settings = document.Settings();
    // An unchanged window must leave no undo record and must not mark the drawing modified.
    if (origin == settings.viewOrigin && size == settings.viewSize) return false;
    // Must come before the assignments, while the settings still hold the window that undo returns
    // to.
    if (record) document.Journal().RecordChange(JournalKind::SettingsChanged);
    settings.viewOrigin = origin;
    settings.viewSize = size;
    document.SetDrawingModified(true);
    view.InvalidateView();
    return true;
}

int RequestWindowCorners(CVelmarCADView& view, const CPointPrompt& first,
                         const CDrawPoint& firstDefault, const CPointPrompt& opposite,
                         const CDrawPoint& oppositeDefault, CDrawPoint& corner1,
                         CDrawPoint& corner2) {
    const int result = RequestPoint(view, firstDefault, firstDefault, corner1, first.shortPrompt,
                                    first.longPrompt, first.flags);
    // When the first request ends without a corner, the second is not made and corner2 stays as
    // the caller passed it.
    if (result != PointGiven && result != DefaultChosen) return result;
    return RequestOppositeCorner(view, corner1, oppositeDefault, corner2, opposite);
}

bool RunZoomCommand(CVelmarCADView& view, unsigned commandId) {
    switch (commandId) {
        case ID_VIEW_ZOOM_ALL:
            ZoomAll(view);
            return true;
        case ID_VIEW_ZOOM_WINDOW:
            ZoomWindow(view);
            return true;
        case ID_VIEW_ZOOM_IN:
        case ID_VIEW_ZOOM_OUT:
            // Set before the call, because ZoomByCentre takes its button, prompts and factor from
            // this direction.
            view.Zoom().zoomIn = commandId == ID_VIEW_ZOOM_IN;
            ZoomByCentre(view);
            return true;
        case ID_VIEW_ZOOM_IN_OUT:
            // Keeps the direction last used, which is in until something changes it.
            ZoomByCentre(view);
            return true;
        default:
            return false;
    }
}
