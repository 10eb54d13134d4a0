// The line, arc, circle and ellipse commands run end to end: taps, prompt-bar commands and
// message-box answers go through the scripted loop and the real point requests.
#include "commands/command_handlers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "commands/velmar_cad_view.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/ellipse_entity.h"
#include "model/geometry.h"
#include "model/block_definition.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "platform/utf16.h"
#include "render/render_context.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"
#include "tests/platform/temp_folder.h"
#include "tests/render/pixel_differences.h"

namespace {

// The tapped pixels of the tests lie inside this area. A position such as (-10, -10) is used on
// purpose to leave the view.
constexpr int kWidth = 240;
constexpr int kHeight = 320;

std::u16string Text(unsigned id) {
    return std::u16string(LoadString(id));
}

class DrawingCommandsTest : public CViewTest {
protected:
    DrawingCommandsTest() : CViewTest(kWidth, kHeight) {
        // Taps land where they are made.
        document.Settings().snapOn = false;
        // The view is drawn once here, so a test that reads pixels finds the background on the
        // surface before any entity exists.
        ShowView();
        view->OnDraw();
    }

    // The world point the view sees at a pixel, and back.
    CDrawPoint World(const CDevicePoint& pixel) { return view->PixelToWorld(pixel); }
    CDevicePoint Pixel(const CDrawPoint& world) { return view->WorldToPixel(world); }

    std::vector<const CLineEntity*> LiveLines() const {
        std::vector<const CLineEntity*> lines;
        for (const CDrawEntity* entity : Live()) {
            const CLineEntity* line = entity->AsLine();
            EXPECT_NE(line, nullptr);
            if (line) lines.push_back(line);
        }
        return lines;
    }
    // The message boxes shown, by text.
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> texts;
        for (const CMessageBoxRecord& record : prompts.records()) texts.push_back(record.text);
        return texts;
    }
};

// The ends are compared exactly: a line must store the very points that were tapped, and adjoining
// segments must share an end without rounding.
void ExpectSegment(const CLineEntity* line, const CDrawPoint& start, const CDrawPoint& end) {
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->start, start);
    EXPECT_EQ(line->end, end);
}

TEST_F(DrawingCommandsTest, LineChainClosesByDefaultOnlyFromTheThirdSegmentOn) {
    const CDrawPoint a = TapPixel({40, 200});
    const CDrawPoint b = TapPixel({120, 200});
    const CDrawPoint c = TapPixel({120, 100});
    // Three taps give two segments, a-b and b-c. The default then adds c-a.
    Post(ID_PROMPT_DEFAULT);
    Run(ID_DRAW_LINE);

    const auto lines = LiveLines();
    ASSERT_EQ(lines.size(), 3u);
    ExpectSegment(lines[0], a, b);
    ExpectSegment(lines[1], b, c);
    ExpectSegment(lines[2], c, a);
    // The closing prompt names the chain's start; before two segments there is none.
    ASSERT_EQ(frame.prompts.size(), 4u);
    EXPECT_EQ(frame.prompts[0], Text(IDS_LINE_START));
    EXPECT_EQ(frame.prompts[1], Text(IDS_LINE_END));
    // The four prompts ask for a, b, c and the closing segment. There is no fifth and the script
    // holds no stop, so closing the chain also ends the command.
    EXPECT_NE(frame.prompts[3].find(u"to close>"), std::u16string::npos);
    EXPECT_TRUE(prompts.records().empty());
}

