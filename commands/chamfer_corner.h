// The corner Chamfer cuts: which straight piece of each picked entity it works on, where the
// two pieces' ends go and where the bevel between them runs, and the bevel made in the
// drawing (lines trimmed, or polylines given the bevel and joined into one).
#pragma once

#include "model/draw_point.h"

class CDrawEntity;
class CDrawingSettings;
class CLineEntity;
class CPolylineEntity;
class CVelmarCADDoc;

// Which piece of a polyline Chamfer works on; none for a line.
enum class ChamferEnd { none, first, last };

// One of the two lines of a chamfer as picked.
struct CChamferLine {
    // The line, or the open polyline, picked.
    CDrawEntity* entity = nullptr;
    // The line itself, or the polyline's chosen line segment.
    CLineEntity* line = nullptr;
    // Null for a line.
    CPolylineEntity* polyline = nullptr;
    ChamferEnd end = ChamferEnd::none;
    // Where it was picked: the side of the corner nearer to it stays.
    CDrawPoint pick;
};

// Whether Chamfer takes the entity as a line (other: the entity taken first, never taken
// again; null for none): a line, or an open polyline whose first or last segment is a line
// segment, and any segment of one, through which the pick reaches the polyline. A closed
// polyline has no free end to cut back.
bool IsChamferLine(const CDrawEntity& entity, const CDrawEntity* other);

// The piece of entity (which IsChamferLine accepts) picked at pick: a line itself; for a
// polyline its first segment or its last, whichever alone is a line segment, and otherwise the
// nearer to the pick, the first on a tie. The first segment's start and the last segment's end
// are the polyline's free ends; their other ends are shared with the rest of the path.
CChamferLine ChooseChamferLine(CDrawEntity& entity, const CDrawPoint& pick);

// The piece's ends after the cut and its end on the bevel.
struct CCutLine {
    CDrawPoint start;
    CDrawPoint end;
    CDrawPoint bevel;
    // The start moved to the bevel (else the end did).
    bool startMoved = false;
};

enum class ChamferFault { none, parallel, tooLarge };

struct CChamferCut {
    ChamferFault fault = ChamferFault::none;
    CCutLine first;
    CCutLine second;
};

// Cuts both pieces back from the crossing of their lines by their distances, each keeping the
// side of the crossing nearer to where it was picked (a polyline keeps the side of its shared
// end). Parallel lines, lines that do not meet within the drawable range and pieces without
// length give parallel; a distance that reaches past the end that stays (with trim), a shared
// end that would have to move, or a bevel beyond the drawable range give tooLarge.
CChamferCut ComputeChamfer(const CChamferLine& first, double firstDistance,
                           const CChamferLine& second, double secondDistance, bool trim);

// Makes the cut in the drawing as one part of the open undo step. Without trim, or for two
// lines, the bevel line (when it has length) is added with the current properties and, with
// trim, both lines take their new ends. With trim and a polyline, the bevel becomes a segment
// at the polyline's chosen end, a line picked with it is taken into the polyline and erased,
// and a second polyline is joined into the first and erased (kept, cut, when the two do not
// meet end to end).
void ApplyChamfer(CVelmarCADDoc& document, const CChamferLine& first, const CChamferLine& second,
                  const CChamferCut& cut, bool trim);

// Appends P2's segments to P1 where P2 begins or ends at P1's end, else puts them before P1's
// start where P2 meets it, reversing them where the path needs; the copies take the
// properties of P1's segment at the joint. Only line segments join, at points that are equal.
// False when they do not meet.
bool JoinPolylines(CPolylineEntity& p1, const CPolylineEntity& p2);
