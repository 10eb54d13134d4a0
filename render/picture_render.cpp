// A picture in horizontal bands: the pixel box of every entity worked out once, then each
// band's entities drawn by a render context of its own on a row view of the surface.
#include "render/picture_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "model/draw_box.h"
#include "model/draw_entity.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/process_state.h"
#include "model/text_entity.h"
#include "model/vector_font.h"
#include "platform/surface.h"
#include "platform/thread_pool.h"
#include "render/draw_frame.h"
#include "render/glyph_preload.h"
#include "render/render_context.h"

namespace {

// Without a band height asked for, each thread gets one band, cut so that the bands hold
// about as many entities each: every band draws the whole of each entity it meets, so more
// and thinner bands repeat more work than they gain in balance.
// How far an entity's pixels may reach past its mapped world box besides half its pen
// width: outline offsets rounded away from the line, and curve points turned from the
// previous one instead of computed afresh.
constexpr int32_t kBoxSlackPixels = 2;

// What the picture knows of an entity's drawing before the bands start.
struct CReach {
    CDrawBox box;
    bool everywhere = false;  // without extents, or with non-finite ones: every band
    double lineweight = -std::numeric_limits<double>::infinity();  // largest, millimetres

    void Take(const CDrawPoint& p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            everywhere = true;
            return;
        }
        box.Grow(p);
    }
    void TakeLineweight(double value) { lineweight = std::max(lineweight, value); }
};

// A text's reach from the layout it draws with, arcs included; laying it out loads its
// glyphs. Each arc lies in the image of its circle's square, which the placement maps
// affinely.
void TakeText(const CTextEntity& text, CReach& reach) {
    text.LayOut(TextLayoutUse::drawing, [&](const CGlyph& glyph, const CGlyphPlacement& placement) {
        for (const GlyphSegment& segment : glyph.segments) {
            reach.Take(placement.Map(segment.x1, segment.y1));
            reach.Take(placement.Map(segment.x2, segment.y2));
        }
        for (const GlyphArc& arc : glyph.arcs) {
            const double r = std::fabs(double{arc.radius});
            for (const double dx : {-r, r}) {
                for (const double dy : {-r, r}) reach.Take(placement.Map(arc.cx + dx, arc.cy + dy));
            }
        }
    });
}

// The entity's reach and that of everything it draws: a reference's or polyline's children
// draw in its place, and every lineweight they may resolve to (their own, their layers', the
// references') is among those taken.
void TakeEntity(const CDrawEntity& entity, CReach& reach) {
    reach.TakeLineweight(entity.lineweight);
    if (entity.layer) reach.TakeLineweight(entity.layer->lineweight);
    if (const CTextEntity* text = entity.AsText()) {
        TakeText(*text, reach);
        return;
    }
    if (const CInsertEntity* insert = entity.AsInsert(); insert && !insert->children.IsEmpty()) {
        for (const CDrawEntity* child : insert->children) TakeEntity(*child, reach);
        return;
    }
    CDrawBox box;
    if (!entity.GetExtents(box)) {
        reach.everywhere = true;
        return;
    }
    if (box.IsEmpty()) return;
    reach.Take(box.min);
    reach.Take(box.max);
}

}  // namespace

CPixelReach PixelReachOf(const CPictureItem& item, const CRenderContext& ctx) {
    CReach reach;
    TakeEntity(*item.entity, reach);
    // A child may take its lineweight from the reference it is drawn as.
    if (const CInsertEntity* block = item.block) {
        reach.TakeLineweight(block->lineweight);
        if (block->layer) reach.TakeLineweight(block->layer->lineweight);
    }
    if (reach.everywhere) return CPixelReach::Everywhere();
    if (reach.box.IsEmpty()) return {};
    const int32_t penWidth =
        PenWidthFor(std::max(reach.lineweight, ctx.defaultLineweight), ctx.lineweightDisplayScale);
    const int64_t margin = (int64_t{penWidth} + 1) / 2 + kBoxSlackPixels;
    const CDevicePoint low = ctx.WorldToPixel(reach.box.min);
    const CDevicePoint high = ctx.WorldToPixel(reach.box.max);
    return {low.x - margin, high.y - margin, high.x + margin + 1, low.y + margin + 1};
}

