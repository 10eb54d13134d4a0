// The management dialogs' command run and undo step.
#include "commands/settings_dialogs.h"

#include "commands/text_style_dialog.h"
#include "commands/velmar_cad_view.h"
#include "model/journal_records.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/dialog_model.h"
#include "platform/frame.h"
#include "resources/command_ids.h"

// Runs a settings dialog modally and, when it returns 1, applies its edits to the document inside
// an undo step. The step is a scope object: its constructor opens or continues a step and its
// destructor ends it, so changes belong within its lifetime.
int ShowSettingsDialog(CVelmarCADView& view, unsigned commandId, CDialogModel& dialog) {
    if (view.CurrentCommand() == 0) view.Frame().RememberCommand(commandId);
    const int result = view.Host().dialogs.DoModal(dialog);
    view.SetCommandButton(commandId, false);
    return result;
}

CDialogUndoStep::CDialogUndoStep(CVelmarCADView& view, bool joinPrevious)
    : m_view(view), m_own(view.CurrentCommand() == 0) {
    // While a command runs, joinPrevious has no effect and the destructor ends nothing, leaving
    // that command's step open.
    if (!m_own) return;
    if (joinPrevious) {
        m_view.Document().Journal().ContinueUndoStep();
    } else {
        m_view.Document().BeginUndoStep();
    }
}

CDialogUndoStep::~CDialogUndoStep() {
    if (m_own) m_view.Document().EndUndoStep();
}

void ManageTextStyles(CVelmarCADView& view) {
    CVelmarCADDoc& document = view.Document();
    CTextStyleDialog dialog(document.TextStyles(), document.Settings().textStyle,
                            ProcessState().fonts.FontFolder(), view.Host().prompts);
    // Any other result leaves before a step exists, so the document stays unmodified.
    if (ShowSettingsDialog(view, ID_SETTINGS_TEXT_STYLES, dialog) != 1) return;
    {
        const CDialogUndoStep step(view, false);
        // Must precede ApplyTo: the record is built while the document still holds the old styles.
        document.Journal().RecordChange(CTextStylesChanged(document));
        dialog.ApplyTo(document.TextStyles(), document.Settings().textStyle);
        document.SetDrawingModified(true);
    }
    view.DiscardBackBuffer();
}
