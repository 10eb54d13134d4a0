// The pixel surface's bit-block transfers from another surface or a monochrome bitmap.
#include <algorithm>
#include <cstring>

#include "platform/surface.h"

namespace {}  // namespace

// Copies or XORs a rectangle of pixels onto the surface, from another surface or from a one-bit
// bitmap. Both BitBlt overloads first cut the block down to what lies inside the source and
// m_bounds, and stop if nothing is left, so the loops after that index pixels without checks.
// Sources whose stored values mean the same here go row by row as raw pixels; the others ask a
// callable for the ink of each source pixel.
std::optional<CSurface::CTransfer> CSurface::ClipTransfer(int x, int y, int width, int height,
                                                          int srcWidth, int srcHeight, int srcX,
                                                          int srcY) const {
    // Offsets into the block, in 64 bits so that no sum of coordinates overflows.
    const int64_t left = std::max({int64_t{0}, -int64_t{srcX}, int64_t{m_bounds.left} - x});
    const int64_t top = std::max({int64_t{0}, -int64_t{srcY}, int64_t{m_bounds.top} - y});
    // With x = -3, width 10, srcX 0, an 8-wide source and bounds 0 to 100, left is 3 and right is
    // 8: five columns go to x = 0, read from source column 3.
    const int64_t right =
        std::min({int64_t{width}, int64_t{srcWidth} - srcX, int64_t{m_bounds.right} - x});
    const int64_t bottom =
        std::min({int64_t{height}, int64_t{srcHeight} - srcY, int64_t{m_bounds.bottom} - y});
    // A zero or negative width or height ends here too, since right is then at most 0 and left at
    // least 0.
    if (left >= right || top >= bottom) return std::nullopt;
    return CTransfer{static_cast<int>(x + left),     static_cast<int>(y + top),
                     static_cast<int>(srcX + left),  static_cast<int>(srcY + top),
                     static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

template <class Pixel, class SourceInk>
void CSurface::TransferBlock(const CTransfer& block, bool invert, const SourceInk& sourceInk) {
    for (int row = 0; row < block.height; ++row) {
        Pixel* const target = reinterpret_cast<Pixel*>(Row(block.y + row)) + block.x;
        const int srcY = block.srcY + row;
        for (int col = 0; col < block.width; ++col) {
            const CInk ink = sourceInk(block.srcX + col, srcY);
            if (invert) {
                target[col] ^= static_cast<Pixel>(ink.xorBits);
            } else {
                target[col] = static_cast<Pixel>(ink.value);
            }
        }
    }
}

// Any operation other than srcInvert copies. The format is tested once here, so the inner loop
// works on a fixed pixel type.
template <class SourceInk>
void CSurface::Transfer(const CTransfer& block, RasterOp rop, const SourceInk& sourceInk) {
    const bool invert = rop == RasterOp::srcInvert;
    if (m_format == PixelFormat::rgb32) {
        TransferBlock<uint32_t>(block, invert, sourceInk);
    } else {
        TransferBlock<uint8_t>(block, invert, sourceInk);
    }
}

template <class Pixel>
void CSurface::TransferRawRows(const CTransfer& block, bool invert, const CSurface& source) {
    // Rows and pixels are visited in the order that reads every source pixel of an
    // overlapping block on this surface before it is overwritten.
    const bool upwards = &source == this && block.y > block.srcY;
    const bool leftwards = &source == this && block.x > block.srcX;
    // In rgb32, XOR leaves the target's bits outside kRgbBits as they were; an 8-bit index takes
    // part whole.
    const Pixel xorMask = static_cast<Pixel>(m_format == PixelFormat::rgb32 ? kRgbBits : ~0u);
    for (int i = 0; i < block.height; ++i) {
        const int row = upwards ? block.height - 1 - i : i;
        Pixel* const target = reinterpret_cast<Pixel*>(Row(block.y + row)) + block.x;
        const Pixel* const from =
            reinterpret_cast<const Pixel*>(source.Row(block.srcY + row)) + block.srcX;
        // memmove copes with overlap inside a row, so only the XOR loops need a column direction.
        if (!invert) {
            std::memmove(target, from, sizeof(Pixel) * static_cast<size_t>(block.width));
        } else if (leftwards) {
            // From column 0 to column 1 with width 3, pixel 3 takes 2, then 2 takes 1, then 1
            // takes 0; the other way round, pixel 2 would read an already changed pixel 1.
            for (int col = block.width - 1; col >= 0; --col) target[col] ^= from[col] & xorMask;
        } else {
            for (int col = 0; col < block.width; ++col) target[col] ^= from[col] & xorMask;
        }
    }
}

void CSurface::BitBlt(int x, int y, int width, int height, const CSurface& source, int srcX,
                      int srcY, RasterOp rop) {
    const std::optional<CTransfer> block =
        ClipTransfer(x, y, width, height, source.m_width, source.m_height, srcX, srcY);
    if (!block) return;
    // An 8-bit pixel is a palette index, so it can be moved raw only between matching palettes.
    const bool sameValues = source.m_format == m_format &&
                            (m_format == PixelFormat::rgb32 || source.m_palette == m_palette);
    if (!sameValues) {
        // Another format or palette: through the colours (never this surface itself).
        Transfer(*block, rop, [&](int sx, int sy) { return InkOf(source.GetPixel(sx, sy)); });
        return;
    }
    const bool invert = rop == RasterOp::srcInvert;
    if (m_format == PixelFormat::rgb32) {
        TransferRawRows<uint32_t>(*block, invert, source);
    } else {
        TransferRawRows<uint8_t>(*block, invert, source);
    }
}

void CSurface::BitBlt(int x, int y, int width, int height, const CMonoBitmap& source, int srcX,
                      int srcY, RasterOp rop) {
    std::optional<CTransfer> block =
        ClipTransfer(x, y, width, height, source.Width(), source.Height(), srcX, srcY);
    if (!block) return;
    // A 0 bit takes the text ink and a 1 bit the background ink, as in a pattern brush.
    const CInk inks[2] = {m_textInk, m_backgroundInk};
    Transfer(*block, rop, [&](int sx, int sy) { return inks[source.Bit(sx, sy) ? 1 : 0]; });
}
