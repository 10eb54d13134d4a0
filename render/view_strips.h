// Moving the view's back buffer with its view window: a pan or scroll by whole pixels keeps the
// rendered pixels, moved, and renders again only the areas whose pixels a move cannot keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/surface_types.h"
#include "render/picture_render.h"

class CRenderContext;
class CThreadPool;
struct CViewMapping;

// How far the pixels of a picture move when the view window goes from `from` to `to` over the
// same client rectangle: none when the scales differ, when either mapping is unusable or when
// the origin moved by a fraction of a pixel (a scroll clamped at the limits), which no move of
// pixels can show.
std::optional<CDevicePoint> WholePixelShift(const CViewMapping& from, const CViewMapping& to);

// A move of the back buffer's picture by whole pixels, planned for the entities of the new view
// window and carried out. The mapping does not commute with a move everywhere: a point within
// half a pixel left of the origin rounds towards it, ties round away from it, and coordinates
// far outside saturate. So besides the strips the move uncovers, the plan renders again every
// entity that reaches between the old and the new origin's column or row, and every selected
// entity when the move breaks the alignment of the selection's fill pattern to the surface;
// a move whose areas cover most of the window, or an entity that may draw anywhere, asks for
// a full render instead. Each area rendered gives exactly the pixels of a full render there.
class CViewMove {
public:
    // Plans the move by shift of the picture of `items` (drawn in that order) to the view
    // window of ctx, whose mapping differs from the picture's only in its origin; ctx holds the
    // lineweight values of the picture. False when the picture should be rendered in full.
    // places[i] is where items[i] came in the culling's walk of `walked` entities
    // (CViewCulling::WalkPlaces): the pixel boxes found at earlier moves since Forget are taken
    // again, moved, instead of measuring every entity afresh.
    bool Plan(const CRenderContext& ctx, CDevicePoint shift, std::span<const CPictureItem> items,
              std::span<const uint32_t> places, size_t walked, const CPictureOptions& options,
              CThreadPool& pool);
    // The drawing may have changed since the last move: the pixel boxes kept are forgotten.
    void Forget() { m_kept.clear(); }
    // Moves the drawable area's pixels of ctx's surface by the planned shift and renders the
    // planned areas: each cleared as ClearBackground clears it and its items drawn over its
    // part of the limits clip. The surface's colours are the paint's background and text
    // colours; its clip is the limits clip afterwards and its background colour the outside
    // colour, as after a render. The grid is not drawn.
    void Apply(CRenderContext& ctx, std::span<const CPictureItem> items,
               const CPictureOptions& options, CThreadPool& pool) const;
    // The areas the plan renders, right and bottom exclusive.
    const std::vector<CDeviceRect>& Areas() const { return m_areas; }

private:
    CDevicePoint m_shift{};
    std::vector<CPixelReach> m_reach;  // per item, in the new mapping
    // Per entity of the walk, its pixel box in the mapping of the move that first found it
    // less m_keptShift, the sum of the moves since; m_known says which are found.
    std::vector<CPixelReach> m_kept;
    std::vector<uint8_t> m_known;
    CDevicePoint m_keptShift{};
    std::vector<CDeviceRect> m_areas;
};
