// The move of the view's picture: the shift in whole pixels, the areas a move must render again
// and the move itself, the pixels moved and those areas rendered.
#include "render/view_strips.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "model/draw_entity.h"
#include "model/insert_entity.h"
#include "platform/surface.h"
#include "platform/thread_pool.h"
#include "render/draw_frame.h"
#include "render/glyph_preload.h"
#include "render/render_context.h"

namespace {

// Origins this close to whole pixels apart (in pixels) move the picture: a pan's world offset
// comes from the mapping and misses whole pixels by rounding only.
constexpr double kWholePixelTolerance = 1e-9;

// An item reaching this far outside the window may have coordinates that saturate in one of
// the two mappings, which then do not differ by the shift.
constexpr int64_t kFarPixels = int64_t{1} << 28;

// The selection's fill pattern repeats every this many pixels, aligned to the surface.
constexpr int kPatternPeriod = 8;

// Pixels of the origin's column (or row) either side of it where rounding differs from a
// shift: the half pixel left of the origin rounds towards it, and ties round away from it.
constexpr int kOriginBandPixels = 2;

// How far into the window the pixels of an entity culled by one window but not by the other may
// reach: rounding, and the slack of a picture's pixel boxes.
constexpr int kCullingEdgePixels = 4;

// Entities one task of the pass over kept pixel boxes takes.
constexpr size_t kReachChunk = 4096;

// Pixels a kept pixel box grows by on each side.
constexpr int64_t kKeptSlack = 2;

// What areas of the window cover beyond which a full render costs no more.
constexpr double kMostOfTheWindow = 0.6;

std::optional<int> WholePixels(double pixels) {
    const double whole = std::round(pixels);
    if (!(std::fabs(pixels - whole) <= kWholePixelTolerance)) return std::nullopt;
    if (!(std::fabs(whole) < kFarPixels)) return std::nullopt;
    return static_cast<int>(whole);
}

CDeviceRect Intersection(const CDeviceRect& a, const CDeviceRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool Meets(const CPixelReach& reach, const CDeviceRect& rect) {
    return reach.left < rect.right && reach.right > rect.left && reach.top < rect.bottom &&
           reach.bottom > rect.top;
}

// The bounding box of the reaches grown into it, cut to the drawable area.
class CBoundingArea {
public:
    void Grow(const CPixelReach& reach) {
        m_box = m_empty ? reach
                        : CPixelReach{std::min(m_box.left, reach.left),
                                      std::min(m_box.top, reach.top),
                                      std::max(m_box.right, reach.right),
                                      std::max(m_box.bottom, reach.bottom)};
        m_empty = false;
    }
    // Reaches are within kFarPixels, so that they fit a rectangle.
    CDeviceRect Within(const CDeviceRect& drawable) const {
        if (m_empty) return {};
        return Intersection(drawable, {static_cast<int>(m_box.left), static_cast<int>(m_box.top),
                                       static_cast<int>(m_box.right),
                                       static_cast<int>(m_box.bottom)});
    }

private:
    CPixelReach m_box;
    bool m_empty = true;
};

// The drawable area of ctx's client rectangle, right and bottom exclusive: the frame around it
// stays where it is when the picture moves.
CDeviceRect DrawableArea(const CRenderContext& ctx) {
    return {ctx.drawRect.left, ctx.drawRect.top, ctx.drawRect.right + 1, ctx.drawRect.bottom + 1};
}

int64_t AreaOf(const CDeviceRect& rect) {
    return int64_t{rect.right - rect.left} * (rect.bottom - rect.top);
}

CDeviceRect BoundingBox(const CDeviceRect& a, const CDeviceRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Areas that overlap enough to cover their bounding box become that box: an entity that meets
// both is drawn once, and a box no larger than the two adds no pixels to render.
void MergeAreas(std::vector<CDeviceRect>& areas) {
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < areas.size() && !merged; ++i) {
            for (size_t j = i + 1; j < areas.size() && !merged; ++j) {
                const CDeviceRect box = BoundingBox(areas[i], areas[j]);
                if (AreaOf(box) > AreaOf(areas[i]) + AreaOf(areas[j])) continue;
                areas[i] = box;
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
        }
    }
}

}  // namespace

std::optional<CDevicePoint> WholePixelShift(const CViewMapping& from, const CViewMapping& to) {
    if (!from.usable || !to.usable || from.scale != to.scale || !(from.drawRect == to.drawRect)) {
        return std::nullopt;
    }
    // A world point shows further right by what the origin moved left, and lower by what it
    // moved down.
    const std::optional<int> x = WholePixels((from.origin.x - to.origin.x) / to.scale);
    const std::optional<int> y = WholePixels((to.origin.y - from.origin.y) / to.scale);
    if (!x || !y) return std::nullopt;
    return CDevicePoint{*x, *y};
}

bool CViewMove::Plan(const CRenderContext& ctx, CDevicePoint shift,
                     std::span<const CPictureItem> items, std::span<const uint32_t> places,
                     size_t walked, const CPictureOptions& options, CThreadPool& pool) {
    m_shift = shift;
    m_areas.clear();
    const CDeviceRect drawable = DrawableArea(ctx);
    const int width = drawable.right - drawable.left;
    const int height = drawable.bottom - drawable.top;
    if (!ctx.IsUsable() || std::abs(shift.x) >= width || std::abs(shift.y) >= height) {
        Forget();  // the kept boxes no longer know the shift since they were found
        return false;
    }

    // A box found at an earlier move is moved by the shifts since, and grown by the pixel each
    // mapping may round a coordinate by against a move, and one of safety.
    if (m_kept.size() != walked) {
        m_kept.assign(walked, CPixelReach());
        m_known.assign(walked, 0);
        m_keptShift = {};
    }
    m_keptShift = {m_keptShift.x + shift.x, m_keptShift.y + shift.y};
    m_reach.resize(items.size());
    const auto known = [&](size_t i) { return m_known[places[i]] != 0; };
    pool.ForEachInChunks(
        items.size(), kReachChunk,
        [&](size_t, size_t i) {
            if (!known(i)) return;
            const CPixelReach& kept = m_kept[places[i]];
            m_reach[i] = kept.IsEmpty()
                             ? kept
                             : CPixelReach{kept.left + m_keptShift.x - kKeptSlack,
                                           kept.top + m_keptShift.y - kKeptSlack,
                                           kept.right + m_keptShift.x + kKeptSlack,
                                           kept.bottom + m_keptShift.y + kKeptSlack};
        },
        options.maxThreads);
    std::vector<size_t> unknown;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!known(i)) unknown.push_back(i);
    }
    ForEachWithGlyphsLoaded(
        pool, unknown.size(), options.maxThreads,
        [&](size_t k) -> const CDrawEntity& { return *items[unknown[k]].entity; },
        [&](size_t k) {
            const size_t i = unknown[k];
            const CPixelReach reach = PixelReachOf(items[i], ctx);
            m_reach[i] = reach;
            m_kept[places[i]] = {reach.left - m_keptShift.x, reach.top - m_keptShift.y,
                                 reach.right - m_keptShift.x, reach.bottom - m_keptShift.y};
            m_known[places[i]] = 1;
        });

    // The columns between the old origin's and the new one's, and the rows.
    const int originColumn = ctx.drawRect.left;
    const int originRow = ctx.drawRect.bottom;
    const int64_t columnsFrom = std::min(originColumn, originColumn + shift.x) - kOriginBandPixels;
    const int64_t columnsTo = std::max(originColumn, originColumn + shift.x) + kOriginBandPixels + 1;
    const int64_t rowsFrom = std::min(originRow, originRow + shift.y) - kOriginBandPixels;
    const int64_t rowsTo = std::max(originRow, originRow + shift.y) + kOriginBandPixels + 1;
    const bool patternMoves = shift.x % kPatternPeriod != 0 || shift.y % kPatternPeriod != 0;
    CBoundingArea acrossColumns;
    CBoundingArea acrossRows;
    CBoundingArea selected;
    for (size_t i = 0; i < items.size(); ++i) {
        const CPixelReach& reach = m_reach[i];
        if (reach.IsEmpty()) continue;
        if (reach.left < -kFarPixels || reach.right > kFarPixels || reach.top < -kFarPixels ||
            reach.bottom > kFarPixels) {
            return false;
        }
        if (shift.x != 0 && reach.left < columnsTo && reach.right > columnsFrom) {
            acrossColumns.Grow(reach);
        }
        if (shift.y != 0 && reach.top < rowsTo && reach.bottom > rowsFrom) acrossRows.Grow(reach);
        if (patternMoves && IsDrawnSelected(*items[i].entity, items[i].block)) selected.Grow(reach);
    }

    // The strips the move uncovers, full height and full width, and the edges it moves the
    // picture off. Culling decides by geometry in the world, so the entities only one of the two
    // windows holds may have pixels within a few pixels of these, by rounding and pen widths.
    const int columns = std::abs(shift.x) + kCullingEdgePixels;
    const int rows = std::abs(shift.y) + kCullingEdgePixels;
    const int edge = kCullingEdgePixels;
    const CDeviceRect& d = drawable;
    if (shift.x > 0) {
        m_areas.push_back({d.left, d.top, d.left + columns, d.bottom});
        m_areas.push_back({d.right - edge, d.top, d.right, d.bottom});
    } else if (shift.x < 0) {
        m_areas.push_back({d.right - columns, d.top, d.right, d.bottom});
        m_areas.push_back({d.left, d.top, d.left + edge, d.bottom});
    }
    if (shift.y > 0) {
        m_areas.push_back({d.left, d.top, d.right, d.top + rows});
        m_areas.push_back({d.left, d.bottom - edge, d.right, d.bottom});
    } else if (shift.y < 0) {
        m_areas.push_back({d.left, d.bottom - rows, d.right, d.bottom});
        m_areas.push_back({d.left, d.top, d.right, d.top + edge});
    }
    for (const CBoundingArea& extra : {acrossColumns, acrossRows, selected}) {
        const CDeviceRect area = extra.Within(drawable);
        if (!area.IsEmpty()) m_areas.push_back(area);
    }
    MergeAreas(m_areas);
    int64_t covered = 0;
    for (const CDeviceRect& area : m_areas) covered += AreaOf(area);
    return static_cast<double>(covered) < kMostOfTheWindow * static_cast<double>(AreaOf(drawable));
}

