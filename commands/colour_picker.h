// The colour picker of the line style dialog: the 255 colours of the colour index palette laid
// out as a strip of fifteen swatches over a grid of 24 columns and 10 rows, and which colour a
// tap on it picks.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/surface_types.h"

// One rectangle of the picture, in the picker's pixels, filled with a palette colour or, for
// the selection's frames, with an rgb (red in the low byte).
struct CPickerPatch {
    CDeviceRect rect;
    int colour;
    uint32_t rgb;
};

class CColourPicker {
public:
    // On a high-resolution screen every size is doubled.
    explicit CColourPicker(bool highResolution);

    int Width() const;
    int Height() const;
    // The strip's height (the grid starts below it), the swatches' pitch and a cell's size:
    // the steps the keyboard moves the selection by.
    int StripHeight() const { return m_strip; }
    int SwatchPitch() const { return m_pitch; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }

    // The colour under a pixel of the picker; none off the swatches and cells. A pixel
    // shows the swatch drawn last over it, and a tap there picks that swatch.
    std::optional<int> ColourAt(int x, int y) const;
    // Where a colour of 1 to 255 is drawn (a swatch, the seventh with the gap after it, or a
    // grid cell); empty for any other value.
    CDeviceRect CellOf(int colour) const;

    // The outlined colour; 0 when none is (ByLayer, ByBlock or nothing picked yet).
    int Selected() const { return m_selected; }
    // Outlines colour, or nothing for a value outside 1 to 255.
    void Select(int colour);
    // A tap selects the colour under it: true when there was one.
    bool Tap(int x, int y);

    // What the picture shows, in drawing order: the swatches, the cells, then the selection's
    // frames (a white frame one pixel outside a cell; white, black and white frames on a
    // swatch), each frame as its four sides.
    std::vector<CPickerPatch> Picture() const;

private:
    int SwatchLeft(int k) const;
    int SwatchWidth(int k) const;

    int m_strip;  // swatch strip height
    int m_pitch;  // swatch pitch
    int m_cellWidth;
    int m_cellHeight;
    int m_frame;  // a frame's thickness
    int m_selected = 0;
};
