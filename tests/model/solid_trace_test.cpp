// Solids and traces: corners, measuring, key points, box tests, intersections, transforms,
// copying, the registry and the stored fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/drawing_settings.h"
#include "model/element_registry.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "model/solid_entity.h"
#include "model/trace_entity.h"
#include "platform/archive.h"
#include "platform/scripted_prompts.h"
#include "scripted_prompts_test.h"

namespace {

using Corners = std::array<CDrawPoint, 4>;

// One default settings object serves every test; it is built on the first call and passed on by
// const reference, so no test can change it for another.
const CDrawingSettings& Settings() {
    static const CDrawingSettings settings;
    return settings;
}

// The square from (0, 0) to (10, 10), corners 0 (0, 0), 1 (0, 10), 2 (10, 10), 3 (10, 0).
CSolidEntity Square() {
    return CSolidEntity(0, 0, 10, 10, Settings());
}

// The four-number constructor takes a corner, a width and a height. From (1, 2, 3, 4) the far
// corner is (1 + 3, 2 + 4) = (4, 6), and the order runs up the left side first.
TEST(SolidEntity, KeepsTheCornersInTheOrderGiven) {
    const CSolidEntity rectangle(1, 2, 3, 4, Settings());
    EXPECT_EQ(rectangle.corners, (Corners{{{1, 2}, {1, 6}, {4, 6}, {4, 2}}}));

    // Crossing order is kept: the solid draws as a bow-tie.
    const Corners bowTie{{{0, 0}, {0, 10}, {10, 0}, {10, 10}}};
    EXPECT_EQ(CSolidEntity(bowTie, Settings()).corners, bowTie);

    // A trace built from the same numbers has the same corners, reports the solid's type code 5,
    // and AsSolid hands back the trace object itself. Code that handles solids therefore reaches
    // traces too.
    const CTraceEntity trace(1, 2, 3, 4, Settings());
    EXPECT_EQ(trace.corners, rectangle.corners);
    EXPECT_EQ(trace.GetType(), 5);
    EXPECT_EQ(trace.AsSolid(), &trace);
    EXPECT_TRUE(trace.IsFilledAt(1000.0));

    CDrawBox box;
    // Each bound comes from a different corner: -2 from corner 2, -1 from corner 0, 5 from corner
    // 3 and 4 from corner 1. An extent that skipped a corner would fail here.
    ASSERT_TRUE(CSolidEntity({{{3, -1}, {0, 4}, {-2, 2}, {5, 0}}}, Settings()).GetExtents(box));
    EXPECT_EQ(box.min, CDrawPoint(-2, -1));
    EXPECT_EQ(box.max, CDrawPoint(5, 4));
}

TEST(SolidEntity, DistanceToMeasuresToTheOutline) {
    struct Case {
        CDrawPoint p, nearest;
        double distance;
    };
    const CSolidEntity square = Square();
    // The last point lies beyond corner 2 by (3, 4), so the corner itself is nearest, at distance
    // 5, and not a point on the extension of an edge.
    const Case cases[] = {
        {{3, 5}, {0, 5}, 3},    // inside: the nearest edge, not 0
        {{12, 5}, {10, 5}, 2},  // outside
        {{5, 5}, {5, 0}, 5},    // all edges equally near: the first walked, 3-0
        {{13, 14}, {10, 10}, 5},
    };
    for (const Case& c : cases) {
        CDrawPoint nearest;
        EXPECT_NEAR(square.DistanceTo(c.p, nearest), c.distance, 1e-12);
        EXPECT_NEAR(nearest.x, c.nearest.x, 1e-12);
        EXPECT_NEAR(nearest.y, c.nearest.y, 1e-12);
    }
}

// NearestKeyPoint returns the distance and writes the corner to its second argument. The tie cases
// pin the order in which corners are preferred: 1 over 0 at distance 5, and 2 over 3 at the square
// root of 2² + 5² = 29.
TEST(SolidEntity, NearestKeyPointIsACorner) {
    const CSolidEntity square = Square();
    CDrawPoint key;
    // Equally near corners 0 and 1: corner 1.
    EXPECT_DOUBLE_EQ(square.NearestKeyPoint({0, 5}, key), 5.0);
    EXPECT_EQ(key, CDrawPoint(0, 10));
    EXPECT_DOUBLE_EQ(square.NearestKeyPoint({9, 1}, key), std::sqrt(2.0));
    EXPECT_EQ(key, CDrawPoint(10, 0));
    // Equally near corners 2 and 3: the earlier stays.
    EXPECT_DOUBLE_EQ(square.NearestKeyPoint({12, 5}, key), std::sqrt(29.0));
    EXPECT_EQ(key, CDrawPoint(10, 10));
}

TEST(SolidEntity, CrossesBoxByEdgeCodes) {
    struct Case {
        double xmin, ymin, xmax, ymax;
        bool crosses;
    };
    // A box wholly inside the solid counts as crossed although no edge enters it: the edges at x =
    // 0, x = 10, y = 0 and y = 10 lie to its left, right, bottom and top. For the box starting at
    // x = 12 the whole square stays on one side.
    const Case cases[] = {
        {4, 4, 6, 6, true},       // inside the solid: edges beyond all four sides
        {12, 4, 14, 6, false},    // beside it
        {8, 4, 12, 6, true},      // across the right edge
        {-5, -5, 15, 15, true},   // around it
        {12, 12, 14, 14, false},  // beyond a corner
    };
    const CSolidEntity square = Square();
    for (const Case& c : cases)
        EXPECT_EQ(square.CrossesBox(c.xmin, c.ymin, c.xmax, c.ymax), c.crosses) << c.xmin;
}

TEST(SolidEntity, EdgesMeetOtherEntitiesAsLines) {
    // The expected points are listed by x, then by y, to match the sorting in the loop below.
    struct Case {
        std::unique_ptr<CDrawEntity> other;
        std::vector<CDrawPoint> points;
    };
    // The cases own their entities through unique_ptr and so can't be copied out of an initializer
    // list; they are moved in one by one.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<CLineEntity>(-5, 5, 15, 5, Settings()), {{0, 5}, {10, 5}}});
    // The circle meets only the edge x = 10, at y = 5 ± 2; the edges y = 0 and y = 10 are 5 away
    // from its centre. The arc after it runs from -45 to 135 degrees, which keeps the point at 90
    // degrees, (10, 7), and drops the one at -90, (10, 3).
    cases.push_back(
        {std::make_unique<CCircleEntity>(CDrawPoint(10, 5), 2, Settings()), {{10, 3}, {10, 7}}});
    // The upper part of that circle only.
    cases.push_back(
        {std::make_unique<CArcEntity>(CDrawPoint(10, 5), 2, -kPi / 4, 3 * kPi / 4, Settings()),
         {{10, 7}}});
    // This second square runs from (5, 5) to (15, 15), so its left edge cuts the top of the first
    // and its bottom edge cuts the right side.
    cases.push_back({std::make_unique<CSolidEntity>(5, 5, 10, 10, Settings()), {{5, 10}, {10, 5}}});

    const CSolidEntity square = Square();
    for (const Case& c : cases) {
        // Each pair is intersected both ways round, as either entity may be the one asked; both
        // must give the same points.
        for (const auto& [a, b] :
             {std::pair<const CDrawEntity*, const CDrawEntity*>(&square, c.other.get()),
              std::pair<const CDrawEntity*, const CDrawEntity*>(c.other.get(), &square)}) {
            // A fresh list for each direction keeps the points of the first call out of the second
            // count.
            CPointList out;
            ASSERT_EQ(a->Intersect(*b, out), static_cast<int>(c.points.size()));
            // Sorting frees the comparison from the order in which the edges are walked.
            std::sort(out.begin(), out.end(), [](const CDrawPoint& p, const CDrawPoint& q) {
                return p.x != q.x ? p.x < q.x : p.y < q.y;
            });
            ASSERT_EQ(out.size(), c.points.size());
            for (size_t i = 0; i < out.size(); ++i) {
                EXPECT_NEAR(out[i].x, c.points[i].x, 1e-6);
                EXPECT_NEAR(out[i].y, c.points[i].y, 1e-6);
            }
        }
    }
}

// The steps build on one another, so each expected value starts from the result before it. Corner
// 0 sits on the fixed point (1, 1) of both the scaling and the rotation and can be compared
// exactly at the end.
TEST(SolidEntity, TransformsMoveEveryCorner) {
    CSolidEntity solid(0, 0, 2, 1, Settings());
    solid.Translate({1, 1});
    EXPECT_EQ(solid.corners, (Corners{{{1, 1}, {1, 2}, {3, 2}, {3, 1}}}));
    solid.Scale(CScaleTransform({1, 1}, -1, 2));
    EXPECT_EQ(solid.corners, (Corners{{{1, 1}, {1, 3}, {-1, 3}, {-1, 1}}}));
    // Corner 1 is at (1, 3), an offset of (0, 2) from the centre. The quarter turn makes that (-2,
    // 0), which gives (-1, 1) up to rounding.
    solid.Rotate(CRotateTransform({1, 1}, kHalfPi));
    EXPECT_NEAR(solid.corners[1].x, -1.0, 1e-12);
    EXPECT_NEAR(solid.corners[1].y, 1.0, 1e-12);
    solid.TranslateBack({1, 1});
    EXPECT_EQ(solid.corners[0], CDrawPoint(0, 0));
}

TEST(SolidEntity, CopyFromTakesSolidsAndTraces) {
    const CTraceEntity trace(1, 2, 3, 4, Settings());
    CSolidEntity solid;
    solid.CopyFrom(trace);
    EXPECT_EQ(solid.corners, trace.corners);

    // A line is not a solid, so copying from it changes nothing and the corners taken from the
    // trace stay.
    solid.CopyFrom(CLineEntity(0, 0, 1, 1, Settings()));
    EXPECT_EQ(solid.corners, trace.corners);
}

using SolidRegistryTest = ScriptedPromptsTest;

// A solid created by its type code starts with all corners at the origin. The clone of a trace
// keeps the corners but not the class: it is a plain solid, which the failed cast to CTraceEntity
// shows.
TEST_F(SolidRegistryTest, CreatesSolidsAndClonesTracesAsSolids) {
    const std::unique_ptr<CDrawEntity> solid = CreateEntity(5);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->GetType(), 5);
    ASSERT_NE(solid->AsSolid(), nullptr);
    EXPECT_EQ(solid->AsSolid()->corners, Corners{});

