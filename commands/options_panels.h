// The drawing commands' options that last the program's run: the options panels, each made on
// the first use of its command and keeping its values until the program ends, the width Trace
// offers again, Chamfer's "Trim" and what Insert's block dialog keeps. The application holds
// them, so that every view of every drawing shares them.
#pragma once

#include <memory>

#include "commands/insert_choices.h"
#include "commands/polyline_options.h"
#include "commands/rectangle_options_panel.h"

struct COptionsPanels {
    std::unique_ptr<CPolylineOptionsPanel> polyline;
    std::unique_ptr<CRectangleOptionsPanel> rectangle;
    double traceWidth = 0.0;
    // The chamfer options' "Trim", which keeps its state for the program's run.
    bool chamferTrim = true;
    CInsertChoices insert;
};

// The panel in slot, made there on first use.
template <class Panel>
Panel& PanelIn(std::unique_ptr<Panel>& slot) {
    if (!slot) slot = std::make_unique<Panel>();
    return *slot;
}
