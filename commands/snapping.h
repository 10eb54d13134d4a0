// Snapping of the pointer: grid snap, then object and intersection snap, and the four switch
// commands.
#pragma once

#include <vector>

#include "commands/snap_index.h"
#include "commands/view_cursor.h"
#include "model/draw_point.h"
#include "platform/surface_types.h"

class CVelmarCADDoc;
class CDrawingSettings;
class CVelmarCADView;

// What the snaps need of the view.
struct CSnapInput {
    CDevicePoint cursorPosition;  // pixels
    int cursorStyle = kCursorCrosshair;
    int apertureHalf = kApertureHalfSize;  // pixels
    CDeviceRect client;                    // the window's client rectangle
};

struct CSnapResult {
    CDrawPoint rawPoint;     // the pointer in the world, grid snap applied
    CDrawPoint cursorPoint;  // the raw point after object and intersection snap
};

// The snaps of one document: the index over its entities and the search's scratch lists.
class CSnapper {
public:
    explicit CSnapper(const CVelmarCADDoc& document) : m_document(document) {}

    // The raw point and the cursor point of the pointer.
    CSnapResult Snap(const CSnapInput& input);
    // The aperture tolerance a (world units) of the view window in the client rectangle.
    double Aperture(const CSnapInput& input) const;
    // The nearest characteristic point of a visible entity inside the square p ± a; p becomes
    // it. Returns its distance, or r = a·√2 when there is none (p unchanged).
    double SnapToObjects(CDrawPoint& p, double a);
    // The nearest intersection of visible entities (one's own, or of two) inside the square
    // p ± a; p becomes it. Returns its distance, or r when there is none (p unchanged).
    double SnapToIntersections(CDrawPoint& p, double a);

    // The entities whose snap boxes reach the square p ± half, in list order (the pick
    // visits them too: a snap box holds the entity's extents).
    const std::vector<CSnapCandidate>& Candidates(const CDrawPoint& p, double half);
    // The entities whose snap boxes meet box (bounds included), in list order: those a window
    // selection tests.
    const std::vector<CSnapCandidate>& Candidates(const CDrawBox& box);

private:
    const CVelmarCADDoc& m_document;
    CSnapIndex m_index;
    std::vector<CSnapCandidate> m_candidates;
};

// The world point with the grid snap applied when it is on: the raw point of a pointer there.
CDrawPoint GridSnapped(const CDrawingSettings& settings, CDrawPoint world);
// From the view's cursor position: its raw point (grid snap applied) and its cursor point
// (object and intersection snap unless the cursor style is 1).
void ComputeCursorPoint(CVelmarCADView& view);
// Runs a switch command (32776, 32777, 32822, 32823); false for any other id.
bool RunSnapToggle(CVelmarCADView& view, unsigned commandId);
// Pushes the four switches' states to the toolbar and the menus.
void SyncSnapButtons(CVelmarCADView& view);
