// The common drawing frame: the filter contract, visibility, lineweights and pen widths,
// linetype substitution, the selection look and the colour rules.
#include "render/draw_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/linetype.h"
#include "render_fixture.h"

namespace {

// A line that notes what the frame handed to its stroke.
class CStrokeProbe : public CLineEntity {
public:
    using CLineEntity::CLineEntity;
    // The frame puts the surface's pen back once the stroke is over, so the probe has to copy
    // these values while Stroke runs. Stroke is const, hence the mutable fields.
    void Stroke(CRenderContext& ctx) const override {
        ++strokes;
        penWidth = ctx.penWidth;
        linetype = ctx.linetype;
        pen = ctx.dc->GetPen();
        brush = ctx.dc->GetBrush();
        textColour = ctx.dc->GetTextColour();
        backgroundColour = ctx.dc->GetBackgroundColour();
    }

    // Counts up over all draws of the same probe and is not reset between them, so a test that
    // wants an exact number uses a fresh probe.
    mutable int strokes = 0;
    // Starts at -1 because 0 is a real result, the hairline width, and would not show whether
    // Stroke had run.
    mutable int32_t penWidth = -1;
    // Hides the linetype member inherited from the entity: probe.linetype is what the context held
    // during the last stroke, not the entity's own setting. It is a borrowed pointer, compared by
    // address.
    mutable const CLinetype* linetype = nullptr;
    mutable CPen pen;
    mutable CBrush brush;
    mutable ColorRef textColour = 0;
    mutable ColorRef backgroundColour = 0;
};

class DrawFrameTest : public CRenderTest {
protected:
    // Process-wide linetype objects. The tests check resolution by address, so an expected value
    // has to be the very object held here, not an equal copy.
    CSharedLinetypes& shared = ProcessState().linetypes;
};

// Expects filterData to point at two ints: the answer to give, and a counter of how often the
// frame asked. The counter tells an entity that was filtered from one dropped before the filter.
int FilterAnswer(void*, void* filterData) {
    int* answer = static_cast<int*>(filterData);
    ++answer[1];
    return answer[0];
}

TEST_F(DrawFrameTest, FilterStopsSkipsOrDraws) {
    struct Case {
        int answer;
        bool drawResult;
        bool strokes;
    };
    const Case cases[] = {{0, false, true}, {2, true, false}, {1, true, true}, {7, true, true}};
    for (const Case& c : cases) {
        Context(1.0);
        int filter[2] = {c.answer, 0};
        // Set anew after each Context call, since that call puts the context back to its start
        // values.
        ctx->filter = FilterAnswer;
        ctx->filterData = filter;
        CStrokeProbe& probe = Add<CStrokeProbe>(10, 10, 20, 10);
        EXPECT_EQ(probe.Draw(*ctx), c.drawResult) << c.answer;
        EXPECT_EQ(filter[1], 1);
        // Answers 0 and 2 both suppress the stroke and differ only in what Draw returns: false for
        // 0, true for 2. Answers 1 and 7 stroke once.
        EXPECT_EQ(probe.strokes, (c.answer != 0 && c.answer != 2) ? 1 : 0) << c.answer;
    }
}

TEST_F(DrawFrameTest, ErasedAndInvalidAreNotFilteredInvisibleAre) {
    Context(1.0);
    int filter[2] = {1, 0};
    ctx->filter = FilterAnswer;
    ctx->filterData = filter;
    CStrokeProbe& erased = Add<CStrokeProbe>(10, 10, 20, 10);
    erased.SetErased(true);
    CStrokeProbe& invalid = Add<CStrokeProbe>(10, 10, 20, 10);
    invalid.valid = 0;
    EXPECT_TRUE(erased.Draw(*ctx));
    EXPECT_TRUE(invalid.Draw(*ctx));
    // Erased and invalid entities leave Draw before the filter is asked, yet still return true, so
    // they do not look like a filter's stop.
    EXPECT_EQ(filter[1], 0);

    CLayer off(u"OFF", CLayer::flagOff, &shared.continuous, 1, -3.0);
    CStrokeProbe& hidden = Add<CStrokeProbe>(10, 10, 20, 10);
    hidden.layer = &off;
    EXPECT_TRUE(hidden.Draw(*ctx));
    // The filter is asked before the layer's visibility is checked, so the hidden entity raises
    // the counter from 0 to 1 although it never strokes.
    EXPECT_EQ(filter[1], 1);
    EXPECT_EQ(erased.strokes + invalid.strokes + hidden.strokes, 0);
    EXPECT_EQ(LitCount(), 0);
}

TEST_F(DrawFrameTest, LineweightRules) {
    CLayer blockLayer(u"B", 0, &shared.continuous, 3, 0.7);
    CInsertEntity block(u"B", CDrawPoint(), 1.0, 1.0, 0.0, settings);
    block.layer = &blockLayer;
    // The weights 0.35 here, 0.7 on the insert's layer and 0.1 as the default all differ, so a
    // value taken from the wrong source fails the comparison.
    layer.lineweight = 0.35;
    struct Case {
        double entity;
        double blockLineweight;
        bool inBlock;
        double expected;
    };
    constexpr double kDefault = 0.1;
    const Case cases[] = {
        {0.5, 0.0, false, 0.5},
        {kLineweightByLayer, 0.0, false, 0.35},
        {kLineweightDefault, 0.0, false, kDefault},
        {kLineweightByBlock, 0.0, false, kDefault},  // no insert: Default
        {kLineweightByBlock, 0.25, true, 0.25},
        {kLineweightByBlock, kLineweightByLayer, true, 0.7},  // the insert's layer
        {kLineweightByBlock, kLineweightByBlock, true, kDefault},
        {kLineweightByBlock, kLineweightDefault, true, kDefault},
    };
    for (const Case& c : cases) {
        CLineEntity line(0, 0, 1, 1, settings);
        line.lineweight = c.entity;
        block.lineweight = c.blockLineweight;
        // The null block stands for an entity drawn outside an insert. Exact comparison of doubles
        // works because a weight is chosen and passed through, not calculated.
        EXPECT_EQ(ResolveLineweight(line, c.inBlock ? &block : nullptr, kDefault), c.expected)
            << c.entity << " in " << c.blockLineweight;
    }
    layer.lineweight = kLineweightDefault;
    CLineEntity byLayer(0, 0, 1, 1, settings);
    byLayer.lineweight = kLineweightByLayer;
    // ByLayer takes two steps here: the layer itself says Default, which then yields the caller's
    // default. A default of 0.0 is returned like any other weight.
    EXPECT_EQ(ResolveLineweight(byLayer, nullptr, 0.0), 0.0);
}

TEST_F(DrawFrameTest, PenWidthRoundsHalfUpAndDropsUnderOnePixel) {
    struct Case {
        double lineweight, scale;
        int32_t width;
    };
    // Half a pixel is added before truncating: 0.06 gives trunc(0.1225 / 0.125) = 0, while 0.07
    // gives trunc(0.1325 / 0.125) = 1. Negative weights end at 0, a zero scale gives 0 instead of
    // a division by zero, and a huge weight is capped because its quotient would not fit an
    // int32_t.
    const Case cases[] = {
        {0.5, 0.125, 4},  // trunc((0.0625 + 0.5) / 0.125) = trunc(4.5)
        {0.0, 0.125, 0},
        {0.06, 0.125, 0},
        {0.07, 0.125, 1},
        {0.25, 0.125, 2},
        {-1.0, 0.125, 0},
        {0.5, 0.0, 0},  // a view paint's scale
        {1e300, 0.125, kPixelCoordinateLimit},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PenWidthFor(c.lineweight, c.scale), c.width) << c.lineweight << " / " << c.scale;
    }
}

