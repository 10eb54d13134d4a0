// The "Window" soft-key command of a multiple selection and its enabling.
#include "commands/point_request.h"
#include "commands/selection.h"
#include "commands/velmar_cad_view.h"

void RunSelectWindowCommand(CVelmarCADView& view) {
    if (!view.WindowAllowed()) return;
    view.SetWindowRequested(true);
    // The waiting request returns, and the selection turns to the window.
    if (view.GetInputState() != InputState::Idle) view.SetInputState(InputState::Idle);
}

bool UpdateSelectWindowCommand(const CVelmarCADView& view) {
    return view.WindowAllowed();
}