TEST_F(DrawingCommandsTest, LinePreviewFollowsThePointerInXorAndLeavesOnlyTheLine) {
    // Pixels on the preview towards each pointer position, off both crosshairs.
    constexpr CDevicePoint kOnFirst{80, 150};    // on (40,200)-(120,100)
    // Both test pixels are midpoints of their lines: (80,150) is halfway from (40,200) to
    // (120,100), and (120,120) is halfway from (40,200) to (200,40).
    constexpr CDevicePoint kOnSecond{120, 120};  // on (40,200)-(200,40)
    // The background is read before anything is drawn. The check below makes sure that one value
    // serves for both pixels.
    const ColorRef background = window.surface.GetPixel(kOnFirst.x, kOnFirst.y);
    ASSERT_EQ(window.surface.GetPixel(kOnSecond.x, kOnSecond.y), background);
    // Colour 7 on the black background: the XOR pen inverts, the copy pen draws white.
    const ColorRef inverted = background ^ 0xFFFFFF;

    TapPixel({40, 200});
    // The pointer goes down but isn't lifted until step 3, so the second point stays open and each
    // move in between changes just the preview.
    loop.PostPointer({PointerAction::down, {120, 100}});
    int step = 0;
    // The loop calls the feeder when its queue has run empty, so the event posted by the previous
    // step has been handled by then. Each step checks what that event did to the surface and posts
    // the next one. The order of the cases is thus the order of the pointer's movements.
    loop.SetFeeder([&] {
        switch (step++) {
            case 0:
                // XOR is its own inverse: background ^ 0xFFFFFF is the inverted pixel, and a
                // second ^ 0xFFFFFF gives the background back. Each preview must therefore be
                // drawn an odd number of times while it shows and an even number once it is gone.
                EXPECT_EQ(window.surface.GetPixel(kOnFirst.x, kOnFirst.y), inverted);
                loop.PostPointer({PointerAction::move, {-10, -10}});
                return true;
            case 1:
                // Outside the view there is nothing to preview.
                EXPECT_EQ(window.surface.GetPixel(kOnFirst.x, kOnFirst.y), background);
                // Coming back to the same position must draw the preview anew, though the point
                // equals the last one that was previewed.
                loop.PostPointer({PointerAction::move, {120, 100}});
                return true;
            case 2:
                EXPECT_EQ(window.surface.GetPixel(kOnFirst.x, kOnFirst.y), inverted);
                // A repaint (a change, an expose) while the preview shows keeps it, so the
                // next erase still finds it and leaves no ghost.
                document.SetDrawingModified(true);
                view->OnDraw();
                EXPECT_EQ(window.surface.GetPixel(kOnFirst.x, kOnFirst.y), inverted);
                loop.PostPointer({PointerAction::move, {200, 40}});
                return true;
            case 3:
                // The first preview is erased; the second is drawn.
                EXPECT_EQ(window.surface.GetPixel(kOnFirst.x, kOnFirst.y), background);
                EXPECT_EQ(window.surface.GetPixel(kOnSecond.x, kOnSecond.y), inverted);
                // Lifting the pointer here fixes the second point and creates the line.
                loop.PostPointer({PointerAction::up, {200, 40}});
                return true;
            case 4:
                // The preview gave way to the line itself.
                EXPECT_EQ(window.surface.GetPixel(kOnSecond.x, kOnSecond.y), 0xFFFFFFu);
                EXPECT_EQ(window.surface.GetPixel(kOnFirst.x, kOnFirst.y), background);
                Post(ID_PROMPT_STOP);
                return true;
            default:
                return false;
        }
    });
    Run(ID_DRAW_LINE);
    // Five steps ran, so none of the checks in the feeder was skipped. Without this the test would
    // pass even if the command had ended early.
    EXPECT_EQ(step, 5);
    EXPECT_EQ(LiveLines().size(), 1u);
}

// Each segment is drawn into the view's picture as it is committed, over the grid and an
// earlier line: the window painted tap by tap ends as a full render of the drawing shows it.
TEST_F(DrawingCommandsTest, LineChainPaintedTapByTapShowsTheFullRender) {
    CDrawingSettings& settings = document.Settings();
    settings.gridOn = true;
    settings.gridStep = 10;
    document.Add(std::make_unique<CLineEntity>(CDrawPoint(0, 0), CDrawPoint(200, 280), settings));
    const CDevicePoint taps[] = {{30, 40}, {200, 60}, {120, 290}, {20, 200}, {210, 250}};
    size_t next = 0;
    loop.SetFeeder([&] {
        // The program paints whenever its queue runs empty.
        view->OnDraw();
        if (next < std::size(taps)) {
            TapPixel(taps[next]);
        } else if (next == std::size(taps)) {
            Post(ID_PROMPT_STOP);
        } else {
            return false;
        }
        ++next;
        return true;
    });
    Run(ID_DRAW_LINE);
    ASSERT_EQ(LiveLines().size(), std::size(taps));
    view->OnDraw();
    ASSERT_FALSE(view->IsCursorShown());
    CTestWindow fresh(kWidth, kHeight);
    CViewPaint full(document, fresh, view->WhiteBackground(), nullptr);
    full.Paint();
    EXPECT_EQ(PixelDifferences(window.surface, fresh.surface), "");
}

