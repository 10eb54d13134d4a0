// Object selection: picking the entity under the pen with the pick box, its highlight while the
// pen moves, the selection loop of the modify commands and the window that adds what it crosses.
#pragma once

#include <map>
#include <span>

#include "commands/point_request.h"
#include "model/draw_point.h"
#include "render/view_paint.h"

class CDrawEntity;
class CSnapper;
class CVelmarCADView;

// Where each entity of the selection was picked, for commands that work from that point.
using PickRecord = std::map<const CDrawEntity*, CDrawPoint>;
// A caller's test that an entity must pass to be picked or windowed.
using PickFilter = bool (*)(const CDrawEntity& entity, void* data);

// The pick tolerance t of the view (world units): the pick box's half size in pixels of the
// view window.
double PickTolerance(CVelmarCADView& view);

// The entity nearest to p within t·√2 (bounds included; ties go to the later entity): visible,
// not on a locked layer, passing filter (when given), not culled by the last paint. Block
// references and polylines are measured by their children and picked whole. Only entities
// whose boxes reach the square p ± t·√2 are visited, through the snaps' index. Null when none.
CDrawEntity* PickEntity(CSnapper& snapper, const CDrawPoint& p, double t, PickFilter filter,
                        void* data);

// Draws the entities in XOR unit by unit (an entity, or a child of a reference), counted across
// them all: the first skip units left out, then at most limit drawn (no limit when negative). An
// interruptible pass stops at a waiting pointer move to another raw point (a pass of many
// entities, drawn on the pool's bands, looks only between chunks of them). Returns the units
// drawn, so that drawing the same count again erases exactly them.
int DrawUnitsInXor(CVelmarCADView& view, std::span<const CDrawEntity* const> entities, int skip,
                   int limit, bool interruptible);

// The candidate shown in its selected look (its selection toggled) while the pen is over it.
// A highlight is drawn unit by unit (an entity, or a child of a reference) and stops when a
// pointer move to another raw point waits; the next highlight of the same candidate continues
// where it stopped, and removing it redraws exactly the units drawn. Every paint draws it again.
class CHighlight : public IViewOverlay {
public:
    explicit CHighlight(CVelmarCADView& view) : m_view(view) {}
    ~CHighlight() override;
    CHighlight(const CHighlight&) = delete;
    CHighlight& operator=(const CHighlight&) = delete;

    // Highlights entity, continuing when it is the candidate already. An interruptible pass
    // stops at a waiting pointer move.
    void Show(CDrawEntity* entity, bool interruptible);
    // Restores the candidate's look; no candidate afterwards.
    void Remove();
    // The candidate's look on the window is its own again (nothing of it shown highlighted);
    // it stays the candidate.
    void Settle();
    CDrawEntity* Candidate() const { return m_candidate; }
    // Units of the candidate shown highlighted.
    int Shown() const { return m_shown; }

    void RedrawOverlay() override;

private:
    // Draws the units of the candidate shown, in both looks: what removing and a repaint do.
    void DrawShownUnits();

    CVelmarCADView& m_view;
    CDrawEntity* m_candidate = nullptr;
    int m_shown = 0;
};

// What a selection call may ask besides its prompt: where each entity was picked, and a test
// that entities must pass to be picked or windowed (with the data it is given).
struct CSelectOptions {
    PickRecord* picks = nullptr;
    PickFilter filter = nullptr;
    void* data = nullptr;
};

// Collects entities into the document's selection set: taps toggle the entity under the pen and
// "Window" adds windows of entities. Returns DefaultChosen when the selection is ended
// ("<no more>"), Finished or Cancelled otherwise (or Quit when the program quits).
PointResult SelectObjects(CVelmarCADView& view, unsigned promptId,
                          const CSelectOptions& options = {});
// Asks for one entity: PointGiven once an entity was tapped, the others as SelectObjects. On
// PointGiven, out is the first entity of the selection set (null when it is empty) and the
// selection set is cleared.
PointResult SelectOneObject(CVelmarCADView& view, unsigned promptId, CDrawEntity*& out,
                            const CSelectOptions& options = {});

// Adds every selectable entity that crosses or touches the window with corners a and b, passes
// filter (when given) and is not selected yet to the document's selection set, in list order,
// and shows each in its selected look at once: what the second corner of a window does.
void SelectInWindow(CVelmarCADView& view, const CDrawPoint& a, const CDrawPoint& b,
                    PickFilter filter, void* data);

// The "Window" command (32888): asks the running multiple selection for a window; its update
// handler enables it only while one runs.
void RunSelectWindowCommand(CVelmarCADView& view);
bool UpdateSelectWindowCommand(const CVelmarCADView& view);
