// The one process state.
#include "model/process_state.h"

#include "platform/console_prompts.h"

namespace {

// Lives as long as the process state that points at it.
IUserPrompts& ConsolePrompts() {
    static CConsolePrompts* const prompts = new CConsolePrompts;
    return *prompts;
}

}  // namespace

CProcessState& ProcessState() {
    // Never destroyed, so that records released during the program's exit (a document
    // held by a static object) still find their fonts and shared linetypes.
    static CProcessState* const state = new CProcessState{{}, {}, &ConsolePrompts()};
    return *state;
}

void ResetProcessState() {
    CProcessState& state = ProcessState();
    state.linetypes.Reset();
    state.prompts = &ConsolePrompts();
}

void SetProcessPrompts(IUserPrompts* prompts) {
    ProcessState().prompts = prompts ? prompts : &ConsolePrompts();
}