TEST_F(DrawFrameTest, DisplayScaleZeroDrawsHairlines) {
    // A horizontal line at y = 50 lies on row 51; lineweight 0.5 mm.
    settings.lineweight = 0.5;
    CLineEntity& line = Add<CLineEntity>(10, 50, 30, 50);
    // A display scale of 0 makes the pen width 0 whatever the lineweight, so the 0.5 mm line comes
    // out one pixel thick. x = 10 falls on column 11, and the end pixel, column 31, is left out.
    Context(1.0).lineweightDisplayScale = 0.0;
    line.Draw(*ctx);
    EXPECT_EQ(LitColumns(51), Columns({{11, 30}}));
    EXPECT_EQ(LitCount(), 20);

    // At the start value, 0.125 mm per pixel, the pen is 4 wide: the band's corners are 2
    // rows either side, filled without its bottom edge and outlined all round.
    Context(1.0);
    line.Draw(*ctx);
    // Column 31 is lit now, unlike in the hairline: the outline runs round the whole band and
    // includes its far edge. That makes 21 columns on each of 5 rows.
    for (int row = 49; row <= 53; ++row) EXPECT_EQ(LitColumns(row), Columns({{11, 31}})) << row;
    EXPECT_EQ(LitCount(), 5 * 21);
}

