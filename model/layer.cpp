// Layer records.
#include "model/layer.h"

#include <utility>

#include "model/aci_palette.h"

CLayer::CLayer(std::u16string name, uint8_t flags, CLinetype* linetype, int16_t colourIndex,
               double lineweight)
    : name(std::move(name)), flags(flags), linetype(linetype), lineweight(lineweight) {
    SetColourIndex(colourIndex);
}

CLayer::CLayer(const CLayer& other)
    : name(other.name),
      flags(other.flags),
      linetype(other.linetype),
      lineweight(other.lineweight),
      m_colourIndex(other.m_colourIndex),
      m_rgb(other.m_rgb) {}

CLayer& CLayer::operator=(const CLayer& other) {
    name = other.name;
    flags = other.flags;
    linetype = other.linetype;
    lineweight = other.lineweight;
    m_colourIndex = other.m_colourIndex;
    m_rgb = other.m_rgb;
    return *this;
}

bool CLayer::operator==(const CLayer& other) const {
    return name == other.name && flags == other.flags && linetype == other.linetype &&
           m_colourIndex == other.m_colourIndex && m_rgb == other.m_rgb &&
           lineweight == other.lineweight;
}

void CLayer::SetColourIndex(int16_t colourIndex) {
    m_colourIndex = colourIndex;
    m_rgb = AciRgb(colourIndex);
}
