// A monochrome bitmap of rows of bits, the source of mono-to-colour bit-block transfers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

// Rows are padded to 16 bits as the classic platform's monochrome bitmaps are; within a
// byte bit 7 is the leftmost pixel. A transfer to a colour surface paints 0 bits in the
// surface's text colour and 1 bits in its background colour.
class CMonoBitmap {
public:
    CMonoBitmap() = default;
    // All bits 0. Negative sizes throw std::invalid_argument.
    CMonoBitmap(int width, int height)
        : m_width(width), m_height(height), m_stride(StrideFor(width)) {
        if (width < 0 || height < 0) throw std::invalid_argument("negative bitmap size");
        m_bits.assign(static_cast<size_t>(m_stride) * static_cast<size_t>(height), 0);
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Bytes per row.
    int Stride() const { return m_stride; }
    uint8_t* Row(int y) { return m_bits.data() + static_cast<size_t>(y) * m_stride; }
    const uint8_t* Row(int y) const { return m_bits.data() + static_cast<size_t>(y) * m_stride; }

    // Bit access by coordinates; the coordinates must lie inside the bitmap.
    bool Bit(int x, int y) const { return (Row(y)[x >> 3] & (0x80 >> (x & 7))) != 0; }
    void SetBit(int x, int y, bool on) {
        uint8_t& byte = Row(y)[x >> 3];
        const uint8_t mask = static_cast<uint8_t>(0x80 >> (x & 7));
        byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
    }

private:
    static int StrideFor(int width) { return width <= 0 ? 0 : (width + 15) / 16 * 2; }

    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    std::vector<uint8_t> m_bits;
};
