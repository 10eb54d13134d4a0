// The pixel surface: creation, pixel access, colour mapping, drawing state and rectangle fills.
#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Keeps a picture in memory as 32-bit colours or 8-bit palette indices, and fills rectangles and
// brush spans in it. Create checks the size and allocates the pixels; RowView makes a second
// surface that draws into a band of the same pixels. The setters keep two derived values current,
// the inks (each drawing colour as ready pixel bits) and m_bounds (the clip cut to the permitted
// rows), and the fills rely on them. A brush fill takes its inks from PrepareFillInk and hands
// them to FillBrushSpan for each span.
ColorRef ColourOfRgb32Value(uint32_t value) {
    return Rgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

int ChannelDistance(uint8_t a, uint8_t b) {
    const int d = int{a} - int{b};
    return d * d;
}

// Bytes per row, rounded up to whole 32-bit words because the pixels are stored in a vector of
// words: width 5 takes 8 bytes with indices and 20 as rgb32. The width must be positive, which
// Fits tests first.
size_t StrideOf(int width, PixelFormat format) {
    const size_t w = static_cast<size_t>(width);
    return format == PixelFormat::rgb32 ? w * 4 : (w + 3) / 4 * 4;
}

}  // namespace

// Dividing the limit by the height avoids a product that could overflow; the test for a positive
// height has to come before it.
bool CSurface::Fits(int width, int height, PixelFormat format) {
    return width > 0 && height > 0 &&
           StrideOf(width, format) <= kMaxSurfaceBytes / static_cast<size_t>(height);
}

