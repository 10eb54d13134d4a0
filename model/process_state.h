// The state the program really keeps for the whole process, in one place that
// tests can reset: the shared linetypes, the font registry, the prompts through
// which the model reports problems and the renderer's drawing values.
#pragma once

#include <optional>

#include "model/font_registry.h"
#include "model/shared_linetypes.h"
#include "platform/surface_types.h"

class IUserPrompts;

// The drawing values that hold for every render pass.
struct CRenderProcessState {
    // Millimetres per pixel that turn lineweights into pen widths; every view paint sets
    // it to 0, which keeps screen strokes one pixel wide.
    double lineweightDisplayScale = 0.125;
    // Millimetres drawn for the lineweight Default.
    double defaultLineweight = 0.0;
    // The fill of selected filled entities; made by the first render context.
    std::optional<CBrush> selectionBrush;
};

struct CProcessState {
    CSharedLinetypes linetypes;
    CFontRegistry fonts;
    // Message boxes of the model (the element registry's complaint); never null.
    IUserPrompts* prompts;
    CRenderProcessState render;
};

CProcessState& ProcessState();
// Returns the process state to its start: shared linetypes rebuilt in place (their
// addresses stay), prompts back to the console, the drawing values at their start.
// Fonts still held stay registered.
void ResetProcessState();
// Installs the prompts of the running host; null restores the console prompts.
void SetProcessPrompts(IUserPrompts* prompts);