namespace {

// Entities one task of the pass that maps rows to bands takes.
constexpr size_t kSpanChunk = 4096;

// One band: its rows of the surface and the render context that draws them.
struct CBand {
    CBand(CSurface& surface, int top, int bottom) : view(surface.RowView(top, bottom)) {}
    CSurface view;
    std::optional<CRenderContext> ctx;
};

// What an entity reaches, first and last included, and none when first > last: rows counted
// from the clip's top, and then the bands that hold those rows.
struct CSpan {
    uint32_t first, last;
};
constexpr CSpan kReachesNothing{1, 0};

// The first row of every band, and the clip's bottom after the last. rows[i] are the rows of
// entity i within the clip, clipTop the clip's first row.
std::vector<int> BandTops(const CPictureOptions& options, int clipTop, int clipBottom,
                          unsigned threads, std::span<const CSpan> rows) {
    std::vector<int> tops;
    const int height = clipBottom - clipTop;
    if (options.bandRows > 0 || threads <= 1) {
        const int bandRows = options.bandRows > 0 ? options.bandRows : height;
        for (int top = clipTop; top < clipBottom; top += bandRows) tops.push_back(top);
    } else {
        // Entities counted at their middle row, the count split evenly.
        std::vector<size_t> atRow(static_cast<size_t>(height), 0);
        size_t total = 0;
        for (const CSpan& r : rows) {
            if (r.first > r.last) continue;
            ++atRow[(size_t{r.first} + r.last) / 2];
            ++total;
        }
        tops.push_back(clipTop);
        size_t seen = 0;
        for (int row = 0; row < height && tops.size() < threads; ++row) {
            seen += atRow[static_cast<size_t>(row)];
            if (seen * threads >= total * tops.size() && row + 1 < height) {
                tops.push_back(clipTop + row + 1);
            }
        }
    }
    tops.push_back(clipBottom);
    return tops;
}

// A picture on a surface of at most this many pixels is drawn in layers instead of bands: in a
// thumbnail nearly every entity meets every row, so bands would each draw nearly all of them.
// Layers are as large as the surface, since patterns follow its origin: a small clip on a large
// surface keeps its bands.
constexpr int64_t kLayeredPicturePixels = 128 * 128;
// Fewer entities than this to a layer do not pay for clearing and laying over its pixels.
constexpr size_t kLayerEntities = 32;

// The render context of one band or layer: ctx's mapping, colours, lineweight values and
// raster operation, clipped to clip, on the surface view.
void SetUpPartContext(const CRenderContext& ctx, CSurface& view, const CDeviceRect& clip,
                      std::optional<CRenderContext>& part) {
    part.emplace(view, ctx.ClientRect(), *ctx.settings);
    part->backgroundColour = ctx.backgroundColour;
    part->outsideColour = ctx.outsideColour;
    part->lineweightDisplayScale = ctx.lineweightDisplayScale;
    part->defaultLineweight = ctx.defaultLineweight;
    part->rop2 = ctx.rop2;
    part->clipRect = clip;
    view.SelectClipRect(clip);
}

// Copy-pen drawing only ever stores inks, never reads the pixels it draws over: so runs of
// consecutive entities can be drawn each on a picture of its own at once, and the pictures laid
// over the surface in drawing order give the pixels of drawing them all in turn. The layers are
// rgb32 whatever the surface's format, since no rgb32 ink is 0 (their alpha is opaque): 0 marks
// a pixel that the layer left alone. An indexed surface takes the index of each stored colour,
// which its inks depend on alone. False, with nothing drawn, when the layers do not pay or
// cannot be made.
bool DrawInLayers(const CRenderContext& ctx, std::span<const CPictureItem> entities,
                  unsigned threads, CThreadPool& pool) {
    const CDeviceRect clip = ctx.clipRect;
    CSurface& surface = *ctx.dc;
    const int64_t area = int64_t{surface.Width()} * surface.Height();
    if (ctx.rop2 != Rop2::copyPen || threads <= 1 || area > kLayeredPicturePixels) return false;
    const size_t layerCount = std::min<size_t>(threads, entities.size() / kLayerEntities);
    if (layerCount <= 1) return false;
    std::vector<CSurface> layers;
    layers.reserve(layerCount);
    for (size_t k = 0; k < layerCount; ++k) {
        std::optional<CSurface> layer =
            CSurface::Create(surface.Width(), surface.Height(), PixelFormat::rgb32);
        if (!layer) return false;
        for (int y = clip.top; y < clip.bottom; ++y) {
            std::fill(layer->Row32(y) + clip.left, layer->Row32(y) + clip.right, uint32_t{0});
        }
        layers.push_back(std::move(*layer));
    }
    ForEachWithGlyphsLoaded(
        pool, entities.size(), threads,
        [&](size_t i) -> const CDrawEntity& { return *entities[i].entity; }, [](size_t) {});
    pool.ParallelFor(
        layerCount,
        [&](size_t k) {
            std::optional<CRenderContext> layerCtx;
            SetUpPartContext(ctx, layers[k], clip, layerCtx);
            const size_t end = entities.size() * (k + 1) / layerCount;
            for (size_t i = entities.size() * k / layerCount; i < end; ++i) {
                layerCtx->parentInsert = entities[i].block;
                entities[i].entity->Draw(*layerCtx);
            }
        },
        threads);
    const bool indexed = surface.Format() != PixelFormat::rgb32;
    for (const CSurface& layer : layers) {
        for (int y = clip.top; y < clip.bottom; ++y) {
            const uint32_t* from = layer.Row32(y);
            for (int x = clip.left; x < clip.right; ++x) {
                const uint32_t value = from[x];
                if (value == 0) continue;
                if (indexed) {
                    surface.Row(y)[x] = surface.PaletteIndexOf(
                        Rgb(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value)));
                } else {
                    surface.Row32(y)[x] = value;
                }
            }
        }
    }
    return true;
}

}  // namespace

