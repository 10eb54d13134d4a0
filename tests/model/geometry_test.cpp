// Points, transforms and the plane-geometry helpers: rounding, angles and intersections.
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <ostream>
#include <vector>

#include "model/angles.h"
#include "model/draw_box.h"

// Found by GoogleTest through argument-dependent lookup, so it lives beside CDrawPoint.
static void PrintTo(const CDrawPoint& p, std::ostream* os) {
    *os << std::setprecision(17) << "(" << p.x << ", " << p.y << ")";
}
// Prints both corners through the point overload, so box failures also show 17 digits, enough to
// tell any two different doubles apart.
static void PrintTo(const CDrawBox& box, std::ostream* os) {
    PrintTo(box.min, os);
    *os << " to ";
    PrintTo(box.max, os);
}

namespace {

// An absolute tolerance for coordinates of ordinary size. It does not grow with the values
// compared.
constexpr double kNear = 1e-12;

// Checks each coordinate on its own rather than the distance between the points. A tolerance of 0
// demands equal values, and a coordinate that is not a number fails because its comparison is
// false.
testing::AssertionResult PointsNear(const CDrawPoint& actual, const CDrawPoint& expected,
                                    double tolerance = kNear) {
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << std::setprecision(17) << "(" << actual.x << ", " << actual.y << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ")";
}

// The intersection root is taken in single precision: sqrt(0.75) becomes this value.
const double kSingleRootOf075 = static_cast<double>(0.8660254f);

// ---- Points and transforms ----

TEST(DrawPointTest, ArithmeticAndExactEquality) {
    const CDrawPoint a(1, 2);
    const CDrawPoint b(0.5, -4);
    EXPECT_EQ(a + b, CDrawPoint(1.5, -2));
    EXPECT_EQ(a - b, CDrawPoint(0.5, 6));
    EXPECT_EQ(-a, CDrawPoint(-1, -2));
    EXPECT_EQ(a * 3, CDrawPoint(3, 6));
    EXPECT_EQ(0.5 * a, CDrawPoint(0.5, 1));
    EXPECT_EQ(CDrawPoint(), CDrawPoint(0, 0));
    // In binary 0.1 + 0.2 comes out slightly above 0.3, so this shows that point equality has no
    // built-in tolerance.
    EXPECT_NE(CDrawPoint(0.1 + 0.2, 0), CDrawPoint(0.3, 0));
}

TEST(DrawPointTest, TranslateMovesInPlaceAndReturnsThePoint) {
    CDrawPoint p(1, 2);
    // The address check proves that the call returns the point itself and not a copy, which is
    // what lets calls be chained.
    EXPECT_EQ(&p.Translate({3, -5}), &p);
    EXPECT_EQ(p, CDrawPoint(4, -3));
    p.Translate(-CDrawPoint(3, -5));
    EXPECT_EQ(p, CDrawPoint(1, 2));
}

TEST(DrawPointTest, ScaleAboutTheBaseAndUnscaleUndoesIt) {
    struct Case {
        CDrawPoint point;
        CScaleTransform transform;
        CDrawPoint scaled;
    };
    // Each coordinate becomes base + (value - base) * factor. In the first case x is 1 + 4 * 2 = 9
    // and y is 2 + (-3) * (-3) = 11. The third point is the base itself, so no factor moves it.
    // The numbers are chosen to come out exactly, which allows exact comparison in both
    // directions.
    const Case cases[] = {
        {{5, -1}, CScaleTransform({1, 2}, 2, -3), {9, 11}},
        {{2, -4}, CScaleTransform(2.5), {5, -10}},
        {{3, 7}, CScaleTransform({3, 7}, 4, 0.25), {3, 7}},
        {{-2, 6}, CScaleTransform({0, 1}, 1, -1), {-2, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.point));
        CDrawPoint p = c.point;
        EXPECT_EQ(&p.Scale(c.transform), &p);
        EXPECT_EQ(p, c.scaled);
        EXPECT_EQ(p.Unscale(c.transform), c.point);
    }
}

TEST(DrawPointTest, ScaleTransformForms) {
    // The default scale has factors of zero and is not an identity, unlike the default rotation.
    // Applying it would collapse points onto the origin, so the factors must be set before use.
    EXPECT_EQ(CScaleTransform(), CScaleTransform({0, 0}, 0, 0));
    EXPECT_EQ(CScaleTransform(1.5), CScaleTransform({0, 0}, 1.5, 1.5));
    const CScaleTransform s({2, 3}, 4, 5);
    EXPECT_EQ(s.x, 2);
    EXPECT_EQ(s.y, 3);
    EXPECT_EQ(s.factorX, 4);
    EXPECT_EQ(s.factorY, 5);
}

TEST(RotateTransformTest, QuarterTurnAboutACentre) {
    const CRotateTransform quarter({1, 1}, kHalfPi);
    CDrawPoint p(2, 1);
    EXPECT_EQ(&p.Rotate(quarter), &p);
    // The offset (1, 0) from the centre turns to (0, 1), giving (1, 2), and a second turn gives
    // (0, 1). These need a tolerance because the cosine of the rounded half pi is not exactly
    // zero. The centre has a zero offset and so stays exact.
    EXPECT_TRUE(PointsNear(p, {1, 2}));
    EXPECT_TRUE(PointsNear(p.Rotate(quarter), {0, 1}));
    CDrawPoint centre(1, 1);
    EXPECT_EQ(centre.Rotate(quarter), CDrawPoint(1, 1));
}

TEST(RotateTransformTest, IdentityAndFieldByField) {
    const CRotateTransform identity;
    EXPECT_EQ(identity, CRotateTransform({0, 0}, 0, 1, 0));
    CDrawPoint p(3, -4);
    EXPECT_EQ(p.Rotate(identity), CDrawPoint(3, -4));

    // Points use the stored cosine and sine, not the angle.
    const CRotateTransform exactQuarter({1, 1}, 42, 0, 1);
    // The angle is deliberately at odds with the stored cosine 0 and sine 1. The turn is still an
    // exact quarter, so code that changes a rotation must keep all three values in step itself.
    EXPECT_EQ(exactQuarter.angle, 42);
    CDrawPoint q(2, 1);
    EXPECT_EQ(q.Rotate(exactQuarter), CDrawPoint(1, 2));
}

TEST(RotateTransformTest, TowardsTurnsTheXAxisToThePoint) {
    const CRotateTransform up = CRotateTransform::Towards({1, 1}, {1, 3});
    // Converting the rotation to a point yields its centre, here the first argument.
    EXPECT_EQ(CDrawPoint(up), CDrawPoint(1, 1));
    EXPECT_EQ(up.angle, kHalfPi);
    EXPECT_EQ(up.sinAngle, 1.0);
    EXPECT_NEAR(up.cosAngle, 0.0, 1e-16);

    const CRotateTransform diagonal = CRotateTransform::Towards({0, 0}, {-2, -2});
    EXPECT_NEAR(diagonal.angle, -3 * kPi / 4, 1e-15);
    // The target lies sqrt(8) from the origin. A point at that distance on the x axis must
    // therefore land exactly on the target direction, which checks the sine and cosine together
    // with the angle.
    CDrawPoint onAxis(std::sqrt(8.0), 0);
    EXPECT_TRUE(PointsNear(onAxis.Rotate(diagonal), {-2, -2}));
}

TEST(RotateTransformTest, InverseUndoesTheRotation) {
    const CRotateTransform r({3, -2}, 0.7);
    const CRotateTransform inverse = r.Inverse();
    EXPECT_EQ(CDrawPoint(inverse), CDrawPoint(3, -2));
    EXPECT_EQ(inverse.angle, -0.7);
    EXPECT_EQ(inverse.cosAngle, std::cos(-0.7));
    EXPECT_EQ(inverse.sinAngle, std::sin(-0.7));
    // Negating the angle twice restores it, and the cosine and sine follow, so every field matches
    // exactly.
    EXPECT_EQ(inverse.Inverse(), r);

    CDrawPoint p(10, 5);
    p.Rotate(r);
    // Shows that the rotation really moves the point by more than 1 in some coordinate; otherwise
    // the check of the way back could pass with two rotations that do nothing.
    EXPECT_FALSE(PointsNear(p, {10, 5}, 1));
    EXPECT_TRUE(PointsNear(p.Rotate(inverse), {10, 5}));
}

// Mirroring about the line p1-p2 as the Mirror command does it: three passes.
CDrawPoint Mirrored(CDrawPoint p, const CDrawPoint& p1, const CDrawPoint& p2) {
    // Turning by -angle makes the line horizontal through p1, the scale flips y about it, and the
    // last turn restores the direction. For (3, 1) and the line (1, 1)-(3, 3), the offset (2, 0)
    // becomes about (1.41, -1.41), then (1.41, 1.41), then (0, 2), which is the point (1, 3).
    const double angle = AngleOf(p1, p2);
    p.Rotate(CRotateTransform(p1, -angle));
    p.Scale(CScaleTransform(p1, 1.0, -1.0));
    p.Rotate(CRotateTransform(p1, angle));
    return p;
}

TEST(TransformTest, MirrorByRotateScaleRotate) {
    struct Case {
        CDrawPoint p1, p2, point, mirrored;
    };
    // The last two cases swap the ends of the line, which changes its angle from 0 to pi, yet the
    // mirror image has to stay the same.
    const Case cases[] = {
        {{1, 1}, {3, 3}, {3, 1}, {1, 3}},     // diagonal line
        {{1, 1}, {3, 3}, {2, 2}, {2, 2}},     // a point on the line stays
        {{2, 0}, {2, 5}, {0, 1}, {4, 1}},     // vertical line
        {{0, -1}, {4, -1}, {3, 2}, {3, -4}},  // horizontal line
        {{4, -1}, {0, -1}, {3, 2}, {3, -4}},  // the same line drawn the other way
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.point));
        EXPECT_TRUE(PointsNear(Mirrored(c.point, c.p1, c.p2), c.mirrored));
    }
}