TEST_F(DrawFrameTest, LinetypeResolution) {
    CLinetype dashed(u"DASHED", u"Dashed", u"4, -4", false);
    CLinetype layerType(u"CENTER", u"Center", u"8, -2, 2, -2", false);
    layer.linetype = &layerType;
    CInsertEntity block(u"B", CDrawPoint(), 1.0, 1.0, 0.0, settings);
    block.linetype = &dashed;
    CLineEntity line(0, 0, 1, 1, settings);

    line.linetype = &shared.byLayer;
    EXPECT_EQ(ResolveLinetype(line, nullptr), &layerType);
    line.linetype = &shared.byBlock;
    // ByBlock without an insert has nothing to inherit from and falls back to continuous; it does
    // not fall back to the layer's linetype.
    EXPECT_EQ(ResolveLinetype(line, nullptr), &shared.continuous);
    EXPECT_EQ(ResolveLinetype(line, &block), &dashed);
    block.linetype = &shared.byLayer;
    EXPECT_EQ(ResolveLinetype(line, &block), &layerType);  // the insert's layer's
    line.linetype = nullptr;
    EXPECT_EQ(ResolveLinetype(line, nullptr), &shared.continuous);
}

TEST_F(DrawFrameTest, DensePatternsAndSelectionChooseTheirLinetypes) {
    // Largest gap 0.5 at linetype scale 1: 1 pixel at 0.5 units per pixel (solid "DCL"),
    // 2 pixels at 0.25.
    CLinetype dense(u"DENSE", u"Dense", u"0.5, -0.5", false);
    // Has to come before Add, because the probe takes its linetype from the settings when it is
    // built.
    settings.linetype = &dense;
    CStrokeProbe& probe = Add<CStrokeProbe>(1, 10, 20, 10);
    Context(0.5);
    probe.Draw(*ctx);
    // The gap covers 0.5 / 0.5 = 1 pixel, too small to show, so the frame substitutes the shared
    // solid type. At 0.25 units per pixel it covers 2 pixels and the entity's own pattern stays.
    EXPECT_EQ(probe.linetype, &shared.dcl);
    Context(0.25);
    probe.Draw(*ctx);
    EXPECT_EQ(probe.linetype, &dense);

    probe.SetSelected(true);
    probe.Draw(*ctx);
    // The selection linetype is obtained from the context, so the comparison needs the same
    // context that was drawn with; no Context call may come between.
    EXPECT_EQ(probe.linetype, &ctx->SelectionLinetype());
    EXPECT_TRUE(ctx->StrokesSelected());
    EXPECT_EQ(probe.brush, SelectionBrush());
    // A pen of two pixels or more (at the start display scale) keeps the entity's own linetype.
    probe.lineweight = 0.25;
    probe.Draw(*ctx);
    // trunc((0.25 + 0.0625) / 0.125) = trunc(2.5) = 2, exactly the width from which selection
    // stops replacing the linetype.
    EXPECT_EQ(probe.penWidth, 2);
    EXPECT_EQ(probe.linetype, &dense);
}

TEST_F(DrawFrameTest, ColourRules) {
    CLayer red(u"RED", 0, &shared.continuous, 1, -3.0);
    CInsertEntity block(u"B", CDrawPoint(), 1.0, 1.0, 0.0, settings);
    block.layer = &red;
    struct Case {
        int16_t index;
        ColorRef background;
        const CDrawEntity* block;
        ColorRef expected;
    };
    // Black replaces white only when the resolved colour equals the background, whichever way the
    // white was reached: directly, or through ByBlock without an insert. In the insert case the
    // chain is ByBlock, insert, ByLayer, layer with index 1, red.
    const Case cases[] = {
        {7, kWhite, nullptr, kBlack},  // white on white draws black
        {255, kWhite, nullptr, kBlack},
        {7, kBlack, nullptr, kWhite},
        {kColourByBlock, kWhite, nullptr, kBlack},  // no insert: own colour, white
        {kColourByBlock, kBlack, nullptr, kWhite},
        {kColourByBlock, kWhite, &block, kRed},  // the insert is ByLayer: its layer's
        {kColourByLayer, kBlack, nullptr, kWhite},
        {3, kWhite, nullptr, 0x00FF00},
        {-3, kWhite, nullptr, 0xFFFFFFFF},  // all ones, never turned black
    };
    block.SetColourIndex(kColourByLayer);
    for (const Case& c : cases) {
        CLineEntity line(0, 0, 1, 1, settings);
        line.SetColourIndex(c.index);
        EXPECT_EQ(ResolveColour(line, c.block, c.background), c.expected) << c.index;
    }
    block.SetColourIndex(5);
    CLineEntity child(0, 0, 1, 1, settings);
    child.SetColourIndex(kColourByBlock);
    // With an index of its own the insert passes that on, and its red layer no longer counts.
    EXPECT_EQ(ResolveColour(child, &block, kWhite), 0xFF0000u);
}