TEST_F(DrawingCommandsTest, StopKeepsTheSegmentsWithTheCurrentPropertiesAndOneUndoRemovesThemAll) {
    // The properties are set before the run, because new entities take them from the settings.
    document.Settings().colourIndex = 1;
    document.Settings().lineweight = 0.35;
    // Four points make three segments, each starting where the last one ended. Unlike the default,
    // stop adds no closing segment from d to a.
    const CDrawPoint a = TapPixel({40, 200});
    const CDrawPoint b = TapPixel({120, 200});
    const CDrawPoint c = TapPixel({120, 100});
    const CDrawPoint d = TapPixel({60, 60});
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_LINE);

    auto lines = LiveLines();
    ASSERT_EQ(lines.size(), 3u);
    ExpectSegment(lines[0], a, b);
    ExpectSegment(lines[1], b, c);
    ExpectSegment(lines[2], c, d);
    for (const CLineEntity* line : lines) {
        EXPECT_EQ(line->GetColourIndex(), 1);
        EXPECT_EQ(line->lineweight, 0.35);
        EXPECT_EQ(line->layer, document.Settings().layer);
    }
    EXPECT_TRUE(document.IsModified());

    // A single Undo must take away all three segments, and a single Redo must bring all three
    // back, so the whole chain has to be recorded as one step.
    document.Undo();
    EXPECT_TRUE(Live().empty());
    document.Redo();
    EXPECT_EQ(Live().size(), 3u);
}

TEST_F(DrawingCommandsTest, ZeroLengthLineIsCreatedOnlyWhenConfirmed) {
    // Both answers run in one test, so the document, its snap setting and the recorded prompts are
    // reset for each.
    for (const MessageAnswer answer : {MessageAnswer::yes, MessageAnswer::no}) {
        SCOPED_TRACE(answer == MessageAnswer::yes ? "yes" : "no");
        document.OnNewDocument();
        document.Settings().snapOn = false;
        // New prompts drop the records of the previous answer. Otherwise the count of one below
        // would fail on the second round.
        prompts = CScriptedPrompts();
        const CDrawPoint a = TapPixel({40, 200});
        // The second tap hits the pixel of the first, so the segment's end equals its start and
        // the question comes up.
        TapPixel({40, 200});
        // The answer is queued before the run, since the box opens and is answered inside it.
        prompts.Answer(answer);
        const CDrawPoint b = TapPixel({120, 200});
        Post(ID_PROMPT_STOP);
        Run(ID_DRAW_LINE);

        ASSERT_EQ(prompts.records().size(), 1u);
        EXPECT_EQ(prompts.records()[0].text, Text(IDS_MSG_ZERO_LENGTH_LINE));
        EXPECT_EQ(prompts.records()[0].icon, MessageIcon::question);
        EXPECT_EQ(prompts.records()[0].buttons, MessageButtons::yesNo);
        const auto lines = LiveLines();
        // Yes creates the segment a-a and the chain goes on from a, so the third tap gives a-b as
        // the second line.
        if (answer == MessageAnswer::yes) {
            ASSERT_EQ(lines.size(), 2u);
            ExpectSegment(lines[0], a, a);
            ExpectSegment(lines[1], a, b);
        } else {
            // No asks for the same end again.
            ASSERT_EQ(lines.size(), 1u);
            ExpectSegment(lines[0], a, b);
        }
    }
}

