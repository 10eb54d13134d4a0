// One drawing pass: the surface it draws on, the world-to-pixel mapping, the clip to the
// drawing limits and the per-entity state that the drawing frame sets and strokes read.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "model/draw_entity.h"
#include "model/draw_point.h"
#include "model/linetype.h"
#include "platform/surface_types.h"
#include "render/vector_sink.h"

class CDrawingSettings;
class CInsertEntity;
class CSurface;

// Mapped pixel coordinates and pen widths are held within this bound, so that a point far
// outside the view (or a corrupt coordinate) cannot overflow an int32, and a coordinate plus
// an outline offset (at most half a pen width) still fits one.
constexpr int32_t kPixelCoordinateLimit = int32_t{1} << 29;

// A double truncated towards zero to a pixel coordinate, saturated at the limit; NaN gives
// the lower limit.
inline int32_t SaturatedPixel(double value) {
    constexpr double limit = kPixelCoordinateLimit;
    if (!(value > -limit)) return -kPixelCoordinateLimit;
    if (value >= limit) return kPixelCoordinateLimit;
    return static_cast<int32_t>(value);
}

// The fill of selected filled entities (the 8 x 8 selection pattern): one immutable brush
// for the process.
const CBrush& SelectionBrush();

// The drawable area lies this many pixels inside the client rectangle at the left and top,
// and this many at the right and bottom; the ring between is the frame ClearBackground paints.
constexpr int32_t kFrameInsetLeftTop = 1;
constexpr int32_t kFrameInsetRightBottom = 2;

// World to pixel for a view window whose origin shows at (drawRect.left, drawRect.bottom) with
// sx, sy world units per pixel. The half pixel added before truncation takes the sign of the
// world offset from the origin, not of the sum.
inline CDevicePoint MapToPixel(const CDrawPoint& p, const CDrawPoint& origin, double sx, double sy,
                               const CDeviceRect& drawRect) {
    const double dx = p.x - origin.x;
    const double dy = p.y - origin.y;
    const double hx = dx < 0 ? -0.5 : 0.5;
    const double hy = dy < 0 ? -0.5 : 0.5;
    return {SaturatedPixel(dx / sx + drawRect.left + hx),
            drawRect.bottom - SaturatedPixel(dy / sy + hy)};
}
// MapToPixel with both coordinates in the lanes of one vector: the same subtractions,
// divisions, sums and saturation, so the same pixel, in about half the time of the two
// divisions one after another (loops over many points, such as a curve's flattening, use it).
// The y lane adds 0 where x adds the left edge, which can only turn -0 into +0 before the half
// pixel is added. The vector maximum answers its second operand for NaN, as SaturatedPixel
// answers the lower limit.
inline CDevicePoint MapToPixelPaired(const CDrawPoint& p, const CDrawPoint& origin, double sx,
                                     double sy, const CDeviceRect& drawRect) {
#if defined(__SSE2__)
    constexpr double limit = kPixelCoordinateLimit;
    const __m128d d = _mm_sub_pd(_mm_set_pd(p.y, p.x), _mm_set_pd(origin.y, origin.x));
    const __m128d negative = _mm_cmplt_pd(d, _mm_setzero_pd());
    const __m128d half = _mm_or_pd(_mm_and_pd(negative, _mm_set1_pd(-0.5)),
                                   _mm_andnot_pd(negative, _mm_set1_pd(0.5)));
    __m128d v = _mm_div_pd(d, _mm_set_pd(sy, sx));
    v = _mm_add_pd(_mm_add_pd(v, _mm_set_pd(0.0, static_cast<double>(drawRect.left))), half);
    v = _mm_min_pd(_mm_max_pd(v, _mm_set1_pd(-limit)), _mm_set1_pd(limit));
    const __m128i pixel = _mm_cvttpd_epi32(v);
    return {_mm_cvtsi128_si32(pixel), drawRect.bottom - _mm_cvtsi128_si32(_mm_srli_si128(pixel, 4))};
#else
    return MapToPixel(p, origin, sx, sy, drawRect);
#endif
}
// The exact inverse of MapToPixel, without rounding.
inline CDrawPoint MapToWorld(const CDevicePoint& p, const CDrawPoint& origin, double sx, double sy,
                             const CDeviceRect& drawRect) {
    return {(static_cast<double>(p.x) - drawRect.left) * sx + origin.x,
            (static_cast<double>(drawRect.bottom) - p.y) * sy + origin.y};
}

// The isotropic mapping of the view window onto a client rectangle, without a surface: what
// every pass over that rectangle uses, and what the view and the snaps convert pointers with.
// An unusable mapping (no drawable width or height, or a view window without a positive finite
// size) keeps the view origin with a scale of 1, so that no conversion divides by zero.
struct CViewMapping {
    CViewMapping(const CDeviceRect& clientRect, const CDrawingSettings& settings);

    CDevicePoint WorldToPixel(const CDrawPoint& p) const {
        return MapToPixel(p, origin, scale, scale, drawRect);
    }
    CDrawPoint PixelToWorld(const CDevicePoint& p) const {
        return MapToWorld(p, origin, scale, scale, drawRect);
    }

    CDeviceRect drawRect;  // the client shrunk by the frame; right and bottom drawn on
    CDrawPoint origin;     // shown at pixel (drawRect.left, drawRect.bottom)
    double scale = 1.0;    // world units per pixel, both ways
    bool usable = false;
};

