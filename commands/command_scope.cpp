// The command bracket: BeginCommand and the undo step on entry, both closed on every way out.
#include "commands/command_scope.h"

#include "commands/velmar_cad_view.h"
#include "model/velmar_cad_doc.h"

CCommandScope::CCommandScope(CVelmarCADView& view, unsigned commandId, unsigned menuBarId,
                             CommandUndoStep undoStep)
    : m_view(view), m_undoStep(undoStep == CommandUndoStep::open) {
    m_view.BeginCommand(commandId, menuBarId);
    if (m_undoStep) m_view.Document().BeginUndoStep();
}

CCommandScope::~CCommandScope() {
    // The reverse of the opening order: the step closes while its command is still current.
    if (m_undoStep) m_view.Document().EndUndoStep();
    m_view.EndCommand();
}
