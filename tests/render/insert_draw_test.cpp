// Drawing block references: ByBlock properties from the nearest reference, the selection look
// of a reference over all its children, the selection square of a reference without children,
// and the list walks that a filter stops.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/linetype.h"
#include "render/view_window.h"
#include "render_fixture.h"

namespace {

constexpr ColorRef kGreen = 0x00FF00;
constexpr ColorRef kBlue = 0xFF0000;

// The pixels of a thin line from x = 0 to x = 20 drawn in the 2*sqrt(2)-pixel dashes of
// the selection look at one unit per pixel: dashes start at 0, 5.66, 11.31 and 16.97.
const std::vector<int> kSelectedRun = Columns({{1, 3}, {7, 8}, {12, 14}, {18, 20}});

// A line that notes whether it was flagged selected while the frame stroked it.
class CSelectionProbe : public CLineEntity {
public:
    using CLineEntity::CLineEntity;
    void Stroke(CRenderContext& ctx) const override {
        flaggedWhileStroked = IsSelected();
        CLineEntity::Stroke(ctx);
    }
    mutable bool flaggedWhileStroked = false;
};

class InsertDrawTest : public CRenderTest {
protected:
    // A reference at (0, 0) on the given layer (the fixture's when null).
    std::unique_ptr<CInsertEntity> Reference(int16_t colour, CLayer* on = nullptr) {
        auto reference =
            std::make_unique<CInsertEntity>(u"B", CDrawPoint(), 1.0, 1.0, 0.0, settings);
        reference->SetColourIndex(colour);
        if (on) reference->layer = on;
        return reference;
    }
    // A horizontal line from (x0, y) to (x1, y) in the given colour.
    template <class T = CLineEntity>
    T& AddLine(CInsertEntity& reference, double x0, double x1, double y, int16_t colour) {
        auto line = std::make_unique<T>(x0, y, x1, y, settings);
        line->SetColourIndex(colour);
        T& added = *line;
        reference.children.AddTail(std::move(line));
        return added;
    }

