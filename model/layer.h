// A layer: a named group of entities with its own visibility, lock, colour, linetype
// and lineweight.
#pragma once

#include <cstdint>
#include <string>

#include "model/property_markers.h"

class CLinetype;

class CLayer {
public:
    // Entities on the layer are not drawn and are exported as frozen.
    static constexpr uint8_t flagOff = 0x01;
    // Entities on the layer cannot be selected.
    static constexpr uint8_t flagLocked = 0x04;

    // An unnamed layer, white, without linetype, with the default lineweight.
    CLayer() = default;
    CLayer(std::u16string name, uint8_t flags, CLinetype* linetype, int16_t colourIndex,
           double lineweight);

    // Same name (exactly), flags, linetype, lineweight, colour index and rgb.
    bool operator==(const CLayer& other) const = default;

    bool IsOff() const { return (flags & flagOff) != 0; }

    int16_t GetColourIndex() const { return m_colourIndex; }
    // Sets the index and recomputes the rgb from the palette.
    void SetColourIndex(int16_t colourIndex);
    uint32_t GetRgb() const { return m_rgb; }

    std::u16string name;
    uint8_t flags = 0;
    CLinetype* linetype = nullptr;           // not owned
    double lineweight = kLineweightDefault;  // millimetres, or a marker

private:
    int16_t m_colourIndex = 7;
    uint32_t m_rgb = 0xFFFFFF;
};
