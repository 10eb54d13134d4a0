// How the management dialogs of the Settings menu run as commands: not in the command bracket
// (they may open while a command waits, and begin their undo step only on OK), but remembered
// in the recent strip and their button released like any command.
#pragma once

class CDialogModel;
class CVelmarCADView;

// Text Styles (32825): the text style dialog; OK changes the styles as one undo step.
void ManageTextStyles(CVelmarCADView& view);

// Shows dialog for commandId: remembered in the recent strip unless a command runs, its
// toolbar button released after it closes. The dialog's result.
int ShowSettingsDialog(CVelmarCADView& view, unsigned commandId, CDialogModel& dialog);

// The undo step a dialog's OK changes the drawing in: its own when no command runs (or the
// step of the command that posted it, when that one marked it so), else the running command's.
class CDialogUndoStep {
public:
    CDialogUndoStep(CVelmarCADView& view, bool joinPrevious);
    ~CDialogUndoStep();
    CDialogUndoStep(const CDialogUndoStep&) = delete;
    CDialogUndoStep& operator=(const CDialogUndoStep&) = delete;

private:
    CVelmarCADView& m_view;
    bool m_own;
};