    CSharedLinetypes& shared = ProcessState().linetypes;
};

TEST_F(InsertDrawTest, ByBlockColourComesFromTheReferenceOrItsLayer) {
    CLayer green(u"GREEN", 0, &shared.continuous, 3, -3.0);
    struct Case {
        int16_t referenceColour;
        ColorRef expected;
    };
    const Case cases[] = {{1, kRed}, {kColourByLayer, kGreen}, {5, kBlue}};
    for (const Case& c : cases) {
        std::unique_ptr<CInsertEntity> reference = Reference(c.referenceColour, &green);
        AddLine(*reference, 10, 30, 50, kColourByBlock);
        AddLine(*reference, 10, 30, 40, 7);  // its own colour: black on white
        Context(1.0);
        EXPECT_TRUE(reference->Draw(*ctx));
        EXPECT_EQ(LitColumns(51), Columns({{11, 30}}));
        EXPECT_EQ(surface.GetPixel(11, 51), c.expected) << c.referenceColour;
        EXPECT_EQ(surface.GetPixel(11, 61), kBlack);
        EXPECT_EQ(ctx->parentInsert, nullptr);
    }
}

TEST_F(InsertDrawTest, ByBlockLineweightAndLinetypeOfAByLayerReferenceComeFromItsLayer) {
    // The reference's layer: 0.5 mm (4 pixels at the start value of 0.125 mm per pixel) and
    // dashes of 4 with gaps of 4. The children's own layer is thin and continuous.
    CLinetype dashed(u"DASHED", u"Dashed", u"4, -4", false);
    CLayer heavy(u"HEAVY", 0, &dashed, 7, 0.5);
    std::unique_ptr<CInsertEntity> reference = Reference(kColourByLayer, &heavy);
    reference->lineweight = kLineweightByLayer;
    reference->linetype = &shared.byLayer;
    CLineEntity& wide = AddLine(*reference, 10, 30, 50, 7);
    wide.lineweight = kLineweightByBlock;
    wide.linetype = &shared.continuous;
    CLineEntity& dashes = AddLine(*reference, 10, 30, 20, 7);
    dashes.lineweight = 0.0;
    dashes.linetype = &shared.byBlock;

    Context(1.0);
    reference->Draw(*ctx);
    // The 4-pixel band: corners 2 rows either side of row 51, filled and outlined.
    for (int row = 49; row <= 53; ++row) EXPECT_EQ(LitColumns(row), Columns({{11, 31}})) << row;
    EXPECT_TRUE(LitColumns(48).empty());
    // Dashes at 0, 8 and 16 along the line from column 11.
    EXPECT_EQ(LitColumns(81), Columns({{11, 14}, {19, 22}, {27, 30}}));
}

TEST_F(InsertDrawTest, NestedReferencesTakeByBlockFromTheNearestReference) {
    CLayer green(u"GREEN", 0, &shared.continuous, 3, 0.5);
    struct Case {
        int16_t outerColour;
        int16_t innerColour;
        ColorRef expected;
    };
    const Case cases[] = {
        {1, kColourByBlock, kRed},                 // the inner reference takes the outer's
        {kColourByLayer, kColourByBlock, kGreen},  // the outer's layer colour
        {1, 5, kBlue},                             // the nearest reference wins
        {kColourByBlock, kColourByBlock, kBlack},  // ByBlock at the top: white, black on white
    };
    for (const Case& c : cases) {
        std::unique_ptr<CInsertEntity> outer = Reference(c.outerColour, &green);
        outer->lineweight = kLineweightByLayer;
        auto inner = Reference(c.innerColour);
        inner->lineweight = kLineweightByBlock;
        CLineEntity& line = AddLine(*inner, 10, 30, 50, kColourByBlock);
        line.lineweight = kLineweightByBlock;
        CInsertEntity& innerRef = *inner;
        outer->children.AddTail(std::move(inner));

        Context(1.0);
        outer->Draw(*ctx);
        EXPECT_EQ(surface.GetPixel(11, 51), c.expected) << c.outerColour << "/" << c.innerColour;
        // ByBlock lineweight through both references: the outer's layer's 0.5 mm, 4 pixels.
        EXPECT_EQ(LitColumns(49), Columns({{11, 31}}));
        // Drawing changed nothing in the drawing.
        EXPECT_EQ(innerRef.GetColourIndex(), c.innerColour);
        EXPECT_EQ(innerRef.lineweight, kLineweightByBlock);
        EXPECT_EQ(ctx->parentInsert, nullptr);
    }
}

TEST_F(InsertDrawTest, SelectionOfTheOutermostReferenceShowsOnAllChildrenFlagsUntouched) {
    std::unique_ptr<CInsertEntity> outer = Reference(kColourByLayer);
    CSelectionProbe& direct = AddLine<CSelectionProbe>(*outer, 0, 20, 50, 7);
    auto inner = Reference(kColourByLayer);
    CSelectionProbe& nested = AddLine<CSelectionProbe>(*inner, 0, 20, 30, 7);
    CInsertEntity& innerRef = *inner;
    outer->children.AddTail(std::move(inner));

    outer->SetSelected(true);
    Context(1.0);
    outer->Draw(*ctx);
    EXPECT_EQ(LitColumns(51), kSelectedRun);
    EXPECT_EQ(LitColumns(71), kSelectedRun);
    for (const CSelectionProbe* probe : {&direct, &nested}) {
        EXPECT_FALSE(probe->flaggedWhileStroked);
        EXPECT_FALSE(probe->IsSelected());
    }
    EXPECT_FALSE(innerRef.IsSelected());

    // A reference that is not selected draws its selected children in their plain look.
    outer->SetSelected(false);
    direct.SetSelected(true);
    innerRef.SetSelected(true);
    Context(1.0);
    outer->Draw(*ctx);
    EXPECT_EQ(LitColumns(51), Columns({{1, 20}}));
    EXPECT_EQ(LitColumns(71), Columns({{1, 20}}));
    EXPECT_TRUE(direct.IsSelected());
    EXPECT_TRUE(innerRef.IsSelected());
}

TEST_F(InsertDrawTest, ChildlessReferenceDrawsOnlyItsSelectionSquare) {
    // Insertion point (50, 50) is pixel (51, 51): the square runs from 46 to 56 both ways,
    // outlined in the entity colour and filled with the selection pattern. Row 51 is
    // pattern row 3 (10111011): of the inside columns 47..55 only 49 and 53 show the colour.
    std::unique_ptr<CInsertEntity> reference = Reference(1);
    reference->insertionPoint = {50, 50};
    Context(1.0);
    EXPECT_TRUE(reference->Draw(*ctx));
    EXPECT_EQ(LitCount(), 0);

    reference->SetSelected(true);
    Context(1.0);
    reference->Draw(*ctx);
    EXPECT_EQ(LitColumns(46), Columns({{46, 56}}));
    EXPECT_EQ(LitColumns(56), Columns({{46, 56}}));
    EXPECT_EQ(LitColumns(51), (std::vector<int>{46, 49, 53, 56}));
    EXPECT_TRUE(LitColumns(45).empty());
    EXPECT_TRUE(LitColumns(57).empty());
    EXPECT_EQ(surface.GetPixel(46, 46), kRed);
    EXPECT_EQ(surface.GetPixel(49, 51), kRed);

    // Nested in a selected reference it shows the outer selection.
    reference->SetSelected(false);
    std::unique_ptr<CInsertEntity> outer = Reference(1);
    outer->children.AddTail(std::move(reference));
    outer->SetSelected(true);
    Context(1.0);
    outer->Draw(*ctx);
    EXPECT_EQ(LitColumns(51), (std::vector<int>{46, 49, 53, 56}));
}

// Answers the filter from a script, counting the calls.
struct CFilterScript {
    std::vector<int> answers;
    size_t calls = 0;
};

int ScriptedFilter(void*, void* filterData) {
    auto* script = static_cast<CFilterScript*>(filterData);
    const size_t call = script->calls++;
    return call < script->answers.size() ? script->answers[call] : 1;
}

TEST_F(InsertDrawTest, FilterZeroStopsTheWalkTwoSkips) {
    // Top level: lines on rows 91, 81, 71 and 61; the third answer stops the walk.
    for (double y : {10.0, 20.0, 30.0, 40.0}) Add<CLineEntity>(10, y, 30, y);
    CFilterScript script{{1, 2, 0}};
    Context(1.0);
    ctx->filter = ScriptedFilter;
    ctx->filterData = &script;
    EXPECT_FALSE(entities.DrawAll(*ctx));
    EXPECT_EQ(script.calls, 3u);
    EXPECT_FALSE(LitColumns(91).empty());
    EXPECT_TRUE(LitColumns(81).empty());
    EXPECT_TRUE(LitColumns(71).empty());
    EXPECT_TRUE(LitColumns(61).empty());

    // Each child of a reference asks; a stop inside the reference ends the whole list.
    entities.DeleteAll();
    auto reference = Reference(kColourByLayer);
    for (double y : {10.0, 20.0, 30.0}) AddLine(*reference, 10, 30, y, 7);
    entities.AddTail(std::move(reference));
    Add<CLineEntity>(10, 40, 30, 40);
    script = {{2, 1, 0}};
    Context(1.0);
    ctx->filter = ScriptedFilter;
    ctx->filterData = &script;
    EXPECT_FALSE(entities.DrawAll(*ctx));
    EXPECT_EQ(script.calls, 3u);
    EXPECT_TRUE(LitColumns(91).empty());
    EXPECT_FALSE(LitColumns(81).empty());
    EXPECT_TRUE(LitColumns(71).empty());
    EXPECT_TRUE(LitColumns(61).empty());
    EXPECT_EQ(ctx->parentInsert, nullptr);

    // Without a stop the walk reaches the end.
    Context(1.0);
    EXPECT_TRUE(entities.DrawAll(*ctx));
    EXPECT_FALSE(LitColumns(61).empty());
}

class CCountingViewWindow : public IViewWindow {
public:
    explicit CCountingViewWindow(CSurface& surface) : m_surface(surface) {}
    CSurface* GetWindowSurface() override {
        ++gets;
        return &m_surface;
    }
    void ReleaseWindowSurface() override { ++releases; }
    CDeviceRect GetClientRect() const override {
        return {0, 0, m_surface.Width(), m_surface.Height()};
    }
    ColorRef GetStoredBackground() const override { return kWhite; }

