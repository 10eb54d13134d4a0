// A document view for tests: counts what the document asks of its view.
#pragma once

#include <utility>
#include <vector>

#include "model/document_view.h"

struct CProbeView : IDocumentView {
    void DiscardBackBuffer() override { ++discards; }
    void InvalidateView() override { ++invalidations; }
    void SetCommandButton(unsigned commandId, bool pressed) override {
        buttons.emplace_back(commandId, pressed);
    }

    int discards = 0;
    int invalidations = 0;
    std::vector<std::pair<unsigned, bool>> buttons;
};
