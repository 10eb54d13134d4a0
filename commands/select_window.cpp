// The "Window" soft-key command of a multiple selection and its enabling.
#include "commands/point_request.h"
#include "commands/point_request_engine.h"
#include "commands/selection.h"
#include "commands/velmar_cad_view.h"

void RunSelectWindowCommand(CVelmarCADView& view) {
    if (!view.WindowAllowed()) return;
    CInputEngine::SetWindowRequested(view, true);
    // The waiting request returns, and the selection turns to the window.
    if (view.GetInputState() != InputState::Idle)
        CInputEngine::SetInputState(view, InputState::Idle);
}

bool UpdateSelectWindowCommand(const CVelmarCADView& view) {
    return view.WindowAllowed();
}