TEST_F(DrawingCommandsTest, FinishedAtTheCentreReusesThePreviousCentre) {
    const CDrawPoint centre = TapPixel({120, 160});
    const CDrawPoint first = TapPixel({150, 160});
    // ID_OK arrives when the command asks for the centre of the next circle, and it takes the
    // place of a tap. The following tap is then already the radius point: the first circle has a
    // radius of 30 pixels, the second one of 60.
    Post(ID_OK);
    const CDrawPoint second = TapPixel({120, 100});
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_CIRCLE_RADIUS);

    const auto live = Live();
    ASSERT_EQ(live.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const CCircleEntity* circle = live[i]->AsCircle();
        ASSERT_NE(circle, nullptr);
        EXPECT_EQ(circle->centre, centre);
        EXPECT_DOUBLE_EQ(circle->radius, Distance(centre, i == 0 ? first : second));
    }
    // Both circles belong to the one run: one Undo takes both.
    document.Undo();
    EXPECT_TRUE(Live().empty());
}

TEST_F(DrawingCommandsTest, LongerOtherAxisGivesTheEllipseOfTheAxesEnteredTheOtherWay) {
    // |CH| = 10 pixels along x, |CU| = 20 pixels up and to the right.
    TapPixel({120, 160});
    TapPixel({130, 160});
    // This point is 12 pixels right of the centre and 16 up, so its distance is the root of 144 +
    // 256, which is 20. Only that distance counts: the other axis stays at right angles to the
    // first, whatever direction the tap has.
    TapPixel({132, 144});
    // One default is for the start angle and one for the end angle.
    Post(ID_PROMPT_DEFAULT);
    Post(ID_PROMPT_DEFAULT);
    // The same ellipse entered with the long axis first: straight up, then the short one.
    TapPixel({120, 160});
    TapPixel({120, 140});
    TapPixel({130, 160});
    Post(ID_PROMPT_DEFAULT);
    Post(ID_PROMPT_DEFAULT);
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_ELLIPSE_CENTER_AXIS);

    const auto live = Live();
    ASSERT_EQ(live.size(), 2u);
    // The world length of one pixel is measured through the view, so the expected radius doesn't
    // depend on the view's scale.
    const double unit = Distance(World({120, 160}), World({130, 160})) / 10;
    for (const CDrawEntity* entity : live) {
        // AsArc() answers for ellipses as well as arcs, so the type has to be checked separately.
        ASSERT_EQ(entity->GetType(), kElementEllipse);
        const CArcEntity* ellipse = entity->AsArc();
        EXPECT_EQ(ellipse->centre, World({120, 160}));
        // The radius belongs to the longer axis, here 20 pixels, and the ratio is the shorter over
        // the longer, 10 / 20 = 0.5. In the first ellipse the longer axis was entered second, so
        // the two swap roles and the axis angle turns from 0 to a quarter turn.
        EXPECT_NEAR(ellipse->radius, 20 * unit, 1e-9);
        EXPECT_NEAR(ellipse->ratio, 0.5, 1e-12);
        EXPECT_NEAR(ellipse->axisAngle, kHalfPi, 1e-12);
        // Two defaults close it: from the major axis once around.
        EXPECT_NEAR(ellipse->start, 0.0, 1e-12);
        // A full ellipse ends at a whole turn and not at 0, which would equal its start and leave
        // no sweep.
        EXPECT_NEAR(ellipse->end, kTwoPi, 1e-12);
    }
}

TEST_F(DrawingCommandsTest, EllipseAnglesAreMeasuredFromTheMajorAxis) {
    // Axis mode: the axis from (80,160) to (160,160), centre (120,160); other axis 20 up.
    TapPixel({80, 160});
    // In this mode the first two taps are the ends of an axis. Its middle becomes the centre and
    // half its length, 40 pixels, the radius. With 20 pixels for the other axis the ratio is 0.5.
    TapPixel({160, 160});
    TapPixel({120, 140});
    TapPixel({120, 100});  // start straight up: 90 degrees from the axis
    TapPixel({80, 160});   // end on the far axis end: 180 degrees
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_ELLIPSE_AXIS);

    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    const CArcEntity* ellipse = live[0]->AsArc();
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->centre, World({120, 160}));
    EXPECT_NEAR(ellipse->ratio, 0.5, 1e-12);
    EXPECT_NEAR(ellipse->axisAngle, 0.0, 1e-12);
    // Pixel rows grow downwards while the world's y grows upwards, so a tap above the centre lies
    // at plus 90 degrees. The taps for the angles needn't lie on the ellipse: this one is 60
    // pixels from the centre, where the ellipse is 20 high.
    EXPECT_NEAR(ellipse->start, kHalfPi, 1e-12);
    EXPECT_NEAR(ellipse->end, kPi, 1e-12);
}

