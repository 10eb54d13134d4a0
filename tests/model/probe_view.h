// A document view for tests: counts what the document asks of its view.
#pragma once

#include "model/document_view.h"

struct CProbeView : IDocumentView {
    void DiscardBackBuffer() override { ++discards; }
    void InvalidateView() override { ++invalidations; }
    void OnSettingsChanged() override { ++settingsNotices; }

    int discards = 0;
    int invalidations = 0;
    int settingsNotices = 0;
};
