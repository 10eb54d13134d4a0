// Polyline segments: widths and the wide outline in extents, distances and box tests, the
// direction of travel of arc segments, transforms, copying, the registry and stored fields.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "model/angles.h"
#include "model/arc_segment.h"
#include "model/drawing_settings.h"
#include "model/element_registry.h"
#include "model/line_segment.h"
#include "model/process_state.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/scripted_prompts.h"
#include "scripted_prompts_test.h"
#include "stored_fields.h"

namespace {

const double kRoot2 = std::sqrt(2.0);
using Construction = CArcEntity::Construction;

const CDrawingSettings& Settings() {
    static const CDrawingSettings settings;
    return settings;
}

void ExpectNear(const CDrawPoint& actual, const CDrawPoint& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// (0, 0) to (10, 0) with both ends squared at the given widths.
std::unique_ptr<CLineSegment> WideLine(double startWidth, double endWidth) {
    auto segment = std::make_unique<CLineSegment>(CDrawPoint(0, 0), CDrawPoint(10, 0), Settings());
    segment->startWidth = startWidth;
    segment->endWidth = endWidth;
    segment->ResetStartCorners();
    segment->ResetEndCorners();
    return segment;
}

// The arc about (0, 0) of radius r from angle start to angle end, entered at its start.
CArcSegment ArcPiece(double r, double start, double end, double startWidth, double endWidth) {
    return CArcSegment({0, 0}, {r * std::cos(start), r * std::sin(start)},
                       {r * std::cos(end), r * std::sin(end)}, startWidth, endWidth, Settings(),
                       Construction::centreStartEnd);
}

TEST(LineSegment, StartsWithoutWidthAndWithItsCornersOnItsEnds) {
    const CLineSegment segment({1, 2}, {5, 2}, Settings());
    EXPECT_EQ(segment.startWidth, 0.0);
    EXPECT_EQ(segment.endWidth, 0.0);
    EXPECT_EQ(segment.startCornerA, CDrawPoint(1, 2));
    EXPECT_EQ(segment.startCornerB, CDrawPoint(1, 2));
    EXPECT_EQ(segment.endCornerA, CDrawPoint(5, 2));
    EXPECT_EQ(segment.endCornerB, CDrawPoint(5, 2));
    EXPECT_EQ(segment.GetType(), 10);
    EXPECT_NE(segment.AsLine(), nullptr);

    // Without width it measures like its line.
    const CLineEntity line({1, 2}, {5, 2}, Settings());
    CDrawBox box;
    CDrawPoint nearest, lineNearest;
    ASSERT_TRUE(segment.GetExtents(box));
    EXPECT_EQ(box.min, CDrawPoint(1, 2));
    EXPECT_EQ(box.max, CDrawPoint(5, 2));
    EXPECT_EQ(segment.DistanceTo({3, 7}, nearest), line.DistanceTo({3, 7}, lineNearest));
    EXPECT_EQ(nearest, lineNearest);
}

TEST(LineSegment, SquaredCornersLieHalfTheWidthEitherSide) {
    // Walking +x, left is +y: corners left-start, right-start, right-end, left-end.
    const auto segmentOwner = WideLine(2, 4);
    const CLineSegment& segment = *segmentOwner;
    ExpectNear(segment.startCornerA, {0, 1});
    ExpectNear(segment.startCornerB, {0, -1});
    ExpectNear(segment.endCornerA, {10, -2});
    ExpectNear(segment.endCornerB, {10, 2});
    CDrawBox box;
    ASSERT_TRUE(segment.GetExtents(box));
    ExpectNear(box.min, {0, -2});
    ExpectNear(box.max, {10, 2});
}

// Squared corners of no width are the end points offset by a zero whose sign follows the
// normal; the stored corners of a drawing keep those very bits (negative zeros, NaN) when
// reading resets them.
TEST(LineSegment, CornersWithoutWidthKeepTheBitsOfTheOffsetSum) {
    const double nan = std::nan("");
    const double inf = INFINITY;
    const std::pair<CDrawPoint, CDrawPoint> ends[] = {
        {{1, 2}, {5, 7}},          {{-0.0, 0.0}, {-3, -4}}, {{0.0, -0.0}, {2, -1}},
        {{-0.0, -0.0}, {-0.0, 5}}, {{1, 2}, {nan, 3}},      {{inf, 2}, {1, 1}},
        {{3, 3}, {3, 3}},
    };
    // The bits of each coordinate; a NaN stands for any NaN, since which operand's NaN a sum
    // keeps is the compiler's choice (it may swap the operands of an addition).
    const auto bits = [](const CDrawPoint& p) {
        const auto of = [](double v) {
            uint64_t b;
            std::memcpy(&b, &v, sizeof b);
            return std::isnan(v) ? ~uint64_t{0} : b;
        };
        return std::pair(of(p.x), of(p.y));
    };
    for (const auto& [start, end] : ends) {
        CLineSegment segment(start, end, Settings());
        segment.ResetStartCorners();
        segment.ResetEndCorners();
        const CDrawPoint offset = segment.LeftNormal() * 0.0;
        EXPECT_EQ(bits(segment.startCornerA), bits(start + offset));
        EXPECT_EQ(bits(segment.startCornerB), bits(start - offset));
        EXPECT_EQ(bits(segment.endCornerA), bits(end - offset));
        EXPECT_EQ(bits(segment.endCornerB), bits(end + offset));
    }
}

TEST(LineSegment, DistanceMeasuresToTheTaperedOutline) {
    struct Case {
        double startWidth, endWidth;
        CDrawPoint p, nearest;
        double distance;
    };
    const Case cases[] = {
        {2, 2, {5, 1}, {5, 1}, 0.0},       // on the left edge; the centre line is 1 away
        {2, 2, {5, -3}, {5, -1}, 2.0},     // outside the right edge
        {2, 2, {-1, 0.5}, {0, 0.5}, 1.0},  // beside the start cap
        {0, 4, {5, 1}, {5, 1}, 0.0},       // on the tapered edge from (0, 0) to (10, 2)
        {0, 4, {-1, 0}, {0, 0}, 1.0},      // no start cap: the point of the taper
        {0, 4, {12, 1}, {10, 1}, 2.0},     // beside the end cap
    };
    for (const Case& c : cases) {
        const auto segmentOwner = WideLine(c.startWidth, c.endWidth);
        const CLineSegment& segment = *segmentOwner;
        CDrawPoint nearest;
        EXPECT_NEAR(segment.DistanceTo(c.p, nearest), c.distance, 1e-12);
        ExpectNear(nearest, c.nearest);
    }
}

TEST(LineSegment, IsFilledWhenAtLeastTwoPixelsWide) {
    struct Case {
        double startWidth, endWidth, pixelSize;
        bool filled;
    };
    const Case cases[] = {
        {0, 0, 0, false}, {0, 0.1, 0, true}, {1.9, 0, 1, false},
        {2, 0, 1, true},  {0, 4, 2, true},   {3.9, 3.9, 2, false},
    };
    for (const Case& c : cases) {
        const auto segmentOwner = WideLine(c.startWidth, c.endWidth);
        CLineSegment& segment = *segmentOwner;
        EXPECT_EQ(segment.IsFilledAt(c.pixelSize), c.filled)
            << c.startWidth << " " << c.endWidth << " " << c.pixelSize;
        CArcSegment arc = ArcPiece(10, 0, 1, c.startWidth, c.endWidth);
        EXPECT_EQ(arc.IsFilledAt(c.pixelSize), c.filled);
    }
}

TEST(LineSegment, CrossesABoxThatHoldsOnlyACornerOfItsOutline) {
    // The box holds the corner (10, 1) but no point of the centre line.
    EXPECT_TRUE(WideLine(2, 2)->CrossesBox(9.5, 0.5, 11, 2));
    EXPECT_FALSE(WideLine(0, 0)->CrossesBox(9.5, 0.5, 11, 2));
    // Crossing the outline's side with no corner inside: the corner test finds the edge.
    EXPECT_TRUE(WideLine(2, 2)->CrossesBox(4, 0.5, 6, 3));
    EXPECT_FALSE(WideLine(2, 2)->CrossesBox(4, 1.5, 6, 3));
}

TEST(LineSegment, TransformsCarryTheCornersAndScaleWidthsByX) {
    const auto segmentOwner = WideLine(2, 4);
    CLineSegment& segment = *segmentOwner;
    segment.Scale(CScaleTransform({0, 0}, 2, 3));
    EXPECT_EQ(segment.startWidth, 4.0);
    EXPECT_EQ(segment.endWidth, 8.0);
    EXPECT_EQ(segment.end, CDrawPoint(20, 0));
    ExpectNear(segment.startCornerA, {0, 3});
    ExpectNear(segment.endCornerB, {20, 6});

    segment.Translate({1, 1});
    ExpectNear(segment.startCornerB, {1, -2});
    segment.Rotate(CRotateTransform({1, 1}, kHalfPi));
    // (1, -2) is 3 below the centre: a quarter turn puts it 3 to the right.
    ExpectNear(segment.startCornerB, {4, 1});
    ExpectNear(segment.end, {1, 21});
}

TEST(LineSegment, CopiesOnlyFromLineSegments) {
    const auto sourceOwner = WideLine(2, 4);
    const CLineSegment& source = *sourceOwner;
    CLineSegment copy({5, 5}, {6, 6}, Settings());
    copy.CopyFrom(CLineEntity({1, 1}, {2, 2}, Settings()));
    EXPECT_EQ(copy.start, CDrawPoint(5, 5));
    copy.CopyFrom(source);
    EXPECT_EQ(copy.end, source.end);
    EXPECT_EQ(copy.endWidth, 4.0);
    EXPECT_EQ(copy.startCornerA, source.startCornerA);
    EXPECT_EQ(copy.endCornerA, source.endCornerA);

    // A plain line takes the segment's centre line.
    CLineEntity line;
    line.CopyFrom(source);
    EXPECT_EQ(line.end, CDrawPoint(10, 0));
}

TEST(LineSegment, FieldsAreTheLineThenWidthsThenCorners) {
    const auto segmentOwner = WideLine(2, 4);
    CLineSegment& segment = *segmentOwner;
    segment.startCornerA = {-1, 1.5};
    CMemFile file;
    EXPECT_EQ(
        StoredDoubles(segment, file),
        (std::vector<double>{0, 0, 10, 0, 2, 4, -1, 1.5, segment.startCornerB.x,
                             segment.startCornerB.y, segment.endCornerA.x, segment.endCornerA.y,
                             segment.endCornerB.x, segment.endCornerB.y}));
    CLineSegment read;
    {
        CArchive in(file, CArchive::Mode::load);
        EXPECT_TRUE(read.ReadFields(in));
    }
    EXPECT_EQ(read.end, segment.end);
    EXPECT_EQ(read.startWidth, 2.0);
    EXPECT_EQ(read.endWidth, 4.0);
    EXPECT_EQ(read.startCornerA, CDrawPoint(-1, 1.5));
    EXPECT_EQ(read.startCornerB, segment.startCornerB);
    EXPECT_EQ(read.endCornerA, segment.endCornerA);
    EXPECT_EQ(read.endCornerB, segment.endCornerB);

    // A record cut inside the corners raises the archive error.
    CMemFile cut(std::vector<uint8_t>(file.bytes().begin(), file.bytes().end() - 1));
    CArchive in(cut, CArchive::Mode::load);
    EXPECT_THROW(read.ReadFields(in), CArchiveException);
}

TEST(ArcSegment, ConstructionsChooseWhereThePathEnters) {
    struct Case {
        CDrawPoint p0, p1, p2;
        Construction construction;
        CDrawPoint centre;
        double start, end;
        bool reversed;
    };
    const double h = std::sqrt(0.5);
    const Case cases[] = {
        // Centre, start point, end point: entered at the start point.
        {{0, 0}, {1, 0}, {0, 1}, Construction::centreStartEnd, {0, 0}, 0, kHalfPi, false},
        // Three points counter-clockwise, then clockwise (stored the other way round).
        {{1, 0}, {h, h}, {0, 1}, Construction::threePoints, {0, 0}, 0, kHalfPi, false},
        {{0, 1}, {h, h}, {1, 0}, Construction::threePoints, {0, 0}, 0, kHalfPi, true},
        // Leaving (0, 0) along +x: a left turn to (1, 1), a right turn to (1, -1).
        {{-1, 0}, {0, 0}, {1, 1}, Construction::tangentContinuation, {0, 1}, -kHalfPi, 0, false},
        {{-1, 0}, {0, 0}, {1, -1}, Construction::tangentContinuation, {0, -1}, 0, kHalfPi, true},
    };
    for (const Case& c : cases) {
        const CArcSegment arc(c.p0, c.p1, c.p2, 1, 2, Settings(), c.construction);
        ExpectNear(arc.centre, c.centre);
        EXPECT_NEAR(arc.radius, 1.0, 1e-12);
        EXPECT_NEAR(arc.start, c.start, 1e-12);
        EXPECT_NEAR(arc.end, c.end, 1e-12);
        EXPECT_EQ(arc.IsReversed(), c.reversed);
        EXPECT_EQ(arc.startWidth, 1.0);
        EXPECT_EQ(arc.endWidth, 2.0);
        EXPECT_EQ(arc.WidthAtStartAngle(), c.reversed ? 2.0 : 1.0);
        EXPECT_EQ(arc.WidthAtEndAngle(), c.reversed ? 1.0 : 2.0);
        EXPECT_EQ(arc.GetType(), 11);
    }
}

TEST(ArcSegment, ReverseExchangesWidthsAndEntersAtTheOtherEnd) {
    CArcSegment arc = ArcPiece(10, 0, kHalfPi, 0, 1);
    EXPECT_FALSE(arc.IsReversed());
    arc.Reverse();
    EXPECT_TRUE(arc.IsReversed());
    ExpectNear(arc.pathStart, {0, 10});
    EXPECT_EQ(arc.startWidth, 1.0);
    EXPECT_EQ(arc.endWidth, 0.0);
    // Narrow at the end angle, wide at the start angle.
    EXPECT_EQ(arc.WidthAtStartAngle(), 0.0);
    EXPECT_EQ(arc.WidthAtEndAngle(), 1.0);
    arc.Reverse();
    EXPECT_FALSE(arc.IsReversed());
    ExpectNear(arc.pathStart, {10, 0});
    EXPECT_EQ(arc.startWidth, 0.0);
}

TEST(ArcSegment, ExtentsHoldTheWideOutline) {
    const CArcSegment quarter = ArcPiece(10, 0, kHalfPi, 2, 2);
    // Widening from 0 to 4: half the taper (width 2) at the top.
    const CArcSegment tapered = ArcPiece(10, 0, kPi, 0, 4);
    // The same widths where they apply, given the other way round and entered at the end.
    CArcSegment reversed = ArcPiece(10, 0, kPi, 4, 0);
    reversed.pathStart = {-10, 0};
    CArcSegment rotated = ArcPiece(10, 0, kHalfPi, 2, 2);
    rotated.Rotate(CRotateTransform({0, 0}, kHalfPi));
    // From the top through the left to the bottom, with a start below -pi (as a mirror
    // leaves it).
    CArcSegment leftHalf = ArcPiece(10, 0, kPi, 0, 0);
    leftHalf.start = -3 * kHalfPi;
    leftHalf.end = -kHalfPi;
    // Half as high: the curve's box from (10, 0) to (0, 5), one half width wider all round.
    CArcSegment elliptic = ArcPiece(10, 0, kHalfPi, 2, 2);
    elliptic.ratio = 0.5;
    struct Case {
        const char* what;
        const CArcSegment* arc;
        CDrawPoint min, max;
    };
    const Case cases[] = {
        {"quarter, width 2", &quarter, {0, 0}, {11, 11}},
        {"half, tapered", &tapered, {-12, 0}, {10, 11}},
        {"half, tapered and reversed", &reversed, {-12, 0}, {10, 11}},
        {"quarter turned into the second quadrant", &rotated, {-11, 0}, {0, 11}},
        {"left half", &leftHalf, {-10, -10}, {0, 10}},
        {"elliptic", &elliptic, {-1, -1}, {11, 6}},
    };
    for (const Case& c : cases) {
        CDrawBox box;
        ASSERT_TRUE(c.arc->GetExtents(box)) << c.what;
        EXPECT_NEAR(box.min.x, c.min.x, 1e-12) << c.what;
        EXPECT_NEAR(box.min.y, c.min.y, 1e-12) << c.what;
        EXPECT_NEAR(box.max.x, c.max.x, 1e-12) << c.what;
        EXPECT_NEAR(box.max.y, c.max.y, 1e-12) << c.what;
    }
}

TEST(ArcSegment, DistanceMeasuresToTheWideOutline) {
    const CArcSegment wide = ArcPiece(10, 0, kHalfPi, 2, 2);
    // Width 10 on radius 1 is drawn as width 2: the outer edge is radius 2.
    const CArcSegment overWide = ArcPiece(1, 0, kHalfPi, 10, 10);
    // Reversed: the width 4 applies at the start angle, where the outer edge is radius 12.
    CArcSegment reversed = ArcPiece(10, 0, kHalfPi, 0, 4);
    reversed.pathStart = {0, 10};
    struct Case {
        const char* what;
        const CArcSegment* arc;
        CDrawPoint p, nearest;
        double distance;
    };
    const Case cases[] = {
        {"on the outer edge", &wide, {11 / kRoot2, 11 / kRoot2}, {11 / kRoot2, 11 / kRoot2}, 0},
        {"beside the end cap", &wide, {-1, 10.5}, {0, 10.5}, 1},
        {"clamped to the diameter",
         &overWide,
         {3 / kRoot2, 3 / kRoot2},
         {2 / kRoot2, 2 / kRoot2},
         1},
        {"reversed taper", &reversed, {12.5, 0}, {12, 0}, 0.5},
    };
    for (const Case& c : cases) {
        CDrawPoint nearest;
        EXPECT_NEAR(c.arc->DistanceTo(c.p, nearest), c.distance, 1e-12) << c.what;
        ExpectNear(nearest, c.nearest, 1e-12);
    }
    // Without width the centre line decides.
    CDrawPoint nearest;
    EXPECT_NEAR(ArcPiece(10, 0, kHalfPi, 0, 0).DistanceTo({0, 12}, nearest), 2, 1e-12);
}

TEST(ArcSegment, UniformScaleMultipliesWidthsAndRadius) {
    CArcSegment arc = ArcPiece(10, 0, kHalfPi, 1, 3);
    arc.Scale(CScaleTransform({0, 0}, 2, 2));
    EXPECT_NEAR(arc.radius, 20, 1e-12);
    EXPECT_EQ(arc.startWidth, 2.0);
    EXPECT_EQ(arc.endWidth, 6.0);
    EXPECT_EQ(arc.pathStart, CDrawPoint(20, 0));
    EXPECT_FALSE(arc.IsReversed());
}

TEST(ArcSegment, UnevenScaleMeasuresTheWidthsOnTheNewCurve) {
    // Factors (2, 3) make an ellipse of major radius 30 along y and ratio 2/3. The widths are
    // measured in its circle space: 2 stretched by 3 at the end (on the major axis) and by
    // 2 / (2/3) at the start.
    CArcSegment arc = ArcPiece(10, 0, kHalfPi, 2, 2);
    arc.Scale(CScaleTransform({0, 0}, 2, 3));
    // The axes are found by a search that settles the radius to about 1e-6.
    EXPECT_NEAR(arc.radius, 30, 1e-5);
    EXPECT_NEAR(arc.ratio, 2.0 / 3, 1e-5);
    EXPECT_NEAR(arc.axisAngle, kHalfPi, 1e-3);
    EXPECT_NEAR(arc.start, -kHalfPi, 1e-3);
    EXPECT_NEAR(arc.end, 0, 1e-3);
    EXPECT_NEAR(arc.startWidth, 6, 1e-3);
    EXPECT_NEAR(arc.endWidth, 6, 1e-3);
    EXPECT_EQ(arc.pathStart, CDrawPoint(20, 0));

    // A mirror turns the arc round; each width stays where it was.
    CArcSegment mirrored = ArcPiece(10, 0, kHalfPi, 1, 3);
    mirrored.Scale(CScaleTransform({0, 0}, 1, -1));
    EXPECT_NEAR(mirrored.start, -kHalfPi, 1e-12);
    EXPECT_NEAR(mirrored.end, 0, 1e-12);
    EXPECT_TRUE(mirrored.IsReversed());
    EXPECT_NEAR(mirrored.startWidth, 1, 1e-12);
    EXPECT_NEAR(mirrored.endWidth, 3, 1e-12);
    EXPECT_NEAR(mirrored.WidthAtEndAngle(), 1, 1e-12);  // at (10, 0), where the path enters
}

TEST(ArcSegment, TranslateAndRotateCarryThePathStart) {
    CArcSegment arc = ArcPiece(10, 0, kHalfPi, 1, 1);
    arc.Translate({5, 0});
    EXPECT_EQ(arc.centre, CDrawPoint(5, 0));
    EXPECT_EQ(arc.pathStart, CDrawPoint(15, 0));
    arc.Rotate(CRotateTransform({5, 0}, kPi));
    ExpectNear(arc.pathStart, {-5, 0});
    EXPECT_FALSE(arc.IsReversed());
}

TEST(ArcSegment, CopiesOnlyFromArcSegments) {
    CArcSegment reversed = ArcPiece(10, 0, kHalfPi, 1, 3);
    reversed.Reverse();
    CArcSegment copy = ArcPiece(5, 0, 1, 0, 0);
    copy.CopyFrom(CArcEntity({0, 0}, 7, 0, 1, Settings()));
    EXPECT_EQ(copy.radius, 5.0);
    copy.CopyFrom(reversed);
    EXPECT_EQ(copy.radius, 10.0);
    EXPECT_EQ(copy.startWidth, 3.0);
    EXPECT_EQ(copy.pathStart, reversed.pathStart);
    EXPECT_TRUE(copy.IsReversed());
}

TEST(ArcSegment, FieldsAreThePathStartThenTheArcThenTheWidths) {
    CArcSegment arc = ArcPiece(10, 0, kHalfPi, 1, 3);
    arc.centre = {1, 2};
    arc.pathStart = {11, 2};
    arc.ratio = 0.5;
    arc.axisAngle = 0.25;
    CMemFile file;
    EXPECT_EQ(StoredDoubles(arc, file),
              (std::vector<double>{11, 2, 1, 2, 10, 0, kHalfPi, 0.25, 0.5, 1, 3}));
    CArcSegment read;
    {
        CArchive in(file, CArchive::Mode::load);
        EXPECT_TRUE(read.ReadFields(in));
    }
    EXPECT_EQ(read.pathStart, CDrawPoint(11, 2));
    EXPECT_EQ(read.centre, CDrawPoint(1, 2));
    EXPECT_EQ(read.radius, 10.0);
    EXPECT_EQ(read.end, kHalfPi);
    EXPECT_EQ(read.axisAngle, 0.25);
    EXPECT_EQ(read.ratio, 0.5);
    EXPECT_EQ(read.startWidth, 1.0);
    EXPECT_EQ(read.endWidth, 3.0);
    EXPECT_EQ(read.valid, 1);

    // Reading normalises the angles and validates the radius as an arc does.
    CMemFile raw;
    {
        CArchive out(raw, CArchive::Mode::store);
        for (double value : {0.0, 0.0, 0.0, 0.0, 0.0, 3 * kHalfPi, kHalfPi, 0.0, 1.0, 1.0, 1.0})
            out.WriteDouble(value);
        out.Flush();
    }
    raw.Seek(0, CFile::SeekFrom::begin);
    {
        CArchive in(raw, CArchive::Mode::load);
        EXPECT_TRUE(read.ReadFields(in));
    }
    EXPECT_NEAR(read.start, -kHalfPi, 1e-15);
    EXPECT_EQ(read.end, kHalfPi);
    EXPECT_EQ(read.valid, 0);
}

using SegmentRegistryTest = ScriptedPromptsTest;

TEST_F(SegmentRegistryTest, CreatesAndClonesBothSegmentKinds) {
    const std::unique_ptr<CDrawEntity> line = CreateEntity(10);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetType(), 10);
    EXPECT_NE(line->AsLine(), nullptr);
    EXPECT_NE(line->AsLineSegment(), nullptr);
    EXPECT_EQ(line->AsArcSegment(), nullptr);

    const std::unique_ptr<CDrawEntity> arc = CreateEntity(11);
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetType(), 11);
    EXPECT_NE(arc->AsArc(), nullptr);
    EXPECT_NE(arc->AsArcSegment(), nullptr);
    EXPECT_EQ(arc->AsLineSegment(), nullptr);
    EXPECT_TRUE(m_prompts.records().empty());

    const std::unique_ptr<CDrawEntity> clone = CloneEntity(*WideLine(2, 4));
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->AsLineSegment(), nullptr);
    EXPECT_EQ(clone->AsLineSegment()->endWidth, 4.0);
    ExpectNear(clone->AsLineSegment()->endCornerB, {10, 2});
}

}  // namespace
