// Drawing the XOR cursor figures.
#include "commands/view_cursor.h"

#include <array>

#include "platform/surface.h"

namespace {

// XOR with white flips every colour bit: a black pixel 0x000000 turns 0xFFFFFF, and the second
// drawing turns it back to 0x000000.
constexpr ColorRef kCursorColour = 0xFFFFFF;

// A square outline of half size h around centre; the polyline leaves out its end point, so
// XOR sets every pixel of the outline once.
void DrawSquare(CSurface& surface, const CDevicePoint& centre, int h) {
    // The first corner is repeated at the end to close the outline. With centre (100, 50) and h =
    // 8 it runs from 92 to 108 across and from 42 to 58 down.
    const std::array<CDevicePoint, 5> corners = {{{centre.x - h, centre.y - h},
                                                  {centre.x + h, centre.y - h},
                                                  {centre.x + h, centre.y + h},
                                                  {centre.x - h, centre.y + h},
                                                  {centre.x - h, centre.y - h}}};
    surface.Polyline(corners);
}

}  // namespace

void DrawCursorFigure(CSurface& surface, const CCursorFigure& figure) {
    // Returns before the surface is touched, so kCursorNone leaves nothing to restore.
    if (figure.style != kCursorCrosshair && figure.style != kCursorPickBox) return;
    const CPen pen = surface.SelectPen(CPen{PenStyle::solid, kCursorColour});
    const Rop2 rop = surface.SetRop2(Rop2::xorPen);
    const std::optional<CDeviceRect> clip = surface.GetClipRect();
    const CDevicePoint position = surface.GetCurrentPosition();
    // A clip in force at only one of the two drawings would leave part of the figure on the
    // screen.
    surface.RemoveClipRect();
    if (figure.style == kCursorCrosshair) {
        surface.MoveTo(figure.cursor.x, figure.client.top);
        surface.LineTo(figure.cursor.x, figure.client.bottom);
        surface.MoveTo(figure.client.left, figure.cursor.y);
        surface.LineTo(figure.client.right, figure.cursor.y);
        // The square is centred on the stored point, which may differ from the crosshair's.
        if (figure.aperture) DrawSquare(surface, figure.stored, figure.apertureHalfSize);
    } else {
        DrawSquare(surface, figure.stored, figure.pickBoxHalfSize);
    }
    if (clip) surface.SelectClipRect(*clip);
    surface.MoveTo(position.x, position.y);
    surface.SetRop2(rop);
    surface.SelectPen(pen);
}
