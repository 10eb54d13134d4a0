// The polyline: building it segment by segment, the mitred joints, sharing its properties,
// the container behaviour it takes from the block reference, copying and the stored fields.
#include "model/polyline_entity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <memory>
#include <vector>

#include "files/native_context.h"
#include "model/angles.h"
#include "model/arc_segment.h"
#include "model/drawing_settings.h"
#include "model/element_registry.h"
#include "model/layer.h"
#include "model/line_segment.h"
#include "model/process_state.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/scripted_prompts.h"

namespace {

const double kRoot2 = std::sqrt(2.0);
using Construction = CArcEntity::Construction;

CLayer& TestLayer() {
    static CLayer layer;
    return layer;
}

// On a visible layer: self-intersection looks only at visible segments.
const CDrawingSettings& Settings() {
    static const CDrawingSettings settings = [] {
        CDrawingSettings onLayer;
        onLayer.layer = &TestLayer();
        return onLayer;
    }();
    return settings;
}

// A drawing file holding the test layer and the linetype of the settings, so that the
// segment records can refer to them.
struct CTestFile {
    CTestFile() : context(NativeVersion::current) {
        context.layers.Add(&TestLayer());
        context.linetypes.Add(Settings().linetype);
    }
    CNativeFileContext context;
    CMemFile file;
};

void ExpectNear(const CDrawPoint& actual, const CDrawPoint& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

std::unique_ptr<CLineSegment> Line(CDrawPoint start, CDrawPoint end, double startWidth,
                                   double endWidth) {
    auto segment = std::make_unique<CLineSegment>(start, end, Settings());
    segment->startWidth = startWidth;
    segment->endWidth = endWidth;
    return segment;
}

// The arc about centre from the point first to the direction of last, entered at first.
std::unique_ptr<CArcSegment> Arc(CDrawPoint centre, CDrawPoint first, CDrawPoint last,
                                 double startWidth, double endWidth) {
    return std::make_unique<CArcSegment>(centre, first, last, startWidth, endWidth, Settings(),
                                         Construction::centreStartEnd);
}

// A polyline through the points, every segment of the width, joints made as it grows.
std::unique_ptr<CPolylineEntity> Chain(const std::vector<CDrawPoint>& points, double width,
                                       bool closed = false) {
    auto polyline = std::make_unique<CPolylineEntity>(Settings());
    polyline->closed = closed ? 1 : 0;
    for (size_t i = 1; i < points.size(); ++i)
        polyline->AddSegment(Line(points[i - 1], points[i], width, width), true);
    return polyline;
}

CLineSegment& LineAt(const CPolylineEntity& polyline, size_t index) {
    CEntityNode* node = polyline.children.Head();
    for (size_t i = 0; i < index; ++i) node = node->next;
    return *node->entity->AsLineSegment();
}

TEST(PolylineJoins, LeftTurnSharesTheInnerAndOuterMitrePoints) {
    const auto polyline = Chain({{0, 0}, {10, 0}, {10, 10}}, 2);
    const CLineSegment& first = LineAt(*polyline, 0);
    const CLineSegment& second = LineAt(*polyline, 1);
    ExpectNear(first.endCornerB, {9, 1});  // inner, left side
    ExpectNear(second.startCornerA, {9, 1});
    ExpectNear(first.endCornerA, {11, -1});  // outer, right side
    ExpectNear(second.startCornerB, {11, -1});
    ExpectNear(first.startCornerA, {0, 1});
    ExpectNear(first.startCornerB, {0, -1});
    ExpectNear(second.endCornerA, {11, 10});
    ExpectNear(second.endCornerB, {9, 10});
}

TEST(PolylineJoins, StraightRunsAndNarrowJointsStaySquare) {
    struct Case {
        const char* what;
        CDrawPoint next;
        double firstEndWidth, secondStartWidth;
        // Corners at the joint: first's endCornerA, endCornerB, second's startCornerA, B.
        CDrawPoint firstEndA, firstEndB, secondStartA, secondStartB;
    };
    const Case cases[] = {
        {"straight on", {20, 0}, 2, 2, {10, -1}, {10, 1}, {10, 1}, {10, -1}},
        {"first narrows to 0", {10, 10}, 0, 2, {10, 0}, {10, 0}, {9, 0}, {11, 0}},
        {"second starts at 0", {10, 10}, 2, 0, {10, -1}, {10, 1}, {10, 0}, {10, 0}},
        // Back along itself: the edges would meet nowhere useful.
        {"turning back", {0, 0}, 2, 2, {10, -1}, {10, 1}, {10, -1}, {10, 1}},
    };
    for (const Case& c : cases) {
        CPolylineEntity polyline(Settings());
        polyline.AddSegment(Line({0, 0}, {10, 0}, 2, c.firstEndWidth), false);
        polyline.AddSegment(Line({10, 0}, c.next, c.secondStartWidth, 2), true);
        const CLineSegment& first = LineAt(polyline, 0);
        const CLineSegment& second = LineAt(polyline, 1);
        SCOPED_TRACE(c.what);
        ExpectNear(first.endCornerA, c.firstEndA);
        ExpectNear(first.endCornerB, c.firstEndB);
        ExpectNear(second.startCornerA, c.secondStartA);
        ExpectNear(second.startCornerB, c.secondStartB);
    }
}

TEST(PolylineJoins, NearlyStraightJointAcrossTheMinusXDirectionGetsNoFarMitre) {
    // Heading along -x and turning by 1e-8 rad: the normal angles differ by almost 2*pi. Of
    // different widths, the offset edges meet about 1e8 units away.
    CPolylineEntity polyline(Settings());
    polyline.AddSegment(Line({10, 0}, {0, 0}, 2, 2), false);
    polyline.AddSegment(Line({0, 0}, {-10, -1e-7}, 4, 4), true);
    ExpectNear(LineAt(polyline, 0).endCornerB, {0, -1}, 1e-6);
    ExpectNear(LineAt(polyline, 1).startCornerA, {0, -2}, 1e-6);
}

TEST(PolylineJoins, ClosingMitresTheJointOfTheLastAndFirstSegments) {
    const std::vector<CDrawPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    const auto open = Chain(square, 2);
    ExpectNear(LineAt(*open, 0).startCornerA, {0, 1});
    ExpectNear(LineAt(*open, 0).startCornerB, {0, -1});
    ExpectNear(LineAt(*open, 3).endCornerA, {-1, 0});
    ExpectNear(LineAt(*open, 3).endCornerB, {1, 0});

    const auto closed = Chain(square, 2, true);
    // Inner (left) and outer (right) mitre points of each corner, walking counter-clockwise.
    const CDrawPoint inner[] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}};
    const CDrawPoint outer[] = {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}};
    for (size_t corner = 0; corner < 4; ++corner) {
        const CLineSegment& before = LineAt(*closed, (corner + 3) % 4);
        const CLineSegment& after = LineAt(*closed, corner);
        SCOPED_TRACE(corner);
        ExpectNear(before.endCornerB, inner[corner]);
        ExpectNear(after.startCornerA, inner[corner]);
        ExpectNear(before.endCornerA, outer[corner]);
        ExpectNear(after.startCornerB, outer[corner]);
    }
}

