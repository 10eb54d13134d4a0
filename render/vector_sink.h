// What a vector pass hands on instead of pixels: strokes and fills in drawing units with the
// pen they are drawn with, for back-ends that write them at a true scale (PDF, SVG, printers).
#pragma once

#include <span>

#include "model/draw_point.h"
#include "platform/surface_types.h"

struct CEllipseShape;

// The pen of what follows: the colour as on a white background (white drawn black), and the
// lineweight in millimetres on paper; 0 asks for the thinnest pen the output draws.
struct CVectorPen {
    ColorRef colour = 0;
    double lineweight = 0.0;
};

// Receives a picture in drawing order. Every stroke and fill lies within reach of the area the
// pass was made for, so that what lies off the page costs the back-end nothing.
class IVectorSink {
public:
    virtual ~IVectorSink() = default;
    // The pen of the strokes and fills that follow, until the next call.
    virtual void SetPen(const CVectorPen& pen) = 0;
    // A line with the pen, round caps; a line of no length is a dot of the pen's width.
    virtual void Line(const CDrawPoint& from, const CDrawPoint& to) = 0;
    // The piece of the ellipse from parameter from to parameter to (counter-clockwise, less
    // than a turn and a half), stroked with the pen.
    virtual void Arc(const CEllipseShape& shape, double from, double to) = 0;
    // A closed polygon filled in the pen's colour (even-odd) and outlined with the thinnest pen,
    // so that a polygon of no area still shows as on screen.
    virtual void Polygon(std::span<const CDrawPoint> points) = 0;
};
