// What the tests of the view's paint share: a window of a fixed size over a surface of its
// own, and the document's view as the program's, which hands discards and appends to the paint.
#pragma once

#include "model/document_view.h"
#include "platform/surface.h"
#include "render/view_paint.h"

class CSurfaceWindow : public IPaintWindow {
public:
    CSurfaceWindow(int width, int height)
        : surface(*CSurface::Create(width, height, PixelFormat::rgb32)) {}
    // Counts the surface's uses: a paint that renders takes it twice, a copy once.
    CSurface* GetWindowSurface() override {
        ++acquired;
        return &surface;
    }
    void ReleaseWindowSurface() override {}
    CDeviceRect GetClientRect() const override {
        return {0, 0, surface.Width(), surface.Height()};
    }
    ColorRef GetStoredBackground() const override { return stored; }
    void StoreBackground(ColorRef colour) override { stored = colour; }
    void Invalidate() override {}

    CSurface surface;
    int acquired = 0;
    ColorRef stored = 0;
};

struct CPaintingView : IDocumentView {
    void DiscardBackBuffer() override { paint->DiscardBackBuffer(); }
    void EntityAppended() override { paint->NoteAppended(); }
    void InvalidateView() override {}
    void OnSettingsChanged() override {}
    CViewPaint* paint = nullptr;
};
