// The command handlers by id: one row a command binds its body and enabling rule to the
// command table's record, and the bracket runs every body the same way.
#include "commands/command_handlers.h"

#include "commands/command_scope.h"
#include "commands/drawing_dialogues.h"
#include "commands/insertion_base.h"
#include "commands/layer_dialog.h"
#include "commands/line_style_dialog.h"
#include "commands/modify_bodies.h"
#include "commands/modify_commands.h"
#include "commands/selection.h"
#include "commands/settings_dialogs.h"
#include "commands/snapping.h"
#include "commands/velmar_cad_view.h"
#include "commands/zoom_commands.h"
#include "model/velmar_cad_doc.h"
#include "platform/sorted_table.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"

namespace {

using Construction = CArcEntity::Construction;
// Short names that keep each row of the table on one line.
constexpr CommandBracket kCommand = CommandBracket::command;
constexpr CommandBracket kModify = CommandBracket::modify;
constexpr CommandBracket kOwn = CommandBracket::own;

// Enabling rule of the modify rows, and of ID_DRAW_CHAMFER, which also works on entities already
// drawn although it runs in the plain command bracket.
bool HasLiveEntity(const CVelmarCADView& view) {
    return AnyLive(view.Document().Entities());
}

// A body that hands its id to a runner serving several commands.
template <bool (*Run)(CVelmarCADView&, unsigned), unsigned Id>
void Forward(CVelmarCADView& view) {
    // The bool that Run returns is dropped, since a body returns nothing. Run and Id are template
    // arguments, so each instance is a plain function with its id built in and fits the body
    // pointer, which takes only the view.
    Run(view, Id);
}

// A zoom row runs outside CCommandScope, so RunCommandHandler opens no undo step for it, and it
// has no enabling rule.
template <unsigned Id>
constexpr CCommandHandler Zoom() {
    return {Id, kOwn, Forward<RunZoomCommand, Id>};
}

// Like Zoom, but the id goes to RunSnapToggle; the grid display switch takes this way too.
template <unsigned Id>
constexpr CCommandHandler Switch() {
    return {Id, kOwn, Forward<RunSnapToggle, Id>};
}

// Ascending by id, for the binary search; one command a line, so that commands are added and
// merged line by line.
// clang-format off
constexpr CCommandHandler kHandlers[] = {
    Switch<ID_VIEW_GRID>(),
    Switch<ID_SNAP_GRID>(),
    {ID_DRAW_LINE, kCommand, DrawLineChain},
    Zoom<ID_VIEW_ZOOM_WINDOW>(),
    Zoom<ID_VIEW_ZOOM_ALL>(),
    {ID_DRAW_ARC_CENTER_START_END, kCommand, [](CVelmarCADView& v) { DrawArcs(v, Construction::centreStartEnd); }},
    {ID_DRAW_CIRCLE_RADIUS, kCommand, [](CVelmarCADView& v) { DrawCircles(v, CircleMode::radius); }},
    {ID_DRAW_ARC_3_POINTS, kCommand, [](CVelmarCADView& v) { DrawArcs(v, Construction::threePoints); }},
    {ID_SETTINGS_LINE_STYLE, kOwn, ChangeLineStyle},
    {ID_DRAW_CIRCLE_DIAMETER, kCommand, [](CVelmarCADView& v) { DrawCircles(v, CircleMode::diameter); }},
    {ID_DRAW_CIRCLE_3_POINTS, kCommand, [](CVelmarCADView& v) { DrawCircles(v, CircleMode::threePoints); }},
    {ID_MODIFY_ERASE, kModify, EraseObjects, HasLiveEntity},
    {ID_DRAW_SOLID, kCommand, DrawSolids},
    {ID_DRAW_INSERT, kCommand, InsertBlocks},
    {ID_DRAW_TEXT, kCommand, DrawTexts},
    {ID_SETTINGS_DRAWING, kOwn, Forward<RunInsertionBaseCommand, ID_SETTINGS_DRAWING>},
    {ID_MODIFY_MOVE, kModify, MoveObjects, HasLiveEntity},
    {ID_MODIFY_COPY, kModify, CopyObjects, HasLiveEntity},
    Switch<ID_SNAP_OBJECT>(),
    Switch<ID_SNAP_INTERSECTION>(),
    {ID_SETTINGS_LAYERS, kOwn, ManageLayers},
    {ID_SETTINGS_TEXT_STYLES, kOwn, ManageTextStyles},
    {ID_DRAW_FREE_LINE, kCommand, DrawFreeLines},
    {ID_MODIFY_ROTATE, kModify, RotateObjects, HasLiveEntity},
    {ID_MODIFY_SCALE, kModify, ScaleObjects, HasLiveEntity},
    {ID_DRAW_ELLIPSE_AXIS, kCommand, [](CVelmarCADView& v) { DrawEllipses(v, EllipseMode::axis); }},
    {ID_DRAW_ELLIPSE_CENTER_AXIS, kCommand, [](CVelmarCADView& v) { DrawEllipses(v, EllipseMode::centreAxis); }},
    {ID_MODIFY_BRING_TO_FRONT, kModify, BringObjectsToFront, HasLiveEntity},
    {ID_MODIFY_SEND_TO_BACK, kModify, SendObjectsToBack, HasLiveEntity},
    {ID_DRAW_POLYLINE, kCommand, DrawPolylines},
    {ID_MODIFY_MATCH_PROPERTIES, kModify, MatchProperties, HasLiveEntity},
    Zoom<ID_VIEW_ZOOM_IN_OUT>(),
    {ID_DRAW_CHAMFER, kCommand, ChamferLines, HasLiveEntity},
    {ID_DRAW_RECTANGLE, kCommand, DrawRectangles},
    {ID_DRAW_TRACE, kCommand, DrawTraces},
    {ID_SETTINGS_INSERTION_BASE, kOwn, Forward<RunInsertionBaseCommand, ID_SETTINGS_INSERTION_BASE>},
    {ID_MODIFY_MIRROR, kModify, MirrorObjects, HasLiveEntity},
    Zoom<ID_VIEW_ZOOM_IN>(),
    Zoom<ID_VIEW_ZOOM_OUT>(),
    {ID_DRAW_DONUT, kCommand, DrawDonuts},
    {ID_SELECT_WINDOW, kOwn, RunSelectWindowCommand, UpdateSelectWindowCommand},
    Zoom<ID_VIEW_ZOOM_EXTENTS>(),
};
// clang-format on

static_assert(StrictlyAscending(std::span<const CCommandHandler>(kHandlers), &CCommandHandler::id),
              "kHandlers must ascend by id, each id once");

}  // namespace