    int gets = 0;
    int releases = 0;

private:
    CSurface& m_surface;
};

TEST_F(InsertDrawTest, DrawAllOnViewDrawsTheListOnOneSurfaceAndXorTwiceErases) {
    settings.viewSize = {kDrawable, kDrawable};
    surface.FillSolidRect({0, 0, kSurfaceSize, kSurfaceSize}, kWhite);
    Add<CLineEntity>(10, 10, 30, 10);
    auto reference = Reference(1);
    AddLine(*reference, 10, 30, 50, kColourByBlock);
    reference->SetSelected(true);
    entities.AddTail(std::move(reference));
    CFilterScript script;
    CCountingViewWindow window(surface);

    entities.DrawAllOnView(window, settings, Rop2::xorPen, ScriptedFilter, &script);
    EXPECT_EQ(window.gets, 1);
    EXPECT_EQ(window.releases, 1);
    EXPECT_EQ(script.calls, 2u);
    EXPECT_EQ(surface.GetPixel(11, 91), kBlack);
    EXPECT_EQ(surface.GetPixel(11, 51), kRed);  // red over white through XOR
    EXPECT_EQ(LitColumns(51), Columns({{11, 13}, {17, 18}, {22, 24}, {28, 30}}));
    entities.DrawAllOnView(window, settings, Rop2::xorPen, ScriptedFilter, &script);
    EXPECT_EQ(LitCount(), 0);

    // A stop at the first entity leaves the rest undrawn.
    script = {{0}};
    entities.DrawAllOnView(window, settings, Rop2::copyPen, ScriptedFilter, &script);
    EXPECT_EQ(script.calls, 1u);
    EXPECT_EQ(LitCount(), 0);
}

}  // namespace
