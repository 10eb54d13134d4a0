// The page options: paper names and scales read, the page laid out over the area at a scale or
// fitted, centred or from the margin, and the options the profile keeps, damaged ones included.
#include "app/print_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/profile_store.h"
#include "tests/platform/temp_folder.h"

namespace {

// Each text goes through ParsePaper, and an accepted name then goes through PaperSizeOf, so a row
// fails if either the name or the size is wrong. The rows mix letter case, since a0, LETTER and
// Tabloid must all be found. Refused are an unlisted name, a zero width, a missing height, a width
// that is not a number, and empty text.
TEST(PrintOptions, PapersAndScalesAreReadOrRefused) {
    struct Paper {
        const char* text;
        std::optional<PaperName> name;
        CPaperSize size;
    };
    const Paper papers[] = {
        {"A4", PaperName::a4, {210, 297}},        {"a0", PaperName::a0, {841, 1189}},
        {"LETTER", PaperName::letter, {215.9, 279.4}}, {"Tabloid", PaperName::tabloid, {279.4, 431.8}},
        {"500x700.5", PaperName::custom, {500, 700.5}}, {"A5", std::nullopt, {}},
        {"0x297", std::nullopt, {}},              {"210x", std::nullopt, {}},
        {"nanx297", std::nullopt, {}},            {"", std::nullopt, {}},
    };
    for (const Paper& p : papers) {
        // The 1 x 1 start value matches no row, so a custom size that ParsePaper failed to write
        // shows up below. For 500x700.5 the parser must fill it and PaperSizeOf must hand it back;
        // for a named paper it must have no effect on the result.
        CPaperSize custom{1, 1};
        EXPECT_EQ(ParsePaper(p.text, custom), p.name) << p.text;
        if (!p.name) continue;
        const CPaperSize size = PaperSizeOf(*p.name, custom);
        EXPECT_EQ(size.width, p.size.width) << p.text;
        EXPECT_EQ(size.height, p.size.height) << p.text;
    }
    struct Scale {
        const char* text;
        // When this is false the two numbers below it are fillers that are not compared.
        bool read;
        double paper, drawing;
    };
    // The text is paper to drawing, so 1:50 gives paper 1 and drawing 50. A zero, negative or
    // infinite side is refused, and so is a text with no colon or with two.
    const Scale scales[] = {{"1:50", true, 1, 50},  {"2:1", true, 2, 1},   {"1:2.5", true, 1, 2.5},
                            {"1:0", false, 0, 0},   {"-1:5", false, 0, 0}, {"1:inf", false, 0, 0},
                            {"150", false, 0, 0},   {"1:50:2", false, 0, 0}};
    for (const Scale& s : scales) {
        const std::optional<CPrintScale> scale = ParsePrintScale(s.text);
        EXPECT_EQ(scale.has_value(), s.read) << s.text;
        if (!scale) continue;
        EXPECT_EQ(scale->paper, s.paper);
        EXPECT_EQ(scale->drawing, s.drawing);
    }
}

// The origin is the drawing point under the page's lower-left corner. Centred, it is the area's
// middle less half the page times the units per millimetre: 210 - 105 * 1 = 105 across and 148.5 -
// 148.5 * 1 = 0 up in the first case.
TEST(PrintOptions, ThePageLiesOverTheAreaAtTheScaleOrFitted) {
    // Limits 0..420 x 0..297; one line from (100, 50) to (300, 150) for the extents.
    CVelmarCADDoc document;
    ASSERT_TRUE(document.OnNewDocument());
    document.Settings().limitsLowerLeft = {0, 0};
    document.Settings().limitsUpperRight = {420, 297};
    document.Add(std::make_unique<CLineEntity>(100, 50, 300, 150, document.Settings()));
    struct Case {
        const char* what;
        PrintArea area;
        bool landscape, fit, centred;
        CPrintScale scale;
        // Width and height are the sheet's millimetres after any turn to landscape, so A4 turned
        // gives 297 x 210. The origin is in drawing units.
        double unitsPerMillimetre, originX, originY, width, height;
    };
    // A fit takes the larger of the two ratios, so that both directions go in. For the limits, 420
    // / 277 is about 1.516 and 297 / 190 about 1.563, so 1.563 is used. For the extents, 200 / 190
    // is about 1.053 and 100 / 277 about 0.361, so the width decides.
    const Case cases[] = {
        // 1:1 on A4, the limits' middle (210, 148.5) on the page's (105, 148.5).
        {"limits 1:1 centred", PrintArea::limits, false, false, true, {1, 1}, 1, 105, 0, 210, 297},
        // From the margin: the limits' corner 10 mm in, at 1:2 that is 20 units.
        {"limits 1:2 lower-left", PrintArea::limits, false, false, false, {1, 2}, 2, -20, -20, 210,
         297},
        // Fitted into A4 landscape's 277 x 190 mm: the height decides, 297 / 190.
        {"limits fit", PrintArea::limits, true, true, true, {1, 1}, 297.0 / 190,
         210 - 148.5 * 297.0 / 190, 148.5 - 105 * 297.0 / 190, 297, 210},
        // The extents 200 x 100 fitted across 190 mm of A4 upright.
        {"extents fit", PrintArea::extents, false, true, true, {1, 1}, 200.0 / 190,
         200 - 105 * 200.0 / 190, 100 - 148.5 * 200.0 / 190, 210, 297},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case leaves the paper and the margin at their defaults. The
        // expected numbers depend on those being A4 and 10 mm.
        CPrintOptions options;
        options.area = c.area;
        options.landscape = c.landscape;
        options.fit = c.fit;
        options.centred = c.centred;
        options.scale = c.scale;
        std::string error;
        const std::optional<CVectorPage> page = LayOutPage(options, document, error);
        ASSERT_TRUE(page) << error;
        EXPECT_DOUBLE_EQ(page->unitsPerMillimetre, c.unitsPerMillimetre);
        // The origins come from subtracting rounded products, so they get a small absolute
        // tolerance, while the sheet sizes below must match exactly.
        EXPECT_NEAR(page->origin.x, c.originX, 1e-9);
        EXPECT_NEAR(page->origin.y, c.originY, 1e-9);
        EXPECT_EQ(page->width, c.width);
        EXPECT_EQ(page->height, c.height);
    }
}

TEST(PrintOptions, TheProfileKeepsTheOptionsAndDamagedValuesGiveTheDefaults) {
    const CTempFolder folder;
    CProfileStore profile(folder / "profile.ini");
    CPrintOptions chosen;
    chosen.paper = PaperName::custom;
    chosen.customPaper = {500, 700.25};
    chosen.landscape = true;
    chosen.area = PrintArea::view;
    // Fit is not set on this object, yet it is checked as false after loading.
    chosen.scale = {1, 12.5};
    chosen.centred = false;
    // Zero is a real margin and must come back as zero, not be taken for a missing value and
    // replaced by the default.
    chosen.margin = 0;
    chosen.monochrome = true;
    // 0.18 has no exact binary form, so the exact comparison below holds only if the profile keeps
    // enough digits to rebuild the same double.
    chosen.zeroLineweight = 0.18;
    StorePrintOptions(profile, chosen);
    const CPrintOptions kept = LoadPrintOptions(profile);
    EXPECT_EQ(kept.paper, PaperName::custom);
    EXPECT_EQ(kept.customPaper.width, 500);
    EXPECT_EQ(kept.customPaper.height, 700.25);
    EXPECT_TRUE(kept.landscape);
    EXPECT_EQ(kept.area, PrintArea::view);
    EXPECT_FALSE(kept.fit);
    EXPECT_EQ(kept.scale.drawing, 12.5);
    EXPECT_FALSE(kept.centred);
    EXPECT_EQ(kept.margin, 0);
    EXPECT_TRUE(kept.monochrome);
    EXPECT_EQ(kept.zeroLineweight, 0.18);

    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the profile is loaded.
    std::ofstream(folder / "damaged.ini")
        << "[Page]\nPaper=A9\nScale=1:0\nMargin=nan\nZeroLineweight=-1\nArea=7\n";
    // Comparing with default-constructed options lets a default change without touching this test.
    // Only the area is pinned to a named value, the limits.
    const CPrintOptions defaults;
    const CPrintOptions damaged = LoadPrintOptions(CProfileStore(folder / "damaged.ini"));
    EXPECT_EQ(damaged.paper, defaults.paper);
    EXPECT_EQ(damaged.scale.drawing, defaults.scale.drawing);
    EXPECT_EQ(damaged.margin, defaults.margin);
    EXPECT_EQ(damaged.zeroLineweight, defaults.zeroLineweight);
    EXPECT_EQ(damaged.area, PrintArea::limits);
}

}  // namespace
