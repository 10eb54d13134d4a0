// The modify commands by id: each selects with the selection bar and acts on the selection
// set, all of a run in one undo step.
#include "commands/modify_commands.h"

#include <algorithm>
#include <iterator>

#include "commands/command_scope.h"
#include "commands/modify_bodies.h"
#include "commands/point_request.h"
#include "commands/selection.h"
#include "commands/velmar_cad_view.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

bool AnyLive(const CEntityList& entities) {
    return std::any_of(entities.begin(), entities.end(),
                       [](const CDrawEntity* entity) { return !entity->IsErased(); });
}

// Selects and erases until the selection ends otherwise or nothing is left to erase.
void EraseObjects(CVelmarCADView& view) {
    CVelmarCADDoc& document = view.Document();
    for (;;) {
        const PointResult result = SelectObjects(view, IDS_SELECT_OBJECTS);
        if (result != PointResult::DefaultChosen || document.Selection().IsEmpty()) return;
        document.EraseSelected(true);
        document.SetDrawingModified(true);
        view.InvalidateView();
        if (!AnyLive(document.Entities())) return;
    }
}

namespace {

struct CModifyCommand {
    unsigned id;
    void (*body)(CVelmarCADView&);
    // Commands that select one object at a time keep the point request's bar.
    unsigned menuBar = IDR_MENUBAR_SELECTION;
};

// One entry a line, so that commands are added and merged line by line.
// clang-format off
constexpr CModifyCommand kModifyCommands[] = {
    {ID_MODIFY_ERASE, EraseObjects},
    {ID_MODIFY_MOVE, MoveObjects},
    {ID_MODIFY_COPY, CopyObjects},
    {ID_MODIFY_ROTATE, RotateObjects},
    {ID_MODIFY_SCALE, ScaleObjects},
    {ID_MODIFY_MIRROR, MirrorObjects},
    {ID_MODIFY_BRING_TO_FRONT, BringObjectsToFront},
    {ID_MODIFY_SEND_TO_BACK, SendObjectsToBack},
    {ID_MODIFY_MATCH_PROPERTIES, MatchProperties, IDR_MENUBAR_POINT_REQUEST},
};
// clang-format on

}  // namespace

bool RunModifyCommand(CVelmarCADView& view, unsigned commandId) {
    const auto* command =
        std::find_if(std::begin(kModifyCommands), std::end(kModifyCommands),
                     [commandId](const CModifyCommand& c) { return c.id == commandId; });
    if (command == std::end(kModifyCommands)) return false;
    CVelmarCADDoc& document = view.Document();
    const CCommandScope scope(view, commandId, command->menuBar);
    command->body(view);
    // A selection the command did not act on is given up.
    if (!document.Selection().IsEmpty()) {
        document.DeselectAll();
        view.InvalidateView();
    }
    return true;
}
