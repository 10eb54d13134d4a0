// Saving a picture of the drawing as a 256-colour bitmap file (or, for batch users, as a PNG):
// the view window of the drawing settings rendered as the screen renders it, fitted to a
// chosen pixel size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/surface_types.h"

class CArchive;
class CSurface;
class CVelmarCADDoc;
class IUserPrompts;

// What the picture looks like; the options dialog fills it in.
struct CBitmapOptions {
    int width = 240;   // pixels
    int height = 320;  // pixels
    bool whiteBackground = false;
};

// Bytes before the pixels: the file header, the information header and the colour table.
inline constexpr uint32_t kBitmapFileHeaderSize = 14;
inline constexpr uint32_t kBitmapInfoHeaderSize = 40;
inline constexpr uint32_t kBitmapColourTableSize = 256 * 4;
inline constexpr uint32_t kBitmapPixelOffset =
    kBitmapFileHeaderSize + kBitmapInfoHeaderSize + kBitmapColourTableSize;

// The colour table of the picture: entry 0 black, entries 1 to 255 the colour index palette.
const CPalette& BitmapPalette();

// The picture itself: an 8-bit surface of the options' size with the drawing's view window
// mapped onto it, background and outside-limits area both in the background colour, every
// entity drawn in drawing order. Empty when the surface cannot be made (too large, or a size
// that is not positive).
std::optional<CSurface> RenderBitmap(const CVelmarCADDoc& document, const CBitmapOptions& options);

// The headers, the colour table and the pixel rows, bottom row first, each padded to a
// multiple of 4 bytes. surface must be an indexed8 surface with BitmapPalette().
void WriteBitmap(CArchive& archive, const CSurface& surface);

// Renders the picture and writes it to path through a temporary file that replaces the file
// there only when complete. Failures are reported through prompts and leave any file at path
// as it was: "Not enough memory to complete the operation!" when the picture cannot be made,
// the platform's save error texts when the file cannot be created or written. The document
// is not changed.
bool ExportBitmap(const CVelmarCADDoc& document, const std::filesystem::path& path,
                  const CBitmapOptions& options, IUserPrompts& prompts);
// The same picture written as a PNG file (8-bit RGB), in the same way.
bool ExportPng(const CVelmarCADDoc& document, const std::filesystem::path& path,
               const CBitmapOptions& options, IUserPrompts& prompts);