// The lineweight display scale a pass starts with (millimetres per pixel): a bitmap export
// keeps it, so that an export from the window and a headless one agree.
constexpr double kDefaultLineweightDisplayScale = 0.125;
// The view shows every lineweight one pixel thin: its paint uses this scale, and so does what is
// drawn on its window at once (previews, new entities), so that both look alike.
constexpr double kViewLineweightDisplayScale = 0;

// A context whose client rectangle leaves no drawable width or height (fewer than 4
// pixels), or whose view window has no positive finite size, is unusable: it keeps the view
// origin with a scale of 1, selects an empty clip rectangle, clears nothing and draws
// nothing, so that no mapping divides by zero.
class CRenderContext {
public:
    // Binds the pass to the surface over the client rectangle and performs the set-up:
    // background colours from the surface, the shrunk drawable area, the isotropic scale,
    // the clip to the limits (selected into the surface) and the pass's selection pattern.
    CRenderContext(CSurface& dc, const CDeviceRect& clientRect, const CDrawingSettings& settings,
                   RenderFilter filter = nullptr, void* filterUser = nullptr,
                   void* filterData = nullptr);
    // A vector pass: no surface, the strokes handed to sink in drawing units. The mapping is a
    // fine grid of gridWidth x gridHeight cells of unitsPerCell world units each whose lower-left
    // corner shows origin, and which clips as the pixel pass clips to its limits, so that the
    // walks do the same work on both; nothing draws selected, every pen is thin (its lineweight
    // travels with the pen) and colours are those on a white background.
    CRenderContext(IVectorSink& sink, const CDrawingSettings& settings, const CDrawPoint& origin,
                   double unitsPerCell, int32_t gridWidth, int32_t gridHeight);
    CRenderContext(const CRenderContext&) = delete;
    CRenderContext& operator=(const CRenderContext&) = delete;

    bool IsUsable() const { return m_usable; }

    // The mapping's conversions with this pass's values.
    CDevicePoint WorldToPixel(const CDrawPoint& p) const {
        return MapToPixel(p, origin, scaleX, scaleY, drawRect);
    }
    // The same pixel through MapToPixelPaired, for loops over many points.
    CDevicePoint WorldToPixelPaired(const CDrawPoint& p) const {
        return MapToPixelPaired(p, origin, scaleX, scaleY, drawRect);
    }
    // WorldToPixel of each point, as many as both spans hold.
    void WorldToPixelMany(std::span<const CDrawPoint> points, std::span<CDevicePoint> out) const;
    CDrawPoint PixelToWorld(const CDevicePoint& p) const {
        return MapToWorld(p, origin, scaleX, scaleY, drawRect);
    }
    // The client rectangle the pass was made for, whose border ring is the frame.
    CDeviceRect ClientRect() const;
    // Paints the outside-limits colour around and the background inside the limits, then
    // selects the limits clip again.
    void ClearBackground();

    // The selection look of this pass: one dash and one gap of 2*sqrt(2) pixels at the pass's
    // scale. Each pass has its own, so drawing changes no shared linetype.
    const CLinetype& SelectionLinetype() const { return m_selectionLinetype; }
    // Whether the stroke being drawn is in the selection look.
    bool StrokesSelected() const { return linetype == &m_selectionLinetype; }

    // The drawable area; unlike clipRect its right and bottom are the last pixels drawn on.
    CDeviceRect drawRect;
    // The part of the drawable area inside the drawing limits; right and bottom exclusive.
    // Dash walks draw only what can reach it, whatever clip the surface holds: a pass that
    // draws a part of the picture (a band of rows) narrows it to that part.
    CDeviceRect clipRect;
    double scaleX = 1.0;    // world units per pixel
    double scaleY = 1.0;    // always equal to scaleX
    CDrawPoint origin;      // shown at pixel (drawRect.left, drawRect.bottom)
    CDrawPoint upperRight;  // shown at pixel (drawRect.right, drawRect.top)
    const CDrawingSettings* settings;
    CSurface* dc;  // null in a vector pass
    RenderFilter filter;
    // The block reference whose children are being drawn: the source of ByBlock.
    const CInsertEntity* parentInsert = nullptr;
    void* filterUser;
    void* filterData;
    ColorRef backgroundColour;            // 0xFFFFFF or 0
    ColorRef outsideColour;               // outside the drawing limits
    const CLinetype* linetype = nullptr;  // the pattern of the next stroke, set by Draw
    Rop2 rop2 = Rop2::copyPen;
    int32_t penWidth = 1;  // pixels, set by Draw
    // Millimetres per pixel that turn lineweights into pen widths; 0 makes every stroke one
    // pixel wide (the view paint sets it so).
    double lineweightDisplayScale = kDefaultLineweightDisplayScale;
    // Millimetres drawn for the lineweight Default.
    double defaultLineweight = 0.0;
    // Device points of the piece being stroked, kept for the pass so that strokes do not
    // allocate for every entity.
    std::vector<CDevicePoint> outlinePoints;
    // Where a vector pass hands its strokes (null in a pixel pass), and the pen Draw chose.
    IVectorSink* vectorSink = nullptr;
    CVectorPen vectorPen;

private:
    bool m_usable = false;
    CLinetype m_selectionLinetype;
};