// ---- Angles ----

TEST(AngleTest, AngleOf) {
    EXPECT_EQ(AngleOf({2, 3}, {2, 3}), 0.0);
    // atan2(-0, -0) would be -pi.
    EXPECT_EQ(AngleOf({0, 0}, {-0.0, -0.0}), 0.0);
    EXPECT_EQ(AngleOf({0, 0}, {-1, 0}), kPi);
    EXPECT_EQ(AngleOf({5, 5}, {5, 7}), kHalfPi);
    // Results run from -pi to pi and are not folded to positive values: the direction from (1, 1)
    // to (0, 0) is -3*pi/4 and not 5*pi/4. Callers that need 0 to a full turn use NormalizeAngle.
    EXPECT_NEAR(AngleOf({1, 1}, {0, 0}), -3 * kPi / 4, 1e-15);
    EXPECT_EQ(SafeAtan2(0, 0), 0.0);
    EXPECT_EQ(SafeAtan2(-0.0, -0.0), 0.0);
    EXPECT_EQ(SafeAtan2(1, 0), kHalfPi);
}

TEST(AngleTest, NormalizeAngle) {
    EXPECT_EQ(NormalizeAngle(-0.5), kTwoPi - 0.5);
    // The range includes 0 and excludes a full turn, so exactly 2*pi becomes 0.
    EXPECT_EQ(NormalizeAngle(kTwoPi), 0.0);
    EXPECT_EQ(NormalizeAngle(0), 0.0);
    EXPECT_EQ(NormalizeAngle(kPi), kPi);
    EXPECT_EQ(NormalizeAngle(7), 7 - kTwoPi);
    // One added turn would leave -7 at about -0.72, so two are needed, giving about 5.57.
    EXPECT_NEAR(NormalizeAngle(-7), 2 * kTwoPi - 7, 1e-15);
}

