// The options panels of the drawing commands, which the view keeps for the program's run:
// each is made on the first use of its command and keeps its values until the program ends.
#pragma once

#include <memory>

#include "commands/polyline_options.h"

struct COptionsPanels {
    std::unique_ptr<CPolylineOptionsPanel> polyline;
    // The chamfer options' "Trim", which keeps its state for the program's run.
    bool chamferTrim = true;
};

// The panel in slot, made there on first use.
template <class Panel>
Panel& PanelIn(std::unique_ptr<Panel>& slot) {
    if (!slot) slot = std::make_unique<Panel>();
    return *slot;
}
