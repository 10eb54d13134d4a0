// Snapping of the pointer: grid snap, then object and intersection snap, and the four switch
// commands.
#pragma once

#include "model/draw_point.h"

class CVelmarCADView;

// From the view's cursor position: its raw point (grid snap applied) and its cursor point
// (object and intersection snap unless the cursor style is 1).
void ComputeCursorPoint(CVelmarCADView& view);
// The nearest characteristic point within the aperture around p (p becomes it); returns its
// distance, or the search radius when none was found.
double SnapToObjects(CVelmarCADView& view, CDrawPoint& p);
// The nearest intersection within the aperture around p (p becomes it); returns its distance,
// or the search radius when none was found.
double SnapToIntersections(CVelmarCADView& view, CDrawPoint& p);
// Runs a switch command (32776, 32777, 32822, 32823); false for any other id.
bool RunSnapToggle(CVelmarCADView& view, unsigned commandId);
// Pushes the four switches' states to the toolbar and the menus.
void SyncSnapButtons(CVelmarCADView& view);
