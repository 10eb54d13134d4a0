// The software pixel surface that stands in for the handheld's device context: the screen,
// the view's back buffer and the 8-bit pictures of bitmap export and symbol previews.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/mono_bitmap.h"
#include "platform/surface_types.h"

// Largest pixel store a surface allocates, so that a picture size typed by the user is
// refused instead of exhausting the memory.
constexpr size_t kMaxSurfaceBytes = size_t{1} << 30;

// Pixel formats. rgb32 stores one uint32_t 0xFFRRGGBB per pixel (the byte order B, G, R, X
// of a 32-bit device-independent bitmap, and the layout of Qt's RGB32 images); rows are
// width * 4 bytes. indexed8 stores one palette index per pixel; rows are padded to a
// multiple of 4 bytes (zero-filled), exactly as an 8-bit bitmap file holds them.
enum class PixelFormat { rgb32, indexed8 };

// The stored form of a colour in rgb32, and the bits of it that XOR may flip.
constexpr uint32_t kRgbBits = 0x00FFFFFF;
constexpr uint32_t Rgb32ValueOf(ColorRef colour) {
    return 0xFF000000 | (uint32_t{RedOf(colour)} << 16) | (uint32_t{GreenOf(colour)} << 8) |
           BlueOf(colour);
}

// Drawing follows the classic platform's rules so that rendering is exact and the same on
// every machine:
// - Lines are Bresenham lines from the start to the end point; the end point is not set,
//   so joined segments and XOR drawing set every pixel once. Where the exact line passes
//   midway between two pixels the one nearer the start point's row (or column) is taken.
// - The dotted pen sets every other pixel along the line, starting with the first. Its
//   phase continues across joined segments (LineTo after LineTo, the vertices of a
//   polyline or polygon outline) and restarts at MoveTo and at each new polyline. In the
//   opaque background mode the skipped pixels are painted in the background colour.
// - Polygons are filled with the even-odd rule on the grid of their outline: a vertex
//   (x, y) is the centre of pixel (x, y), as for lines, and a pixel is filled when its
//   centre lies inside the polygon or on a left or top edge. So the fill meets its outline
//   on every slope, and an axis-aligned rectangle fills without its right and bottom edges.
//   The current pen then outlines the closed figure. In XOR a polygon flips each pixel it
//   covers once, those the copy pen would set, in the ink the copy pen would use: a thin
//   polygon whose fill and outline edges fall on the same pixels still shows.
// - Pattern brushes are aligned to the surface origin: pixel (x, y) takes bit x mod 8 of
//   row y mod 8.
// - Lines and fills use the raster operation (copy-pen or XOR); XOR combines the stored
//   pixel values (the RGB bits in rgb32, the palette index in indexed8), so drawing the
//   same thing twice in XOR restores the surface exactly.
// - In indexed8 a colour becomes the palette index of the same colour (the lowest such
//   index), or else of the nearest colour by the sum of squared channel differences
//   (ties: the lowest index).
// - Everything drawn honours the clip rectangle, when one is selected, and never writes
//   outside it.
// - A clipped line sets exactly the pixels of the unclipped line that lie inside the clip,
//   and the dotted pen keeps the phase it has on the unclipped line.
// A new surface is black, with the classic defaults: black solid pen, white solid brush,
// text colour black, background colour white, opaque background mode, copy-pen, no clip,
// current position (0, 0).
class CSurface {
public:
    // An empty value when a size is not positive or the pixels would need more than
    // kMaxSurfaceBytes or cannot be allocated. The palette matters only for indexed8.
    static std::optional<CSurface> Create(int width, int height, PixelFormat format,
                                          const CPalette& palette = {});
    // Whether a surface of that size and format stays within kMaxSurfaceBytes (and has a
    // positive size), so that a size can be refused before anything waits for it.
    static bool Fits(int width, int height, PixelFormat format);
    // A surface of the same format and palette and the given size (a compatible bitmap).
    std::optional<CSurface> CreateCompatible(int width, int height) const;

    // A surface that draws into the rows [top, bottom) of this one's pixels (clamped to the
    // surface) with drawing state of its own, starting as a copy of this one's: the same
    // size, coordinates, format and palette, and every clip it selects narrowed to those
    // rows, so that views of different rows can draw on different threads at once. Reads
    // see the whole shared picture. The view must not outlive this surface's pixels.
    CSurface RowView(int top, int bottom);

    CSurface(CSurface&&) = default;
    CSurface& operator=(CSurface&&) = default;
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    PixelFormat Format() const { return m_format; }
    const CPalette& Palette() const { return m_palette; }