TEST_F(DrawingCommandsTest, CircleModesAndCentreArcTakeTheirShapeFromTheTappedPoints) {
    // The expected shape is given in pixels and scaled to world units in the checks. With taps at
    // (0,0), (40,0) and (0,40) the three-point circle has its centre in the middle of the longest
    // side, (20,20), and a radius of 20 times the root of 2, about 28.3.
    struct Case {
        unsigned command;
        CDrawPoint centreUnits;  // in pixels right and up from the first tap
        double radiusUnits;
        bool arc;
    };
    // Taps: the first at (100,160), then 40 pixels right, then 40 pixels up from the first.
    for (const Case& c : {Case{ID_DRAW_CIRCLE_RADIUS, {0, 0}, 40, false},
                          Case{ID_DRAW_CIRCLE_DIAMETER, {20, 0}, 20, false},
                          Case{ID_DRAW_CIRCLE_3_POINTS, {20, 20}, 20 * std::sqrt(2.0), false},
                          Case{ID_DRAW_ARC_CENTER_START_END, {0, 0}, 40, true}}) {
        SCOPED_TRACE(c.command);
        document.OnNewDocument();
        document.Settings().snapOn = false;
        const CDrawPoint first = TapPixel({100, 160});
        const CDrawPoint right = TapPixel({140, 160});
        // The radius and diameter modes are complete after two points. A third tap would be taken
        // as the first point of another circle.
        if (c.command == ID_DRAW_CIRCLE_3_POINTS || c.arc) TapPixel({100, 120});
        Post(ID_PROMPT_STOP);
        Run(c.command);

        const double unit = Distance(first, right) / 40;
        const auto live = Live();
        ASSERT_EQ(live.size(), 1u);
        // Circles and arcs share the base CEllipseShape, so the checks of centre and radius below
        // serve both.
        const CEllipseShape* shape = live[0]->AsCircle();
        if (c.arc) shape = live[0]->AsArc();
        ASSERT_NE(shape, nullptr);
        EXPECT_NEAR(shape->centre.x, first.x + c.centreUnits.x * unit, 1e-9);
        EXPECT_NEAR(shape->centre.y, first.y + c.centreUnits.y * unit, 1e-9);
        EXPECT_NEAR(shape->radius, c.radiusUnits * unit, 1e-9);
        if (c.arc) {
            // From the start point's direction counter-clockwise to the end's.
            EXPECT_NEAR(live[0]->AsArc()->start, 0.0, 1e-12);
            EXPECT_NEAR(live[0]->AsArc()->end, kHalfPi, 1e-12);
        }
    }
}

TEST_F(DrawingCommandsTest, DefaultOtherAxisAndAnglesMakeAFullCircle) {
    const CDrawPoint centre = TapPixel({120, 160});
    const CDrawPoint axisEnd = TapPixel({150, 130});
    // The three defaults answer the other axis, the start angle and the end angle.
    for (int i = 0; i < 3; ++i) Post(ID_PROMPT_DEFAULT);
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_ELLIPSE_CENTER_AXIS);

    // The other axis prompt offers the first axis's length.
    ASSERT_GE(frame.prompts.size(), 3u);
    // Prompts 0 and 1 asked for the centre and the end of the axis. The length is formatted with
    // %g, which keeps six significant digits.
    EXPECT_EQ(frame.prompts[2],
              u"Other axis distance? <" + FormatString(u"%g", {Distance(centre, axisEnd)}) + u">");
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    const CArcEntity* ellipse = live[0]->AsArc();
    ASSERT_NE(ellipse, nullptr);
    // Equal axes don't turn the result into a circle entity: it remains an ellipse with a ratio of
    // 1.
    EXPECT_EQ(live[0]->GetType(), kElementEllipse);
    // The ratio is exactly 1, so the default must use the length itself. Reading back the rounded
    // number in the prompt could give a slightly different one.
    EXPECT_EQ(ellipse->ratio, 1.0);
    EXPECT_DOUBLE_EQ(ellipse->radius, Distance(centre, axisEnd));
    // Only the sweep is checked, because a full turn draws the same curve wherever it starts.
    EXPECT_NEAR(ellipse->end - ellipse->start, kTwoPi, 1e-12);
}