TEST(AngleTest, NormalizeAngleOfATinyNegativeAngleStaysBelowAFullTurn) {
    // Adding a full turn to -1e-20 rounds to exactly 2*pi, the excluded upper bound. Simply adding
    // a turn to negative angles would break the range here.
    const double a = NormalizeAngle(-1e-20);
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, kTwoPi);
}

// ---- Rounding ----

TEST(RoundingTest, SnapToStep) {
    struct Case {
        double value, step, snapped;
    };
    // Exact halves go towards zero: 15 with step 10 gives 10, and -15 gives -10, while 15.001 goes
    // on to 20. In the same way 123.75 is 247.5 steps of 0.5 and becomes 247 steps, or 123.5. The
    // sign of the step has no effect.
    const Case cases[] = {
        {14.999, 10, 10},   {15, 10, 10},      {15.001, 10, 20},  {-15, 10, -10},
        {-15.001, 10, -20}, {15.001, -10, 20}, {-3.2, 2.5, -2.5}, {123.75, 0.5, 123.5},
        {123.76, 0.5, 124}, {0, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " step " << c.step);
        // The second coordinate is the negated value, so every row also checks that rounding is
        // symmetric about zero.
        CDrawPoint p(c.value, -c.value);
        EXPECT_EQ(&SnapToStep(p, c.step), &p);
        EXPECT_EQ(p, CDrawPoint(c.snapped, -c.snapped));
    }
    CDrawPoint unchanged(-3, 4);
    // A step of 0 means no snapping. The point must come back unchanged, not divided by zero.
    EXPECT_EQ(SnapToStep(unchanged, 0), CDrawPoint(-3, 4));
}

TEST(RoundingTest, SnapToStepNeverGivesNegativeZero) {
    // Both values are under half a step and round to zero from below, which would naturally keep
    // the minus sign. Equality treats -0 and 0 as the same, so the sign bit is tested directly.
    CDrawPoint p(-1, -4);
    SnapToStep(p, 10);
    EXPECT_FALSE(std::signbit(p.x));
    EXPECT_FALSE(std::signbit(p.y));
}

TEST(RoundingTest, RoundToPrecision) {
    struct Case {
        double value, precision, rounded;
    };
    // Here halves go away from zero, unlike SnapToStep: 2.25 is 4.5 steps of 0.5 and becomes 5
    // steps, or 2.5, and -2.25 becomes -2.5. The value 123456789012.3 is about 2.5e11 steps, more
    // than a 32-bit integer can count. Do not swap the two functions for each other.
    const Case cases[] = {
        {2.3, 0.5, 2.5},
        {-2.25, 0.5, -2.5},
        {2.25, 0.5, 2.5},
        {2.24, 0.5, 2.0},
        {2.3, -0.5, 2.5},
        {0.1234567, 1e-6, 0.123457},
        {1234567.8912346, 1e-6, 1234567.891235},
        {-1234567.8912344, 1e-6, -1234567.891234},
        {123456789012.3, 0.5, 123456789012.5},
        {-98765432.25, 0.5, -98765432.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::setprecision(17) << c.value << " to " << c.precision);
        // Multiples of 1e-6 have no exact binary form, so a difference of a few units in the last
        // place is allowed.
        EXPECT_DOUBLE_EQ(RoundToPrecision(c.value, c.precision), c.rounded);
    }
    EXPECT_TRUE(PointsNear(RoundPoint({2.3, -2.25}, 0.5), {2.5, -2.5}, 0));
    // A tiny negative value must round to a plain zero without a minus sign. An equality check
    // would not notice the difference.
    EXPECT_FALSE(std::signbit(RoundToPrecision(-1e-9, kDisplayPrecision)));
}

TEST(RoundingTest, InSegmentBoxIncludesBoundsInEitherOrder) {
    const CDrawPoint a(1, 5);
    const CDrawPoint b(4, 2);
    // The two points are opposite corners of a box covering x from 1 to 4 and y from 2 to 5.
    // Corners such as (1, 2) lie off the segment and still count, so callers must establish
    // separately that a point is on the line.
    for (const CDrawPoint& inside : {CDrawPoint(1, 5), CDrawPoint(4, 2), CDrawPoint(2, 3),
                                     CDrawPoint(1, 2), CDrawPoint(4, 5)}) {
        EXPECT_TRUE(InSegmentBox(a, b, inside)) << testing::PrintToString(inside);
        EXPECT_TRUE(InSegmentBox(b, a, inside)) << testing::PrintToString(inside);
    }
    for (const CDrawPoint& outside :
         {CDrawPoint(0.999, 3), CDrawPoint(4.001, 3), CDrawPoint(2, 1.999), CDrawPoint(2, 5.001)}) {
        EXPECT_FALSE(InSegmentBox(a, b, outside)) << testing::PrintToString(outside);
    }
}

// ---- Boxes ----

