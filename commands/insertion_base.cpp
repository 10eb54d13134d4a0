// Insertion Base: one point request; a point given becomes the base point and the drawing
// settings open after the command.
#include "commands/insertion_base.h"

#include "commands/command_scope.h"
#include "commands/point_request.h"
#include "commands/velmar_cad_view.h"
#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "platform/message_loop.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"

namespace {

void SetInsertionBase(CVelmarCADView& view) {
    CVelmarCADDoc& document = view.Document();
    const CCommandScope scope(view, ID_SETTINGS_INSERTION_BASE);
    const CDrawPoint base = document.Settings().basePoint;
    // The default keeps the base point as it is, so only a point given changes it.
    const CPointAnswer given = RequestPoint(view, base, base, IDS_INSERTION_BASE,
                                            IDS_INSERTION_BASE_LONG, NoBase | Continuous);
    if (given.result == PointResult::PointGiven) {
        document.Journal().RecordChange(CSettingsChanged(document.Settings()));
        document.Settings().basePoint = *given;
        document.SetDrawingModified(true);
        view.Host().loop.PostCommand(ID_SETTINGS_DRAWING);
    }
}

// The drawing settings dialog is not built yet: its command is taken and does nothing.
void OpenDrawingSettings(CVelmarCADView&) {}

}  // namespace

bool RunInsertionBaseCommand(CVelmarCADView& view, unsigned commandId) {
    switch (commandId) {
        case ID_SETTINGS_INSERTION_BASE:
            SetInsertionBase(view);
            return true;
        case ID_SETTINGS_DRAWING:
            OpenDrawingSettings(view);
            return true;
        default:
            return false;
    }
}
