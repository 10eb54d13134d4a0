// The state the program really keeps for the whole process, in one place that
// tests can reset: the shared linetypes, the font registry and the prompts through
// which the model reports problems. Drawing changes none of it (glyphs load into
// fonts on first use), so that passes on several threads draw side by side.
#pragma once

#include "model/font_registry.h"
#include "model/shared_linetypes.h"

class IUserPrompts;

struct CProcessState {
    CSharedLinetypes linetypes;
    CFontRegistry fonts;
    // Message boxes of the model (a missing font folder); never null. Problems found while
    // a file is read are not the model's to show: the reader raises them.
    IUserPrompts* prompts;
};

CProcessState& ProcessState();
// Returns the process state to its start: shared linetypes rebuilt in place (their
// addresses stay) and prompts back to the console.
// Fonts still held stay registered.
void ResetProcessState();
// Installs the prompts of the running host; null restores the console prompts.
void SetProcessPrompts(IUserPrompts* prompts);