TEST(DrawBoxTest, EmptyBoxHoldsAndMeetsNothingUntilItGrows) {
    CDrawBox box;
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_FALSE(box.Contains({0, 0}));
    EXPECT_FALSE(box.Intersects(box));
    // The empty box has its minimum at the largest float and its maximum at the negative of that.
    // This box reaches beyond both, so comparing bounds alone would report a meeting; emptiness
    // has to be checked for itself.
    EXPECT_FALSE(box.Intersects(CDrawBox{{-1e300, -1e300}, {1e300, 1e300}}));
    // Growing by an empty box must leave the box empty, so its inverted bounds may not be taken
    // for corners.
    box.Grow(CDrawBox());
    EXPECT_TRUE(box.IsEmpty());
    // A point far beyond the largest float is kept as it is, not clipped to the empty bounds.
    box.Grow(CDrawPoint(1e300, -1e300));
    EXPECT_EQ(box, (CDrawBox{{1e300, -1e300}, {1e300, -1e300}}));
    EXPECT_FALSE(box.IsEmpty());
    // A coordinate that is not a number changes nothing.
    box.Grow(CDrawPoint(std::nan(""), -1e300));
    EXPECT_EQ(box, (CDrawBox{{1e300, -1e300}, {1e300, -1e300}}));
}

TEST(DrawBoxTest, GrowsByPointsAndBoxesAndTestsWithBoundsIncluded) {
    // The corners come in mixed order and are sorted on each axis. The point then pushes the right
    // side to 6, and the second box pulls the left side to 0 and the top to 7, giving (0, 2) to
    // (6, 7).
    CDrawBox box = CDrawBox::Spanning({4, 2}, {1, 5});
    EXPECT_EQ(box, (CDrawBox{{1, 2}, {4, 5}}));
    box.Grow(CDrawPoint(6, 3));
    box.Grow(CDrawBox{{0, 4}, {2, 7}});
    EXPECT_EQ(box, (CDrawBox{{0, 2}, {6, 7}}));
    EXPECT_TRUE(box.Contains({0, 7}));
    EXPECT_TRUE(box.Contains({6, 2}));
    EXPECT_FALSE(box.Contains({6.001, 3}));
    EXPECT_FALSE(box.Contains({3, 1.999}));
    // Touching at a corner or along an edge meets; a gap on either axis does not.
    EXPECT_TRUE(box.Intersects(CDrawBox{{6, 7}, {8, 9}}));
    EXPECT_TRUE(box.Intersects(CDrawBox{{-3, 3}, {0, 4}}));
    EXPECT_TRUE(box.Intersects(CDrawBox{{1, 3}, {2, 4}}));  // inside
    EXPECT_FALSE(box.Intersects(CDrawBox{{6.001, 3}, {8, 4}}));
    EXPECT_FALSE(box.Intersects(CDrawBox{{1, -3}, {2, 1.999}}));
}

// ---- Line intersections ----

