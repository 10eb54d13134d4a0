// Layer records.
#include "model/layer.h"

#include <utility>

#include "model/aci_palette.h"

// Passes construction and later colour changes alike through SetColourIndex, so the stored rgb
// stays the palette's answer for the stored index.
CLayer::CLayer(std::u16string name, uint8_t flags, CLinetype* linetype, int16_t colourIndex,
               double lineweight)
    : name(std::move(name)), flags(flags), linetype(linetype), lineweight(lineweight) {
    SetColourIndex(colourIndex);
}

void CLayer::SetColourIndex(int16_t colourIndex) {
    m_colourIndex = colourIndex;
    m_rgb = AciRgb(colourIndex);
}
