// The options panels of the commands that show one in the coordinate dialog: each is made on
// its command's first run and kept, with its values, until the application ends.
#pragma once

#include <map>
#include <memory>

#include "commands/coordinate_dialog.h"

class CKeptPanels {
public:
    // The panel of the template: made on first use, the same object ever after.
    template <class Panel>
    Panel& Get(unsigned templateId) {
        std::unique_ptr<IOptionsPanel>& kept = m_panels[templateId];
        if (!kept) kept = std::make_unique<Panel>();
        return static_cast<Panel&>(*kept);
    }

private:
    std::map<unsigned, std::unique_ptr<IOptionsPanel>> m_panels;
};