TEST(PolylineJoins, RemovingTheLastSegmentOfAClosedPolylineRemitresTheNewLast) {
    // A triangle with a fourth segment running back out along -x, which turns back on the
    // first segment and leaves its start square.
    auto polyline = Chain({{0, 0}, {10, 0}, {10, 10}, {0, 0}, {-10, 0}}, 2, true);
    ExpectNear(LineAt(*polyline, 0).startCornerA, {0, 1});
    const CDrawEntity* fourth = polyline->children.Tail()->entity;

    const std::unique_ptr<CDrawEntity> removed = polyline->RemoveLastSegment();
    EXPECT_EQ(removed.get(), fourth);
    ASSERT_EQ(polyline->children.Count(), 3u);
    // The diagonal from (10, 10) now closes on the first segment: its left edge y = x - sqrt2
    // meets y = 1, its right edge y = x + sqrt2 meets y = -1.
    const CLineSegment& first = LineAt(*polyline, 0);
    const CLineSegment& last = LineAt(*polyline, 2);
    ExpectNear(first.startCornerA, {1 + kRoot2, 1});
    ExpectNear(last.endCornerB, {1 + kRoot2, 1});
    ExpectNear(first.startCornerB, {-1 - kRoot2, -1});
    ExpectNear(last.endCornerA, {-1 - kRoot2, -1});

    EXPECT_NE(polyline->RemoveLastSegment(), nullptr);
    EXPECT_NE(polyline->RemoveLastSegment(), nullptr);
    EXPECT_NE(polyline->RemoveLastSegment(), nullptr);
    EXPECT_EQ(polyline->RemoveLastSegment(), nullptr);
}

