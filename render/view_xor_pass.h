// Drawing many entities whole in XOR at once on the view's window: the window selection's
// highlight, one pass for them all instead of one per entity.
#pragma once

#include <cstddef>
#include <span>

#include "model/draw_entity.h"

class CThreadPool;

// From this many entities on, and with more than one thread, the pass is drawn in the pool's
// bands; fewer gain nothing from them.
constexpr size_t kBandedXorEntities = 256;

// Draws the valid ones of entities whole, in XOR, on the view's window in one pass over its
// surface (DrawOnViewWindow, without filter). The pixels are those of drawing each entity in
// XOR through a pass of its own, in any order: XOR flips the same pixels whatever comes first.
void DrawInXorOnView(IViewWindow& view, const CDrawingSettings& settings,
                     std::span<const CDrawEntity* const> entities, CThreadPool& pool);
