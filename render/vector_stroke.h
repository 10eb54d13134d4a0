// The output of a vector pass: where a pixel pass sets pixels, these hand the same stroke to
// the pass's sink in drawing units, cut to what can reach the pass's area.
#pragma once

#include <span>

#include "model/draw_point.h"
#include "platform/surface_types.h"
#include "render/visible_part.h"

class CRenderContext;
struct CEllipseShape;

// A stroke of a curve whose radius exceeds this many cells of the pass's grid is handed on as
// the chords of its visible part: a true arc that large would put its control points far off
// the page, where viewers lose precision or refuse the numbers.
constexpr double kTrueArcCellLimit = 1e7;
// The chords of such a curve stray from it by at most this many cells.
constexpr double kChordToleranceCells = 0.5;
// A visible stretch of a huge curve has at most this many chords: reached only by a curve whose
// flattest part crosses the page, and still far finer than the tolerance asks there.
constexpr double kMaxChordsPerStretch = 65536;

// The line from p to q, cut to the pass's visible box; nothing when none of it reaches there.
void VectorLine(CRenderContext& ctx, const CDrawPoint& p, const CDrawPoint& q);
// The piece [from, to] of the curve: a true arc, or for a huge one (above) the chords of the
// parts of it within the visible stretches (parameters, ascending).
void VectorArc(CRenderContext& ctx, const CEllipseShape& shape, double from, double to,
               std::span<const CPathRange> visible);
// A filled polygon cut to the visible box; a point that is not finite takes the place the
// pixel pass gives it (its saturated pixel).
void VectorPolygon(CRenderContext& ctx, std::span<const CDrawPoint> points);
// An outline the pixel primitives made on the pass's grid, handed on in drawing units: a
// polygon filled, or the lines of a polyline.
void VectorOutline(CRenderContext& ctx, std::span<const CDevicePoint> points, bool polygon);
