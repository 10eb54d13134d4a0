// The Rectangle and Donut commands: the outlines they build of polyline segments, their options
// panel and dialog, and their runs end to end with undo and a file's round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "commands/command_handlers.h"
#include "commands/coordinate_dialog.h"
#include "commands/donut_options_dialog.h"
#include "commands/rectangle_options_panel.h"
#include "commands/velmar_cad_view.h"
#include "model/angles.h"
#include "model/arc_segment.h"
#include "model/drawing_settings.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"

namespace {

// Absolute slack for coordinates, radii and angles in radians that come out of arithmetic. Widths,
// kinds and counts are compared exactly instead.
constexpr double kNear = 1e-9;

std::string Text(unsigned id) {
    return ToUtf8(LoadString(id));
}

// The limits are passed as text because the message holds them as the dialogs print them: a lower
// limit of 0.000001 has to be given here as "1e-06", or the whole message differs.
std::string RangeText(const char* low, const char* high) {
    return ToUtf8(
        FormatPositional(LoadString(IDS_MSG_ENTER_NUMBER_RANGE), {FromUtf8(low), FromUtf8(high)}));
}

// Where the path enters and leaves a segment.
CDrawPoint PathStart(const CDrawEntity& segment) {
    // Takes arcs and line segments alone: whatever is not an arc is dereferenced as a line segment
    // without a check.
    if (const CArcSegment* arc = segment.AsArcSegment()) return arc->pathStart;
    return segment.AsLineSegment()->start;
}
CDrawPoint PathEnd(const CDrawEntity& segment) {
    // An arc's start and end angles stay in increasing order whichever way the path runs, so a
    // reversed arc is left at its start angle. One spanning 0 to a quarter turn in reverse is
    // entered at the quarter turn and left at 0.
    if (const CArcSegment* arc = segment.AsArcSegment())
        return arc->PointAt(arc->IsReversed() ? arc->start : arc->end);
    return segment.AsLineSegment()->end;
}

bool Near(const CDrawPoint& a, const CDrawPoint& b) {
    // Measured along x and y separately, with the limit itself still near. A NaN coordinate makes
    // the comparison false, so a broken point fails the check rather than slipping through.
    return std::fabs(a.x - b.x) <= kNear && std::fabs(a.y - b.y) <= kNear;
}

// The shape of a polyline: "L" for each line segment, "A" for each arc, in path order.
std::string Kinds(const CPolylineEntity& polyline) {
    std::string kinds;
    for (const CDrawEntity* segment : polyline.children)
        kinds += segment->AsArcSegment() ? "A" : "L";
    return kinds;
}

// What every outline these commands make holds to: a closed chain, each segment starting where
// the one before ends, no line without length, no arc without radius, one width throughout.
void ExpectSoundOutline(const CPolylineEntity& polyline, double width) {
    EXPECT_EQ(polyline.closed, 1);
    // Copied into a vector because the loop looks up each segment's successor by index.
    std::vector<const CDrawEntity*> segments(polyline.children.begin(), polyline.children.end());
    // An empty outline would pass the loop below without a single check. A failing ASSERT leaves
    // this helper but not the test that called it.
    ASSERT_FALSE(segments.empty());
    for (size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        const CDrawEntity& segment = *segments[i];
        // The index wraps, so the last segment is held against the first: of four segments, number
        // 3 is followed by (3 + 1) % 4 = 0. This is what proves the chain closed in its geometry
        // and not just by its flag.
        const CDrawEntity& next = *segments[(i + 1) % segments.size()];
        EXPECT_TRUE(Near(PathEnd(segment), PathStart(next)));
        if (const CLineSegment* line = segment.AsLineSegment()) {
            // Not even a rounding's length: no joint could be mitred on it.
            EXPECT_GT(std::hypot(line->end.x - line->start.x, line->end.y - line->start.y), 1e-9);
            EXPECT_EQ(line->startWidth, width);
            EXPECT_EQ(line->endWidth, width);
        } else {
            const CArcSegment* arc = segment.AsArcSegment();
            ASSERT_NE(arc, nullptr);
            EXPECT_GT(arc->radius, 0.0);
            EXPECT_EQ(arc->startWidth, width);
            EXPECT_EQ(arc->endWidth, width);
        }
    }
}

// The sizes are the chamfer's first and second distance and the fillet's radius. The braces fill
// the options by position, and three of the values are neighbouring doubles, so reordering those
// members would still compile and swap sizes silently. The default width is not 0, so an outline
// that lost its width is noticed.
CRectangleOptions Options(RectangleCorners corners, double d1, double d2, double r,
                          double width = 1.0) {
    return {width, corners, d1, d2, r};
}

TEST(RectangleOutline, CornersCutOrRoundedOnlyWhereTheyFitAndNoSideWithoutLength) {
    const CDrawingSettings settings;
    using K = RectangleCorners;
    struct Case {
        const char* what;
        CDrawPoint p;
        CDrawPoint q;
        CRectangleOptions options;
        std::string kinds;
        CDrawPoint firstStart;  // where the outline begins
    };
    // A side must hold what the corners at both its ends take from it: first plus second distance
    // for a chamfer, twice the radius for a fillet. On a height of 6, distances 3 and 4 need 7 and
    // all corners stay square; 2 and 4 need exactly 6, so the two upright sides vanish and six of
    // the eight segments remain. A distance or radius of 0 also means square corners. The path
    // leaves p along x first, and begins where p's corner is cut.
    const Case cases[] = {
        {"simple has square corners even with sizes set",
         {0, 0},
         {10, 6},
         Options(K::simple, 1, 1, 1),
         "LLLL",
         {0, 0}},
        {"chamfer", {0, 0}, {10, 6}, Options(K::chamfer, 1, 2, 0), "LLLLLLLL", {0, 1}},
        {"chamfer too large for the height",
         {0, 0},
         {10, 6},
         Options(K::chamfer, 3, 4, 0),
         "LLLL",
         {0, 0}},
        {"chamfer of distances 0", {0, 0}, {10, 6}, Options(K::chamfer, 0, 0, 0), "LLLL", {0, 0}},
        {"chamfer of one distance 0",
         {0, 0},
         {10, 6},
         Options(K::chamfer, 0, 2, 0),
         "LLLL",
         {0, 0}},
        {"chamfer exactly as high: the upright sides go",
         {0, 0},
         {10, 6},
         Options(K::chamfer, 2, 4, 0),
         "LLLLLL",
         {0, 2}},
        {"chamfer exactly as wide and high: cuts only",
         {0, 0},
         {6, 6},
         Options(K::chamfer, 2, 4, 0),
         "LLLL",
         {0, 2}},
        {"fillet", {0, 0}, {10, 6}, Options(K::fillet, 0, 0, 2), "ALALALAL", {0, 2}},
        {"fillet too large", {0, 0}, {10, 6}, Options(K::fillet, 0, 0, 3.5), "LLLL", {0, 0}},
        {"fillet of radius 0", {0, 0}, {10, 6}, Options(K::fillet, 0, 0, 0), "LLLL", {0, 0}},
        {"fillet exactly as high: the upright sides go",
         {0, 0},
         {10, 6},
         Options(K::fillet, 0, 0, 3),
         "ALAALA",
         {0, 3}},
        {"fillet of a square, as wide as it: a circle",
         {0, 0},
         {6, 6},
         Options(K::fillet, 0, 0, 3),
         "AAAA",
         {0, 3}},
        {"chamfer as high as both distances only in decimals", {0, 0.1}, {10, 0.5},
         Options(K::chamfer, 0.2, 0.2, 0), "LLLLLL", {0, 0.3}},
        {"fillet as high as it only in decimals", {0, 0.1}, {10, 0.5},
         Options(K::fillet, 0, 0, 0.2), "ALAALA", {0, 0.3}},
        {"corners given the other way round",
         {10, 6},
         {0, 0},
         Options(K::chamfer, 1, 2, 0),
         "LLLLLLLL",
         {10, 5}},
        {"no width: two sides only", {3, 0}, {3, 6}, Options(K::simple, 0, 0, 0), "LL", {3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rectangle = MakeRectangle(c.p, c.q, c.options, settings);
        ASSERT_NE(rectangle, nullptr);
        EXPECT_EQ(Kinds(*rectangle), c.kinds);
        ExpectSoundOutline(*rectangle, c.options.width);
        // The kinds alone could not tell where the path begins, since "LLLLLLLL" reads the same
        // from any corner.
        EXPECT_TRUE(Near(PathStart(**rectangle->children.begin()), c.firstStart));
    }
    // Two equal corners span nothing, and the result is a null pointer instead of a polyline
    // without segments.
    EXPECT_EQ(MakeRectangle({2, 2}, {2, 2}, Options(K::simple, 0, 0, 0), settings), nullptr);
}

// Read the vertices in pairs, one pair to a corner. The path comes down the left side towards (0,
// 0), turns off 1 before it at (0, 1) and meets the bottom side 2 past it at (2, 0). At (10, 0) it
// turns off at (9, 0) and goes on from (10, 2). Swapped distances would keep the kinds and change
// these points.
TEST(RectangleOutline, ChamferCutsByTheFirstDistanceArrivingAndTheSecondLeaving) {
    const auto rectangle =
        MakeRectangle({0, 0}, {10, 6}, Options(RectangleCorners::chamfer, 1, 2, 0), {});
    ASSERT_NE(rectangle, nullptr);
    std::vector<CDrawPoint> vertices;
    for (const CDrawEntity* segment : rectangle->children) vertices.push_back(PathStart(*segment));
    const std::vector<CDrawPoint> expected = {{0, 1},  {2, 0}, {9, 0}, {10, 2},
                                              {10, 5}, {8, 6}, {1, 6}, {0, 4}};
    // Corners and distances are small whole numbers, which doubles add and subtract exactly, so no
    // tolerance is needed.
    EXPECT_EQ(vertices, expected);
}

// Because the path leaves p along x first, the signs of both spans decide its sense. From (0, 0)
// to (10, 6) both grow and it runs counterclockwise; from (0, 6) to (10, 0) y falls while x grows
// and it runs clockwise. Swapping p and q flips both signs and keeps the sense.
TEST(RectangleOutline, FilletArcsTurnWithTheOutlineForEveryOrderOfTheCorners) {
    struct Case {
        CDrawPoint p;
        CDrawPoint q;
        bool counterClockwise;
    };
    for (const Case& c : {Case{{0, 0}, {10, 6}, true}, Case{{10, 6}, {0, 0}, true},
                          Case{{0, 6}, {10, 0}, false}, Case{{10, 0}, {0, 6}, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.p.x << "," << c.p.y << " to " << c.q.x << "," << c.q.y);
        const auto rectangle =
            MakeRectangle(c.p, c.q, Options(RectangleCorners::fillet, 0, 0, 2), {});
        ASSERT_NE(rectangle, nullptr);
        int arcs = 0;
        for (const CDrawEntity* segment : rectangle->children) {
            const CArcSegment* arc = segment->AsArcSegment();
            if (!arc) continue;
            ++arcs;
            // The span is a positive quarter turn in both senses. The direction of travel shows in
            // IsReversed alone.
            EXPECT_NEAR(arc->end - arc->start, kHalfPi, kNear);
            EXPECT_EQ(arc->IsReversed(), !c.counterClockwise);
            // The arc bulges out of the rectangle's corner: its centre lies inside.
            EXPECT_GT(arc->centre.x, 1.9);
            EXPECT_LT(arc->centre.x, 8.1);
            EXPECT_GT(arc->centre.y, 1.9);
            EXPECT_LT(arc->centre.y, 4.1);
        }
        // The loop skips line segments, so without this count an outline with no arcs at all would
        // pass it.
        EXPECT_EQ(arcs, 4);
        ExpectSoundOutline(*rectangle, 1.0);
    }
}

TEST(RectangleOptionsPanel, TheChoiceOfCornersShowsItsSizesAndOnlyThoseAreChecked) {
    CRectangleOptionsPanel panel;
    EXPECT_EQ(panel.TemplateId(), IDD_RECTANGLE_OPTIONS);
    struct Case {
        RectangleCorners corners;
        bool distances;
        bool radius;
    };
    for (const Case& c : {Case{RectangleCorners::simple, false, false},
                          Case{RectangleCorners::chamfer, true, false},
                          Case{RectangleCorners::fillet, false, true}}) {
        // One panel goes through all three kinds, so a field shown for the last kind must also
        // disappear again.
        panel.SetCorners(c.corners);
        EXPECT_EQ(panel.DistancesShown(), c.distances);
        EXPECT_EQ(panel.RadiusShown(), c.radius);
    }
    // A field that does not show is not refused, and keeps its value.
    panel.SetCorners(RectangleCorners::simple);
    // Neither text would be accepted if its field showed. With simple corners both are passed
    // over, and afterwards the radius reads 0 again, the value the panel still held.
    panel.SetRadiusText(u"abc");
    panel.SetFirstDistanceText(u"-1");
    EXPECT_EQ(panel.Validate(), std::nullopt);
    EXPECT_EQ(ToUtf8(panel.RadiusText()), "0");

    struct Refusal {
        const char* what;
        RectangleCorners corners;
        unsigned control;
        const char16_t* text;
        std::string message;
    };
    const std::string range = RangeText("0", "1e+15");
    // The width has messages of its own for a negative and for a too large value, while distances
    // and radius share the one that names the range. The text "nan" counts as no number, although
    // C++ can parse it as a double.
    const Refusal refusals[] = {
        {"a width that is no number", RectangleCorners::simple, IDC_RECT_LINE_WIDTH, u"nan",
         Text(IDS_MSG_ENTER_NUMBER)},
        {"a negative width", RectangleCorners::simple, IDC_RECT_LINE_WIDTH, u"-0.5",
         Text(IDS_MSG_WIDTH_NEGATIVE)},
        {"a width past the outline's reach", RectangleCorners::simple, IDC_RECT_LINE_WIDTH,
         u"1e300", Text(IDS_MSG_WIDTH_TOO_LARGE)},
        {"a negative distance", RectangleCorners::chamfer, IDC_RECT_SECOND_DISTANCE, u"-2", range},
        {"a huge radius", RectangleCorners::fillet, IDC_RECT_RADIUS, u"2e15", range},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        // A new panel for every row keeps the zeros expected at the end independent of the rows
        // before.
        CRectangleOptionsPanel fresh;
        fresh.SetCorners(r.corners);
        // The control expected to be refused also picks the field that gets the text. A row for
        // another field needs its own line here, or nothing is typed and Validate has nothing to
        // refuse.
        if (r.control == IDC_RECT_LINE_WIDTH) fresh.SetWidthText(r.text);
        if (r.control == IDC_RECT_SECOND_DISTANCE) fresh.SetSecondDistanceText(r.text);
        if (r.control == IDC_RECT_RADIUS) fresh.SetRadiusText(r.text);
        const std::optional<std::u16string> message = fresh.Validate();
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(ToUtf8(*message), r.message);
        // The refused control tells the caller which field is at fault, which the message does
        // not: the range text is the same for a distance and a radius.
        EXPECT_EQ(fresh.RefusedControl(), r.control);
        // What was accepted before stays.
        EXPECT_EQ(fresh.Options().width, 0.0);
        EXPECT_EQ(fresh.Options().secondDistance, 0.0);
        EXPECT_EQ(fresh.Options().radius, 0.0);
    }
}

TEST(RectangleOptionsPanel, LoadTakesTheDrawingsWidthAndDistancesAndKeepsKindAndRadius) {
    CRectangleOptionsPanel panel;
    // The kind has to be fillet before Validate runs, since a radius that does not show is not
    // taken from its text.
    panel.SetCorners(RectangleCorners::fillet);
    panel.SetRadiusText(u"2.5");
    // Differs from the drawing's 0.5 below, so that Load is seen to replace a width already
    // accepted.
    panel.SetWidthText(u"9");
    ASSERT_EQ(panel.Validate(), std::nullopt);
    CDrawingSettings settings;
    settings.polylineWidth = 0.5;
    settings.chamferFirst = 1.5;
    // A damaged file's value is none the panel would take.
    settings.chamferSecond = std::nan("");
    // Load copies from the settings what a drawing stores, here width and distances, each tested
    // before it is taken: the NaN is passed over and the second distance reads 0. Kind and radius
    // come through untouched.
    panel.Load(settings);
    EXPECT_EQ(panel.Options().width, 0.5);
    EXPECT_EQ(panel.Options().firstDistance, 1.5);
    EXPECT_EQ(panel.Options().secondDistance, 0.0);
    EXPECT_EQ(panel.Options().radius, 2.5);
    EXPECT_EQ(panel.Corners(), RectangleCorners::fillet);
    // The texts are checked besides the values, because the fields show text: after Load the width
    // must read 0.5 and no longer the 9 typed earlier.
    EXPECT_EQ(ToUtf8(panel.WidthText()), "0.5");
    EXPECT_EQ(ToUtf8(panel.RadiusText()), "2.5");
}

TEST(DonutOptionsDialog, DiametersAreRangeCheckedAndAnOutsideDiameterOfZeroIsRefused) {
    CDrawingSettings settings;
    settings.donutInside = 2;
    settings.donutOutside = 5;
    {
        // Built from the settings, the dialog shows the drawing's present diameters as text before
        // anything is typed.
        CDonutOptionsDialog dialog(settings);
        EXPECT_EQ(dialog.TemplateId(), IDD_DONUT_OPTIONS);
        EXPECT_EQ(dialog.HelpTopic(), "donut_options_dialog");
        EXPECT_EQ(dialog.MenuBarId(), IDR_MENUBAR_DIALOG);
        EXPECT_EQ(ToUtf8(dialog.InsideText()), "2");
        EXPECT_EQ(ToUtf8(dialog.OutsideText()), "5");
    }
    struct Case {
        const char16_t* inside;
        const char16_t* outside;
        unsigned refused;  // 0: accepted
        std::string message;
    };
    // The inside diameter may run from 0 up, the outside one from the inside one up, so 4 and 3
    // are refused with 4 as the lower limit. With an inside of 0 that limit would allow a donut of
    // no size, so it is 1e-06 then. Equal diameters such as 6 and 6 are accepted.
    const Case cases[] = {
        {u"0", u"10", 0, ""},
        {u"6", u"6", 0, ""},
        {u"x", u"10", IDC_DONUT_INSIDE, Text(IDS_MSG_ENTER_NUMBER)},
        {u"-1", u"10", IDC_DONUT_INSIDE, RangeText("0", "1e+15")},
        {u"4", u"3", IDC_DONUT_OUTSIDE, RangeText("4", "1e+15")},
        {u"0", u"0", IDC_DONUT_OUTSIDE, RangeText("1e-06", "1e+15")},
        {u"0", u"1e300", IDC_DONUT_OUTSIDE, RangeText("1e-06", "1e+15")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.inside) + " " + ToUtf8(c.outside));
        CDonutOptionsDialog dialog(settings);
        dialog.SetInsideText(c.inside);
        dialog.SetOutsideText(c.outside);
        dialog.OnCommand(ID_OK);
        EXPECT_EQ(dialog.RefusedControl(), c.refused);
        EXPECT_EQ(ToUtf8(dialog.ValidationMessage()), c.message);
        // A refusal keeps the dialog open so that the entry can be corrected; accepted entries end
        // it.
        EXPECT_EQ(dialog.IsEnded(), c.refused == 0);
        // Every row stores into its own copy, so the settings the next dialog is built from stay
        // at 2 and 5.
        CDrawingSettings stored = settings;
        if (dialog.IsEnded()) {
            dialog.StoreIn(stored);
            // Dereferencing the parsed number is sound here because a row reaches this line after
            // its texts were accepted.
            EXPECT_EQ(stored.donutInside, *CKeypadDialog::ParseNumber(c.inside));
            EXPECT_EQ(stored.donutOutside, *CKeypadDialog::ParseNumber(c.outside));
        }
    }
}

// Input is scripted ahead: a test first queues dialog answers, taps and prompt commands in the
// order the command will ask for them, and then calls Run, which plays them. Anything queued after
// Run would come too late for that command.
class RectangleDonutTest : public CViewTest {
protected:
    RectangleDonutTest() : CViewTest(240, 320) {
        // With snap on, a tap could be moved to a grid point and the outline would no longer match
        // the point TapPixel returned.
        document.Settings().snapOn = false;
        ShowView();
        view->OnDraw();
    }

    std::vector<const CPolylineEntity*> Polylines() const {
        std::vector<const CPolylineEntity*> found;
        for (const CDrawEntity* entity : document.Entities()) {
            // Erased entities are passed over, so after an Undo the list holds what still stands
            // in the drawing.
            if (entity->IsErased()) continue;
            const CPolylineEntity* polyline = entity->AsPolyline();
            // An EXPECT, as gtest allows ASSERT only in functions returning void; the test below
            // it keeps a null out of the list.
            EXPECT_NE(polyline, nullptr);
            if (polyline) found.push_back(polyline);
        }
        return found;
    }
    // The next donut options dialog is answered with these diameters, or cancelled.
    void AnswerDonut(const char16_t* inside, const char16_t* outside) {
        // The answer runs later, when the command opens its dialog and this function has long
        // returned, so the two pointers are captured by value.
        dialogs.Answer([=](CDialogModel& model) {
            EXPECT_EQ(model.TemplateId(), IDD_DONUT_OPTIONS);
            auto& dialog = static_cast<CDonutOptionsDialog&>(model);
            dialog.SetInsideText(inside);
            dialog.SetOutsideText(outside);
            dialog.OnCommand(ID_OK);
            return dialog.Result();
        });
    }
    void CancelDialog() {
        dialogs.Answer([](CDialogModel&) { return static_cast<int>(ID_CANCEL); });
    }
    // The next coordinate dialog: its rectangle panel set by change, then "On Screen".
    template <class Change>
    void ChangePanel(Change change) {
        // The panel's change is captured by value for the same reason as the diameters above. The
        // answer is queued before the command that opens the dialog, so it is ready when the
        // dialog appears.
        dialogs.Answer([change](CDialogModel& model) {
            auto& dialog = static_cast<CCoordinateDialog&>(model);
            EXPECT_EQ(dialog.OptionsPanel()->TemplateId(), IDD_RECTANGLE_OPTIONS);
            change(*static_cast<CRectangleOptionsPanel*>(dialog.OptionsPanel()));
            dialog.OnCommand(ID_ON_SCREEN);
            return dialog.Result();
        });
        // The posted command makes the first prompt open the dialog. Call ChangePanel before
        // queueing taps, or they would be taken as corners first.
        Post(ID_PROMPT_DIALOG);
    }
};

// The polyline runs along the middle of the ring: its radius is a quarter of the two diameters'
// sum, its width half their difference. Diameters 4 and 10 give 14 / 4 = 3.5 and 6 / 2 = 3;
// diameters 0 and 10 give 2.5 and 5.
TEST_F(RectangleDonutTest, DonutsAreRingsDiscsOrCirclesOfTheDiametersAtEachCentre) {
    struct Case {
        const char16_t* inside;
        const char16_t* outside;
        double radius;
        double width;
    };
    // A filled disc, a ring, and equal diameters: a circle of no width.
    for (const Case& c :
         {Case{u"0", u"10", 2.5, 5}, Case{u"4", u"10", 3.5, 3}, Case{u"6", u"6", 3, 0}}) {
        SCOPED_TRACE(ToUtf8(c.inside) + " " + ToUtf8(c.outside));
        document.OnNewDocument();
        // Set again after OnNewDocument, so that the tap does not depend on the settings a new
        // document starts with.
        document.Settings().snapOn = false;
        AnswerDonut(c.inside, c.outside);
        const CDrawPoint centre = TapPixel({100, 150});
        // A donut run goes on asking for centres; Stop ends it after the first.
        Post(ID_PROMPT_STOP);
        Run(ID_DRAW_DONUT);
        const auto donuts = Polylines();
        ASSERT_EQ(donuts.size(), 1u);
        EXPECT_EQ(Kinds(*donuts[0]), "AA");
        ExpectSoundOutline(*donuts[0], c.width);
        for (const CDrawEntity* segment : donuts[0]->children) {
            const CArcSegment* arc = segment->AsArcSegment();
            EXPECT_TRUE(Near(arc->centre, centre));
            EXPECT_NEAR(arc->radius, c.radius, kNear);
            // Two half turns, which together close the circle.
            EXPECT_NEAR(arc->end - arc->start, kPi, kNear);
        }
        EXPECT_EQ(document.Settings().donutOutside, *CKeypadDialog::ParseNumber(c.outside));
        // Painted: the disc is filled to its centre, the ring and the circle are not; each
        // has ink on its centre line.
        view->OnDraw();
        const auto pixelAt = [&](const CDrawPoint& world) {
            const CDevicePoint pixel = view->WorldToPixel(world);
            return window.surface.GetPixel(pixel.x, pixel.y);
        };
        // Sampled 20 units beside the centre, clear of the largest donut, which reaches 5.
        const ColorRef background = pixelAt(centre + CDrawPoint(20, 0));
        // The inner edge lies at the radius less half the width: 2.5 - 2.5 = 0 for the disc, so
        // its centre is inked, but 3.5 - 1.5 = 2 for the ring.
        EXPECT_EQ(pixelAt(centre) != background, c.inside[0] == u'0');
        EXPECT_NE(pixelAt(centre + CDrawPoint(c.radius, 0)), background);
    }
}

TEST_F(RectangleDonutTest, DonutOptionsReopenAtTheDefaultAndCancelEndsTheCommand) {
    AnswerDonut(u"0", u"4");
    TapPixel({60, 100});
    // At a donut's centre prompt the default choice opens the options again, so the next centre
    // gets new diameters while donuts already placed keep theirs.
    Post(ID_PROMPT_DEFAULT);
    AnswerDonut(u"2", u"6");
    TapPixel({150, 200});
    Post(ID_PROMPT_DEFAULT);
    CancelDialog();
    // Cancel ended the command: this tap is nobody's.
    TapPixel({100, 250});
    Run(ID_DRAW_DONUT);
    const auto donuts = Polylines();
    // Two and not three: the tap queued after the cancelled dialog must not become a centre.
    ASSERT_EQ(donuts.size(), 2u);
    // Diameters 0 and 4 give 4 / 4 = 1, diameters 2 and 6 give 8 / 4 = 2.
    EXPECT_NEAR((*donuts[0]->children.begin())->AsArcSegment()->radius, 1, kNear);
    EXPECT_NEAR((*donuts[1]->children.begin())->AsArcSegment()->radius, 2, kNear);
    EXPECT_EQ(dialogs.Shown(),
              (std::vector<unsigned>{IDD_DONUT_OPTIONS, IDD_DONUT_OPTIONS, IDD_DONUT_OPTIONS}));
    // The first centre has no base to measure from; the next ones have the last centre.
    EXPECT_EQ(frame.prompts.front(), LoadString(IDS_DONUT_CENTER));

    // Cancel before any centre draws nothing.
    document.OnNewDocument();
    CancelDialog();
    Run(ID_DRAW_DONUT);
    EXPECT_TRUE(Polylines().empty());
}

TEST_F(RectangleDonutTest, RectangleTakesThePanelAndWritesWidthAndDistancesBack) {
    document.Settings().polylineWidth = 0.5;
    document.Settings().chamferFirst = 1;
    document.Settings().chamferSecond = 2;
    // The second distance is left alone, so the 2 expected from it later must have come from the
    // drawing's settings.
    ChangePanel([](CRectangleOptionsPanel& panel) {
        panel.SetCorners(RectangleCorners::chamfer);
        panel.SetWidthText(u"2");
        panel.SetFirstDistanceText(u"3");
    });
    const CDrawPoint p = TapPixel({40, 200});
    // A corner on the first one makes no rectangle: refused, and asked again.
    TapPixel({40, 200});
    const CDrawPoint q = TapPixel({200, 60});
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_RECTANGLE);
    ASSERT_EQ(Polylines().size(), 1u);
    EXPECT_EQ(Kinds(*Polylines()[0]), "LLLLLLLL");
    ExpectSoundOutline(*Polylines()[0], 2);
    // The first distance 3, up the left side from p, is where the path begins, so the typed value
    // won over the drawing's 1.
    EXPECT_TRUE(Near(PathStart(**Polylines()[0]->children.begin()), p + CDrawPoint(0, 3)));
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text, LoadString(IDS_MSG_ZERO_DISTANCE));
    // The accepted options go back into the drawing: width 0.5 became 2 and the first distance 1
    // became 3.
    EXPECT_EQ(document.Settings().polylineWidth, 2);
    EXPECT_EQ(document.Settings().chamferFirst, 3);
    EXPECT_EQ(document.Settings().chamferSecond, 2);

    // The next run takes the drawing's width and distances, and keeps the kind: the
    // distances the drawing now has are too large for a small rectangle.
    document.Settings().polylineWidth = 0;
    TapPixel({40, 200});
    TapPixel({44, 196});
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_RECTANGLE);
    ASSERT_EQ(Polylines().size(), 2u);
    // The corners are 4 pixels apart each way, and the distances now need 3 + 2 = 5 units of a
    // side, so all corners stay square.
    EXPECT_EQ(Kinds(*Polylines()[1]), "LLLL");
    ExpectSoundOutline(*Polylines()[1], 0);
    // The first rectangle's cut ends 2 along the bottom side, the second distance, and the later
    // run has not altered it.
    EXPECT_TRUE(Near(PathEnd(**Polylines()[0]->children.begin()), p + CDrawPoint(2, 0)));
    // The two offsets checked from p hold only if q lies to its right.
    EXPECT_GT(q.x, p.x);
}

