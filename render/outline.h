// The outline primitives that turn a dash or a piece of curve into device points: a thin
// line or polyline, or a filled polygon for wide strokes. And the output rule that draws them.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "model/draw_point.h"
#include "platform/surface_types.h"

class CRenderContext;

// Arcs are flattened with at most this many steps per eighth of a turn (about 4096 for a
// full circle): the step shrinks as the pixel radius grows, keeping the chord error under a
// pixel.
constexpr int kMaxArcStepsPerEighth = 512;

// The largest parameter step the flattening takes over a piece of at most a turn of a curve
// whose radius is pixelRadius whole pixels (as FlattenArc and FlattenTaperedArc reckon it):
// the whole piece in one step under a pixel.
double ArcMaxStep(double pixelRadius);

// The dash from p along (c, s) over length at the context's pen width. True: out holds a
// four-corner polygon. False: out[0] and out[1] are a line (for a thin pen the dash itself,
// for a dash shorter than a pixel the line across the stroke at p).
bool WideLineOutline(const CRenderContext& ctx, const CDrawPoint& p, double c, double s,
                     double length, std::array<CDevicePoint, 4>& out);
// The same with its own widths (world units) at the start and the end; thin when both are
// under two pixels.
bool TaperedSegmentOutline(const CRenderContext& ctx, const CDrawPoint& p, double c, double s,
                           double length, double startWidth, double endWidth,
                           std::array<CDevicePoint, 4>& out);
// The piece [from, to] of the ellipse (centre, radius, ratio) turned by axisAngle, as pixels
// without consecutive duplicates. True: out is a closed polygon (a wide pen); false: an open
// polyline of at least two points.
bool FlattenArc(const CRenderContext& ctx, const CDrawPoint& centre, double radius, double from,
                double to, double axisAngle, double ratio, std::vector<CDevicePoint>& out);
// The band of the piece whose width (world units) grows linearly from startWidth to
// endWidth; FlattenArc when both are under two pixels. True: out is a polygon.
bool FlattenTaperedArc(const CRenderContext& ctx, const CDrawPoint& centre, double radius,
                       double from, double to, double axisAngle, double ratio, double startWidth,
                       double endWidth, std::vector<CDevicePoint>& out);

// The output rule of every stroke: a polygon is filled with the current brush and outlined
// with the current pen; otherwise a polyline, or a move and a line for two points. A vector
// pass hands the same outline to its sink (VectorOutline).
void DrawOutline(CRenderContext& ctx, std::span<const CDevicePoint> points, bool polygon);
