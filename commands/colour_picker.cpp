// The colour picker's geometry: swatches and cells, the hit test that follows the picture, and
// the selection frames.
#include "commands/colour_picker.h"

#include "model/aci_palette.h"

namespace {

constexpr int kSwatches = 15;
// The seventh swatch covers the gap the strip has after it.
constexpr int kGapAfter = 6;
constexpr int kColumns = 24;
constexpr int kRows = 10;
constexpr int kGridFirst = 10;
constexpr int kGridLast = 249;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// Swatch k shows colours 1 to 9, then 250 to 255.
int SwatchColour(int k) {
    return k < 9 ? k + 1 : k + 241;
}

// The column's upper half counts down by twos to its tens, the lower half up from there.
int CellColour(int column, int row) {
    return row < kRows / 2 ? 10 * column + 18 - 2 * row : 10 * column + 2 * row + 1;
}

CDeviceRect Inflated(const CDeviceRect& r, int by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// A frame of thickness t just inside r, as its four sides.
void AddFrame(std::vector<CPickerPatch>& out, const CDeviceRect& r, int t, uint32_t rgb) {
    out.push_back({{r.left, r.top, r.right, r.top + t}, 0, rgb});
    out.push_back({{r.left, r.bottom - t, r.right, r.bottom}, 0, rgb});
    out.push_back({{r.left, r.top + t, r.left + t, r.bottom - t}, 0, rgb});
    out.push_back({{r.right - t, r.top + t, r.right, r.bottom - t}, 0, rgb});
}

}  // namespace

CColourPicker::CColourPicker(bool highResolution) {
    const int scale = highResolution ? 2 : 1;
    m_strip = 15 * scale;
    m_pitch = 14 * scale;
    m_cellWidth = 9 * scale;
    m_cellHeight = 10 * scale;
    m_frame = scale;
}

int CColourPicker::Width() const {
    return kColumns * m_cellWidth;
}

int CColourPicker::Height() const {
    return m_strip + kRows * m_cellHeight;
}

int CColourPicker::SwatchLeft(int k) const {
    return k * m_pitch + (k > kGapAfter ? m_strip / 3 : 0);
}

int CColourPicker::SwatchWidth(int k) const {
    return k == kGapAfter ? m_strip + m_strip / 3 : m_strip;
}

std::optional<int> CColourPicker::ColourAt(int x, int y) const {
    if (x < 0 || y < 0) return std::nullopt;
    if (y < m_strip) {
        // Swatches overlap their neighbours by a pixel or so, and each is drawn over the one
        // before: the last that covers x is the one seen there. The strip's arithmetic
        // (x / pitch, less the gap beyond it) gives the same swatch but at the seventh's right
        // end, which shows the seventh's white, and at the last's right edge.
        for (int k = kSwatches - 1; k >= 0; --k) {
            const int left = SwatchLeft(k);
            if (x >= left) {
                if (x < left + SwatchWidth(k)) return SwatchColour(k);
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
    const int column = x / m_cellWidth;
    const int row = (y - m_strip) / m_cellHeight;
    if (column >= kColumns || row >= kRows) return std::nullopt;
    return CellColour(column, row);
}

CDeviceRect CColourPicker::CellOf(int colour) const {
    if (colour >= 1 && colour <= 9) colour -= 1;
    else if (colour >= 250 && colour <= 255) colour -= 241;
    else if (colour >= kGridFirst && colour <= kGridLast) {
        const int column = (colour - kGridFirst) / 10;
        const int within = colour - 10 * column;  // 10 to 19
        const int row = within % 2 == 0 ? (18 - within) / 2 : (within - 1) / 2;
        const int top = m_strip + row * m_cellHeight;
        return {column * m_cellWidth, top, (column + 1) * m_cellWidth, top + m_cellHeight};
    } else {
        return {};
    }
    const int k = colour;
    return {SwatchLeft(k), 0, SwatchLeft(k) + SwatchWidth(k), m_strip};
}

void CColourPicker::Select(int colour) {
    m_selected = CellOf(colour).IsEmpty() ? 0 : colour;
}

bool CColourPicker::Tap(int x, int y) {
    const std::optional<int> colour = ColourAt(x, y);
    if (!colour) return false;
    m_selected = *colour;
    return true;
}

std::vector<CPickerPatch> CColourPicker::Picture() const {
    std::vector<CPickerPatch> out;
    for (int k = 0; k < kSwatches; ++k) {
        const int colour = SwatchColour(k);
        out.push_back({CellOf(colour), colour, AciRgb(colour)});
    }
    for (int colour = kGridFirst; colour <= kGridLast; ++colour) {
        out.push_back({CellOf(colour), colour, AciRgb(colour)});
    }
    if (m_selected == 0) return out;
    const CDeviceRect cell = CellOf(m_selected);
    if (cell.top >= m_strip) {
        AddFrame(out, Inflated(cell, m_frame), m_frame, kWhite);
    } else {
        AddFrame(out, cell, m_frame, kWhite);
        AddFrame(out, Inflated(cell, -m_frame), m_frame, kBlack);
        AddFrame(out, Inflated(cell, -2 * m_frame), m_frame, kWhite);
    }
    return out;
}
