// The view's window in the benchmarks: a 1920 x 1080 surface that keeps the stored background.
#pragma once

#include "platform/surface.h"
#include "render/view_paint.h"

class CBenchWindow : public IPaintWindow {
public:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    CSurface* GetWindowSurface() override { return &surface; }
    void ReleaseWindowSurface() override {}
    CDeviceRect GetClientRect() const override { return {0, 0, kWidth, kHeight}; }
    ColorRef GetStoredBackground() const override { return stored; }
    void StoreBackground(ColorRef colour) override { stored = colour; }
    void Invalidate() override {}

    CSurface surface = *CSurface::Create(kWidth, kHeight, PixelFormat::rgb32);
    ColorRef stored = 0;
};
