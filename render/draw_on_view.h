// Drawing at once on the view's window: the one pass over its surface that DrawOnView and
// DrawAllOnView share.
#pragma once

#include <functional>

#include "model/draw_entity.h"

// Takes the window's surface, builds a context over its client area with the background its
// last paint stored and the raster operation, lets draw fill it, puts the surface's drawing
// state back and releases it. Nothing happens while the window has no surface.
void DrawOnViewWindow(IViewWindow& view, const CDrawingSettings& settings, Rop2 rop2,
                      RenderFilter filter, void* filterData,
                      const std::function<void(CRenderContext&)>& draw);
