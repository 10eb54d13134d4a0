// The dash loops that every stroke of a line or a curve runs: the context's linetype walked
// along the geometry, each dash turned into an outline and drawn.
#pragma once

#include "model/draw_point.h"

class CDrawingSettings;
class CRenderContext;
struct CEllipseShape;

// The drawing's linetype scale as the dash walk uses it. A scale that is not a positive
// finite number walks as 0 does, one solid dash: a negative one would walk backwards and
// never reach the end.
double DashWalkScale(const CDrawingSettings& settings);

// The straight stroke from p0 to p1; the last dash ends at p1. A zero-length line draws one
// dash.
void StrokeDashedLine(CRenderContext& ctx, const CDrawPoint& p0, const CDrawPoint& p1);
// The same walk with a width of its own (world units) that runs linearly from startWidth at
// p0 to endWidth at p1: each dash is a tapered band with square ends, thin where both of
// its widths are under two pixels.
void StrokeTaperedLine(CRenderContext& ctx, const CDrawPoint& p0, const CDrawPoint& p1,
                       double startWidth, double endWidth);
// The curve from parameter from to parameter to (counter-clockwise); the pattern is measured
// along the circle of the major radius. A radius of 0 draws nothing.
void StrokeDashedArc(CRenderContext& ctx, const CEllipseShape& shape, double from, double to);
// The same walk with a width of its own that runs linearly with the parameter from
// widthAtFrom to widthAtTo: each dash is a tapered band, thin where both of its widths are
// under two pixels.
void StrokeTaperedArc(CRenderContext& ctx, const CEllipseShape& shape, double from, double to,
                      double widthAtFrom, double widthAtTo);
