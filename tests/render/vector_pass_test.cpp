// The vector pass: what a sink receives for each kind of entity, in drawing units and with the
// pens the frame resolves, cut to the page, and nothing for a page that cannot be made.
#include "render/vector_pass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/angles.h"
#include "model/circle_entity.h"
#include "model/ellipse_shape.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/linetype.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "render/vector_sink.h"
#include "render_fixture.h"
#include "tests/model/font_folder_scope.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Everything a sink was handed, with the pen in force at each.
struct CRecorded {
    enum Kind { line, arc, polygon } kind;
    CVectorPen pen;
    std::vector<CDrawPoint> points;  // a line's two ends, a polygon's corners
    CEllipseShape shape;
    double from = 0.0, to = 0.0;
};

class CRecordingSink : public IVectorSink {
public:
    void SetPen(const CVectorPen& pen) override { m_pen = pen; }
    void Line(const CDrawPoint& from, const CDrawPoint& to) override {
        items.push_back({CRecorded::line, m_pen, {from, to}, {}, 0, 0});
    }
    void Arc(const CEllipseShape& shape, double from, double to) override {
        items.push_back({CRecorded::arc, m_pen, {}, shape, from, to});
    }
    void Polygon(std::span<const CDrawPoint> points) override {
        items.push_back({CRecorded::polygon, m_pen, {points.begin(), points.end()}, {}, 0, 0});
    }
    std::vector<CRecorded> items;

private:
    CVectorPen m_pen{0x123456, -99.0};
};

class VectorPassTest : public CRenderTest {
protected:
    // The page: 200 x 100 mm whose lower-left corner shows (0, 0), at unitsPerMm.
    std::vector<CRecorded> Render(double unitsPerMm = 1.0, double width = 200, double height = 100) {
        CRecordingSink sink;
        std::vector<const CDrawEntity*> list(entities.begin(), entities.end());
        EXPECT_TRUE(RenderVectors(sink, settings, list, {{0, 0}, unitsPerMm, width, height}));
        return sink.items;
    }
};

void ExpectNear(const CDrawPoint& actual, const CDrawPoint& expected, double within = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
}

TEST_F(VectorPassTest, LinesAndCirclesKeepTheirExactGeometryAndResolvedPens) {
    CLayer heavy(u"HEAVY", 0, &ProcessState().linetypes.continuous, 3, 0.5);
    settings.layer = &heavy;
    Add<CLineEntity>(10.25, 20.5, 110.25, 20.5);   // ByLayer: green, 0.5 mm
    settings.colourIndex = 7;                      // white: black on paper
    settings.lineweight = kLineweightDefault;      // Default: the thinnest pen
    Add<CCircleEntity>(CDrawPoint(50, 50), 12.5);
    const std::vector<CRecorded> items = Render();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, CRecorded::line);
    ExpectNear(items[0].points[0], {10.25, 20.5});
    ExpectNear(items[0].points[1], {110.25, 20.5});
    EXPECT_EQ(items[0].pen.colour, 0x00FF00u);
    EXPECT_EQ(items[0].pen.lineweight, 0.5);
    EXPECT_EQ(items[1].kind, CRecorded::arc);
    ExpectNear(items[1].shape.centre, {50, 50});
    EXPECT_EQ(items[1].shape.radius, 12.5);
    EXPECT_EQ(items[1].from, 0.0);
    EXPECT_DOUBLE_EQ(items[1].to, kTwoPi);
    EXPECT_EQ(items[1].pen.colour, 0x000000u);
    EXPECT_EQ(items[1].pen.lineweight, 0.0);
}

