// The colour picker's layout: every colour's cell picks that colour at both sizes, taps on the
// edges and in the strip's overlaps pick what the picture shows there, and the selection frames.
#include "commands/colour_picker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/aci_palette.h"

namespace {

// The picture painted into a grid of colour indices (0 where a frame is, -1 where nothing is),
// each patch over the ones before it.
std::vector<int> Painted(const CColourPicker& picker) {
    std::vector<int> pixels(static_cast<size_t>(picker.Width() * picker.Height()), -1);
    for (const CPickerPatch& patch : picker.Picture()) {
        for (int y = std::max(0, patch.rect.top); y < std::min(picker.Height(), patch.rect.bottom);
             ++y) {
            for (int x = std::max(0, patch.rect.left);
                 x < std::min(picker.Width(), patch.rect.right); ++x) {
                pixels[static_cast<size_t>(y * picker.Width() + x)] = patch.colour;
            }
        }
    }
    return pixels;
}

class ColourPickerLayout : public testing::TestWithParam<bool> {
protected:
    int Scale() const { return GetParam() ? 2 : 1; }
    CColourPicker picker{GetParam()};
};

TEST_P(ColourPickerLayout, EveryColoursCellCentrePicksThatColour) {
    EXPECT_EQ(picker.Width(), 216 * Scale());
    EXPECT_EQ(picker.Height(), 115 * Scale());
    for (int colour = 1; colour <= 255; ++colour) {
        const CDeviceRect cell = picker.CellOf(colour);
        ASSERT_FALSE(cell.IsEmpty()) << colour;
        const int x = (cell.left + cell.right) / 2;
        const int y = (cell.top + cell.bottom) / 2;
        EXPECT_EQ(picker.ColourAt(x, y), colour) << "centre " << x << ", " << y;
    }
    for (const int none : {0, -1, -2, 256}) EXPECT_TRUE(picker.CellOf(none).IsEmpty()) << none;
}

// Every pixel picks the colour painted there, and none where nothing is: the strip's overlaps
// and the seventh swatch's widening included.
TEST_P(ColourPickerLayout, EveryPixelPicksTheColourThePictureShowsThere) {
    const std::vector<int> painted = Painted(picker);
    for (int y = 0; y < picker.Height(); ++y) {
        for (int x = 0; x < picker.Width(); ++x) {
            const int shown = painted[static_cast<size_t>(y * picker.Width() + x)];
            ASSERT_EQ(picker.ColourAt(x, y).value_or(-1), shown) << x << ", " << y;
        }
    }
}

// Taps at the edges, given at the handheld's size and doubled for the high-resolution one.
TEST_P(ColourPickerLayout, TapsOnEdgesAndBetweenCellsPickAsTheLayoutSays) {
    struct Case {
        int x, y;
        std::optional<int> colour;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, 1, "strip's first swatch"},
        {13, 14, 1, "last pixel of swatch 0 before the next begins"},
        {14, 0, 2, "swatch 1 drawn over swatch 0's last column"},
        {97, 7, 7, "seventh swatch"},
        {98, 7, 7, "the seventh's white after the gap begins, not colour 8"},
        {102, 7, 7, "the seventh's last white pixel under no other swatch"},
        {103, 7, 8, "swatch 7 drawn over the seventh's edge"},
        {116, 7, 8, "swatch 7's last pixel"},
        {117, 7, 9, "swatch 8"},
        {12 * 14 + 5 + 7, 7, 253, "strip swatch 12"},
        {214, 7, 255, "last swatch"},
        {215, 7, 255, "last swatch's right edge, which it paints"},
        {216, 7, std::nullopt, "right of the strip"},
        {0, 15, 18, "grid column 0 row 0"},
        {8, 24, 18, "the cell's far corner"},
        {9, 15, 28, "column 1 starts"},
        {0, 25, 16, "row 1 starts"},
        {0, 65, 11, "row 5: the lower half counts up"},
        {3 * 9 + 4, 15 + 7 * 10 + 5, 45, "column 3 row 7"},
        {23 * 9, 15, 248, "last column, top"},
        {215, 114, 249, "last cell"},
        {216, 60, std::nullopt, "beyond the last column"},
        {100, 115, std::nullopt, "below the last row"},
        {-1, 50, std::nullopt, "left of the picker"},
        {50, -1, std::nullopt, "above the picker"},
    };
    for (const Case& c : cases) {
        // Doubled, a pixel of the small picker covers two; the first of them is checked.
        EXPECT_EQ(picker.ColourAt(c.x * Scale(), c.y * Scale()), c.colour) << c.why;
    }
    // The doubled strip's seventh swatch shows white on its ten pixels past the gap's start.
    if (GetParam()) {
        for (int x = 196; x < 206; ++x) EXPECT_EQ(picker.ColourAt(x, 7), 7) << x;
        EXPECT_EQ(picker.ColourAt(206, 7), 8);
    }
}

TEST_P(ColourPickerLayout, TheSelectionIsFramedAndATapOffTheCellsKeepsIt) {
    EXPECT_EQ(picker.Selected(), 0);
    EXPECT_FALSE(picker.Tap(300 * Scale(), 10));
    EXPECT_EQ(picker.Selected(), 0);
    ASSERT_TRUE(picker.Tap(31 * Scale(), 90 * Scale()));
    EXPECT_EQ(picker.Selected(), 45);
    EXPECT_FALSE(picker.Tap(216 * Scale(), 60 * Scale()));
    EXPECT_EQ(picker.Selected(), 45);

    // A grid cell: a white frame just outside it, the cell itself untouched.
    const CDeviceRect cell = picker.CellOf(45);
    std::vector<int> painted = Painted(picker);
    const auto at = [&](int x, int y) { return painted[static_cast<size_t>(y * picker.Width() + x)]; };
    EXPECT_EQ(at(cell.left - 1, cell.top - 1), 0);
    EXPECT_EQ(at(cell.right + Scale() - 1, cell.bottom), 0);
    EXPECT_EQ(at(cell.left, cell.top), 45);
    EXPECT_EQ(at(cell.right - 1, cell.bottom - 1), 45);
    EXPECT_EQ(at(cell.left - 1 - Scale(), cell.top), 35) << "the frame is one pixel (doubled) wide";

    // A swatch: white, black and white frames inside it.
    picker.Select(253);
    const CDeviceRect swatch = picker.CellOf(253);
    std::vector<uint32_t> frames;
    for (const CPickerPatch& patch : picker.Picture()) {
        if (patch.colour == 0) frames.push_back(patch.rgb);
    }
    EXPECT_EQ(frames, (std::vector<uint32_t>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0, 0,
                                             0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
    painted = Painted(picker);
    const int middle = (swatch.top + swatch.bottom) / 2;
    EXPECT_EQ(at(swatch.left + Scale(), middle), 0);
    EXPECT_EQ(at(swatch.left + 3 * Scale(), middle), 253);

    for (const int cleared : {-1, -2, 0, 256}) {
        picker.Select(cleared);
        EXPECT_EQ(picker.Selected(), 0) << cleared;
    }
}

INSTANTIATE_TEST_SUITE_P(BothResolutions, ColourPickerLayout, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "HighResolution" : "Handheld");
                         });

}  // namespace