    // Pixel access. GetPixel answers kInvalidColour outside the surface; in indexed8 it
    // answers the palette colour of the stored index.
    ColorRef GetPixel(int x, int y) const;
    // The stored value: 0xFFRRGGBB in rgb32, the palette index in indexed8; 0 outside.
    uint32_t GetPixelValue(int x, int y) const;
    // Bytes per row, and rows top to bottom; y must lie inside the surface. Row32 is for
    // rgb32 surfaces.
    size_t Stride() const { return m_stride; }
    uint8_t* Row(int y) { return Bytes() + static_cast<size_t>(y) * m_stride; }
    const uint8_t* Row(int y) const { return Bytes() + static_cast<size_t>(y) * m_stride; }
    uint32_t* Row32(int y) { return reinterpret_cast<uint32_t*>(Row(y)); }
    const uint32_t* Row32(int y) const { return reinterpret_cast<const uint32_t*>(Row(y)); }
    // The index a colour takes in indexed8 (see the class comment).
    uint8_t PaletteIndexOf(ColorRef colour) const;

    // Drawing state. Each setter answers the previous value.
    CPen SelectPen(const CPen& pen);
    CBrush SelectBrush(const CBrush& brush);
    const CPen& GetPen() const { return m_pen; }
    const CBrush& GetBrush() const { return m_brush; }
    // Values other than copy-pen and XOR draw as copy-pen.
    Rop2 SetRop2(Rop2 rop);
    Rop2 GetRop2() const { return m_rop; }
    ColorRef SetTextColour(ColorRef colour);
    ColorRef GetTextColour() const { return m_textColour; }
    ColorRef SetBackgroundColour(ColorRef colour);
    ColorRef GetBackgroundColour() const { return m_backgroundColour; }
    BackgroundMode SetBackgroundMode(BackgroundMode mode);
    BackgroundMode GetBackgroundMode() const { return m_backgroundMode; }

    // The clip rectangle limits all drawing, fills and transfers into this surface. An
    // empty rectangle, or one outside the surface, lets nothing through.
    void SelectClipRect(const CDeviceRect& rect);
    void RemoveClipRect();
    std::optional<CDeviceRect> GetClipRect() const;

    // Lines with the current pen and raster operation (see the class comment).
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    CDevicePoint GetCurrentPosition() const { return m_position; }
    // Joined segments through the points; the current position is neither used nor moved.
    void Polyline(std::span<const CDevicePoint> points);
    // Fills the closed figure with the current brush (even-odd) and outlines it with the
    // current pen; fewer than two points draw nothing.
    void Polygon(std::span<const CDevicePoint> points);

    // Fills the rectangle with the colour, always copying, and leaves the background
    // colour set to it, as the classic platform's fill through an opaque empty text
    // output does. A rectangle given right-to-left or bottom-to-top is put in order first.
    void FillSolidRect(const CDeviceRect& rect, ColorRef colour);
    // A one-pixel frame at (x, y) of width cx and height cy: the top and left edges in
    // topLeft, the right and bottom edges in bottomRight; made of four FillSolidRect.
    void Draw3dRect(int x, int y, int cx, int cy, ColorRef topLeft, ColorRef bottomRight);

    // Bit-block transfers of the width x height block at (srcX, srcY) of the source to
    // (x, y). Parts of the block outside the source are left out. A source of another
    // format or palette is converted through its colours. The source may be this surface.
    // Operations other than srcInvert copy.
    void BitBlt(int x, int y, int width, int height, const CSurface& source, int srcX, int srcY,
                RasterOp rop);
    // Monochrome source: 0 bits in the text colour, 1 bits in the background colour.
    void BitBlt(int x, int y, int width, int height, const CMonoBitmap& source, int srcX, int srcY,
                RasterOp rop);

private:
    // A colour prepared for writing: the stored value and the bits an XOR flips.
    struct CInk {
        uint32_t value;
        uint32_t xorBits;
    };
    // Where a drawing operation may write: the clip rectangle within the surface.
    struct CBounds {
        int left, top, right, bottom;
    };
    // A polygon edge while scan lines cross it: x is the first pixel at or right of the
    // crossing at the current row, kept exact as x + remainder / denominator.
    struct CEdge {
        int32_t yTop, yBottom;  // rows [yTop, yBottom) cross the edge
        int64_t x, remainder, denominator, stepX, stepRemainder;
    };

    CSurface(int width, int height, PixelFormat format, const CPalette& palette, size_t stride,
             std::vector<uint32_t> words);