TEST_F(VectorPassTest, DashesAreTheLinetypeWalkInDrawingUnitsAtEveryScale) {
    // Dashes of 5 and gaps of 2.5 drawing units times the linetype scale, whatever the paper
    // scale: the walk is the screen's, in the drawing's own units.
    CLinetype dashed(u"DASHED", u"Dashed", u"5, -2.5", false);
    settings.linetype = &dashed;
    struct Case {
        double linetypeScale, unitsPerMm;
        std::vector<std::pair<double, double>> dashes;
    };
    const Case cases[] = {
        {1.0, 1.0, {{0, 5}, {7.5, 12.5}, {15, 20}}},
        {1.0, 0.5, {{0, 5}, {7.5, 12.5}, {15, 20}}},
        {2.0, 1.0, {{0, 10}, {15, 20}}},
    };
    Add<CLineEntity>(10, 30, 30, 30);
    for (const Case& c : cases) {
        settings.linetypeScale = c.linetypeScale;
        const std::vector<CRecorded> items = Render(c.unitsPerMm);
        ASSERT_EQ(items.size(), c.dashes.size()) << c.linetypeScale << " " << c.unitsPerMm;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].kind, CRecorded::line);
            ExpectNear(items[i].points[0], {10 + c.dashes[i].first, 30});
            ExpectNear(items[i].points[1], {10 + c.dashes[i].second, 30});
        }
    }
}

TEST_F(VectorPassTest, DashedCirclesWalkTrueArcs) {
    // A circle of radius 10 / pi: a quarter of its circumference of 20 is the dash of 5.
    CLinetype dashed(u"DASHED", u"Dashed", u"5, -5", false);
    settings.linetype = &dashed;
    Add<CCircleEntity>(CDrawPoint(50, 50), 10 / kPi);
    const std::vector<CRecorded> items = Render();
    // Two dashes, and the dash that starts where the circle closes, a dot as on screen.
    ASSERT_EQ(items.size(), 3u);
    const double ends[][2] = {{0, kPi / 2}, {kPi, 3 * kPi / 2}, {kTwoPi, kTwoPi}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i].kind, CRecorded::arc);
        EXPECT_NEAR(items[i].from, ends[i][0], 1e-12);
        EXPECT_NEAR(items[i].to, ends[i][1], 1e-12);
    }
}

TEST_F(VectorPassTest, FillsAreTheirCornersAndNothingShowsSelected) {
    Add<CSolidEntity>(std::array<CDrawPoint, 4>{{{10, 10}, {20, 10}, {10, 20}, {20, 20}}})
        .SetSelected(true);
    AddLineSegment({30, 40}, {60, 40}, 4, 4);
    CLineEntity& selected = Add<CLineEntity>(10, 60, 40, 60);
    selected.SetSelected(true);
    const std::vector<CRecorded> items = Render();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, CRecorded::polygon);
    ASSERT_EQ(items[0].points.size(), 4u);
    ExpectNear(items[0].points[2], {10, 20});
    EXPECT_EQ(items[1].kind, CRecorded::polygon);
    ASSERT_EQ(items[1].points.size(), 4u);
    for (const CDrawPoint& corner : items[1].points) EXPECT_NEAR(std::fabs(corner.y - 40), 2, 1e-9);
    // Selected, yet one solid line: no selection dashes on paper.
    EXPECT_EQ(items[2].kind, CRecorded::line);
    ExpectNear(items[2].points[1], {40, 60});
}

TEST_F(VectorPassTest, BlockChildrenTakeByBlockFromTheReference) {
    auto reference = std::make_unique<CInsertEntity>(u"B", CDrawPoint(), 1.0, 1.0, 0.0, settings);
    reference->SetColourIndex(1);
    reference->lineweight = 0.7;
    auto child = std::make_unique<CLineEntity>(10, 10, 50, 10, settings);
    child->SetColourIndex(kColourByBlock);
    child->lineweight = kLineweightByBlock;
    reference->children.AddTail(std::move(child));
    entities.AddTail(std::move(reference));
    const std::vector<CRecorded> items = Render();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].pen.colour, kRed);
    EXPECT_EQ(items[0].pen.lineweight, 0.7);
}