// The table has static storage, so the span and the pointers FindCommandHandler returns into it
// stay valid for the program's run.
std::span<const CCommandHandler> CommandHandlers() {
    return kHandlers;
}

// The binary search relies on the ascending order that the static_assert after the table enforces;
// a row put in the wrong place stops the build.
const CCommandHandler* FindCommandHandler(unsigned commandId) {
    return FindSorted(CommandHandlers(), commandId, &CCommandHandler::id);
}

// True means that a body was called, not that it changed the drawing: bodies report nothing back.
bool RunCommandHandler(CVelmarCADView& view, unsigned commandId) {
    const CCommandHandler* handler = FindCommandHandler(commandId);
    // Tested before the scope is built, so an id without a body begins no command and no undo
    // step.
    if (!handler || !handler->body) return false;
    if (handler->bracket == kOwn) {
        handler->body(view);
        return true;
    }
    // A command without a record still runs: menu bar 0 makes the scope use the point-request bar.
    const CommandRecord* record = FindCommand(commandId);
    // The scope has to be a named local. It lives to the end of the function, so the body and the
    // deselection below both run while the command is current and its undo step is open; an
    // unnamed temporary would close both before the body started.
    const CCommandScope scope(view, commandId, record ? record->menuBar : 0);
    handler->body(view);
    // A selection the command did not act on is given up.
    CVelmarCADDoc& document = view.Document();
    // An empty selection costs no redraw. When the body throws, this step is passed over, while
    // the scope still closes the step and the command.
    if (handler->bracket == kModify && !document.Selection().IsEmpty()) {
        document.DeselectAll();
        view.InvalidateView();
    }
    return true;
}

// enabled is written only when the result is true, so a caller has to test the result before
// relying on it.
bool UpdateCommandHandler(const CVelmarCADView& view, unsigned commandId, bool& enabled) {
    const CCommandHandler* handler = FindCommandHandler(commandId);
    // The body is not looked at here: a row that has a rule but no body still answers with its
    // rule.
    if (!handler || !handler->enabling) return false;
    enabled = handler->enabling(view);
    return true;
}