TEST_F(DrawFrameTest, FramePaintsPenBrushAndColours) {
    CStrokeProbe& probe = Add<CStrokeProbe>(10, 10, 20, 10);
    probe.SetColourIndex(7);
    Context(1.0);
    // Taken before the draw to check below that the frame puts the caller's pen back.
    const CPen before = surface.GetPen();
    probe.Draw(*ctx);
    EXPECT_EQ(probe.pen, (CPen{PenStyle::solid, kBlack}));
    EXPECT_EQ(probe.brush, CBrush::Solid(kBlack));
    EXPECT_EQ(probe.textColour, kBlack);
    EXPECT_EQ(probe.backgroundColour, kWhite);
    EXPECT_EQ(surface.GetPen(), before);

    // XOR on white: black becomes the pen colour white, which shows black over white.
    ctx->rop2 = Rop2::xorPen;
    probe.Draw(*ctx);
    // The pen must hold the wanted colour XOR the background, so that drawing over the background
    // yields the wanted colour: black XOR white is white, and white XOR white on the surface is
    // black.
    EXPECT_EQ(probe.pen.colour, kWhite);

    // An entity without a linetype strokes solid.
    probe.linetype = nullptr;
    ctx->rop2 = Rop2::copyPen;
    probe.Draw(*ctx);
    EXPECT_EQ(probe.linetype, &shared.continuous);
}

TEST_F(DrawFrameTest, ColourSevenDrawsBlackOnWhiteAndWhiteOnBlack) {
    settings.colourIndex = 7;
    CLineEntity& line = Add<CLineEntity>(10, 50, 30, 50);
    Context(1.0, kWhite);
    line.Draw(*ctx);
    EXPECT_EQ(surface.GetPixel(11, 51), kBlack);
    // The same entity is drawn again unchanged, so the switch to white shows that the colour is
    // resolved against the context's background at each draw.
    Context(1.0, kBlack);
    line.Draw(*ctx);
    EXPECT_EQ(surface.GetPixel(11, 51), kWhite);
}

TEST_F(DrawFrameTest, SelectedThinLineShowsPixelDashesAtEveryZoom) {
    // Dashes and gaps of 2*sqrt(2) pixels from the start: the pixels from
    // 1 + trunc(start + 0.5) up to, not including, 1 + trunc(start + 2.83 + 0.5).
    constexpr double kDash = 2.8284271247462;
    std::vector<int> expected;
    for (int k = 0;; ++k) {
        // One dash and one gap make a period of about 5.66 pixels. For k = 0 the columns are 1 to
        // 3; for k = 1 the start is 5.66, giving columns 7 and 8.
        const double start = 2 * kDash * k;
        if (start > 90) break;
        const int first = 1 + static_cast<int>(start + 0.5);
        // The line is 90 pixels long and its end pixel, column 91, is not drawn, so the last dash
        // is cut there.
        const int end = std::min(91, 1 + static_cast<int>(start + kDash + 0.5));
        for (int x = first; x < end; ++x) expected.push_back(x);
    }
    // The line's coordinates grow with the units per pixel, so it covers the same 90 pixels at
    // both zooms. One expected list serves all four passes because the selection dashes are
    // measured in pixels and ignore these linetype scales.
    for (const double unitsPerPixel : {0.5, 0.125}) {
        for (const double linetypeScale : {1.0, 3.0}) {
            settings.linetypeScale = linetypeScale;
            // Removes the line of the previous pass, which was built with another zoom or scale;
            // references to it end here.
            entities.DeleteAll();
            CLineEntity& line =
                Add<CLineEntity>(0, 50 * unitsPerPixel, 90 * unitsPerPixel, 50 * unitsPerPixel);
            line.SetSelected(true);
            Context(unitsPerPixel);
            line.Draw(*ctx);
            EXPECT_EQ(LitColumns(51), expected) << unitsPerPixel << " scale " << linetypeScale;
        }
    }
}

TEST_F(DrawFrameTest, NegativeLinetypeScaleDrawsSolidInsteadOfHanging) {
    // A walk at a negative scale would run backwards and never pass the line's end.
    CLinetype dashed(u"DASHED", u"Dashed", u"4, -4", false);
    settings.linetype = &dashed;
    settings.linetypeScale = -1.0;
    CLineEntity& line = Add<CLineEntity>(10, 50, 30, 50);
    CLineEntity& selected = Add<CLineEntity>(10, 60, 30, 60);
    selected.SetSelected(true);
    Context(1.0);
    line.Draw(*ctx);
    selected.Draw(*ctx);
    EXPECT_EQ(LitColumns(51), Columns({{11, 30}}));
    // Rows count downwards, so y = 60 lies on row 41, ten above the row of y = 50. The selected
    // line is solid as well: the negative scale also switches off the selection dashes.
    EXPECT_EQ(LitColumns(41), Columns({{11, 30}}));
}

}  // namespace