TEST(IntersectLinesTest, CrossingAndTouchingSegments) {
    struct Case {
        const char* name;
        CDrawPoint p1, p2, p3, p4;
        bool unbounded;
        int count;
        CDrawPoint point;
    };
    // The lines y = x and y = 3 - x meet at (1.5, 1.5), beyond both segments, so that row counts
    // only because it is unbounded. Collinear segments count when they share just one end,
    // whichever way each is drawn. A segment of zero length acts as a point and counts when it
    // lies on the other segment.
    const Case cases[] = {
        {"diagonals cross", {0, 0}, {2, 2}, {0, 2}, {2, 0}, false, 1, {1, 1}},
        {"vertical meets horizontal", {1, -1}, {1, 3}, {0, 2}, {5, 2}, false, 1, {1, 2}},
        {"crossing at a shared end", {0, 0}, {1, 1}, {1, 1}, {2, 0}, false, 1, {1, 1}},
        {"lines cross beyond the segments", {0, 0}, {1, 1}, {3, 0}, {2, 1}, true, 1, {1.5, 1.5}},
        {"collinear end to end", {0, 0}, {1, 0}, {1, 0}, {2, 0}, false, 1, {1, 0}},
        {"collinear end to end reversed", {1, 0}, {0, 0}, {2, 0}, {1, 0}, false, 1, {1, 0}},
        {"collinear diagonal end to end", {0, 0}, {1, 1}, {3, 3}, {1, 1}, false, 1, {1, 1}},
        {"point on a slanted segment", {1, 1}, {1, 1}, {0, 0}, {2, 2}, false, 1, {1, 1}},
        {"point on a horizontal segment", {1.5, 0}, {1.5, 0}, {0, 0}, {2, 0}, false, 1, {1.5, 0}},
        {"segment through a point", {0, 0}, {2, 2}, {0.5, 0.5}, {0.5, 0.5}, false, 1, {0.5, 0.5}},
        {"all four points equal", {3, 4}, {3, 4}, {3, 4}, {3, 4}, false, 1, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The preset is a value that no row expects, so a call that reports a crossing without
        // writing it fails.
        CDrawPoint out(99, 99);
        EXPECT_EQ(IntersectLines(c.p1, c.p2, c.p3, c.p4, out, c.unbounded), c.count);
        EXPECT_TRUE(PointsNear(out, c.point, 0));
    }
}

TEST(IntersectLinesTest, ParallelSegmentsThatDoNotTouchAtOnePointGiveNothing) {
    struct Case {
        const char* name;
        CDrawPoint p1, p2, p3, p4;
    };
    // Segments that overlap have no single crossing, so the answer is 0 even when they share both
    // ends. The point (3, 3) gives 0 in unbounded mode too, although it lies on the line through
    // the other segment: a point is matched against the segment itself.
    const Case cases[] = {
        {"collinear overlap without a shared end", {0, 0}, {2, 0}, {1, 0}, {3, 0}},
        {"the same segment", {0, 0}, {2, 2}, {0, 0}, {2, 2}},
        {"the same segment reversed", {0, 0}, {2, 2}, {2, 2}, {0, 0}},
        {"parallel apart", {0, 0}, {1, 0}, {0, 1}, {1, 1}},
        {"point beside a slanted segment", {1, 1.5}, {1, 1.5}, {0, 0}, {2, 2}},
        {"point on the line beyond the segment", {3, 3}, {3, 3}, {0, 0}, {2, 2}},
        {"two different points", {0, 0}, {0, 0}, {1, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool unbounded : {false, true}) {
            CDrawPoint out(99, 99);
            EXPECT_EQ(IntersectLines(c.p1, c.p2, c.p3, c.p4, out, unbounded), 0);
            // When there is no single crossing the output is left alone, unlike a bounded miss of
            // lines that do cross.
            EXPECT_EQ(out, CDrawPoint(99, 99));
        }
    }
}

// The output is overwritten even though the result is 0. A caller has to test the count before
// using the point, and must not expect an earlier value to survive a miss.
TEST(IntersectLinesTest, BoundedMissStillWritesTheCrossingOfTheLines) {
    CDrawPoint out;
    EXPECT_EQ(IntersectLines({0, 0}, {1, 1}, {3, 0}, {2, 1}, out, false), 0);
    EXPECT_EQ(out, CDrawPoint(1.5, 1.5));
}

// ---- Circle intersections ----

TEST(IntersectLineCircleTest, SecantsTangentsAndMisses) {
    struct Case {
        const char* name;
        CDrawPoint p1, p2, centre;
        double radius;
        int count;
        CDrawPoint first, second;
    };
    // The two points define an endless line, so the third row finds (-4, 3) although both points
    // have x of 4 or more. The larger x comes first, or the larger y on a vertical line. Two equal
    // points act as a single point, which counts when it lies on the circle: 3*3 + 4*4 = 25.
    const Case cases[] = {
        {"horizontal secant, larger x first", {-5, 0}, {5, 0}, {0, 0}, 2, 2, {2, 0}, {-2, 0}},
        {"vertical secant, larger y first", {1, -5}, {1, 5}, {1, 0}, 2, 2, {1, 2}, {1, -2}},
        {"line beyond its defining points", {4, 3}, {5, 3}, {0, 0}, 5, 2, {4, 3}, {-4, 3}},
        {"horizontal tangent", {-2, 1}, {2, 1}, {0, 0}, 1, 1, {0, 1}, {}},
        {"vertical tangent", {1, -2}, {1, 2}, {0, 0}, 1, 1, {1, 0}, {}},
        {"miss", {-2, 3}, {2, 3}, {0, 0}, 2, 0, {}, {}},
        {"point on the circle", {3, 4}, {3, 4}, {0, 0}, 5, 1, {3, 4}, {}},
        {"point off the circle", {3, 4.5}, {3, 4.5}, {0, 0}, 5, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<CDrawPoint, 2> out;
        const int count = IntersectLineCircle(c.p1, c.p2, c.centre, c.radius, out);
        // A failed assertion stops here, before the entries are read. Only the first count entries
        // are results, so the ones after them are not checked.
        ASSERT_EQ(count, c.count);
        if (count > 0) {
            EXPECT_TRUE(PointsNear(out[0], c.first, 0));
        }
        if (count > 1) {
            EXPECT_TRUE(PointsNear(out[1], c.second, 0));
        }
    }
}

TEST(IntersectLineCircleTest, RootIsRoundedToSinglePrecision) {
    std::array<CDrawPoint, 2> out;
    ASSERT_EQ(IntersectLineCircle({-2, 0.5}, {2, 0.5}, {0, 0}, 1, out), 2);
    // At height 0.5 the unit circle has x = sqrt(1 - 0.25). The comparison is exact, so taking the
    // root in double precision would fail this test even though it is closer to the true value.
    EXPECT_EQ(out[0], CDrawPoint(kSingleRootOf075, 0.5));
    EXPECT_EQ(out[1], CDrawPoint(-kSingleRootOf075, 0.5));
}

// The slope form y = m*x + k loses every digit when m is huge; steep lines are solved
// with the axes swapped and still come larger x first.
TEST(IntersectLineCircleTest, SteepAndNearlyVerticalLinesKeepTheirDigits) {
    std::array<CDrawPoint, 2> out;
    // y = 4x - 2 meets the unit circle where 17x^2 - 16x + 3 = 0: x = (16 +- sqrt(52)) / 34.
    ASSERT_EQ(IntersectLineCircle({0, -2}, {1, 2}, {0, 0}, 1, out), 2);
    const double x1 = (16 + std::sqrt(52.0)) / 34;
    const double x2 = (16 - std::sqrt(52.0)) / 34;
    // The points are about (0.683, 0.731) and (0.259, -0.966). The tolerance is 1e-6 because the
    // root has single precision, and the much finer kNear would fail.
    EXPECT_TRUE(PointsNear(out[0], {x1, 4 * x1 - 2}, 1e-6));
    EXPECT_TRUE(PointsNear(out[1], {x2, 4 * x2 - 2}, 1e-6));

    // Off vertical by rounding noise only, as a mirrored vertical line comes out.
    ASSERT_EQ(IntersectLineCircle({0.5, -10}, {0.5 + 1e-15, 10}, {0, 0}, 1, out), 2);
    // The two x values differ by rounding noise at most, so the rule of larger x first cannot say
    // which crossing leads. Either is accepted here, and the next check makes sure the second
    // point is the opposite one, about 1.73 away.
    EXPECT_TRUE(PointsNear(out[0], {0.5, -std::sqrt(0.75)}, 1e-6) ||
                PointsNear(out[0], {0.5, std::sqrt(0.75)}, 1e-6));
    EXPECT_NEAR(std::fabs(out[0].y - out[1].y), 2 * std::sqrt(0.75), 1e-6);
    EXPECT_NEAR(out[1].x, 0.5, 1e-9);
}

TEST(IntersectCirclesTest, NearlyLevelCentresKeepTheirDigits) {
    std::array<CDrawPoint, 2> out;
    // The line through both crossings is all but vertical, as the centres differ in height by only
    // 1e-15. It lies at x = 0.5, where the unit circles have y of about 0.866 and -0.866.
    ASSERT_EQ(IntersectCircles({0, 0}, 1, {1, 1e-15}, 1, out), 2);
    for (const CDrawPoint& p : out) {
        EXPECT_NEAR(p.x, 0.5, 1e-6);
        EXPECT_NEAR(std::fabs(p.y), std::sqrt(0.75), 1e-6);
    }
    // The loop accepts either sign of y, so this rules out the same crossing being returned twice.
    EXPECT_LT(out[0].y * out[1].y, 0);
}

TEST(IntersectSegmentArcTest, SegmentEndsAndArcEndsWithinTheTolerance) {
    const double theta = std::atan2(3.0, 4.0);  // angle of (4, 3) on the circle of radius 5
    struct Case {
        const char* name;
        CDrawPoint p1, p2, centre;
        double radius, start, end;
        int count;
        CDrawPoint point;
    };
    // Near misses are accepted within a small tolerance: a segment 1e-13 short still meets the
    // arc, and one 1e-11 short does not; for arc ends the rows use 5e-13 and 5e-11. The reported
    // point is the crossing itself, (1, 0), and not the segment's end. Arcs run counter-clockwise
    // from start to end, so one from 3*pi/2 to pi/2 passes through angle 0 and holds (1, 0) but
    // not (-1, 0).
    const Case cases[] = {
        {"segment ends 1e-13 short",
         {-0.5, 0},
         {1 - 1e-13, 0},
         {0, 0},
         1,
         -kHalfPi,
         kHalfPi,
         1,
         {1, 0}},
        {"vertical segment ends 1e-13 short", {0, 0}, {0, 1 - 1e-13}, {0, 0}, 1, 0, kPi, 1, {0, 1}},
        {"segment ends 1e-11 short",
         {-0.5, 0},
         {1 - 1e-11, 0},
         {0, 0},
         1,
         -kHalfPi,
         kHalfPi,
         0,
         {}},
        {"arc starts 5e-13 after the point",
         {0, 3},
         {10, 3},
         {0, 0},
         5,
         theta + 5e-13,
         kHalfPi,
         1,
         {4, 3}},
        {"arc starts 5e-11 after the point",
         {0, 3},
         {10, 3},
         {0, 0},
         5,
         theta + 5e-11,
         kHalfPi,
         0,
         {}},
        {"arc ends 5e-13 before the point",
         {0, 3},
         {10, 3},
         {0, 0},
         5,
         0,
         theta - 5e-13,
         1,
         {4, 3}},
        {"arc ends 5e-11 before the point", {0, 3}, {10, 3}, {0, 0}, 5, 0, theta - 5e-11, 0, {}},
        {"arc across angle 0", {-2, 0}, {2, 0}, {0, 0}, 1, 3 * kHalfPi, kHalfPi, 1, {1, 0}},
        {"arc across angle pi", {-2, 0}, {2, 0}, {0, 0}, 1, kHalfPi, 3 * kHalfPi, 1, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list starts with an unrelated point to show that results are appended and earlier
        // entries kept. The return value is the number added, not the size of the list.
        CPointList out = {{7, 7}};
        EXPECT_EQ(IntersectSegmentArc(c.p1, c.p2, c.centre, c.radius, c.start, c.end, out),
                  c.count);
        ASSERT_EQ(out.size(), 1u + c.count);
        EXPECT_EQ(out[0], CDrawPoint(7, 7));
        if (c.count == 1) {
            EXPECT_TRUE(PointsNear(out[1], c.point, 0));
        }
    }
}

TEST(IntersectSegmentArcTest, TangentSegmentGivesOnePoint) {
    CPointList out;
    // The line y = 1 touches the unit circle at its top, and the double root must be reported as
    // one point, not as two equal ones.
    EXPECT_EQ(IntersectSegmentArc({-2, 1}, {2, 1}, {0, 0}, 1, 0, kPi, out), 1);
    EXPECT_EQ(out, CPointList{CDrawPoint(0, 1)});
}

TEST(IntersectSegmentArcTest, BothPointsInCandidateOrder) {
    CPointList out;
    EXPECT_EQ(IntersectSegmentArc({-5, 3}, {5, 3}, {0, 0}, 5, 0, kPi, out), 2);
    // The segment runs from left to right, yet (4, 3) precedes (-4, 3). The order is that of the
    // line and circle crossing, larger x first, so callers cannot take it as the order along the
    // segment.
    EXPECT_EQ(out, (CPointList{{4, 3}, {-4, 3}}));
}

TEST(IntersectCirclesTest, CrossingTangentApartAndConcentric) {
    struct Case {
        const char* name;
        CDrawPoint c1;
        double r1;
        CDrawPoint c2;
        double r2;
        int count;
        CDrawPoint first, second;
    };
    // With radius 5 and centres 8 apart the crossings lie halfway, at x = 4, where y is 3 or -3.
    // The larger x comes first, and the larger y when both x are equal. Identical circles share
    // every point but give 0, so a caller must handle that case itself.
    const Case cases[] = {
        {"centres on a horizontal", {0, 0}, 5, {8, 0}, 5, 2, {4, 3}, {4, -3}},
        {"centres on a vertical", {0, 0}, 5, {0, 8}, 5, 2, {3, 4}, {-3, 4}},
        {"single-precision root",
         {0, 0},
         1,
         {0, 1},
         1,
         2,
         {kSingleRootOf075, 0.5},
         {-kSingleRootOf075, 0.5}},
        {"touching", {0, 0}, 1, {0, 2}, 1, 1, {0, 1}, {}},
        {"apart", {0, 0}, 1, {0, 3}, 1, 0, {}, {}},
        {"same centre", {1, 1}, 2, {1, 1}, 2, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<CDrawPoint, 2> out;
        const int count = IntersectCircles(c.c1, c.r1, c.c2, c.r2, out);
        ASSERT_EQ(count, c.count);
        if (count > 0) {
            EXPECT_TRUE(PointsNear(out[0], c.first, 0));
        }
        if (count > 1) {
            EXPECT_TRUE(PointsNear(out[1], c.second, 0));
        }
    }
}

TEST(IntersectArcsTest, ArcsWithDifferentCentres) {
    // The circles of radius 5 about (0, 0) and (8, 0) cross at (4, 3) and (4, -3).
    const double theta = std::atan2(3.0, 4.0);
    struct Case {
        const char* name;
        double s1, e1, s2, e2;
        int count;
        CDrawPoint first, second;
    };
    // A crossing counts only if both arcs hold it, each measured from its own centre. The point
    // (4, 3) is at about 0.644 from the first centre and at pi less that, about 2.498, from the
    // second. The point (4, -3) is at about 5.640 and 3.785. The last two rows place the same
    // tolerance as for a segment between 5e-13 and 5e-11.
    const Case cases[] = {
        {"upper crossing only", 0, kHalfPi, kHalfPi, kPi, 1, {4, 3}, {}},
        {"arcs on opposite sides", 0, kHalfPi, kPi, 3 * kHalfPi, 0, {}, {}},
        {"both crossings", 0, kTwoPi - 0.001, kHalfPi, 3 * kHalfPi, 2, {4, 3}, {4, -3}},
        {"first arc across angle 0", -kHalfPi, kHalfPi, kHalfPi, 3 * kHalfPi, 2, {4, 3}, {4, -3}},
        {"first arc starts 5e-13 after the crossing",
         theta + 5e-13,
         kHalfPi,
         kHalfPi,
         kPi,
         1,
         {4, 3},
         {}},
        {"first arc starts 5e-11 after the crossing",
         theta + 5e-11,
         kHalfPi,
         kHalfPi,
         kPi,
         0,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<CDrawPoint, 2> out;
        const int count = IntersectArcs({0, 0}, 5, c.s1, c.e1, {8, 0}, 5, c.s2, c.e2, out);
        ASSERT_EQ(count, c.count);
        if (count > 0) {
            EXPECT_TRUE(PointsNear(out[0], c.first, 0));
        }
        if (count > 1) {
            EXPECT_TRUE(PointsNear(out[1], c.second, 0));
        }
    }
}

TEST(IntersectArcsTest, ConcentricArcsMeetOnlyEndToEnd) {
    const CDrawPoint c(1, 1);
    struct Case {
        const char* name;
        double r2, s1, e1, s2, e2;
        int count;
        CDrawPoint first, second;
    };
    // Arcs on one circle count where one ends and the other starts. With radius 2 about (1, 1), a
    // shared end at pi/2 is the point (1, 3). When both ends meet, the first arc's start comes
    // first. In the fourth row the sweeps are pi and 3*pi/2, more than a full turn together, so
    // the arcs overlap and nothing is reported despite the shared end. An arc whose start equals
    // its end meets nothing.
    const Case cases[] = {
        {"first ends where second starts", 2, 0, kHalfPi, kHalfPi, kPi, 1, {1, 3}, {}},
        {"second ends where first starts", 2, kHalfPi, kPi, 0, kHalfPi, 1, {1, 3}, {}},
        {"meeting at both ends", 2, 0, kPi, kPi, kTwoPi, 2, {3, 1}, {-1, 1}},
        {"sweeps of a full turn overlap", 2, 0, kPi, kPi, kHalfPi, 0, {}, {}},
        {"overlapping, not end to end", 2, 0, kPi, kHalfPi, 3 * kHalfPi, 0, {}, {}},
        {"different radii", 3, 0, kHalfPi, kHalfPi, kPi, 0, {}, {}},
        {"empty first arc", 2, kHalfPi, kHalfPi, kHalfPi, kPi, 0, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::array<CDrawPoint, 2> out;
        const int count = IntersectArcs(c, 2, k.s1, k.e1, c, k.r2, k.s2, k.e2, out);
        ASSERT_EQ(count, k.count);
        if (count > 0) {
            EXPECT_TRUE(PointsNear(out[0], k.first, 1e-15));
        }
        if (count > 1) {
            EXPECT_TRUE(PointsNear(out[1], k.second, 1e-15));
        }
    }
}

// ---- Circle through three points ----

TEST(CircleThrough3PointsTest, RejectsCoincidentAndCollinearPointsUnchanged) {
    struct Case {
        const char* name;
        CDrawPoint a, b, c;
    };
    const Case cases[] = {
        {"collinear, one way", {0, 0}, {1, 1}, {3, 3}},
        {"collinear, turning back", {0, 0}, {2, 0}, {1, 0}},
        {"first two equal", {1, 1}, {1, 1}, {3, 0}},
        {"first and last equal", {1, 1}, {2, 0}, {1, 1}},
        // Collinear in decimal but not in binary: the bisectors differ by one rounding, and
        // taking them as crossing once gave a centre of infinity.
        {"nearly collinear, one way", {0.1, 0.7}, {0.3, 0.5}, {0.7, 0.1}},
        // Bisector angles -pi/2 and 3*pi/2 are the same direction.
        {"collinear along -x through a negative zero", {2, 0}, {1, 0}, {0, -0.0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The function takes its points by reference and overwrites them on success, so each row
        // works on copies and the originals stay available for comparison.
        CDrawPoint a = k.a, b = k.b, c = k.c;
        EXPECT_EQ(CircleThrough3Points(a, b, c), 0);
        EXPECT_EQ(a, k.a);
        EXPECT_EQ(b, k.b);
        EXPECT_EQ(c, k.c);
    }
}

TEST(CircleThrough3PointsTest, CentreIntoBAndEndsInCounterClockwiseOrder) {
    struct Case {
        const char* name;
        CDrawPoint a, b, c;
        CDrawPoint centre, newA, newC;
    };
    // The middle point receives the centre, and the ends are ordered so that the arc runs
    // counter-clockwise from a to c through the old middle point. In the first row the path turns
    // right at (1, 1), so the ends swap: from (2, 0) at angle 0 over the top to (0, 0) at angle
    // pi. A caller that needs the original middle point or order must save it first.
    const Case cases[] = {
        {"right turn swaps the ends", {0, 0}, {1, 1}, {2, 0}, {1, 0}, {2, 0}, {0, 0}},
        {"left turn keeps the ends", {2, 0}, {1, 1}, {0, 0}, {1, 0}, {2, 0}, {0, 0}},
        {"general circle", {5, 1}, {2, 4}, {-1, 1}, {2, 1}, {5, 1}, {-1, 1}},
        // The second chord runs straight down, so x comes from the first bisector.
        {"horizontal second bisector", {0, 0}, {2, 2}, {2, 0}, {1, 1}, {2, 0}, {0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CDrawPoint a = k.a, b = k.b, c = k.c;
        EXPECT_EQ(CircleThrough3Points(a, b, c), 1);
        // The centre is calculated and needs a tolerance, while the ends are only kept or swapped
        // and so must match exactly.
        EXPECT_TRUE(PointsNear(b, k.centre));
        EXPECT_EQ(a, k.newA);
        EXPECT_EQ(c, k.newC);
    }
}

TEST(CircleThrough3PointsTest, OpposedBisectorAnglesStillGiveTheCircle) {
    // Chords (0,0)-(1,-1) and (1,-1)-(0,-2) have bisector angles pi/4 and -pi/4; the points
    // lie on the unit circle about (0,-1), and the right turn at b swaps the ends.
    CDrawPoint a(0, 0), b(1, -1), c(0, -2);
    // Guards the premise of the test: the two bisector angles must be exact opposites. If AngleOf
    // changed its rounding or range, the case would no longer exercise this situation, and the
    // assertion says so.
    ASSERT_EQ(AngleOf(a, b) + kHalfPi, -(AngleOf(b, c) + kHalfPi));
    EXPECT_EQ(CircleThrough3Points(a, b, c), 1);
    EXPECT_TRUE(PointsNear(b, {0, -1}));
    EXPECT_EQ(a, CDrawPoint(0, -2));
    EXPECT_EQ(c, CDrawPoint(0, 0));
}

// ---- Closest point ----

TEST(ClosestPointOnSegmentTest, FootClampedToTheEnds) {
    struct Case {
        const char* name;
        CDrawPoint a, b, p;
        CDrawPoint nearest;
        double distance;
    };
    // The foot of the perpendicular is found as a fraction along the segment and clamped to 0 and
    // 1. For (5.5, -1) it is (5.5*3 - 1*4) / 25 = 0.5, giving (1.5, 2) at distance 5. For (6, 8)
    // it is 2, clamped to the end (3, 4). A segment of zero length has no direction to project on,
    // so its single point is the answer.
    const Case cases[] = {
        {"beyond the end", {0, 0}, {3, 4}, {6, 8}, {3, 4}, 5},
        {"before the start", {0, 0}, {3, 4}, {-3, -4}, {0, 0}, 5},
        {"beside the middle", {0, 0}, {3, 4}, {5.5, -1}, {1.5, 2}, 5},
        {"beside a horizontal segment", {1, 1}, {5, 1}, {3, 4}, {3, 1}, 3},
        {"beyond a reversed segment", {5, 1}, {1, 1}, {-1, 1}, {1, 1}, 2},
        {"on the segment", {0, 0}, {3, 4}, {1.5, 2}, {1.5, 2}, 0},
        {"zero-length segment", {2, -1}, {2, -1}, {5, 3}, {2, -1}, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CDrawPoint out;
        // The distance is returned and the nearest point written to the last argument. Both are
        // checked, since either could be wrong without the other.
        EXPECT_NEAR(ClosestPointOnSegment(k.a, k.b, k.p, out), k.distance, kNear);
        EXPECT_TRUE(PointsNear(out, k.nearest));
    }
}

}  // namespace
