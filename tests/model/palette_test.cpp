// The colour index palette against the documented colours and the hue and shade rule.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/aci_palette.h"

namespace {

// The palette answers R in the low byte; the table below is written as 0xRRGGBB.
uint32_t FromRrGgBb(uint32_t rrggbb) {
    return (rrggbb >> 16) | (rrggbb & 0x00FF00) | ((rrggbb & 0xFF) << 16);
}

struct PaletteCase {
    int index;
    uint32_t rrggbb;
};

TEST(AciPalette, GivesTheDocumentedAndDerivedColours) {
    const PaletteCase cases[] = {
        // The fixed colours.
        {0, 0x000000},
        {1, 0xFF0000},
        {2, 0xFFFF00},
        {3, 0x00FF00},
        {4, 0x00FFFF},
        {5, 0x0000FF},
        {6, 0xFF00FF},
        {7, 0xFFFFFF},
        {8, 0x808080},
        {9, 0xC0C0C0},
        {250, 0x333333},
        {251, 0x5B5B5B},
        {252, 0x848484},
        {253, 0xADADAD},
        {254, 0xD6D6D6},
        {255, 0xFFFFFF},
        // The documented hue examples; 20 and 11 fix the rounding down.
        {10, 0xFF0000},
        {12, 0xCC0000},
        {18, 0x4C0000},
        {20, 0xFF3F00},
        {50, 0xFFFF00},
        {11, 0xFF7F7F},
        {13, 0xCC6666},
        {21, 0xFF9F7F},
        {19, 0x4C2626},
        // By hand from the rule. 23: hue 15 degrees at peak CC: green CC/4 = 0x33, then
        // halfway to the peak (0x33 + 0xCC) / 2 = 0x7F, blue 0xCC / 2 = 0x66.
        {23, 0xCC7F66},
        // 41: hue 45 degrees, green 3/4 of FF = 0xBF, halfway (0xBF + 0xFF) / 2 = 0xDF.
        {41, 0xFFDF7F},
        // 60: hue 75 degrees, red falls to 3/4 of FF = 0xBF.
        {60, 0xBFFF00},
        // 130, 170, 210: the pure hues at 180, 240 and 300 degrees.
        {130, 0x00FFFF},
        {170, 0x0000FF},
        {210, 0xFF00FF},
        // 249: hue 345 degrees at peak 4C: blue 4C/4 = 0x13, halfway (0x13 + 0x4C) / 2 =
        // 0x2F; green 0x4C / 2 = 0x26.
        {249, 0x4C262F},
    };
    for (const PaletteCase& c : cases) {
        EXPECT_EQ(AciRgb(c.index), FromRrGgBb(c.rrggbb)) << "index " << c.index;
        uint8_t r, g, b;
        AciChannels(c.index, r, g, b);
        EXPECT_EQ(r, c.rrggbb >> 16) << "index " << c.index;
        EXPECT_EQ(g, (c.rrggbb >> 8) & 0xFF) << "index " << c.index;
        EXPECT_EQ(b, c.rrggbb & 0xFF) << "index " << c.index;
    }
}

TEST(AciPalette, IndexOutsideThePaletteGivesWhite) {
    for (int index : {-1, -2, -1000, 256, 1000}) {
        EXPECT_EQ(AciRgb(index), 0xFFFFFFu) << "index " << index;
    }
}

}  // namespace