TEST_F(DrawingCommandsTest, CollinearThreePointArcIsRefusedAndTheEndAskedAgain) {
    // No circle runs through three points on one line, so (180,160) can't end the arc. The points
    // a and b are kept, and the fourth tap answers the repeated question for the end.
    const CDrawPoint a = TapPixel({60, 160});
    const CDrawPoint b = TapPixel({120, 160});
    TapPixel({180, 160});  // on the line through the first two
    const CDrawPoint c = TapPixel({180, 100});
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_ARC_3_POINTS);

    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text, Text(IDS_MSG_INVALID_ARC_END));
    EXPECT_EQ(prompts.records()[0].icon, MessageIcon::stop);
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    const CArcEntity* arc = live[0]->AsArc();
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetType(), kElementArc);
    // The arc runs through all three points.
    for (const CDrawPoint& p : {a, b, c}) EXPECT_NEAR(Distance(arc->centre, p), arc->radius, 1e-9);
}

// The circle follows the same rule as the arc but has a message of its own. The tap at (120,100)
// replaces the refused third point.
TEST_F(DrawingCommandsTest, CollinearThirdPointOfACircleIsRefused) {
    TapPixel({60, 160});
    TapPixel({120, 160});
    TapPixel({180, 160});
    const CDrawPoint c = TapPixel({120, 100});
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_CIRCLE_3_POINTS);

    // Comparing the whole list checks the text and also that exactly one box was shown.
    EXPECT_EQ(Messages(), std::vector<std::u16string>{Text(IDS_MSG_INVALID_CIRCLE_THIRD)});
    const auto live = Live();
    ASSERT_EQ(live.size(), 1u);
    const CCircleEntity* circle = live[0]->AsCircle();
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(Distance(circle->centre, c), circle->radius, 1e-9);
}

TEST_F(DrawingCommandsTest, PointOnTheBaseIsRefusedWithTheZeroDistanceMessage) {
    // Each run taps (100,160) twice, then (140,160): the repeated tap is refused and asked
    // again. What finishes the entity follows.
    enum class Finish { none, tap, otherAxisOnCentreThenDefaults };
    // The finish says which taps or defaults the command still needs after its second valid point,
    // and refusals says how many messages the run must show.
    struct Case {
        unsigned command;
        int entityType;
        Finish finish;
        size_t refusals;
    };
    for (const Case& c : {Case{ID_DRAW_ARC_CENTER_START_END, kElementArc, Finish::tap, 1},
                          Case{ID_DRAW_ARC_3_POINTS, kElementArc, Finish::tap, 1},
                          Case{ID_DRAW_CIRCLE_RADIUS, kElementCircle, Finish::none, 1},
                          Case{ID_DRAW_CIRCLE_DIAMETER, kElementCircle, Finish::none, 1},
                          Case{ID_DRAW_CIRCLE_3_POINTS, kElementCircle, Finish::tap, 1},
                          // The other axis point on the centre (the first point) is refused too.
                          Case{ID_DRAW_ELLIPSE_CENTER_AXIS, kElementEllipse,
                               Finish::otherAxisOnCentreThenDefaults, 2}}) {
        SCOPED_TRACE(c.command);
        document.OnNewDocument();
        document.Settings().snapOn = false;
        prompts = CScriptedPrompts();
        TapPixel({100, 160});
        TapPixel({100, 160});
        TapPixel({140, 160});
        // (120,120) is off the line through (100,160) and (140,160), so the three-point modes
        // accept it. For the arc by centre it sets the direction of the end.
        if (c.finish == Finish::tap) TapPixel({120, 120});
        if (c.finish == Finish::otherAxisOnCentreThenDefaults) {
            // The first of these taps is on the centre and would give an axis of length zero, so
            // it is refused. The second, 20 pixels up, answers the repeated question, and the
            // defaults close the ellipse.
            TapPixel({100, 160});
            TapPixel({100, 140});
            Post(ID_PROMPT_DEFAULT);
            Post(ID_PROMPT_DEFAULT);
        }
        Post(ID_PROMPT_STOP);
        Run(c.command);

        // The vector holds the same message once per expected refusal, so one refusal too few or
        // too many fails as well.
        EXPECT_EQ(Messages(), std::vector<std::u16string>(c.refusals, Text(IDS_MSG_ZERO_DISTANCE)));
        for (const CMessageBoxRecord& record : prompts.records()) {
            EXPECT_EQ(record.icon, MessageIcon::stop);
        }
        const auto live = Live();
        ASSERT_EQ(live.size(), 1u);
        EXPECT_EQ(live[0]->GetType(), c.entityType);
    }
}

