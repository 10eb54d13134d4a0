// The prompt dialogues of the drawing commands, each run inside the command bracket and the
// undo step that the command bracket opens.
#pragma once

#include "model/arc_entity.h"

class CVelmarCADView;

enum class CircleMode { radius, diameter, threePoints };
enum class EllipseMode { centreAxis, axis };

void DrawLineChain(CVelmarCADView& view);
// Polylines of line and arc segments with widths, with the options panel in the dialog.
void DrawPolylines(CVelmarCADView& view);
// Free-hand strokes, one block of lines per group.
void DrawFreeLines(CVelmarCADView& view);
// Filled solids, each after the first sharing an edge with the one before.
void DrawSolids(CVelmarCADView& view);
// Wide traces with mitred corners, one entity a segment.
void DrawTraces(CVelmarCADView& view);
// Rectangles of two corners, with the corners of the options panel.
void DrawRectangles(CVelmarCADView& view);
// Donuts of the options' diameters at each centre given.
void DrawDonuts(CVelmarCADView& view);
// Centre mode (centreStartEnd) or three-point mode (threePoints).
void DrawArcs(CVelmarCADView& view, CArcEntity::Construction mode);
void DrawCircles(CVelmarCADView& view, CircleMode mode);
void DrawEllipses(CVelmarCADView& view, EllipseMode mode);
// Texts from the Define Text dialog, one entity per line.
void DrawTexts(CVelmarCADView& view);
// Blocks of the drawing and symbol files from the library, placed by references.
void InsertBlocks(CVelmarCADView& view);
// The corners of pairs of lines or polyline ends cut back by the chamfer options' distances.
void ChamferLines(CVelmarCADView& view);

// Whether the arc about centre from start counter-clockwise to the direction of end would end
// where it starts: end on the ray from centre through start, or on centre. The entity takes
// equal angles for a full turn, as it must for arcs read from files, but no user asks for a
// circle by giving its start twice.
bool EndsAtItsStart(const CDrawPoint& centre, const CDrawPoint& start, const CDrawPoint& end);
