// A picture of the drawing handed to a vector sink at a true scale: the same walk over the
// entities as a pixel picture, on a page measured in millimetres.
#pragma once

#include <span>

#include "model/draw_point.h"

class CDrawEntity;
class CDrawingSettings;
class IVectorSink;

// The cell of the grid a vector pass walks on, in millimetres of paper: what the pixel
// primitives flatten and fill to there strays from the exact geometry by at most half a cell,
// well within the 0.01 mm a plot is drawn to.
constexpr double kVectorCellMillimetres = 0.005;

// Where the drawing lies on the page.
struct CVectorPage {
    CDrawPoint origin;               // the drawing point at the page's lower-left corner
    double unitsPerMillimetre = 1.0;  // drawing units per millimetre of paper
    double width = 0.0;              // the page, millimetres
    double height = 0.0;
};

// Whether a pass can be made for the page: finite positive sizes and scale, a finite origin, and
// a grid whose coordinates fit the pixel bounds.
bool IsUsablePage(const CVectorPage& page);

// Hands every entity that can reach the page to the sink in drawing order, through its Draw
// frame: each one's pen, then its strokes and fills, cut to the page and a small margin around
// it. Lineweights Default and 0 come as 0; nothing draws selected. False, with nothing handed
// on, when the page is not usable.
bool RenderVectors(IVectorSink& sink, const CDrawingSettings& settings,
                   std::span<const CDrawEntity* const> entities, const CVectorPage& page);
