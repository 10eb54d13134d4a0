// Solids on the surface: filled in their colour, or with the selection pattern when selected.
#include <gtest/gtest.h>

#include <string>

#include "model/solid_entity.h"
#include "model/trace_entity.h"
#include "render_fixture.h"

namespace {

using SolidStrokeTest = CRenderTest;

// The square from (10, 10) to (30, 30) at one unit per pixel: corners at columns 11 and 31
// and rows 71 and 91. The fill takes the pixels whose centres lie inside; the outline adds
// the right column and the bottom row.
TEST_F(SolidStrokeTest, SolidFillsItsCornersInItsColour) {
    settings.colourIndex = 1;
    CSolidEntity& solid = Add<CSolidEntity>(10.0, 10.0, 20.0, 20.0);
    Context(1.0);
    solid.Draw(*ctx);
    for (int y = 71; y <= 91; ++y) {
        for (int x = 11; x <= 31; ++x) EXPECT_EQ(surface.GetPixel(x, y), kRed) << x << ", " << y;
    }
    EXPECT_EQ(LitCount(), 21 * 21);
}

TEST_F(SolidStrokeTest, SelectedSolidShowsTheSelectionPattern) {
    // Rows top to bottom, leftmost pixel first: 1 shows the background, 0 the entity colour.
    const std::string pattern[8] = {"01010101", "11101110", "01010101", "10111011",
                                    "01010101", "11101110", "01010101", "10111011"};
    settings.colourIndex = 1;
    CTraceEntity& trace = Add<CTraceEntity>(10.0, 10.0, 20.0, 20.0);
    trace.SetSelected(true);
    Context(1.0);
    trace.Draw(*ctx);
    for (int y = 72; y <= 90; ++y) {
        for (int x = 12; x <= 30; ++x) {
            const ColorRef expected = pattern[y % 8][x % 8] == '1' ? kWhite : kRed;
            EXPECT_EQ(surface.GetPixel(x, y), expected) << x << ", " << y;
        }
    }
    // The outline is drawn with the solid pen.
    EXPECT_EQ(surface.GetPixel(11, 80), kRed);
    EXPECT_EQ(surface.GetPixel(20, 91), kRed);
}

TEST_F(SolidStrokeTest, CrossedCornersDrawABowTie) {
    // Corners 0-1-3-2 of a square: the even-odd fill leaves the top and bottom wedges empty.
    settings.colourIndex = 1;
    CSolidEntity& bowTie = Add<CSolidEntity>(std::array<CDrawPoint, 4>{
        CDrawPoint(10, 10), CDrawPoint(10, 50), CDrawPoint(50, 10), CDrawPoint(50, 50)});
    Context(1.0);
    bowTie.Draw(*ctx);
    EXPECT_EQ(surface.GetPixel(16, 71), kRed);    // left wedge, world (15, 30)
    EXPECT_EQ(surface.GetPixel(31, 56), kWhite);  // above the crossing, world (30, 45)
}

}  // namespace