    const CTraceEntity trace(1, 2, 3, 4, Settings());
    const std::unique_ptr<CDrawEntity> clone = CloneEntity(trace);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(dynamic_cast<CTraceEntity*>(clone.get()), nullptr);
    EXPECT_EQ(clone->AsSolid()->corners, trace.corners);
    EXPECT_TRUE(m_prompts.records().empty());
}

TEST(SolidEntity, FieldsAreTheCornersInOrder) {
    const CTraceEntity trace(1, 2, 3, 4, Settings());
    CMemFile file;
    {
        // The storing archive is flushed and gone before the bytes are counted and read back.
        CArchive out(file, CArchive::Mode::store);
        EXPECT_TRUE(trace.WriteFields(out));
        out.Flush();
    }
    // Four corners of two doubles each and nothing else: no count or tag is part of the fields.
    ASSERT_EQ(file.bytes().size(), 8 * sizeof(double));
    file.Seek(0, CFile::SeekFrom::begin);
    {
        CArchive in(file, CArchive::Mode::load);
        std::vector<double> values(8);
        for (double& value : values) value = in.ReadDouble();
        EXPECT_EQ(values, (std::vector<double>{1, 2, 1, 6, 4, 6, 4, 2}));
    }

    // The loading archive above has moved the file position, so the file is rewound again before
    // ReadFields starts from the first double.
    file.Seek(0, CFile::SeekFrom::begin);
    CArchive in(file, CArchive::Mode::load);
    CSolidEntity read;
    EXPECT_TRUE(read.ReadFields(in));
    EXPECT_EQ(read.corners, trace.corners);
}

}  // namespace
