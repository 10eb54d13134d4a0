// The prompt dialogues of the drawing commands, each run inside the command bracket and the
// undo step that the command bracket opens.
#pragma once

#include "model/arc_entity.h"

class CVelmarCADView;

enum class CircleMode { radius, diameter, threePoints };
enum class EllipseMode { centreAxis, axis };

void DrawLineChain(CVelmarCADView& view);
// Free-hand strokes, one block of lines per group.
void DrawFreeLines(CVelmarCADView& view);
// Centre mode (centreStartEnd) or three-point mode (threePoints).
void DrawArcs(CVelmarCADView& view, CArcEntity::Construction mode);
void DrawCircles(CVelmarCADView& view, CircleMode mode);
void DrawEllipses(CVelmarCADView& view, EllipseMode mode);
// Texts from the Define Text dialog, one entity per line.
void DrawTexts(CVelmarCADView& view);
// Blocks of the drawing and symbol files from the library, placed by references.
void InsertBlocks(CVelmarCADView& view);
