// The command engine's XOR cursor: a crosshair with the snap aperture, a pick box, or nothing,
// drawn with a white one-pixel pen in XOR so that drawing it again removes it.
#pragma once

#include <cstdint>

#include "platform/surface_types.h"
#include "render/view_paint.h"

class CSurface;

// The cursor position before the pointer or a key has placed it.
inline constexpr CDevicePoint kNoCursorPosition = {static_cast<int32_t>(0x80000001), 0x7FFFFFFF};

// Cursor styles: a crosshair for point input, a pick box without object and intersection
// snap for selection, no cursor at all (free lines).
inline constexpr int kCursorCrosshair = 0;
inline constexpr int kCursorPickBox = 1;
inline constexpr int kCursorNone = 2;

// Half sizes in pixels, low and high resolution.
inline constexpr int kApertureHalfSize = 10;
inline constexpr int kApertureHalfSizeHigh = 20;
inline constexpr int kPickBoxHalfSize = 8;
inline constexpr int kPickBoxHalfSizeHigh = 14;

// What one cursor figure is drawn from. The figure keeps what it was shown with (the
// aperture, the client area), so that removing it draws exactly the same pixels again even
// when a snap switch or the window changed in between.
struct CCursorFigure {
    int style = kCursorCrosshair;
    CDevicePoint stored;  // the aperture's and the pick box's centre
    CDevicePoint cursor;  // the crosshair's point
    bool aperture = false;
    int apertureHalfSize = kApertureHalfSize;
    int pickBoxHalfSize = kPickBoxHalfSize;
    CDeviceRect client;
};

// Draws the figure once in XOR with a white one-pixel pen and no clip; the surface's pen,
// raster operation, clip and position are as before afterwards.
void DrawCursorFigure(CSurface& surface, const CCursorFigure& figure);

// The view's cursor: the figure on the screen, and the painter the paint calls after its
// copy while the cursor is shown.
class CViewCursor : public ICursorPainter {
public:
    void DrawCursor(CSurface& window) override { DrawCursorFigure(window, figure); }

    CCursorFigure figure;
    int style = kCursorCrosshair;
    int apertureHalfSize = kApertureHalfSize;
    int pickBoxHalfSize = kPickBoxHalfSize;
    bool shown = false;
};
