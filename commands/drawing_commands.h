// The drawing commands the view runs: line, arcs, circles and ellipses.
#pragma once

class CVelmarCADView;

// Runs the drawing command with that id to its end; false when the id is not one of them.
bool RunDrawingCommand(CVelmarCADView& view, unsigned commandId);