TEST(PolylineJoins, LineMeetingAnArcIsCutAlongTheArcsRadius) {
    // The radial line from (5, 10) through the joint (10, 0) crosses y = 1 at x = 9.5 and
    // y = -1 at x = 10.5.
    struct Case {
        const char* what;
        double arcStartWidth, arcEndWidth;
        CDrawPoint centre;
        CDrawPoint left, right;
    };
    const Case cases[] = {
        {"constant widths", 2, 2, {5, 10}, {9.5, 1}, {10.5, -1}},
        {"a tapered arc", 2, 3, {5, 10}, {10, 1}, {10, -1}},
        // From (-100, 10) the radius crosses y = 1 at x = -1, behind the line's start (0, 1).
        {"cut behind the line's start", 2, 2, {-100, 10}, {10, 1}, {10, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CDrawPoint arcEnd(c.centre.x + 20, c.centre.y);
        CPolylineEntity polyline(Settings());
        polyline.AddSegment(Line({0, 0}, {10, 0}, 2, 2), false);
        polyline.AddSegment(Arc(c.centre, {10, 0}, arcEnd, c.arcStartWidth, c.arcEndWidth), true);
        const CLineSegment& line = LineAt(polyline, 0);
        ExpectNear(line.endCornerB, c.left);
        ExpectNear(line.endCornerA, c.right);
    }
}

TEST(PolylineJoins, ArcMeetingALineCutsTheLinesStart) {
    // The arc about (5, 10) walked backwards into (10, 0), then a line along +x.
    struct Case {
        const char* what;
        double arcStartWidth, arcEndWidth;
        CDrawPoint startA, startB;
    };
    const Case cases[] = {
        {"constant widths", 2, 2, {9.5, 1}, {10.5, -1}},
        {"a tapered arc", 2, 3, {10, 1}, {10, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto arc = Arc({5, 10}, {10, 0}, {25, 10}, c.arcStartWidth, c.arcEndWidth);
        arc->Reverse();
        CPolylineEntity polyline(Settings());
        polyline.AddSegment(std::move(arc), false);
        polyline.AddSegment(Line({10, 0}, {20, 0}, 2, 2), true);
        const CLineSegment& line = LineAt(polyline, 1);
        ExpectNear(line.startCornerA, c.startA);
        ExpectNear(line.startCornerB, c.startB);
    }
}

// Every corner of the line segments, in drawing order.
std::vector<CDrawPoint> LineCorners(const CPolylineEntity& polyline) {
    std::vector<CDrawPoint> corners;
    for (const CDrawEntity* child : polyline.children) {
        if (const CLineSegment* line = child->AsLineSegment()) {
            corners.insert(corners.end(), {line->startCornerA, line->startCornerB,
                                           line->endCornerA, line->endCornerB});
        }
    }
    return corners;
}

// The corners of a copy of the segments with every joint made at once.
std::vector<CDrawPoint> RebuiltCorners(const CPolylineEntity& polyline) {
    CPolylineEntity copy(Settings());
    copy.CopyFrom(polyline);
    copy.RebuildJoins();
    return LineCorners(copy);
}

TEST(PolylineJoins, GrowingAndShrinkingSegmentBySegmentGivesTheCornersOfAFullRebuild) {
    // Chains of lines and arcs of every kind of width (none, constant, tapered), with turns
    // both ways, straight runs and reversals, and segments taken off again on the way.
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        std::mt19937 random(closed ? 7 : 11);
        std::uniform_real_distribution<double> coordinate(-20.0, 20.0);
        std::uniform_int_distribution<int> choice(0, 9);
        const double widths[] = {0.0, 1.0, 2.5};
        CPolylineEntity polyline(Settings());
        polyline.closed = closed ? 1 : 0;
        CDrawPoint at(0, 0);
        std::vector<CDrawPoint> ends;
        for (int step = 0; step < 400; ++step) {
            const int kind = choice(random);
            const double w0 = widths[choice(random) % 3];
            const double w1 = choice(random) < 7 ? w0 : widths[choice(random) % 3];
            if (kind == 0 && !polyline.children.IsEmpty()) {
                polyline.RemoveLastSegment();
                at = ends.back();
                ends.pop_back();
            } else if (kind == 1) {
                const CDrawPoint centre(at.x + coordinate(random), at.y + coordinate(random));
                const CDrawPoint towards(coordinate(random), coordinate(random));
                auto arc = Arc(centre, at, towards, w0, w1);
                if (choice(random) < 5) arc->Reverse();
                const CDrawPoint next = arc->PointAt(arc->IsReversed() ? arc->start : arc->end);
                polyline.AddSegment(std::move(arc), true);
                ends.push_back(at);
                at = next;
            } else {
                // Straight on, back on itself, or anywhere.
                CDrawPoint next(coordinate(random), coordinate(random));
                if (kind == 2 && !ends.empty()) next = at + (at - ends.back());
                if (kind == 3 && !ends.empty()) next = ends.back();
                polyline.AddSegment(Line(at, next, w0, w1), true);
                ends.push_back(at);
                at = next;
            }
            SCOPED_TRACE(step);
            ASSERT_EQ(LineCorners(polyline), RebuiltCorners(polyline));
        }
    }
}

TEST(PolylineJoins, SegmentsChangedSinceTheLastJointsAreJoinedAfreshOnTheNextChange) {
    const std::vector<CDrawPoint> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        const char* what;
        bool closed;
        std::function<void(CPolylineEntity&)> change;
    };
    const Case cases[] = {
        {"added without joints", false,
         [](CPolylineEntity& p) { p.AddSegment(Line({0, 10}, {-5, 10}, 2, 2), false); }},
        // The first segment's start keeps the closing mitre unless all is made again.
        {"opened afterwards", true, [](CPolylineEntity& p) { p.closed = 0; }},
        {"moved", false, [](CPolylineEntity& p) { p.Translate({0.1, 0.3}); }},
        {"scaled unevenly", true,
         [](CPolylineEntity& p) { p.Scale(CScaleTransform({1, 2}, 3, 0.5)); }},
        {"a width changed in place", false,
         [](CPolylineEntity& p) {
             LineAt(p, 1).endWidth = 4;
             p.children.NoteChange();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto polyline = Chain(square, 2, c.closed);
        c.change(*polyline);
        const CLineSegment& last = LineAt(*polyline, polyline->children.Count() - 1);
        polyline->AddSegment(Line(last.end, {-3, -4}, 2, 2), true);
        EXPECT_EQ(LineCorners(*polyline), RebuiltCorners(*polyline));
        // The same when the next change takes a segment off.
        LineAt(*polyline, 0).startWidth = 6;
        polyline->children.NoteChange();
        polyline->RemoveLastSegment();
        EXPECT_EQ(LineCorners(*polyline), RebuiltCorners(*polyline));
    }
}

TEST(Polyline, AddSegmentSharesPropertiesAndPlacesTheInsertionPoint) {
    CDrawingSettings red;
    red.colourIndex = 1;
    red.lineweight = 0.5;
    CPolylineEntity polyline(red);
    EXPECT_EQ(polyline.blockName, u"#PLINE");
    EXPECT_EQ(polyline.closed, 0);
    EXPECT_EQ(polyline.GetColourIndex(), 1);

    auto first = Arc({3, 4}, {5, 4}, {3, 6}, 0, 0);
    first->SetColourIndex(3);
    polyline.AddSegment(std::move(first), false);
    EXPECT_EQ(polyline.insertionPoint, CDrawPoint(3, 4));  // an arc's centre
    EXPECT_EQ(polyline.GetColourIndex(), 3);

    auto second = Line({3, 6}, {0, 6}, 1, 1);
    second->SetColourIndex(5);
    second->lineweight = 0.25;
    polyline.AddSegment(std::move(second), false);
    EXPECT_EQ(polyline.insertionPoint, CDrawPoint(3, 4));
    // No joints were made: the new segment keeps its corners on its ends.
    EXPECT_EQ(LineAt(polyline, 1).startCornerA, CDrawPoint(3, 6));
    const CDrawEntity* const all[] = {&polyline, polyline.children.Head()->entity,
                                      polyline.children.Tail()->entity};
    for (const CDrawEntity* entity : all) {
        EXPECT_EQ(entity->GetColourIndex(), 5);
        EXPECT_EQ(entity->lineweight, 0.25);
    }

    CPolylineEntity lines(red);
    lines.AddSegment(Line({7, 8}, {9, 8}, 0, 0), true);
    EXPECT_EQ(lines.insertionPoint, CDrawPoint(7, 8));  // a line's start
}

TEST(Polyline, PropertyChangesReachEverySegment) {
    auto polyline = Chain({{0, 0}, {1, 0}, {1, 1}}, 0);
    CDrawingSettings green;
    green.colourIndex = 3;
    green.lineweight = 0.35;
    polyline->ApplyCurrentProperties(green);
    for (const CDrawEntity* child : polyline->children) {
        EXPECT_EQ(child->GetColourIndex(), 3);
        EXPECT_EQ(child->lineweight, 0.35);
    }
    CLineEntity blue({0, 0}, {1, 1}, Settings());
    blue.SetColourIndex(5);
    polyline->CopyProperties(blue);
    EXPECT_EQ(polyline->GetColourIndex(), 5);
    for (const CDrawEntity* child : polyline->children) EXPECT_EQ(child->GetColourIndex(), 5);
}

TEST(Polyline, MeasuresMovesAndIntersectsThroughItsSegments) {
    auto polyline = Chain({{0, 0}, {10, 0}, {10, 10}}, 2);
    EXPECT_EQ(polyline->GetType(), 9);
    EXPECT_EQ(polyline->AsPolyline(), polyline.get());
    EXPECT_EQ(polyline->AsInsert(), polyline.get());

    CDrawBox box;
    ASSERT_TRUE(polyline->GetExtents(box));
    ExpectNear(box.min, {0, -1});
    ExpectNear(box.max, {11, 10});

    CDrawPoint nearest;
    EXPECT_NEAR(polyline->DistanceTo({5, 4}, nearest), 3, 1e-12);  // the first's left edge
    ExpectNear(nearest, {5, 1});
    EXPECT_NEAR(polyline->NearestKeyPoint({5, 1}, nearest), 1, 1e-12);  // the first's middle
    ExpectNear(nearest, {5, 0});

    // A line across both segments meets each centre line once.
    const CLineEntity across({2, -3}, {12, 7}, Settings());
    CPointList out;
    EXPECT_EQ(polyline->Intersect(across, out), 2);
    EXPECT_EQ(across.Intersect(*polyline, out), 2);
    ASSERT_EQ(out.size(), 4u);
    ExpectNear(out[0], {5, 0});
    ExpectNear(out[1], {10, 5});

    polyline->Translate({1, 2});
    EXPECT_EQ(polyline->insertionPoint, CDrawPoint(1, 2));
    EXPECT_EQ(LineAt(*polyline, 1).end, CDrawPoint(11, 12));
    polyline->Scale(CScaleTransform({1, 2}, 2, 2));
    EXPECT_EQ(polyline->scaleX, 2.0);
    EXPECT_EQ(LineAt(*polyline, 1).end, CDrawPoint(21, 22));
    EXPECT_EQ(LineAt(*polyline, 1).endWidth, 4.0);
    polyline->Rotate(CRotateTransform({1, 2}, kPi));
    EXPECT_EQ(polyline->rotation, kPi);
    ExpectNear(LineAt(*polyline, 1).end, {-19, -18});
    ExpectNear(LineAt(*polyline, 1).endCornerA, {-21, -18});
}

TEST(Polyline, SelfIntersectFindsJointsAndCrossings) {
    // Corners at (10, 10) and (10, 0), and the first and last crossing at (5, 5).
    const auto polyline = Chain({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, 0);
    CPointList out;
    EXPECT_EQ(polyline->SelfIntersect(out), 3);
    ASSERT_EQ(out.size(), 3u);
    ExpectNear(out[0], {10, 10});
    ExpectNear(out[1], {5, 5});
    ExpectNear(out[2], {10, 0});

    // Segments that are not visible take no part.
    polyline->children.Tail()->entity->SetErased(true);
    out.clear();
    EXPECT_EQ(polyline->SelfIntersect(out), 1);
}

TEST(Polyline, CopyTakesClonesOfTheSegmentsAndTheClosedFlag) {
    const auto source = Chain({{0, 0}, {10, 0}, {10, 10}}, 2, true);
    source->AddSegment(Arc({5, 10}, {10, 10}, {0, 10}, 1, 1), true);
    CPolylineEntity copy;
    copy.AddSegment(Line({0, 0}, {1, 1}, 0, 0), false);
    copy.CopyFrom(*source);
    EXPECT_EQ(copy.closed, 1);
    ASSERT_EQ(copy.children.Count(), 3u);
    EXPECT_NE(copy.children.Head()->entity, source->children.Head()->entity);
    EXPECT_EQ(LineAt(copy, 1).startCornerA, LineAt(*source, 1).startCornerA);
    ASSERT_NE(copy.children.Tail()->entity->AsArcSegment(), nullptr);
    EXPECT_EQ(copy.children.Tail()->entity->AsArcSegment()->pathStart, CDrawPoint(10, 10));
}

TEST(Polyline, RegistryMakesPolylinesAndClonesThem) {
    CScriptedPrompts prompts;
    SetProcessPrompts(&prompts);
    const std::unique_ptr<CDrawEntity> made = CreateEntity(9);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->AsPolyline(), nullptr);
    EXPECT_EQ(made->AsInsert(), made->AsPolyline());
    EXPECT_EQ(made->AsPolyline()->blockName, u"#PLINE");

    const auto closed = Chain({{0, 0}, {10, 0}, {10, 10}}, 2, true);
    const std::unique_ptr<CDrawEntity> clone = CloneEntity(*closed);
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->AsPolyline(), nullptr);
    EXPECT_EQ(clone->AsPolyline()->closed, 1);
    EXPECT_EQ(clone->AsPolyline()->children.Count(), 2u);
    EXPECT_TRUE(prompts.records().empty());
    SetProcessPrompts(nullptr);
}

// The bytes of the counted name "#PLINE" in the stored form.
std::vector<uint8_t> StoredName() {
    std::vector<uint8_t> bytes = {6, 0, 0, 0, 0xF9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 6};
    for (char c : std::string("#PLINE")) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(0);
    }
    return bytes;
}

std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
            bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

double DoubleAt(const std::vector<uint8_t>& bytes, size_t offset) {
    double value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

TEST(PolylineStoredForm, WritesThePlacementTheSegmentsAndTheClosedByte) {
    // Joints not made yet: reading makes them.
    CPolylineEntity polyline(Settings());
    polyline.closed = 1;
    polyline.AddSegment(Line({0, 0}, {10, 0}, 2, 2), false);
    polyline.AddSegment(Line({10, 0}, {10, 10}, 2, 2), false);
    auto erased = Line({10, 10}, {0, 0}, 2, 2);
    erased->SetErased(true);
    polyline.children.AddTail(std::move(erased));
    polyline.scaleX = 2;

    CTestFile drawing;
    {
        CArchive out(drawing.file, CArchive::Mode::store);
        const CNativeFileBinding binding(out, drawing.context);
        EXPECT_TRUE(polyline.WriteFields(out));
        out.Flush();
    }
    const std::vector<uint8_t>& bytes = drawing.file.bytes();
    const std::vector<uint8_t> name = StoredName();
    // Two records of a 30-byte header, four points and six doubles of own fields.
    ASSERT_EQ(bytes.size(), name.size() + 40 + 8 + 2 * (30 + 14 * 8) + 1);
    EXPECT_EQ(Slice(bytes, 0, name.size()), name);
    const double placement[] = {0, 0, 2, 1, 0};  // insertion point, scale x, y, rotation
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(DoubleAt(bytes, name.size() + 8 * i), placement[i]);
    // The count of the live segments, then after their records the closed byte.
    EXPECT_EQ(Slice(bytes, name.size() + 40, 8),
              (std::vector<uint8_t>{2, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytes.back(), 1);

    drawing.file.Seek(0, CFile::SeekFrom::begin);
    CPolylineEntity read;
    {
        CArchive in(drawing.file, CArchive::Mode::load);
        const CNativeFileBinding binding(in, drawing.context);
        EXPECT_TRUE(read.ReadFields(in));
        EXPECT_EQ(in.RemainingBytes(), 0u);
    }
    EXPECT_EQ(read.blockName, u"#PLINE");
    EXPECT_EQ(read.scaleX, 2.0);
    EXPECT_EQ(read.closed, 1);
    ASSERT_EQ(read.children.Count(), 2u);
    ExpectNear(LineAt(read, 0).endCornerB, {9, 1});
    ExpectNear(LineAt(read, 1).startCornerA, {9, 1});
    // Closing joins the last segment back onto the first: their left edges x = 9 and y = 1
    // cross at (9, 1), their right edges at (11, -1).
    ExpectNear(LineAt(read, 0).startCornerA, {9, 1});
    ExpectNear(LineAt(read, 1).endCornerA, {11, -1});
}

TEST(PolylineStoredForm, RefusesAMismatchedNameCount) {
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
    };
    const Case cases[] = {
        {"complement", 4, 0xF8},  // ~6 is F9 FF FF FF
        {"length", 0, 5},         // 5 and ~5, but six characters follow
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = StoredName();
        bytes[c.offset] = c.value;
        if (c.offset == 0) bytes[4] = 0xFA;
        bytes.resize(bytes.size() + 5 * 8 + 8 + 1, 0);
        CMemFile file(bytes);
        CArchive in(file, CArchive::Mode::load);
        CPolylineEntity read;
        try {
            read.ReadFields(in);
            ADD_FAILURE() << c.what << " accepted";
        } catch (const CArchiveException& error) {
            EXPECT_EQ(error.cause(), CArchiveException::badClass) << c.what;
        }
    }
}

TEST(InsertStoredForm, WritesAnEmptyChildList) {
    CInsertEntity insert(u"#PLINE", {1, 2}, 1, 1, 0, Settings());
    insert.children.AddTail(Line({0, 0}, {1, 0}, 0, 0));
    EXPECT_EQ(insert.GetType(), 7);
    CMemFile file;
    {
        CArchive out(file, CArchive::Mode::store);
        EXPECT_TRUE(insert.WriteFields(out));
        out.Flush();
    }
    const std::vector<uint8_t>& bytes = file.bytes();
    const std::vector<uint8_t> name = StoredName();
    ASSERT_EQ(bytes.size(), name.size() + 40 + 8);
    EXPECT_EQ(DoubleAt(bytes, name.size()), 1.0);
    EXPECT_EQ(Slice(bytes, name.size() + 40, 8),
              (std::vector<uint8_t>{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
}

}  // namespace