std::optional<CSurface> CSurface::Create(int width, int height, PixelFormat format,
                                         const CPalette& palette) {
    if (!Fits(width, height, format)) return std::nullopt;
    const size_t stride = StrideOf(width, format);
    const size_t words = stride / 4 * static_cast<size_t>(height);
    // In a palette surface the fill is index 0, whatever colour the palette holds there.
    const uint32_t black = format == PixelFormat::rgb32 ? Rgb32ValueOf(0) : 0;
    try {
        std::vector<uint32_t> pixels(words, black);
        return CSurface(width, height, format, palette, stride, std::move(pixels));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<CSurface> CSurface::CreateCompatible(int width, int height) const {
    return Create(width, height, m_format, m_palette);
}

// Members are initialised in the order of their declaration, so m_words must be declared before
// m_pixels, which points into it.
CSurface::CSurface(int width, int height, PixelFormat format, const CPalette& palette,
                   size_t stride, std::vector<uint32_t> words)
    : m_width(width),
      m_height(height),
      m_format(format),
      m_palette(palette),
      m_stride(stride),
      m_words(std::move(words)),
      m_pixels(m_words.data()),
      m_rowsBottom(height) {
    UpdateBounds();
    UpdateInks();
}

// The view has no pixels of its own and is valid only while this surface's pixels live. Rows keep
// their numbers: on 100 rows, RowView(40, 200) covers 40 to 99, and RowView(60, 20) is empty at
// 60.
CSurface CSurface::RowView(int top, int bottom) {
    CSurface view(m_width, m_height, m_format, m_palette, m_stride, {});
    view.m_pixels = m_pixels;
    view.m_rowsTop = std::clamp(top, m_rowsTop, m_rowsBottom);
    view.m_rowsBottom = std::clamp(bottom, view.m_rowsTop, m_rowsBottom);
    view.m_pen = m_pen;
    view.m_brush = m_brush;
    view.m_rop = m_rop;
    view.m_textColour = m_textColour;
    view.m_backgroundColour = m_backgroundColour;
    view.m_backgroundMode = m_backgroundMode;
    view.m_clip = m_clip;
    view.m_position = m_position;
    view.m_penPhase = m_penPhase;
    view.m_indexCache = m_indexCache;
    // The constructor derived bounds and inks from the default state, so both are derived again
    // from the copied one.
    view.UpdateBounds();
    view.UpdateInks();
    return view;
}

uint32_t CSurface::GetPixelValue(int x, int y) const {
    // 0 is also a valid pixel value, so GetPixel makes its own range test to tell outside from
    // black. Neither looks at the clip or at a view's rows.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_format == PixelFormat::rgb32 ? Row32(y)[x] : Row(y)[x];
}

ColorRef CSurface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return kInvalidColour;
    const uint32_t value = GetPixelValue(x, y);
    return m_format == PixelFormat::rgb32 ? ColourOfRgb32Value(value) : m_palette[value];
}

uint8_t CSurface::PaletteIndexOf(ColorRef colour) const {
    // The top four bits of the product choose one of 16 slots (colour 1 goes to slot 9); colours
    // that share a slot displace each other. An entry holds only for the palette it was searched
    // in.
    CIndexCacheEntry& cached = m_indexCache[(colour * 2654435761u) >> 28];
    if (cached.valid && cached.colour == colour) return cached.index;
    int best = 0;
    int bestDistance = -1;
    for (int i = 0; i < 256 && bestDistance != 0; ++i) {
        const ColorRef entry = m_palette[i];
        const int distance = ChannelDistance(RedOf(entry), RedOf(colour)) +
                             ChannelDistance(GreenOf(entry), GreenOf(colour)) +
                             ChannelDistance(BlueOf(entry), BlueOf(colour));
        // Strictly less, so the lowest index wins a tie: for grey 100, entries of grey 90 and 110
        // both have distance 300. An exact match ends the loop.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    cached = {colour, static_cast<uint8_t>(best), true};
    return cached.index;
}

// XOR drawing therefore combines indices, not colours: 5 with 3 gives entry 6, whatever its
// colour.
CSurface::CInk CSurface::PaletteInkOf(ColorRef colour) const {
    const uint8_t index = PaletteIndexOf(colour);
    return {index, index};
}

void CSurface::UpdateInks() {
    m_penInk = InkOf(m_pen.colour);
    m_brushInk = InkOf(m_brush.colour);
    m_textInk = InkOf(m_textColour);
    m_backgroundInk = InkOf(m_backgroundColour);
}

CPen CSurface::SelectPen(const CPen& pen) {
    const CPen previous = std::exchange(m_pen, pen);
    // The ink is renewed only for a new colour, which spares a palette search when just other pen
    // properties change.
    if (pen.colour != previous.colour) m_penInk = InkOf(pen.colour);
    return previous;
}
CBrush CSurface::SelectBrush(const CBrush& brush) {
    const CBrush previous = std::exchange(m_brush, brush);
    if (brush.colour != previous.colour) m_brushInk = InkOf(brush.colour);
    return previous;
}

Rop2 CSurface::SetRop2(Rop2 rop) {
    return std::exchange(m_rop, rop);
}

ColorRef CSurface::SetTextColour(ColorRef colour) {
    if (colour != m_textColour) m_textInk = InkOf(colour);
    return std::exchange(m_textColour, colour);
}

ColorRef CSurface::SetBackgroundColour(ColorRef colour) {
    if (colour != m_backgroundColour) m_backgroundInk = InkOf(colour);
    return std::exchange(m_backgroundColour, colour);
}

BackgroundMode CSurface::SetBackgroundMode(BackgroundMode mode) {
    return std::exchange(m_backgroundMode, mode);
}

void CSurface::SelectClipRect(const CDeviceRect& rect) {
    m_clip = rect;
    UpdateBounds();
}

void CSurface::RemoveClipRect() {
    m_clip.reset();
    UpdateBounds();
}

std::optional<CDeviceRect> CSurface::GetClipRect() const {
    return m_clip;
}

// Must run after each change of clip or rows. The right and bottom edges are clamped from the left
// and top ones, so a reversed or outside clip becomes empty: at width 100, a clip from 120 to 150
// gives 100 to 100.
void CSurface::UpdateBounds() {
    m_bounds = {0, m_rowsTop, m_width, m_rowsBottom};
    if (!m_clip) return;
    m_bounds.left = std::clamp(m_clip->left, 0, m_width);
    m_bounds.top = std::clamp(m_clip->top, m_rowsTop, m_rowsBottom);
    m_bounds.right = std::clamp(m_clip->right, m_bounds.left, m_width);
    m_bounds.bottom = std::clamp(m_clip->bottom, m_bounds.top, m_rowsBottom);
}

// The colour stays selected as background colour afterwards, even when nothing is filled. Edges
// may come in either order, right and bottom are exclusive, and the raster operation is not
// applied.
void CSurface::FillSolidRect(const CDeviceRect& rect, ColorRef colour) {
    SetBackgroundColour(colour);
    const int left = std::max(std::min(rect.left, rect.right), m_bounds.left);
    const int right = std::min(std::max(rect.left, rect.right), m_bounds.right);
    const int top = std::max(std::min(rect.top, rect.bottom), m_bounds.top);
    const int bottom = std::min(std::max(rect.top, rect.bottom), m_bounds.bottom);
    if (left >= right || top >= bottom) return;
    const CInk ink = m_backgroundInk;
    for (int y = top; y < bottom; ++y) {
        if (m_format == PixelFormat::rgb32) {
            std::fill(Row32(y) + left, Row32(y) + right, ink.value);
        } else {
            std::memset(Row(y) + left, static_cast<int>(ink.value), right - left);
        }
    }
}

// The first two lines stop one pixel short, leaving the top right and bottom left corners to
// bottomRight: with x 0 and cx 10 the top line covers 0 to 8.
void CSurface::Draw3dRect(int x, int y, int cx, int cy, ColorRef topLeft, ColorRef bottomRight) {
    FillSolidRect({x, y, x + cx - 1, y + 1}, topLeft);
    FillSolidRect({x, y, x + 1, y + cy - 1}, topLeft);
    FillSolidRect({x + cx - 1, y, x + cx, y + cy}, bottomRight);
    FillSolidRect({x, y + cy - 1, x + cx, y + cy}, bottomRight);
}

// A pattern uses the text ink for clear bits and the background ink for set bits, not the brush
// colour. The inks are copies, so prepare them again after a colour change.
CSurface::CFillInk CSurface::PrepareFillInk() const {
    if (m_brush.style == BrushStyle::pattern) {
        return {{m_textInk, m_backgroundInk}, true};
    }
    return {{m_brushInk, m_brushInk}, false};
}

// Does no clipping: the caller must pass a row and a span, x1 exclusive, that lie inside the
// surface.
template <class Pixel>
void CSurface::FillBrushSpanPixels(int y, int x0, int x1, const CFillInk& fill) {
    Pixel* const row = reinterpret_cast<Pixel*>(Row(y));
    const bool isXor = IsXor();
    if (!fill.pattern) {
        const CInk ink = fill.ink[0];
        if (isXor) {
            for (int x = x0; x < x1; ++x) row[x] ^= static_cast<Pixel>(ink.xorBits);
        } else {
            std::fill(row + x0, row + x1, static_cast<Pixel>(ink.value));
        }
        return;
    }
    // The eight inks of this pattern row, indexed by x mod 8.
    const uint8_t bits = m_brush.pattern[y & 7];
    Pixel inks[8];
    // The highest bit is the leftmost pixel: 0x80 puts the background ink in inks[0] and the text
    // ink in the other seven.
    for (int i = 0; i < 8; ++i) {
        const CInk& ink = fill.ink[(bits >> (7 - i)) & 1];
        inks[i] = static_cast<Pixel>(isXor ? ink.xorBits : ink.value);
    }
    if (isXor) {
        // The pattern is anchored to the surface, not to the span, so neighbouring spans join
        // without a seam; x 13 takes inks[5].
        for (int x = x0; x < x1; ++x) row[x] ^= inks[x & 7];
    } else {
        for (int x = x0; x < x1; ++x) row[x] = inks[x & 7];
    }
}

void CSurface::FillBrushSpan(int y, int x0, int x1, const CFillInk& fill) {
    if (m_format == PixelFormat::rgb32) {
        FillBrushSpanPixels<uint32_t>(y, x0, x1, fill);
    } else {
        FillBrushSpanPixels<uint8_t>(y, x0, x1, fill);
    }
}
