// The view window's zoom: Zoom All, Zoom Extents, Zoom Window, Zoom In and Out about a tapped
// centre, the clamps that keep the view on the sheet, and the one change every zoom and scroll
// goes through.
#pragma once

#include "commands/rubber_band.h"
#include "model/draw_point.h"
#include "model/draw_size.h"

class CDrawingSettings;
class CVelmarCADView;

// What the view keeps for zooming between commands and during a gesture.
struct CZoomState {
    // The direction of the zoom-by-centre command: in (true) or out.
    bool zoomIn = true;
    // A gesture is under way; its first change of the view window was recorded for undo.
    bool gestureActive = false;
    bool gestureRecorded = false;
};

// Whether p lies on the sheet: inside the limits, bounds included.
bool InsideLimits(const CDrawingSettings& settings, const CDrawPoint& p);

// The world width and height between the edges of the drawable area, which the isotropic
// mapping may show larger than the stored view size.
CDrawSize VisibleWorldSize(const CVelmarCADView& view);

// The zoom clamp: a window past the limits' upper right is moved back, one past their lower
// left moved forward, and one still wider (higher) than the limits takes their width (height).
void ClampZoomWindow(const CDrawingSettings& settings, CDrawPoint& origin, CDrawSize& size);
// The scroll clamp along x (or y): the view of that width keeps to the limits' range.
double ClampScrollOrigin(double origin, double visible, double limitsMin, double limitsMax);

// Stores the view window. When it changes: a SettingsChanged record first (if record), the
// drawing marked modified and the view repainted. False when nothing changed.
bool ChangeViewWindow(CVelmarCADView& view, const CDrawPoint& origin, const CDrawSize& size,
                      bool record);

// The window Zoom Extents shows: the visible entities with finite extents and a margin around
// them, widened to the drawable area's shape so that they lie in its middle. False when no
// entity has such extents (or the window would lie past the double range).
bool ZoomExtentsWindow(const CVelmarCADView& view, CDrawPoint& origin, CDrawSize& size);

// Zoom All (32783), Zoom Extents, Zoom Window (32781), Zoom In (32878), Zoom Out (32879) and
// the combined button (32861); false for other commands.
bool RunZoomCommand(CVelmarCADView& view, unsigned commandId);

// Two corners, or the result of the request that gave no value. True when both gave one.
struct CWindowCorners {
    PointResult result = PointResult::Quit;
    CDrawPoint first{};
    CDrawPoint second{};

    explicit operator bool() const { return GivesValue(result); }
};

// Two corners asked for with a rectangle shown inverted between the first and the pointer.
CWindowCorners RequestWindowCorners(CVelmarCADView& view, const CPointPrompt& first,
                                    const CDrawPoint& firstDefault, const CPointPrompt& opposite,
                                    const CDrawPoint& oppositeDefault);
