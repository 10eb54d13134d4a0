// The values a pixel surface draws with: colours, device points and rectangles, pens,
// brushes and the raster operations.
#pragma once

#include <array>
#include <cstdint>

// A colour in the classic layout 0x00BBGGRR (red in the low byte), so that colour values
// written as hexadecimal numbers elsewhere in the program (0xFFFFFF white, 0xE0E0E0 grey)
// are used as they stand.
using ColorRef = uint32_t;

constexpr ColorRef Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return ColorRef{red} | (ColorRef{green} << 8) | (ColorRef{blue} << 16);
}
constexpr uint8_t RedOf(ColorRef colour) {
    return colour & 0xFF;
}
constexpr uint8_t GreenOf(ColorRef colour) {
    return (colour >> 8) & 0xFF;
}
constexpr uint8_t BlueOf(ColorRef colour) {
    return (colour >> 16) & 0xFF;
}

// What GetPixel answers for a point outside the surface.
constexpr ColorRef kInvalidColour = 0xFFFFFFFF;

// The 256 colours of an 8-bit surface.
using CPalette = std::array<ColorRef, 256>;

// Device coordinates are integer pixels, y downwards.
struct CDevicePoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const CDevicePoint&, const CDevicePoint&) = default;
};

// Right and bottom are exclusive.
struct CDeviceRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool IsEmpty() const { return left >= right || top >= bottom; }
    friend bool operator==(const CDeviceRect&, const CDeviceRect&) = default;
};

// Raster operations of lines and fills, by their classic numbers.
enum class Rop2 : int32_t { xorPen = 7, copyPen = 13 };

// Raster operations of bit-block transfers, by their classic numbers.
enum class RasterOp : uint32_t {
    srcCopy = 0x00CC0020,    // destination = source
    srcInvert = 0x00660046,  // destination = destination XOR source
};

// Whether the gaps of a dotted pen are painted in the background colour.
enum class BackgroundMode : int32_t { transparent = 1, opaque = 2 };

// Pens are always one pixel wide; wide strokes are filled outlines.
enum class PenStyle : int32_t { solid = 0, dot = 2, null = 5 };

struct CPen {
    PenStyle style = PenStyle::solid;
    ColorRef colour = 0;
    friend bool operator==(const CPen&, const CPen&) = default;
};

enum class BrushStyle { solid, pattern, null };

// An 8 x 8 monochrome pattern: one byte per row, top row first, bit 7 the leftmost pixel.
using CBrushPattern = std::array<uint8_t, 8>;

// A solid brush paints its colour. A pattern brush paints its 0 bits in the surface's
// text colour and its 1 bits in the surface's background colour, taken when it paints.
struct CBrush {
    BrushStyle style = BrushStyle::solid;
    ColorRef colour = 0;
    CBrushPattern pattern{};

    static CBrush Solid(ColorRef colour) { return {BrushStyle::solid, colour, {}}; }
    static CBrush Pattern(const CBrushPattern& rows) { return {BrushStyle::pattern, 0, rows}; }
    static CBrush Null() { return {BrushStyle::null, 0, {}}; }
    friend bool operator==(const CBrush&, const CBrush&) = default;
};