TEST_F(RectangleDonutTest, EachRunIsOneUndoStepGivingBackTheSavedBytesAndTheFileKeepsIt) {
    document.Settings().chamferFirst = 1;
    // The bytes of the untouched drawing, settings included, are what Undo has to bring back.
    const std::vector<uint8_t> before = Save(document);
    ChangePanel([](CRectangleOptionsPanel& panel) {
        panel.SetCorners(RectangleCorners::fillet);
        panel.SetRadiusText(u"4");
        panel.SetWidthText(u"1.5");
    });
    // Four taps give two rectangles: after a second corner the command asks for a first one again.
    TapPixel({40, 200});
    TapPixel({200, 60});
    TapPixel({40, 250});
    TapPixel({100, 300});
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_RECTANGLE);
    ASSERT_EQ(Polylines().size(), 2u);
    const std::vector<uint8_t> rectangles = Save(document);
    // One step for the run, the width written back included.
    document.Undo();
    EXPECT_TRUE(Polylines().empty());
    // Comparing bytes also covers what the entity list cannot show, such as the line width the run
    // wrote into the settings.
    EXPECT_EQ(Save(document), before);
    document.Redo();
    EXPECT_EQ(Save(document), rectangles);

    AnswerDonut(u"1", u"3");
    TapPixel({120, 150});
    TapPixel({130, 150});
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_DONUT);
    ASSERT_EQ(Polylines().size(), 4u);

    // The file gives back the same entities, and saves them to the same bytes.
    const std::vector<uint8_t> after = Save(document);
    // Loaded into a second document, so that the undo history of the first is still there for the
    // last step.
    CVelmarCADDoc reopened;
    Load(after, reopened);
    EXPECT_EQ(Save(reopened), after);
    std::vector<std::string> shapes;
    for (const CDrawEntity* entity : reopened.Entities()) {
        ASSERT_NE(entity->AsPolyline(), nullptr);
        shapes.push_back(Kinds(*entity->AsPolyline()));
        // The size is read after the push, so the first two entities are held to the rectangles'
        // 1.5 and the donuts to (3 - 1) / 2 = 1.
        ExpectSoundOutline(*entity->AsPolyline(), shapes.size() <= 2 ? 1.5 : 1.0);
    }
    EXPECT_EQ(shapes, (std::vector<std::string>{"ALALALAL", "ALALALAL", "AA", "AA"}));
    // Takes back the whole donut run, both rings and the diameters stored with it, and stops at
    // the state the rectangles left.
    document.Undo();
    EXPECT_EQ(Save(document), rectangles);
}

}  // namespace