    uint8_t* Bytes() { return reinterpret_cast<uint8_t*>(m_pixels); }
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(m_pixels); }
    CInk InkOf(ColorRef colour) const {
        if (m_format != PixelFormat::rgb32) return PaletteInkOf(colour);
        const uint32_t value = Rgb32ValueOf(colour);
        return {value, value & kRgbBits};
    }
    CInk PaletteInkOf(ColorRef colour) const;
    bool IsXor() const { return m_rop == Rop2::xorPen; }
    void UpdateBounds();
    // The inks of the pen, brush, text and background colours, made when they are set so
    // that no pixel run maps a colour.
    void UpdateInks();

    // One segment with the current pen, going on with the dotted pen's phase; the end point
    // is not set.
    void DrawSegment(CDevicePoint from, CDevicePoint to);
    template <class Pixel>
    void DrawSegmentPixels(CDevicePoint from, CDevicePoint to);
    // The chain's segments with a solid pen, the steps of one pixel stored here.
    template <class Pixel>
    void SolidPolylinePixels(std::span<const CDevicePoint> points);
    // The current brush prepared for one fill: ink[bit] for the pattern bits, or ink[0].
    struct CFillInk {
        CInk ink[2];
        bool pattern;
    };
    CFillInk PrepareFillInk() const;
    // Fills [x0, x1) of row y (already inside the bounds) with the prepared brush.
    void FillBrushSpan(int y, int x0, int x1, const CFillInk& fill);
    template <class Pixel>
    void FillBrushSpanPixels(int y, int x0, int x1, const CFillInk& fill);
    void FillPolygonInterior(std::span<const CDevicePoint> points);
    // Polygon in XOR: drawn with the copy pen into a mask, then each covered pixel flipped once.
    void XorPolygonOnce(std::span<const CDevicePoint> points);
    // Flips the pixels of area that the mask (its top left at area's) covers.
    template <class Pixel>
    void XorMaskedPixels(const CSurface& mask, const CDeviceRect& area);

    // A transfer after clipping: the block of the source at (srcX, srcY) goes to (x, y).
    struct CTransfer {
        int x, y, srcX, srcY, width, height;
    };
    std::optional<CTransfer> ClipTransfer(int x, int y, int width, int height, int srcWidth,
                                          int srcHeight, int srcX, int srcY) const;
    // sourceInk(srcX, srcY) gives the ink of a source pixel.
    template <class Pixel, class SourceInk>
    void TransferBlock(const CTransfer& block, bool invert, const SourceInk& sourceInk);
    template <class SourceInk>
    void Transfer(const CTransfer& block, RasterOp rop, const SourceInk& sourceInk);
    // Same format and palette: the stored values, row by row.
    template <class Pixel>
    void TransferRawRows(const CTransfer& block, bool invert, const CSurface& source);

    int m_width = 0;
    int m_height = 0;
    PixelFormat m_format = PixelFormat::rgb32;
    CPalette m_palette{};
    size_t m_stride = 0;
    // The pixels: m_words's for a surface of its own, another surface's for a row view.
    // Moving a vector keeps its storage, so moving the surface keeps m_pixels valid.
    std::vector<uint32_t> m_words;
    uint32_t* m_pixels = nullptr;
    // The rows this surface may write: all of them, or a row view's.
    int m_rowsTop = 0;
    int m_rowsBottom = 0;

    CPen m_pen;
    CBrush m_brush = CBrush::Solid(0xFFFFFF);
    Rop2 m_rop = Rop2::copyPen;
    ColorRef m_textColour = 0x000000;
    ColorRef m_backgroundColour = 0xFFFFFF;
    BackgroundMode m_backgroundMode = BackgroundMode::opaque;
    std::optional<CDeviceRect> m_clip;
    CBounds m_bounds{};
    CDevicePoint m_position;
    // Pixels of the dotted pattern already used by the current chain of segments.
    int64_t m_penPhase = 0;
    CInk m_penInk{};
    CInk m_brushInk{};
    CInk m_textInk{};
    CInk m_backgroundInk{};

    // A small cache of PaletteIndexOf, which every pen and brush asks again and again.
    struct CIndexCacheEntry {
        ColorRef colour = 0;
        uint8_t index = 0;
        bool valid = false;
    };
    mutable std::array<CIndexCacheEntry, 16> m_indexCache{};
    // Work buffers reused by every polygon, so that drawing does not allocate.
    std::vector<CEdge> m_edges;
    std::vector<size_t> m_activeEdges;
    std::vector<int64_t> m_crossings;
};