void RenderPicture(CSurface& surface, const CDeviceRect& clientRect,
                   const CDrawingSettings& settings, std::span<const CPictureItem> entities,
                   const CPictureOptions& options, CThreadPool& pool) {
    CRenderContext ctx(surface, clientRect, settings);
    if (options.backgroundColour) ctx.backgroundColour = *options.backgroundColour;
    if (options.outsideColour) ctx.outsideColour = *options.outsideColour;
    ctx.lineweightDisplayScale = options.lineweightDisplayScale;
    ctx.defaultLineweight = options.defaultLineweight;
    ctx.ClearBackground();
    DrawInBands(ctx, entities, options, pool);
}

void DrawInBands(const CRenderContext& ctx, std::span<const CPictureItem> entities,
                 const CPictureOptions& options, CThreadPool& pool) {
    const CDeviceRect clip = ctx.clipRect;
    if (!ctx.IsUsable() || clip.IsEmpty() || entities.empty()) return;
    if (entities.size() > std::numeric_limits<uint32_t>::max()) {
        throw std::length_error("too many entities for one picture");
    }
    CSurface& surface = *ctx.dc;
    const unsigned threads = options.maxThreads == 0
                                 ? pool.ThreadCount()
                                 : std::min(options.maxThreads, pool.ThreadCount());
    if (options.bandRows == 0 && DrawInLayers(ctx, entities, threads, pool)) return;
    // Each entity's rows within the clip, worked out on the pool. A text whose glyphs lack
    // strokes waits for this thread to load them before it is laid out, so that no other
    // thread changes a font.
    std::vector<CSpan> spans(entities.size());
    const auto clippedRows = [&](size_t i) {
        const CPixelReach r = PixelReachOf(entities[i], ctx);
        const int64_t top = std::max<int64_t>(r.top, clip.top);
        const int64_t bottom = std::min<int64_t>(r.bottom, clip.bottom);
        // A clip narrower than the picture (a strip of the view) leaves out what misses it.
        const bool missesColumns = r.right <= clip.left || r.left >= clip.right;
        spans[i] = top >= bottom || missesColumns ? kReachesNothing
                                 : CSpan{static_cast<uint32_t>(top - clip.top),
                                         static_cast<uint32_t>(bottom - 1 - clip.top)};
    };
    ForEachWithGlyphsLoaded(
        pool, entities.size(), threads,
        [&](size_t i) -> const CDrawEntity& { return *entities[i].entity; }, clippedRows);

    // The bands, and in place of its rows each entity's first and last band: every band walks
    // them all in drawing order and draws the entities that reach it.
    const std::vector<int> tops = BandTops(options, clip.top, clip.bottom, threads, spans);
    const size_t bandCount = tops.size() - 1;
    std::vector<uint32_t> bandOfRow(static_cast<size_t>(clip.bottom - clip.top));
    for (size_t b = 0; b < bandCount; ++b) {
        for (int row = tops[b]; row < tops[b + 1]; ++row) bandOfRow[row - clip.top] = b;
    }
    pool.ForEachInChunks(
        entities.size(), kSpanChunk,
        [&](size_t, size_t i) {
            CSpan& span = spans[i];
            if (span.first <= span.last) span = {bandOfRow[span.first], bandOfRow[span.last]};
        },
        threads);

    // The contexts are made here, so that the bands only draw.
    std::vector<std::unique_ptr<CBand>> bands;
    bands.reserve(bandCount);
    for (size_t b = 0; b < bandCount; ++b) {
        const int top = tops[b];
        const int bottom = tops[b + 1];
        CBand& band = *bands.emplace_back(std::make_unique<CBand>(surface, top, bottom));
        SetUpPartContext(ctx, band.view, {clip.left, top, clip.right, bottom}, band.ctx);
    }

    pool.ParallelFor(
        bandCount,
        [&](size_t b) {
            CRenderContext& bandCtx = *bands[b]->ctx;
            for (size_t i = 0; i < entities.size(); ++i) {
                if (spans[i].first <= b && b <= spans[i].last) {
                    bandCtx.parentInsert = entities[i].block;
                    entities[i].entity->Draw(bandCtx);
                }
            }
        },
        threads);
}

void RenderPicture(CSurface& surface, const CDeviceRect& clientRect,
                   const CDrawingSettings& settings, std::span<const CDrawEntity* const> entities,
                   const CPictureOptions& options, CThreadPool& pool) {
    std::vector<CPictureItem> items;
    items.reserve(entities.size());
    for (const CDrawEntity* entity : entities) items.push_back({entity});
    RenderPicture(surface, clientRect, settings, items, options, pool);
}

void RenderPicture(CSurface& surface, const CDeviceRect& clientRect,
                   const CDrawingSettings& settings, std::span<const CDrawEntity* const> entities,
                   const CPictureOptions& options) {
    RenderPicture(surface, clientRect, settings, entities, options, ProcessThreadPool());
}