void CViewMove::Apply(CRenderContext& ctx, std::span<const CPictureItem> items,
                      const CPictureOptions& options, CThreadPool& pool) const {
    CSurface& buffer = *ctx.dc;
    const CDeviceRect drawable = DrawableArea(ctx);
    const CDeviceRect kept = Intersection(
        drawable, {drawable.left + m_shift.x, drawable.top + m_shift.y, drawable.right + m_shift.x,
                   drawable.bottom + m_shift.y});
    buffer.RemoveClipRect();
    if (!kept.IsEmpty()) {
        buffer.BitBlt(kept.left, kept.top, kept.right - kept.left, kept.bottom - kept.top, buffer,
                      kept.left - m_shift.x, kept.top - m_shift.y, RasterOp::srcCopy);
    }

    const CDeviceRect limits = ctx.clipRect;
    std::vector<CPictureItem> inArea;
    for (const CDeviceRect& area : m_areas) {
        // As ClearBackground paints it, the frame it paints last leaving the outside colour
        // for the bands' views to start from.
        buffer.RemoveClipRect();
        buffer.FillSolidRect(area, ctx.outsideColour);
        const CDeviceRect clip = Intersection(area, limits);
        if (clip.IsEmpty()) continue;
        buffer.FillSolidRect(clip, ctx.backgroundColour);
        buffer.SetBackgroundColour(ctx.outsideColour);
        inArea.clear();
        for (size_t i = 0; i < items.size(); ++i) {
            if (Meets(m_reach[i], clip)) inArea.push_back(items[i]);
        }
        ctx.clipRect = clip;
        DrawInBands(ctx, inArea, options, pool);
        ctx.clipRect = limits;
    }
    buffer.SetBackgroundColour(ctx.outsideColour);
    buffer.SelectClipRect(limits);
}
