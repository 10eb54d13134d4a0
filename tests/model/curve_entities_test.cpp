// Circles, arcs and ellipses: construction, normalisation, extents, transforms, measuring,
// key points, intersections, copying, the registry and the stored fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/drawing_settings.h"
#include "model/element_registry.h"
#include "model/ellipse_entity.h"
#include "model/geometry.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/scripted_prompts.h"
#include "scripted_prompts_test.h"
#include "stored_fields.h"

namespace {

const double kRoot2 = std::sqrt(2.0);
const double kRoot3 = std::sqrt(3.0);

const CDrawingSettings& Settings() {
    static const CDrawingSettings settings;
    return settings;
}

CArcEntity Arc(CDrawPoint centre, double radius, double start, double end) {
    return CArcEntity(centre, radius, start, end, Settings());
}

// A closed curve of type circle with an axis ratio other than 1, as uneven scaling makes.
std::unique_ptr<CCircleEntity> Ellipse(CDrawPoint centre, double radius, double ratio,
                                       double axisAngle) {
    auto circle = std::make_unique<CCircleEntity>(centre, radius, Settings());
    circle->ratio = ratio;
    circle->axisAngle = axisAngle;
    return circle;
}

void ExpectNear(const CDrawPoint& actual, const CDrawPoint& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Intersection points in a fixed order, so that cases can list them.
CPointList Sorted(CPointList points) {
    std::sort(points.begin(), points.end(), [](const CDrawPoint& a, const CDrawPoint& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    return points;
}

// a with b and b with a: same count, same points (within the single-precision root).
void ExpectIntersections(const CDrawEntity& a, const CDrawEntity& b,
                         const std::vector<CDrawPoint>& expected) {
    for (const auto& [first, second] : {std::pair(&a, &b), std::pair(&b, &a)}) {
        CPointList out;
        const int count = first->Intersect(*second, out);
        ASSERT_EQ(count, static_cast<int>(expected.size()));
        ASSERT_EQ(out.size(), expected.size());
        const CPointList points = Sorted(out);
        for (size_t i = 0; i < expected.size(); ++i) ExpectNear(points[i], expected[i], 1e-6);
    }
}

TEST(ArcEntity, NormalisesToAStartBeforeAnEndAtMostATurnLater) {
    struct Case {
        double start, end, normalStart, normalEnd;
    };
    const Case cases[] = {
        {3 * kHalfPi, kHalfPi, -kHalfPi, kHalfPi},  // a start above pi moves down a turn
        {1, 1, 1 - kTwoPi, 1},                      // equal: a full turn, moved down a turn
        {0, 0, 0, kTwoPi},
        {3, 1, 3 - kTwoPi, 1},                       // the raised end passes 2*pi: both move down
        {-kHalfPi, 5 * kHalfPi, -kHalfPi, kHalfPi},  // the remainder of a turn and more
        {-7, -6.5, -7 + kTwoPi, -6.5 + kTwoPi},      // the remainder keeps the sign
    };
    for (const Case& c : cases) {
        const CArcEntity arc = Arc({0, 0}, 1, c.start, c.end);
        EXPECT_NEAR(arc.start, c.normalStart, 1e-14) << c.start << " " << c.end;
        EXPECT_NEAR(arc.end, c.normalEnd, 1e-14) << c.start << " " << c.end;
        EXPECT_LT(arc.start, arc.end);
    }
}

// A full turn keeps its sweep when its normalised parameters are normalised again, as
// reading a saved drawing does: the end's remainder may come out a hair above the start.
TEST(ArcEntity, FullTurnWithAStartOtherThanZeroStaysAFullTurnWhenNormalisedAgain) {
    for (const double start : {-5.872761767629815e-21, -1e-17, 0.1, 0.5235987755982988, 2.9}) {
        double from = start;
        double to = start;
        for (int pass = 0; pass < 3; ++pass) {
            const CArcEntity arc = Arc({0, 0}, 1, from, to);
            EXPECT_NEAR(arc.end - arc.start, kTwoPi, 1e-12) << start << " pass " << pass;
            from = arc.start;
            to = arc.end;
        }
    }
}

TEST(ArcEntity, IsValidOnlyWithAPositiveRadius) {
    EXPECT_EQ(Arc({0, 0}, 1, 0, 1).valid, 1);
    EXPECT_EQ(Arc({0, 0}, 0, 0, 1).valid, 0);
}

TEST(ArcEntity, ConstructsFromCentreStartAndEnd) {
    const CArcEntity arc({1, 1}, {3, 1}, {1, 4}, CArcEntity::Construction::centreStartEnd,
                         Settings());
    EXPECT_EQ(arc.centre, CDrawPoint(1, 1));
    EXPECT_EQ(arc.radius, 2.0);
    EXPECT_EQ(arc.start, 0.0);
    EXPECT_DOUBLE_EQ(arc.end, kHalfPi);
    EXPECT_EQ(arc.valid, 1);
}

TEST(ArcEntity, ThreePointsRunCounterClockwiseThroughTheMiddlePoint) {
    // A right turn at (1, 1): the ends are exchanged so the arc runs from (2, 0) to (0, 0).
    for (const auto& [first, last] : {std::pair(CDrawPoint(0, 0), CDrawPoint(2, 0)),
                                      std::pair(CDrawPoint(2, 0), CDrawPoint(0, 0))}) {
        const CArcEntity arc(first, {1, 1}, last, CArcEntity::Construction::threePoints,
                             Settings());
        ExpectNear(arc.centre, {1, 0});
        EXPECT_NEAR(arc.radius, 1.0, 1e-12);
        EXPECT_NEAR(arc.start, 0.0, 1e-12);
        EXPECT_NEAR(arc.end, kPi, 1e-12);
        EXPECT_EQ(arc.valid, 1);
    }

    const CArcEntity collinear({0, 0}, {1, 1}, {2, 2}, CArcEntity::Construction::threePoints,
                               Settings());
    EXPECT_EQ(collinear.valid, 0);
}

TEST(ArcEntity, TangentContinuationLeavesTheSecondPointAlongTheFirstDirection) {
    struct Case {
        CDrawPoint end, centre;
        double start, arcEnd;
    };
    // Arriving at (0, 0) from (-1, 0), heading +x.
    const Case cases[] = {
        {{1, 1}, {0, 1}, -kHalfPi, 0},   // left turn: stored from (0, 0) to (1, 1)
        {{1, -1}, {0, -1}, 0, kHalfPi},  // right turn: stored from (1, -1) back to (0, 0)
    };
    for (const Case& c : cases) {
        const CArcEntity arc({-1, 0}, {0, 0}, c.end, CArcEntity::Construction::tangentContinuation,
                             Settings());
        ExpectNear(arc.centre, c.centre);
        EXPECT_NEAR(arc.radius, 1.0, 1e-12);
        EXPECT_NEAR(arc.start, c.start, 1e-12);
        EXPECT_NEAR(arc.end, c.arcEnd, 1e-12);
        EXPECT_EQ(arc.valid, 1);
    }

    // Straight ahead or straight back there is no arc.
    for (const CDrawPoint& end : {CDrawPoint(2, 0), CDrawPoint(-3, 0)}) {
        const CArcEntity arc({-1, 0}, {0, 0}, end, CArcEntity::Construction::tangentContinuation,
                             Settings());
        EXPECT_EQ(arc.valid, 0) << end.x;
    }
}

TEST(CircleEntity, ConstructsFromCentreDiameterOrThreePoints) {
    const CCircleEntity byRadius({1, 1}, {4, 5}, false, Settings());
    EXPECT_EQ(byRadius.centre, CDrawPoint(1, 1));
    EXPECT_EQ(byRadius.radius, 5.0);
    EXPECT_EQ(byRadius.ratio, 1.0);

    const CCircleEntity byDiameter({0, 0}, {4, 0}, true, Settings());
    EXPECT_EQ(byDiameter.centre, CDrawPoint(2, 0));
    EXPECT_EQ(byDiameter.radius, 2.0);

    const CCircleEntity byThree({0, 0}, {1, 1}, {2, 0}, Settings());
    ExpectNear(byThree.centre, {1, 0});
    EXPECT_NEAR(byThree.radius, 1.0, 1e-12);
    EXPECT_EQ(byThree.valid, 1);

    EXPECT_EQ(CCircleEntity({0, 0}, {1, 1}, {3, 3}, Settings()).valid, 0);
    EXPECT_EQ(CCircleEntity({0, 0}, {0, 0}, {3, 3}, Settings()).valid, 0);
    // A circle of radius 0 from a centre is still valid.
    EXPECT_EQ(CCircleEntity({1, 1}, 0.0, Settings()).valid, 1);
}

TEST(EllipseEntity, TurnsAnglesFromTheCentreIntoParameters) {
    // Major radius 4 along +x, minor radius 2.
    const CEllipseEntity quarter({0, 0}, {4, 0}, {0, 2}, kPi / 4, kHalfPi, Settings());
    EXPECT_EQ(quarter.GetType(), 8);
    EXPECT_EQ(quarter.radius, 4.0);
    EXPECT_EQ(quarter.ratio, 0.5);
    EXPECT_EQ(quarter.axisAngle, 0.0);
    // The point seen at 45 degrees has tan t = 2.
    EXPECT_NEAR(quarter.start, std::atan(2.0), 1e-12);
    ExpectNear(quarter.PointAt(quarter.start), {4 / std::sqrt(5.0), 4 / std::sqrt(5.0)});
    EXPECT_NEAR(quarter.end, kHalfPi, 1e-12);

    // A tilted axis: the angle pi/2 from the major axis points at the minor axis end.
    const CEllipseEntity tilted({1, 1}, {1, 5}, {-1, 1}, kHalfPi, kPi, Settings());
    EXPECT_DOUBLE_EQ(tilted.axisAngle, kHalfPi);
    ExpectNear(tilted.PointAt(tilted.start), {-1, 1});
    ExpectNear(tilted.PointAt(tilted.end), {1, -3});

    // From 0 to 2*pi (the default end angle) the ellipse is closed.
    const CEllipseEntity closed({0, 0}, {4, 0}, {0, 2}, 0, kTwoPi, Settings());
    EXPECT_EQ(closed.start, 0.0);
    EXPECT_NEAR(closed.end, kTwoPi, 1e-12);
}

TEST(ArcEntity, ExtentsHoldTheEndsAndEveryExtremeOnTheArc) {
    struct Case {
        CArcEntity arc;
        CDrawPoint min, max;
    };
    const double h = std::sqrt(2.5);  // half width of the tilted ellipse below
    const Case cases[] = {
        {Arc({0, 0}, 2, kPi / 4, 3 * kPi / 4), {-kRoot2, kRoot2}, {kRoot2, 2}},
        {Arc({0, 0}, 2, -kPi / 4, kPi / 4), {kRoot2, -kRoot2}, {2, kRoot2}},  // across 0
        // From 135 degrees round through 180, 270 and 360 to 45.
        {Arc({1, 1}, 2, 3 * kPi / 4, kPi / 4), {-1, -1}, {3, 1 + kRoot2}},
        {CArcEntity({0, 0}, 2, 0.5, kPi / 4, 0, kTwoPi, Settings()), {-h, -h}, {h, h}},
    };
    for (const Case& c : cases) {
        CDrawBox box;
        ASSERT_TRUE(c.arc.GetExtents(box));
        ExpectNear(box.min, c.min);
        ExpectNear(box.max, c.max);
    }

    CDrawBox box;
    ASSERT_TRUE(Ellipse({1, 2}, 3, 0.5, 0.3)->GetExtents(box));
    EXPECT_EQ(box.min, CDrawPoint(-2, -1));
    EXPECT_EQ(box.max, CDrawPoint(4, 5));
}

TEST(ArcEntity, RotationTurnsOnlyTheCentreAndTheAxis) {
    CArcEntity arc({1, 0}, 1, 0, kHalfPi, Settings());
    arc.ratio = 0.75;
    const CArcEntity before = Arc({1, 0}, 1, 0, kHalfPi);
    arc.Rotate(CRotateTransform({0, 0}, kHalfPi));
    ExpectNear(arc.centre, {0, 1});
    EXPECT_EQ(arc.axisAngle, kHalfPi);
    EXPECT_EQ(arc.radius, before.radius);
    EXPECT_EQ(arc.ratio, 0.75);
    EXPECT_EQ(arc.start, before.start);
    EXPECT_EQ(arc.end, before.end);

    // The extents follow: the quarter from (0, 2) to (-0.75, 1).
    CDrawBox box;
    ASSERT_TRUE(arc.GetExtents(box));
    ExpectNear(box.min, {-0.75, 1});
    ExpectNear(box.max, {0, 2});
}

TEST(ArcEntity, UniformScaleKeepsTheParameters) {
    CArcEntity arc = Arc({2, 1}, 1, 0.3, 2);
    arc.axisAngle = 0.5;
    arc.ratio = 0.5;
    arc.Scale(CScaleTransform({1, 1}, 2, 2));
    EXPECT_EQ(arc.centre, CDrawPoint(3, 1));
    EXPECT_NEAR(arc.radius, 2.0, 1e-12);
    EXPECT_EQ(arc.ratio, 0.5);
    EXPECT_EQ(arc.axisAngle, 0.5);
    EXPECT_EQ(arc.start, 0.3);
    EXPECT_EQ(arc.end, 2.0);
}

TEST(CircleEntity, UnevenScaleMakesAnEllipse) {
    CCircleEntity circle({1, 0}, 2, Settings());
    circle.Scale(CScaleTransform({1, 0}, 1, 0.5));
    EXPECT_EQ(circle.centre, CDrawPoint(1, 0));
    EXPECT_NEAR(circle.radius, 2.0, 1e-5);
    EXPECT_NEAR(circle.ratio, 0.5, 1e-5);
    // The search settles near the major axis, at either of its ends.
    EXPECT_NEAR(std::sin(circle.axisAngle), 0.0, 1e-3);
    EXPECT_EQ(circle.GetType(), 2);

    // An upright ellipse stretched sideways: the search starts at the old major axis end,
    // which becomes the minor one, and climbs to the new major axis.
    const auto upright = Ellipse({0, 0}, 2, 0.5, kHalfPi);  // 1 wide, 2 high
    upright->Scale(CScaleTransform({0, 0}, 4, 1));          // 4 wide, 2 high
    EXPECT_NEAR(upright->radius, 4.0, 1e-5);
    EXPECT_NEAR(upright->ratio, 0.5, 1e-5);
    EXPECT_NEAR(std::sin(upright->axisAngle), 0.0, 1e-3);
}

TEST(ArcEntity, UnevenScaleCarriesTheEndPoints) {
    CArcEntity arc = Arc({0, 0}, 2, kPi / 6, 2 * kPi / 3);
    const CScaleTransform stretch({1, 1}, 0.5, 2);
    CDrawPoint first = arc.PointAt(arc.start);
    CDrawPoint last = arc.PointAt(arc.end);
    first.Scale(stretch);
    last.Scale(stretch);
    arc.Scale(stretch);
    ExpectNear(arc.centre, {0.5, -1});
    EXPECT_NEAR(arc.radius, 4.0, 1e-5);
    EXPECT_NEAR(arc.ratio, 0.25, 1e-5);
    // The ends lie in the directions of the scaled end points, and on them as far as the
    // axis search is exact.
    EXPECT_NEAR(AngleOf(arc.centre, arc.PointAt(arc.start)), AngleOf(arc.centre, first), 1e-12);
    EXPECT_NEAR(AngleOf(arc.centre, arc.PointAt(arc.end)), AngleOf(arc.centre, last), 1e-12);
    ExpectNear(arc.PointAt(arc.start), first, 1e-2);
    ExpectNear(arc.PointAt(arc.end), last, 1e-2);
    EXPECT_LT(arc.start, arc.end);
}

TEST(ArcEntity, MirroringKeepsTheArcCounterClockwise) {
    struct Case {
        CScaleTransform mirror;
        CDrawPoint centre, from, to;
    };
    // The quarter from (2, 0) to (1, 1) about (1, 0).
    const Case cases[] = {
        {CScaleTransform({0, 0}, -1, 1), {-1, 0}, {-1, 1}, {-2, 0}},  // across the y axis
        {CScaleTransform({0, 0}, 1, -1), {1, 0}, {1, -1}, {2, 0}},    // across the x axis
    };
    for (const Case& c : cases) {
        CArcEntity arc = Arc({1, 0}, 1, 0, kHalfPi);
        arc.Scale(c.mirror);
        ExpectNear(arc.centre, c.centre);
        EXPECT_EQ(arc.ratio, 1.0);
        EXPECT_NEAR(arc.radius, 1.0, 1e-12);
        ExpectNear(arc.PointAt(arc.start), c.from);
        ExpectNear(arc.PointAt(arc.end), c.to);
        EXPECT_NEAR(arc.end - arc.start, kHalfPi, 1e-12);
    }

    // An elliptical arc: its new ends are the mirror images of its old ends, exchanged.
    CArcEntity elliptic({1, 0}, 2, 0.5, 0.4, 0.3, 2, Settings());
    const CDrawPoint from = elliptic.PointAt(elliptic.start);
    const CDrawPoint to = elliptic.PointAt(elliptic.end);
    elliptic.Scale(CScaleTransform({0, 0}, -1, 1));
    EXPECT_EQ(elliptic.ratio, 0.5);
    EXPECT_NEAR(elliptic.radius, 2.0, 1e-12);
    ExpectNear(elliptic.PointAt(elliptic.start), {-to.x, to.y});
    ExpectNear(elliptic.PointAt(elliptic.end), {-from.x, from.y});
    EXPECT_NEAR(elliptic.end - elliptic.start, 1.7, 1e-12);
}

TEST(CircleEntity, MirroredCircleStaysExactlyCircular) {
    struct Case {
        CDrawPoint centre;
        double radius, axisAngle;
        CDrawPoint p1;  // the mirror line runs through p1 at lineAngle
        double lineAngle;
    };
    const Case cases[] = {
        {{0, 0}, 1, 0, {2, 3}, 0},
        {{1.3, -0.7}, 1.37, 0.1, {2, 3}, 0.3},
        {{0, 0}, 1.5, 0.3, {2, 3}, 0.7},
    };
    for (const Case& c : cases) {
        // The Mirror command's three passes.
        CCircleEntity circle(c.centre, c.radius, Settings());
        circle.axisAngle = c.axisAngle;
        circle.Rotate(CRotateTransform(c.p1, -c.lineAngle));
        circle.Scale(CScaleTransform(c.p1, 1, -1));
        circle.Rotate(CRotateTransform(c.p1, c.lineAngle));
        EXPECT_EQ(circle.ratio, 1.0) << c.lineAngle;
        EXPECT_NEAR(circle.radius, c.radius, 1e-12);

        // So it still meets circles.
        const CCircleEntity other(circle.centre + CDrawPoint(c.radius, 0), c.radius, Settings());
        CPointList out;
        EXPECT_EQ(circle.Intersect(other, out), 2);
    }
}

TEST(CurveEntities, DistanceToIsThePointOfEqualParameter) {
    struct Case {
        CDrawPoint p, nearest;
        double distance;
    };
    const CCircleEntity circle({0, 0}, 2, Settings());
    const Case onCircle[] = {
        {{3, 4}, {1.2, 1.6}, 3},
        // From the centre: parameter 0.
        {{0, 0}, {2, 0}, 2},
    };
    for (const Case& c : onCircle) {
        CDrawPoint nearest;
        EXPECT_NEAR(circle.DistanceTo(c.p, nearest), c.distance, 1e-12);
        ExpectNear(nearest, c.nearest);
    }

    CDrawPoint nearest;
    EXPECT_NEAR(Ellipse({0, 0}, 2, 0.5, 0)->DistanceTo({0, 3}, nearest), 2.0, 1e-12);
    ExpectNear(nearest, {0, 1});

    const CArcEntity arc = Arc({0, 0}, 1, 0, kHalfPi);
    const Case onArc[] = {
        {{2, 2}, {kRoot2 / 2, kRoot2 / 2}, 2 * kRoot2 - 1},
        {{-1, -0.5}, {0, 1}, std::sqrt(3.25)},  // beyond the ends: the nearer one
        {{-1, -1}, {0, 1}, std::sqrt(5.0)},     // equally near both: the end
    };
    for (const Case& c : onArc) {
        EXPECT_NEAR(arc.DistanceTo(c.p, nearest), c.distance, 1e-12);
        ExpectNear(nearest, c.nearest);
    }
}

TEST(ArcEntity, DistanceToFindsTheFootOnArcsStartingBeforeMinusPi) {
    // From 3 rad round to 1 rad: normalised to start 3 - 2*pi, below -pi.
    const CArcEntity arc = Arc({0, 0}, 1, 3, 1);
    ASSERT_LT(arc.start, -kPi);
    CDrawPoint nearest;
    EXPECT_NEAR(arc.DistanceTo({2 * std::cos(3.1), 2 * std::sin(3.1)}, nearest), 1.0, 1e-12);
    ExpectNear(nearest, {std::cos(3.1), std::sin(3.1)});
}

TEST(CurveEntities, NearestKeyPointOffersCentreQuadrantsEndsAndMiddle) {
    struct Case {
        CDrawPoint p, key;
    };
    const CCircleEntity circle({0, 0}, 2, Settings());
    const Case onCircle[] = {
        {{0.1, 1.5}, {0, 2}},
        {{0.2, 0.3}, {0, 0}},
        {{-1.9, 0.1}, {-2, 0}},
        {{0.3, -2.5}, {0, -2}},
    };
    for (const Case& c : onCircle) {
        CDrawPoint key;
        EXPECT_NEAR(circle.NearestKeyPoint(c.p, key), Distance(c.p, c.key), 1e-12);
        ExpectNear(key, c.key);
    }

    // On an ellipse the quadrant points are the axis ends.
    CDrawPoint key;
    EXPECT_NEAR(Ellipse({0, 0}, 2, 0.5, kHalfPi)->NearestKeyPoint({-1.1, 0.2}, key),
                Distance({-1.1, 0.2}, {-1, 0}), 1e-12);
    ExpectNear(key, {-1, 0});

    const CArcEntity arc = Arc({0, 0}, 1, 0, kHalfPi);
    const Case onArc[] = {
        {{0.9, -0.1}, {1, 0}},
        {{0.1, 1.2}, {0, 1}},
        {{0.75, 0.7}, {kRoot2 / 2, kRoot2 / 2}},
        {{0.1, 0.1}, {0, 0}},
    };
    for (const Case& c : onArc) {
        EXPECT_NEAR(arc.NearestKeyPoint(c.p, key), Distance(c.p, c.key), 1e-12);
        ExpectNear(key, c.key);
    }
}

TEST(CurveEntities, MeetLinesInBothDirections) {
    struct Case {
        const CDrawEntity& curve;
        CLineEntity line;
        std::vector<CDrawPoint> points;
    };
    const CCircleEntity circle({0, 0}, 2, Settings());
    const CArcEntity arc = Arc({0, 0}, 2, 0, kHalfPi);
    const auto ellipse = Ellipse({0, 0}, 2, 0.5, 0);
    // From (0, 2) to (-1, 0).
    const CArcEntity tiltedArc({0, 0}, 2, 0.5, kHalfPi, 0, kHalfPi, Settings());
    const Case cases[] = {
        {circle, CLineEntity(-3, 0, 3, 0, Settings()), {{-2, 0}, {2, 0}}},
        {circle, CLineEntity(-3, 0, 0, 0, Settings()), {{-2, 0}}},  // the segment ends inside
        {circle, CLineEntity(3, 3, 4, 4, Settings()), {}},
        {arc, CLineEntity(-3, 1, 3, 1, Settings()), {{kRoot3, 1}}},
        {arc, CLineEntity(-3, -1, 3, -1, Settings()), {}},  // outside the arc's range
        {*ellipse, CLineEntity(0, -3, 0, 3, Settings()), {{0, -1}, {0, 1}}},
        {tiltedArc, CLineEntity(-3, 1, 3, 1, Settings()), {{-kRoot3 / 2, 1}}},
    };
    for (const Case& c : cases) ExpectIntersections(c.curve, c.line, c.points);
}

TEST(CurveEntities, MeetEachOtherOnlyWhenBothAreCircular) {
    const CCircleEntity circle({0, 0}, 2, Settings());
    ExpectIntersections(circle, CCircleEntity({2, 0}, 2, Settings()), {{1, -kRoot3}, {1, kRoot3}});
    ExpectIntersections(circle, CCircleEntity({5, 0}, 2, Settings()), {});  // boxes apart

    // Ranges are angles from the axis: the left half of the circle about (2, 0).
    ExpectIntersections(circle, Arc({2, 0}, 2, kHalfPi, 3 * kHalfPi), {{1, -kRoot3}, {1, kRoot3}});
    ExpectIntersections(circle, Arc({2, 0}, 2, -kHalfPi, kHalfPi), {});
    CArcEntity turned = Arc({2, 0}, 2, 0, kHalfPi);
    turned.axisAngle = kHalfPi;  // covers 90 to 180 degrees
    ExpectIntersections(circle, turned, {{1, kRoot3}});
    ExpectIntersections(Arc({0, 0}, 2, 0, kPi), turned, {{1, kRoot3}});
    ExpectIntersections(Arc({0, 0}, 2, kPi, kTwoPi), turned, {});

    // A ratio other than exactly 1 is an ellipse: no curve intersections at all.
    const auto ellipse = Ellipse({0, 0}, 2, 0.5, 0);
    ExpectIntersections(*ellipse, CCircleEntity({2, 0}, 2, Settings()), {});
    ExpectIntersections(*ellipse, Arc({2, 0}, 2, 0, kTwoPi), {});
}

TEST(EllipseEntity, ClosedEllipseOfRatioOneMeetsCirclesAllRound) {
    // Axes of equal length on a tilted axis: a full circle whose parameters run from 0 to
    // just short of 2*pi.
    const double a = 0.2;
    const CEllipseEntity round({0, 0}, {2 * std::cos(a), 2 * std::sin(a)},
                               {-2 * std::sin(a), 2 * std::cos(a)}, 0, kTwoPi, Settings());
    ASSERT_EQ(round.ratio, 1.0);
    ExpectIntersections(round, CCircleEntity({2, 0}, 2, Settings()), {{1, -kRoot3}, {1, kRoot3}});
}

TEST(ArcEntity, FullTurnMeetsLinesAndCirclesAllRound) {
    // Read with start = end = 2.05: normalised to start 2.05 - 2*pi, end 2.05.
    const CArcEntity full = Arc({0, 0}, 2, 2.05, 2.05);
    ExpectIntersections(full, CCircleEntity({2, 0}, 2, Settings()), {{1, -kRoot3}, {1, kRoot3}});
    const double x = std::sqrt(3.75);
    ExpectIntersections(full, CLineEntity(-3, 0.5, 3, 0.5, Settings()), {{-x, 0.5}, {x, 0.5}});
}

TEST(CurveEntities, CopyFromTakesTheMatchingKindOnly) {
    CEllipseEntity ellipse({1, 1}, {4, 1}, {1, 2}, 0.2, 1.5, Settings());
    ellipse.SetColourIndex(3);

    CArcEntity arc;
    arc.CopyFrom(ellipse);  // an ellipse answers AsArc
    EXPECT_EQ(arc.centre, ellipse.centre);
    EXPECT_EQ(arc.radius, ellipse.radius);
    EXPECT_EQ(arc.ratio, ellipse.ratio);
    EXPECT_EQ(arc.start, ellipse.start);
    EXPECT_EQ(arc.end, ellipse.end);
    EXPECT_EQ(arc.GetColourIndex(), 3);
    EXPECT_EQ(arc.valid, 1);

    CCircleEntity circle({5, 5}, 1, Settings());
    circle.CopyFrom(ellipse);
    EXPECT_EQ(circle.centre, CDrawPoint(5, 5));
    EXPECT_EQ(circle.radius, 1.0);
    arc.CopyFrom(circle);
    EXPECT_EQ(arc.centre, ellipse.centre);

    CCircleEntity copy;
    copy.CopyFrom(*Ellipse({2, 3}, 4, 0.5, 0.25));
    EXPECT_EQ(copy.centre, CDrawPoint(2, 3));
    EXPECT_EQ(copy.radius, 4.0);
    EXPECT_EQ(copy.ratio, 0.5);
    EXPECT_EQ(copy.axisAngle, 0.25);
}

using CurveRegistryTest = ScriptedPromptsTest;

TEST_F(CurveRegistryTest, CreatesCirclesArcsAndEllipses) {
    const std::unique_ptr<CDrawEntity> circle = CreateEntity(2);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->GetType(), 2);
    EXPECT_NE(circle->AsCircle(), nullptr);
    EXPECT_EQ(circle->AsArc(), nullptr);

    for (int code : {3, 8}) {
        const std::unique_ptr<CDrawEntity> arc = CreateEntity(code);
        ASSERT_NE(arc, nullptr);
        EXPECT_EQ(arc->GetType(), code);
        EXPECT_NE(arc->AsArc(), nullptr);
        EXPECT_EQ(arc->AsCircle(), nullptr);
    }
    EXPECT_TRUE(m_prompts.records().empty());

    // A clone keeps its class.
    const CEllipseEntity ellipse({0, 0}, {2, 0}, {0, 1}, 0, 1, Settings());
    const std::unique_ptr<CDrawEntity> clone = CloneEntity(ellipse);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetType(), 8);
    EXPECT_EQ(clone->AsArc()->ratio, 0.5);
}

TEST(CurveEntities, FieldsRoundTripInTheirStoredOrder) {
    const auto circle = Ellipse({1, 2}, 3, 0.5, 0.25);
    CMemFile circleFile;
    EXPECT_EQ(StoredDoubles(*circle, circleFile), (std::vector<double>{1, 2, 3, 0.25, 0.5}));
    CCircleEntity readCircle;
    {
        CArchive in(circleFile, CArchive::Mode::load);
        EXPECT_TRUE(readCircle.ReadFields(in));
    }
    EXPECT_EQ(readCircle.centre, circle->centre);
    EXPECT_EQ(readCircle.radius, 3.0);
    EXPECT_EQ(readCircle.axisAngle, 0.25);
    EXPECT_EQ(readCircle.ratio, 0.5);

    CEllipseEntity ellipse;
    ellipse.CopyFrom(CArcEntity({1, 2}, 3, 0.5, 0.25, -1, 2, Settings()));
    CMemFile arcFile;
    EXPECT_EQ(StoredDoubles(ellipse, arcFile), (std::vector<double>{1, 2, 3, -1, 2, 0.25, 0.5}));
    CEllipseEntity readEllipse;
    {
        CArchive in(arcFile, CArchive::Mode::load);
        EXPECT_TRUE(readEllipse.ReadFields(in));
    }
    EXPECT_EQ(readEllipse.start, -1.0);
    EXPECT_EQ(readEllipse.end, 2.0);
    EXPECT_EQ(readEllipse.ratio, 0.5);
    EXPECT_EQ(readEllipse.valid, 1);
}

TEST(ArcEntity, ReadingValidatesAndNormalises) {
    // Radius 0, start = end = 1: a full turn, and invalid.
    CMemFile file;
    {
        CArchive out(file, CArchive::Mode::store);
        for (double value : {0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0}) out.WriteDouble(value);
        out.Flush();
    }
    file.Seek(0, CFile::SeekFrom::begin);
    CArcEntity arc = Arc({0, 0}, 1, 0, 1);
    {
        CArchive in(file, CArchive::Mode::load);
        EXPECT_TRUE(arc.ReadFields(in));
    }
    EXPECT_EQ(arc.start, 1.0 - kTwoPi);
    EXPECT_NEAR(arc.end, 1.0, 1e-15);
    EXPECT_EQ(arc.valid, 0);

    // A record cut short raises the archive error.
    CMemFile cut(std::vector<uint8_t>(3 * sizeof(double), 0));
    CArchive in(cut, CArchive::Mode::load);
    EXPECT_THROW(arc.ReadFields(in), CArchiveException);
}

}  // namespace
