// Rendering a whole picture (the bitmap export, the view's back buffer) in horizontal bands
// on every core, with the pixels of a render on one thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/surface_types.h"
#include "render/render_context.h"

class CDrawEntity;
class CDrawingSettings;
class CInsertEntity;
class CSurface;
class CThreadPool;

// How a picture is rendered.
struct CPictureOptions {
    // Replace the colours the render context takes from the surface (the bitmap export
    // paints the area outside the limits in the background colour).
    std::optional<ColorRef> backgroundColour;
    std::optional<ColorRef> outsideColour;
    // The render context's lineweight values (CRenderContext).
    double lineweightDisplayScale = kDefaultLineweightDisplayScale;
    double defaultLineweight = 0.0;
    // Rows of one band; 0 lets the picture choose from its height and the threads.
    int bandRows = 0;
    // Threads of the pool to use, the caller included; 0 uses them all.
    unsigned maxThreads = 0;
};

// One entity of a picture and the block reference whose child it is drawn as (the ByBlock
// source and selection, CRenderContext::parentInsert), or null at top level: the view
// hands in the children of references one by one.
struct CPictureItem {
    const CDrawEntity* entity;
    const CInsertEntity* block = nullptr;
};

// The pixels [left, right) x [top, bottom) an item may draw on in ctx's mapping: its mapped
// box grown by half its widest pen and the slack of rounded offsets; empty for one that draws
// nothing (a text whose font has no glyphs), and everywhere for one without finite extents.
// A text lays itself out, which needs its glyphs loaded.
struct CPixelReach {
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    static CPixelReach Everywhere() {
        constexpr int64_t kAll = int64_t{1} << 40;
        return {-kAll, -kAll, kAll, kAll};
    }
    bool IsEmpty() const { return left >= right || top >= bottom; }
};
CPixelReach PixelReachOf(const CPictureItem& item, const CRenderContext& ctx);

// A render pass over the client rectangle of the surface with the settings: the background
// cleared (CRenderContext::ClearBackground) and the entities drawn in order through their
// Draw frame, without filter. The rows inside the limits are cut into bands, each drawn by
// its own render context on a row view of the surface that can write only its rows; an
// entity is drawn in the bands that its pixel box meets (every band when it has no
// extents). Bands run on the pool. The pixels are those of one render context drawing the
// entities one after another; the surface's clip is the limits clip afterwards, and its
// other drawing state is what clearing the background left. A small copy-pen picture (a
// thumbnail) is drawn in layers instead, each thread drawing a run of consecutive entities on
// a picture of its own, laid over the surface in order: the same pixels.
// Texts load their glyphs here, before the bands start, so that no band loads a glyph.
void RenderPicture(CSurface& surface, const CDeviceRect& clientRect,
                   const CDrawingSettings& settings, std::span<const CPictureItem> items,
                   const CPictureOptions& options, CThreadPool& pool);
// The same with every entity at top level.
void RenderPicture(CSurface& surface, const CDeviceRect& clientRect,
                   const CDrawingSettings& settings, std::span<const CDrawEntity* const> entities,
                   const CPictureOptions& options, CThreadPool& pool);
void RenderPicture(CSurface& surface, const CDeviceRect& clientRect,
                   const CDrawingSettings& settings, std::span<const CDrawEntity* const> entities,
                   const CPictureOptions& options = {});
// The bands of a picture's pass without the clearing: the items drawn over ctx's clip, each band by
// a context of its own with ctx's colours, lineweight values and raster operation and without
// filter. The surface is ctx's, in the drawing state ctx left it.
void DrawInBands(const CRenderContext& ctx, std::span<const CPictureItem> items,
                 const CPictureOptions& options, CThreadPool& pool);
