// The bracket every command runs in: the view's command (recent strip, pressed button, menu
// bar) and the document's undo step open together and close together, also when the command
// ends by an exception, so no path leaves a button pressed, a bar installed or a step open.
#pragma once

class CVelmarCADView;

// Undo and Redo act on the journal's step: they run as a command without one of their own.
enum class CommandUndoStep { open, none };

class CCommandScope {
public:
    // menuBarId 0: the point-request bar 246.
    CCommandScope(CVelmarCADView& view, unsigned commandId, unsigned menuBarId = 0,
                  CommandUndoStep undoStep = CommandUndoStep::open);
    ~CCommandScope();
    CCommandScope(const CCommandScope&) = delete;
    CCommandScope& operator=(const CCommandScope&) = delete;

private:
    CVelmarCADView& m_view;
    bool m_undoStep;
};