TEST_F(VectorPassTest, TextsAreTheirGlyphLinesWithTheThinnestPen) {
    const CFontFolderScope fonts(NORVOCAD_FONT_FOLDER);
    CTextStyle standard(u"STANDARD", u"TXT", 0, 1, 0, 0, 0);
    settings.textStyle = &standard;
    settings.lineweight = 1.0;
    settings.colourIndex = 5;
    Add<CTextEntity>(CDrawPoint(20, 30), 10.0, 0.0, 1.0, 0.0, std::u16string(u"LT"));
    const std::vector<CRecorded> items = Render();
    ASSERT_GE(items.size(), 3u);  // L has two strokes, T two
    for (const CRecorded& item : items) {
        EXPECT_EQ(item.kind, CRecorded::line);
        EXPECT_EQ(item.pen.colour, 0xFF0000u);
        EXPECT_EQ(item.pen.lineweight, 0.0);
        for (const CDrawPoint& p : item.points) {
            EXPECT_GE(p.x, 20 - 1e-9);
            EXPECT_LE(p.x, 40);
            EXPECT_GE(p.y, 30 - 1e-9);
            EXPECT_LE(p.y, 40 + 1e-9);
        }
    }
}

TEST_F(VectorPassTest, WhatLiesOffThePageIsCutOrLeftOut) {
    // Page 200 x 100 mm at 1 unit per mm; the grid's safety margin is a few cells of 0.005 mm.
    Add<CLineEntity>(-1e12, 50, 1e12, 50);      // across: cut near the page's edges
    Add<CLineEntity>(-1e300, 70, 1e300, 70);    // the same from a damaged drawing: bounded
    Add<CLineEntity>(500, 500, 600, 600);       // wholly off
    Add<CLineEntity>(kNaN, 10, 50, 10);         // damaged: nothing
    Add<CCircleEntity>(CDrawPoint(100, -1e9), 1e9 + 50);  // huge: chords of its visible part
    Add<CSolidEntity>(std::array<CDrawPoint, 4>{{{-1e200, -1e200}, {1e200, -1e200}, {-1e200, 1e200},
                                                 {kNaN, 1e200}}});
    // Corners at the ends of the double range, whose crossings overflow.
    Add<CSolidEntity>(std::array<CDrawPoint, 4>{{{-1.7e308, 50}, {1.7e308, -1.7e308}, {1.7e308, 1.7e308},
                                                 {-1.7e308, 60}}});
    const std::vector<CRecorded> items = Render();
    ASSERT_FALSE(items.empty());
    bool sawAcross = false, sawChords = false, sawFill = false;
    for (const CRecorded& item : items) {
        EXPECT_NE(item.kind, CRecorded::arc) << "a true arc of radius 1e9";
        for (const CDrawPoint& p : item.points) {
            EXPECT_TRUE(p.x > -1 && p.x < 201 && p.y > -1 && p.y < 101) << p.x << ", " << p.y;
        }
        if (item.kind == CRecorded::line && item.points[0].y == 50) {
            sawAcross = true;
            EXPECT_NEAR(std::fabs(item.points[1].x - item.points[0].x), 200, 0.1);
        }
        if (item.kind == CRecorded::line && std::fabs(item.points[0].y - 50) < 1 &&
            item.points[0].y != 50)
            sawChords = true;
        if (item.kind == CRecorded::polygon) sawFill = true;
    }
    EXPECT_TRUE(sawAcross);
    EXPECT_TRUE(sawChords);
    EXPECT_TRUE(sawFill);
}

TEST_F(VectorPassTest, PagesThatCannotBeMadeHandNothingOn) {
    Add<CLineEntity>(10, 10, 50, 10);
    const CVectorPage pages[] = {
        {{0, 0}, 0.0, 200, 100},   {{0, 0}, 1e307, 200, 100}, {{0, 0}, 1.0, 0, 100},
        {{0, 0}, 1.0, 200, -5},    {{0, 0}, 1.0, 1e12, 100},  {{kNaN, 0}, 1.0, 200, 100},
        {{0, 0}, kNaN, 200, 100},
    };
    for (const CVectorPage& page : pages) {
        CRecordingSink sink;
        std::vector<const CDrawEntity*> list(entities.begin(), entities.end());
        EXPECT_FALSE(RenderVectors(sink, settings, list, page))
            << page.unitsPerMillimetre << " " << page.width << " " << page.height;
        EXPECT_TRUE(sink.items.empty());
    }
}

}  // namespace
