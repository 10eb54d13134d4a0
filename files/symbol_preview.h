// The preview of a symbol drawing: the file read into a drawing of its own and rendered into
// an 8-bit picture with the colour index palette, fitted with a margin.
#pragma once

#include <filesystem>
#include <optional>

#include "model/draw_box.h"
#include "model/draw_size.h"
#include "model/geometry.h"
#include "platform/surface.h"

// Pixels left free around the symbol on its tighter side.
inline constexpr int kSymbolPreviewMargin = 5;

// The view window that shows extents in a picture of width x height pixels: centred, the
// tighter side kSymbolPreviewMargin pixels from the picture's edges. Extents of one point
// have no size to fit and are shown at one drawing unit per pixel.
struct CPreviewWindow {
    CDrawPoint origin;
    CDrawSize size;
};
CPreviewWindow FitPreviewWindow(const CDrawBox& extents, int width, int height);

enum class SymbolPreviewResult {
    shown,     // picture holds the symbol
    nothing,   // no plain file, unreadable or damaged: no preview and no message
    noMemory,  // the picture could not be made: "Not enough memory to complete the operation!"
};

struct CSymbolPreview {
    SymbolPreviewResult result = SymbolPreviewResult::nothing;
    // An indexed8 surface with BitmapPalette() on a white background; a drawing without
    // entities gives the background alone.
    std::optional<CSurface> picture;
};

// Reads the symbol file (nothing is written, and the drawing being edited is not touched) and
// renders it into width x height pixels.
CSymbolPreview RenderSymbolPreview(const std::filesystem::path& path, int width, int height);
