// Insertion Base: one point request; a point given becomes the base point and the drawing
// settings open after the command, in its undo step. The drawing settings dialog's command.
#include "commands/insertion_base.h"

#include "commands/command_scope.h"
#include "commands/drawing_settings_dialog.h"
#include "commands/point_request.h"
#include "commands/settings_dialogs.h"
#include "commands/undo_limits.h"
#include "commands/velmar_cad_view.h"
#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "platform/message_loop.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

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
        // One Undo takes back the base point and whatever the settings dialog then changes.
        view.MarkSettingsJoinStep();
        view.Host().loop.PostCommand(ID_SETTINGS_DRAWING);
    }
}

// The settings change only on OK, in an undo step begun then, so that Cancel leaves the last
// command's undo as it was.
void OpenDrawingSettings(CVelmarCADView& view) {
    CVelmarCADDoc& document = view.Document();
    const bool join = view.TakeSettingsJoinStep();
    const CUndoJournal& journal = document.Journal();
    CDrawingSettingsDialog dialog(document.Settings(), view.WhiteBackground(),
                                  {journal.levels(), journal.maxBytes()});
    if (ShowSettingsDialog(view, ID_SETTINGS_DRAWING, dialog) != 1) return;
    {
        const CDialogUndoStep step(view, join);
        document.Journal().RecordChange(CSettingsChanged(document.Settings()));
        dialog.StoreIn(document.Settings());
        document.SetDrawingModified(true);
    }
    // The background and the undo limits are the program's, not the drawing's: undo leaves
    // them. The limits apply after the dialog's own step, which like any new step has dropped
    // the steps Undo had taken back; fewer levels then drop the oldest steps.
    const bool backgroundKept = view.StoreWhiteBackground(dialog.WhiteBackground());
    const bool limitsKept = view.StoreUndoLimits(dialog.UndoLimits());
    if (!backgroundKept || !limitsKept) {
        const unsigned message = !limitsKept ? (backgroundKept ? IDS_MSG_UNDO_LIMITS_NOT_WRITTEN
                                                               : IDS_MSG_SETTINGS_NOT_WRITTEN)
                                             : IDS_MSG_PROFILE_NOT_WRITTEN;
        view.Host().prompts.MessageBox(std::u16string(LoadString(message)),
                                       MessageIcon::exclamation, MessageButtons::ok);
    }
    view.OnSettingsChanged();
    view.DiscardBackBuffer();
}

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