TEST_F(DrawingCommandsTest, QuitWhileWaitingForTheFirstPointEndsEveryCommand) {
    struct Case {
        unsigned command;
        unsigned firstPrompt;
    };
    for (const Case& c :
         {Case{ID_DRAW_LINE, IDS_LINE_START}, Case{ID_DRAW_ARC_CENTER_START_END, IDS_ARC_CENTER},
          Case{ID_DRAW_ARC_3_POINTS, IDS_ARC_START}, Case{ID_DRAW_CIRCLE_RADIUS, IDS_CIRCLE_CENTER},
          Case{ID_DRAW_CIRCLE_DIAMETER, IDS_CIRCLE_FIRST},
          Case{ID_DRAW_CIRCLE_3_POINTS, IDS_CIRCLE_FIRST},
          Case{ID_DRAW_ELLIPSE_CENTER_AXIS, IDS_ELLIPSE_CENTER},
          Case{ID_DRAW_ELLIPSE_AXIS, IDS_ELLIPSE_AXIS_FIRST},
          Case{ID_DRAW_RECTANGLE, IDS_RECTANGLE_FIRST}}) {
        SCOPED_TRACE(c.command);
        // A loop of its own for each run, quitting while the first request waits.
        CScriptedMessageLoop quitting;
        quitting.SetFeeder([&] {
            quitting.PostQuit();
            return true;
        });
        CVelmarCADView runView(document, frame, owner, CViewHost{quitting, prompts, dialogs},
                               profile, nullptr);
        frame.prompts.clear();
        ASSERT_TRUE(RunCommandHandler(runView, c.command));
        EXPECT_EQ(runView.CurrentCommand(), 0u);
        // Nothing is asked after the quit, and nothing is drawn.
        EXPECT_EQ(frame.prompts, std::vector<std::u16string>{Text(c.firstPrompt)});
        EXPECT_TRUE(Live().empty());
    }
}

// A stroke of pen moves through these pixels, the pen down at the first and up at the last.
// Pointer moves reach the command through the view's own mapping, a last bit apart from
// PixelToWorld's.
void ExpectNear(const CDrawPoint& got, const CDrawPoint& expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-9);
    EXPECT_NEAR(got.y, expected.y, 1e-9);
}

template <typename Loop>
void PostStroke(Loop& loop, const std::vector<CDevicePoint>& pixels) {
    loop.PostPointer({PointerAction::down, pixels.front()});
    for (size_t i = 1; i < pixels.size(); ++i) loop.PostPointer({PointerAction::move, pixels[i]});
    loop.PostPointer({PointerAction::up, pixels.back()});
}

