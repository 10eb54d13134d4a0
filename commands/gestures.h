// What desktop and touch users expect of a view: the wheel zooms about the pointer, a middle
// drag or two fingers pan, a pinch zooms about its centre. They clamp as the zoom commands
// and scrolling do, need no command and leave a waiting request waiting.
#pragma once

#include "platform/surface_types.h"

class CVelmarCADView;

// Each notch of the wheel away from the user shows this much less of the drawing.
inline constexpr double kWheelZoomPerNotch = 1.25;

// A gesture's changes of the view window are one undo step (joining the running command's
// step while one waits): the first change records the window it started from. Changes made
// outside Begin ... End are a gesture each.
void BeginViewGesture(CVelmarCADView& view);
void EndViewGesture(CVelmarCADView& view);

// Zooms about the pixel, whose world point stays under it; a factor below 1 zooms in. The
// window is clamped as Zoom In and Out clamp it. False when the view window did not change.
bool ZoomAboutPixel(CVelmarCADView& view, const CDevicePoint& pixel, double factor);
// The wheel's notches (positive away from the user: in) about the pointer.
bool WheelZoom(CVelmarCADView& view, const CDevicePoint& pointer, double notches);
// The drawing follows the pointer or the fingers by (dx, dy) pixels, clamped as scrolling is.
bool PanByPixels(CVelmarCADView& view, int dx, int dy);
