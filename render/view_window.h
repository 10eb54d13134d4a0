// What drawing straight onto the view's window needs of it (previews, DrawOnView): its
// surface, its client rectangle and the background colour its last paint stored.
#pragma once

#include "platform/surface_types.h"

class CSurface;

class IViewWindow {
public:
    virtual ~IViewWindow() = default;
    // The window's surface for drawing at once, or null while the window has none. Every
    // successful call is paired with ReleaseWindowSurface.
    virtual CSurface* GetWindowSurface() = 0;
    // Drawing on the surface is done: the window shows what was drawn.
    virtual void ReleaseWindowSurface() = 0;
    virtual CDeviceRect GetClientRect() const = 0;
    // 0xFFFFFF after a paint on a white background, 0 on a black one.
    virtual ColorRef GetStoredBackground() const = 0;
};