TEST_F(DrawingCommandsTest, FreeLineMergesMovesAlongOnePixelDirectionAndTurnsStartANewLine) {
    struct Case {
        const char* what;
        std::vector<CDevicePoint> stroke;
        std::vector<std::pair<CDevicePoint, CDevicePoint>> lines;
    };
    const std::vector<Case> cases = {
        {"horizontal", {{20, 50}, {30, 50}, {45, 50}, {60, 50}}, {{{20, 50}, {60, 50}}}},
        {"vertical", {{20, 50}, {20, 60}, {20, 90}}, {{{20, 50}, {20, 90}}}},
        {"diagonal at one ratio", {{20, 50}, {22, 51}, {26, 53}}, {{{20, 50}, {26, 53}}}},
        {"doubling back shortens", {{20, 50}, {60, 50}, {40, 50}}, {{{20, 50}, {40, 50}}}},
        {"a repeated pixel is skipped", {{20, 50}, {30, 50}, {30, 50}, {40, 50}},
         {{{20, 50}, {40, 50}}}},
        {"a turn starts at the corner",
         {{20, 50}, {40, 50}, {60, 50}, {60, 70}, {60, 90}},
         {{{20, 50}, {60, 50}}, {{60, 50}, {60, 90}}}},
        {"each bend of a curve", {{20, 50}, {30, 52}, {40, 56}}, {{{20, 50}, {30, 52}}, {{30, 52}, {40, 56}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document.OnNewDocument();
        document.Settings().snapOn = false;
        PostStroke(loop, c.stroke);
        Post(ID_PROMPT_STOP);
        Run(ID_DRAW_FREE_LINE);
        const auto live = Live();
        ASSERT_EQ(live.size(), 1u);
        const CInsertEntity* reference = live[0]->AsInsert();
        ASSERT_NE(reference, nullptr);
        ExpectNear(reference->insertionPoint, World(c.stroke.front()));
        std::vector<const CDrawEntity*> children(reference->children.begin(),
                                                 reference->children.end());
        ASSERT_EQ(children.size(), c.lines.size());
        for (size_t i = 0; i < children.size(); ++i) {
            const CLineEntity* line = children[i]->AsLine();
            ASSERT_NE(line, nullptr);
            ExpectNear(line->start, World(c.lines[i].first));
            ExpectNear(line->end, World(c.lines[i].second));
        }
        // The block holds the same lines, measured from the group's first point.
        const CBlockDefinition* block = document.FindBlock(u"*FLD0");
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(block->Count(), c.lines.size());
        const CDrawPoint origin = reference->insertionPoint;
        const CLineEntity* first = (*block->begin())->AsLine();
        ASSERT_NE(first, nullptr);
        ExpectNear(first->start, World(c.lines[0].first) - origin);
        EXPECT_EQ(view->CursorStyle(), kCursorCrosshair);
    }
}

TEST_F(DrawingCommandsTest, FreeLineRunIsOneUndoStepThatGivesBackTheSavedBytesAndHoversDrawNothing) {
    // A block that a stroke must not take the name of.
    CEntityList taken;
    document.CreateBlock(u"*FLD0", taken, {}, {}, {1, 1});
    const std::vector<uint8_t> before = Save(document);
    // Moves with no pen down (a mouse hovering) neither start a group nor draw.
    loop.PostPointer({PointerAction::move, {10, 10}});
    loop.PostPointer({PointerAction::move, {200, 10}});
    PostStroke(loop, {{20, 50}, {60, 50}, {60, 90}});
    Post(ID_PROMPT_DEFAULT);
    // A group of a tap only leaves nothing.
    TapPixel({100, 100});
    Post(ID_PROMPT_DEFAULT);
    PostStroke(loop, {{100, 200}, {150, 200}});
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_FREE_LINE);
    ASSERT_EQ(Live().size(), 2u);
    EXPECT_EQ(ToUtf8(Live()[0]->AsInsert()->blockName), "*FLD1");
    ExpectNear(Live()[0]->AsInsert()->insertionPoint, World({20, 50}));
    EXPECT_EQ(ToUtf8(Live()[1]->AsInsert()->blockName), "*FLD2");
    ASSERT_NE(document.FindBlock(u"*FLD2"), nullptr);
    EXPECT_EQ(document.FindBlock(u"*FLD1")->Count(), 2u);
    const std::vector<uint8_t> after = Save(document);
    document.Undo();
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(document.FindBlock(u"*FLD1"), nullptr);
    EXPECT_EQ(Save(document), before);
    document.Redo();
    EXPECT_EQ(Save(document), after);
}

}  // namespace
