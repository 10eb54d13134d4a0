// The drawing's settings: limits, view window, grid and snap, and the current
// properties that new entities take.
#pragma once

#include <cstdint>

#include "model/draw_point.h"
#include "model/draw_size.h"
#include "model/property_markers.h"

class CLayer;
class CLinetype;
class CTextStyle;

class CDrawingSettings {
public:
    // The defaults of a new drawing: A4 portrait limits, grid 5 (off), snap 2.5 (on),
    // ByLayer colour, linetype and lineweight, no current layer or text style.
    CDrawingSettings();

    CDrawPoint limitsLowerLeft{0.0, 0.0};
    CDrawPoint limitsUpperRight{210.0, 297.0};
    CDrawPoint basePoint;
    CDrawPoint viewOrigin;  // world point at the lower-left of the view
    CDrawSize viewSize{210.0, 297.0};
    double gridStep = 5.0;
    double snapStep = 2.5;
    // Kept only because drawing files carry them.
    double further1 = 1.0;
    double further2 = 1.0;
    double chamferFirst = 0.0;
    double chamferSecond = 0.0;
    double polylineWidth = 0.0;
    // Kept only because drawing files carry them.
    double reserved1 = 0.0;
    double reserved2 = 0.0;
    // Not saved.
    double donutInside = 0.0;
    double donutOutside = 0.0;
    bool gridOn = false;
    bool snapOn = true;
    bool objectSnapOn = false;
    bool intersectionSnapOn = false;
    double linetypeScale = 1.0;
    int16_t colourIndex = kColourByLayer;
    CLinetype* linetype;
    CLayer* layer = nullptr;
    double lineweight = kLineweightByLayer;
    CTextStyle* textStyle = nullptr;
};
