// The Solid and Trace commands run end to end: taps, prompt-bar commands and message-box
// answers go through the scripted loop and the real point requests.
#include "commands/command_handlers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "commands/coordinate_dialog.h"
#include "commands/trace_path.h"
#include "commands/velmar_cad_view.h"
#include "model/element_codes.h"
#include "model/geometry.h"
#include "model/solid_entity.h"
#include "model/trace_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/files/native_fixture.h"

namespace {

using Corners = std::array<CDrawPoint, 4>;

std::u16string Text(unsigned id) {
    return std::u16string(LoadString(id));
}

// Tests queue their input first and then call Run, which handles the command with that queue.
// Taps, posted prompt commands and dialog answers must therefore be queued in the order in which
// the command will ask for them, ending with one that finishes it, such as ID_PROMPT_STOP.
class SolidTraceCommandsTest : public CViewTest {
protected:
    SolidTraceCommandsTest() : CViewTest(240, 320) {
        // Taps land where they are made.
        document.Settings().snapOn = false;
        ShowView();
        view->OnDraw();
    }

    // The corners of the solids drawn, in drawing order.
    std::vector<Corners> SolidCorners() const {
        std::vector<Corners> corners;
        for (const CDrawEntity* entity : Live()) {
            // Each live entity must be a solid, so an entity of another kind fails the test here
            // instead of only being left out of the list.
            EXPECT_EQ(entity->GetType(), kElementSolid);
            if (const CSolidEntity* solid = entity->AsSolid()) corners.push_back(solid->corners);
        }
        return corners;
    }
    std::vector<std::u16string> Messages() const {
        std::vector<std::u16string> texts;
        for (const CMessageBoxRecord& record : prompts.records()) texts.push_back(record.text);
        return texts;
    }
    // Answers "Dialog..." with the values typed as an absolute point (a distance request takes
    // the first only).
    void Type(double first, double second = 0) {
        // The lambda runs later, when the dialog opens during Run, so it captures both values by
        // copy; references to the parameters would dangle by then. Answers and ID_PROMPT_DIALOG
        // commands are queued in pairs, which keeps the nth answer with the nth dialog.
        dialogs.Answer([=](CDialogModel& model) {
            auto& dialog = static_cast<CCoordinateDialog&>(model);
            // std::to_string writes six decimals, so 20 is typed as "20.000000"; a value needing
            // more decimals would be rounded before the dialog reads it.
            dialog.SetFirstText(FromUtf8(std::to_string(first)));
            dialog.SetSecondText(FromUtf8(std::to_string(second)));
            dialog.OnOK();
            return 0;
        });
        Post(ID_PROMPT_DIALOG);
    }
    std::vector<Corners> TraceCorners() const {
        std::vector<Corners> corners;
        for (const CDrawEntity* entity : Live()) {
            // Tells a trace from a plain solid by its class; its corners are still read through
            // AsSolid, as for solids.
            EXPECT_NE(dynamic_cast<const CTraceEntity*>(entity), nullptr);
            if (const CSolidEntity* solid = entity->AsSolid()) corners.push_back(solid->corners);
        }
        return corners;
    }
    // Lets one test run several cases on the same view. Snap is switched off again for the new
    // document, and the recorded messages and prompts are emptied so that the next case counts
    // only its own. The remembered trace width in Panels() is not reset here.
    void NewDrawing() {
        document.OnNewDocument();
        document.Settings().snapOn = false;
        prompts = CScriptedPrompts();
        frame.prompts.clear();
    }
};

TEST_F(SolidTraceCommandsTest, SolidsMakeAStripEachStartingFromTheLastTwoCornersOfTheOneBefore) {
    // The pixels of the taps; a default stands for "Enter default value" at "Fourth point?".
    const CDevicePoint a{20, 300}, b{100, 300}, c{20, 220}, d{100, 220}, e{20, 140}, f{100, 60};
    // Lies outside the view's pixels, so it cannot be mistaken for one of the taps above.
    constexpr CDevicePoint kDefault{-1, -1};
    struct Case {
        const char* what;
        std::vector<CDevicePoint> taps;
        // Corners of each solid, as pixels.
        std::vector<std::array<CDevicePoint, 4>> solids;
    };
    // Taps go in zigzag order, but corners are stored around the outline: a, b, c, d gives {a, b,
    // d, c}. The next solid starts from c and d, so e and f give {c, d, f, e}. The default repeats
    // the third corner: a, b, c gives {a, b, c, c}, and the next solid starts from c twice.
    const std::vector<Case> cases = {
        {"one quadrilateral: the fourth corner goes before the third", {a, b, c, d},
         {{a, b, d, c}}},
        {"a strip of two", {a, b, c, d, e, f}, {{a, b, d, c}, {c, d, f, e}}},
        {"a triangle, and the next starts from its third corner twice",
         {a, b, c, kDefault, e, f},
         {{a, b, c, c}, {c, c, f, e}}},
        {"three corners only make nothing", {a, b, c}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        NewDrawing();
        for (const CDevicePoint& tap : test.taps) {
            if (tap == kDefault) {
                Post(ID_PROMPT_DEFAULT);
            } else {
                TapPixel(tap);
            }
        }
        // Stop also ends the three-corner case while the fourth point is being asked for, and the
        // corners gathered so far leave no entity.
        Post(ID_PROMPT_STOP);
        Run(ID_DRAW_SOLID);
        const std::vector<Corners> solids = SolidCorners();
        ASSERT_EQ(solids.size(), test.solids.size());
        for (size_t i = 0; i < solids.size(); ++i) {
            for (size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(solids[i][k], view->PixelToWorld(test.solids[i][k])) << i << " " << k;
            }
        }
        EXPECT_TRUE(prompts.records().empty());
    }
}

TEST_F(SolidTraceCommandsTest, SolidPromptsAndTheSecondCornerOnTheFirstIsRefused) {
    const CDrawPoint a = TapPixel({20, 300});
    // The same pixel gives the same point as the first corner, so this tap is refused and the next
    // one answers the repeated second-corner prompt.
    TapPixel({20, 300});
    const CDrawPoint b = TapPixel({100, 300});
    const CDrawPoint c = TapPixel({20, 220});
    Post(ID_PROMPT_DEFAULT);
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_SOLID);

    EXPECT_EQ(Messages(), std::vector<std::u16string>{Text(IDS_MSG_ZERO_DISTANCE)});
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].icon, MessageIcon::stop);
    EXPECT_EQ(SolidCorners(), (std::vector<Corners>{{a, b, c, c}}));
    // The second prompt comes twice because of the refusal. After the solid the command goes on
    // with the third corner, not the first, because the last two corners already serve as the next
    // solid's first two.
    const std::vector<std::u16string> expected = {
        Text(IDS_SOLID_FIRST), Text(IDS_SOLID_SECOND), Text(IDS_SOLID_SECOND),
        Text(IDS_SOLID_THIRD), Text(IDS_SOLID_FOURTH), Text(IDS_SOLID_THIRD)};
    EXPECT_EQ(frame.prompts, expected);
}

TEST_F(SolidTraceCommandsTest, SolidPreviewFollowsThePointerInXorAndLeavesTheFilledSolid) {
    // Inside the quadrilateral (20,300)-(100,300)-(100,220)-(20,220), and inside the triangle
    // that the third corner's preview shows, off both crosshairs.
    constexpr CDevicePoint kInside{40, 280};
    const ColorRef background = window.surface.GetPixel(kInside.x, kInside.y);
    // XOR with all 24 bits set flips the pixel, and a second XOR brings it back. A pixel covered
    // by exactly one preview image therefore reads as inverted, while one covered twice reads as
    // background.
    const ColorRef inverted = background ^ 0xFFFFFF;
    TapPixel({20, 300});
    TapPixel({100, 300});
    // Only the press is posted, so the third corner is still open and its preview is on screen
    // when the feeder's first step looks.
    loop.PostPointer({PointerAction::down, {20, 220}});
    int step = 0;
    // Each step checks the surface after the input posted before it has been handled, then posts
    // the input for the next step. Returning true tells the loop that there is more to handle.
    loop.SetFeeder([&] {
        switch (step++) {
            case 0:
                // The triangle of the third corner's preview.
                EXPECT_EQ(window.surface.GetPixel(kInside.x, kInside.y), inverted);
                loop.PostPointer({PointerAction::up, {20, 220}});
                loop.PostPointer({PointerAction::down, {100, 220}});
                return true;
            case 1:
                // Were the triangle not erased before the quadrilateral is drawn, this pixel would
                // be flipped twice and show the background.
                EXPECT_EQ(window.surface.GetPixel(kInside.x, kInside.y), inverted);
                // Lies in the quadrilateral but outside the earlier triangle, whose slanted side
                // is at y = 290 where x = 90. It shows that the fourth corner widened the preview.
                EXPECT_EQ(window.surface.GetPixel(90, 230), inverted);
                loop.PostPointer({PointerAction::up, {100, 220}});
                return true;
            case 2:
                // The preview gave way to the solid, filled in colour 7.
                EXPECT_EQ(window.surface.GetPixel(kInside.x, kInside.y), 0xFFFFFFu);
                EXPECT_EQ(window.surface.GetPixel(90, 230), 0xFFFFFFu);
                Post(ID_PROMPT_STOP);
                return true;
            default:
                return false;
        }
    });
    Run(ID_DRAW_SOLID);
    // Three steps mean that every stage was checked and that Stop ended the command; a further
    // call to the feeder would have made it 4.
    EXPECT_EQ(step, 3);
    EXPECT_EQ(SolidCorners().size(), 1u);
}

TEST_F(SolidTraceCommandsTest, SolidRunIsOneUndoStepThatGivesBackTheSavedBytes) {
    const std::vector<uint8_t> before = Save(document);
    // Six taps make two solids: four corners for the first and two more for the second. A single
    // Undo must take both away.
    for (const CDevicePoint& tap : std::initializer_list<CDevicePoint>{
             {20, 300}, {100, 300}, {20, 220}, {100, 220}, {20, 140}, {100, 140}}) {
        TapPixel(tap);
    }
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_SOLID);
    ASSERT_EQ(Live().size(), 2u);
    EXPECT_TRUE(document.IsModified());
    const std::vector<uint8_t> after = Save(document);
    document.Undo();
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(Save(document), before);
    document.Redo();
    EXPECT_EQ(Save(document), after);
}

void ExpectCorners(const std::vector<Corners>& got, const std::vector<Corners>& expected) {
    // Guards the indexing below. A failed ASSERT returns from this helper only, so the calling
    // test carries on with its later checks.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        for (size_t k = 0; k < 4; ++k) {
            // Mitre points are computed, so they are compared within 1e-9 and not for exact
            // equality.
            EXPECT_NEAR(got[i][k].x, expected[i][k].x, 1e-9) << i << " " << k;
            EXPECT_NEAR(got[i][k].y, expected[i][k].y, 1e-9) << i << " " << k;
        }
    }
}

// Three segments of width 2 turning left twice: each corner's inner and outer mitre point is
// shared by the traces on either side of it; the ends are square.
const std::vector<Corners> kThreeMitredTraces = {
    {{{20, 21}, {20, 19}, {41, 19}, {39, 21}}},
    {{{39, 21}, {41, 19}, {41, 41}, {39, 39}}},
    {{{39, 39}, {41, 41}, {20, 41}, {20, 39}}},
};

TEST_F(SolidTraceCommandsTest, TraceDoneOrStoppedKeepsOneMitredTraceASegmentAndFinishedDropsThem) {
    struct Case {
        const char* what;
        unsigned end;
        size_t traces;
        // Done asks for the next start; the others end the command.
        bool nextStart;
    };
    const std::vector<Case> cases = {
        {"done", ID_PROMPT_DEFAULT, 3, true},
        {"stop", ID_PROMPT_STOP, 3, false},
        {"finished by OK", ID_OK, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewDrawing();
        // Start, width, then three ends. With half the width being 1, the first segment along y =
        // 20 has its sides at y = 21 and y = 19. At the left turn on (40, 20) they meet the next
        // segment's sides at (39, 21) inside and (41, 19) outside.
        Type(20, 20);
        Type(2);
        Type(40, 20);
        Type(40, 40);
        Type(20, 40);
        Post(c.end);
        // Done leaves the command asking for another start, so a Stop is needed to end the run.
        if (c.nextStart) Post(ID_PROMPT_STOP);
        Run(ID_DRAW_TRACE);
        if (c.traces == 0) {
            EXPECT_TRUE(Live().empty());
        } else {
            ExpectCorners(TraceCorners(), kThreeMitredTraces);
        }
        // Start, width and end have been asked at least, which makes the index and back() below
        // valid.
        ASSERT_GE(frame.prompts.size(), 3u);
        EXPECT_EQ(frame.prompts[1], Text(IDS_TRACE_WIDTH));
        EXPECT_EQ(frame.prompts.back(), Text(c.nextStart ? IDS_TRACE_START : IDS_TRACE_END));
        EXPECT_TRUE(prompts.records().empty());
        // The next case starts without a width again.
        view->Panels().traceWidth = 0;
    }
}

TEST_F(SolidTraceCommandsTest, TraceWidthIsRememberedOnlyOnceASegmentIsAdded) {
    // A width of 3 with a segment; then a width of 5 abandoned before any segment; then the
    // default width, which is still 3.
    Type(20, 20);
    Type(3);
    Type(60, 20);
    // Done finishes the first trace, so the next point typed is a new start and is followed by a
    // new width prompt.
    Post(ID_PROMPT_DEFAULT);
    Type(20, 60);
    Type(5);
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_TRACE);
    EXPECT_EQ(view->Panels().traceWidth, 3);
    frame.prompts.clear();
    Type(20, 100);
    Post(ID_PROMPT_DEFAULT);
    Type(60, 100);
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_TRACE);
    EXPECT_EQ(frame.prompts[1], u"Width? <3>");
    // Both runs draw into the same document, so both traces are listed. Half of width 3 is 1.5,
    // which puts the sides at 20 ± 1.5 and 100 ± 1.5.
    ExpectCorners(TraceCorners(), {{{{20, 21.5}, {20, 18.5}, {60, 18.5}, {60, 21.5}}},
                                   {{{20, 101.5}, {20, 98.5}, {60, 98.5}, {60, 101.5}}}});
}

TEST_F(SolidTraceCommandsTest, TraceRefusesAnEndOnThePreviousPointAndAWidthPastTheDoubleRange) {
    // The end on the start, then on the last end, is asked again with the zero-distance message.
    Type(20, 20);
    Type(2);
    Type(20, 20);
    Type(40, 20);
    Type(40, 20);
    Type(40, 40);
    Type(20, 40);
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_TRACE);
    // One message for the end on the start and one for the end on (40, 20). The refused points add
    // no segment, so the outline equals that of the same path typed without them.
    EXPECT_EQ(Messages(), std::vector<std::u16string>(2, Text(IDS_MSG_ZERO_DISTANCE)));
    ExpectCorners(TraceCorners(), kThreeMitredTraces);

    // On a view so large that its pixels lie further apart than a distance between points can
    // be measured, a width of a point one pixel away is refused, and the next width taken.
    NewDrawing();
    CDrawingSettings& settings = document.Settings();
    settings.limitsLowerLeft = settings.viewOrigin = {-6e307, -8e307};
    settings.limitsUpperRight = {6e307, 8e307};
    // 1.2e308 over 240 pixels and 1.6e308 over 320 both make a pixel 5e305 wide. The square of
    // that is far past the double range, though the coordinates themselves are finite.
    settings.viewSize = {1.2e308, 1.6e308};
    ShowView();
    view->OnDraw();
    const CDrawPoint start = TapPixel({0, 319});
    TapPixel({1, 319});
    // Answers the repeated width prompt with the start itself, which gives width 0. The trace
    // collapses onto its centre line, hence the doubled corners {start, start, end, end}.
    TapPixel({0, 319});
    const CDrawPoint end = TapPixel({0, 200});
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_TRACE);
    EXPECT_EQ(Messages(), std::vector<std::u16string>{Text(IDS_MSG_TRACE_TOO_WIDE)});
    EXPECT_EQ(TraceCorners(), (std::vector<Corners>{{start, start, end, end}}));
}

TEST_F(SolidTraceCommandsTest, ATypedWidthThatIsNoFiniteNumberNeverReachesASegment) {
    Type(20, 20);
    // The width dialog refuses each text in turn and stays open, until a number comes.
    std::vector<std::u16string> refusals;
    // One answer serves all five texts, since the dialog stays open after a refusal. It is queued
    // between the start and the end so that it meets the width prompt. The references stay valid
    // because Run returns before the locals go.
    dialogs.Answer([&](CDialogModel& model) {
        auto& dialog = static_cast<CCoordinateDialog&>(model);
        for (const char16_t* text : {u"nan", u"inf", u"-infinity", u"1e999", u"3"}) {
            dialog.SetFirstText(text);
            dialog.SetSecondText(u"0");
            dialog.OnOK();
            if (!dialog.IsEnded()) refusals.push_back(dialog.ValidationMessage());
        }
        return 0;
    });
    Post(ID_PROMPT_DIALOG);
    Type(60, 20);
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_TRACE);
    // Four texts are refused, "1e999" among them because it overflows a double; the fifth, "3",
    // ends the dialog and is not counted.
    EXPECT_EQ(refusals.size(), 4u);
    for (const std::u16string& message : refusals) EXPECT_FALSE(message.empty());
    EXPECT_EQ(view->Panels().traceWidth, 3);
    ExpectCorners(TraceCorners(), {{{{20, 21.5}, {20, 18.5}, {60, 18.5}, {60, 21.5}}}});
}

TEST_F(SolidTraceCommandsTest, ATracePathRefusesASegmentWhoseOutlineWouldNotBeFinite) {
    struct Case {
        const char* what;
        CDrawPoint start;
        double width;
        CDrawPoint end;
    };
    // In the first case the end is finite, but half the width across the 45 degree direction adds
    // about 3.5e307 to 1.5e308, past the largest double of about 1.8e308. In the second the x
    // difference, 1.7e308 + 1e308, overflows already.
    const Case cases[] = {
        {"corner past the range", {0, 0}, 1e308, {1.5e308, 1.5e308}},
        {"end past the range", {-1e308, 0}, 2, {1.7e308, 1.7e308}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(TraceWidthFits(c.start, c.width));
        CTracePath path(*view, c.start, c.width);
        // A valid first segment gives the refused one something to spoil: a failed Append must not
        // mitre its end, count a segment or move the last point.
        ASSERT_TRUE(path.Append({c.start.x, c.start.y + 1}));
        const std::vector<TraceOutline> before = path.Outlines();
        EXPECT_FALSE(path.Append(c.end));
        EXPECT_EQ(path.SegmentCount(), 1u);
        EXPECT_EQ(path.Outlines(), before);
        EXPECT_EQ(path.LastPoint(), CDrawPoint(c.start.x, c.start.y + 1));
    }
    struct Width {
        CDrawPoint start;
        double width;
        bool fits;
    };
    // Zero width is allowed. In the last two rows start and width are finite, but 1.7e308 plus
    // half of 1e308 is 2.2e308, so a side would lie past the range, in x or in y.
    for (const Width& w : {Width{{0, 0}, 0, true}, Width{{0, 0}, 1e308, true},
                           Width{{0, 0}, INFINITY, false}, Width{{0, 0}, NAN, false},
                           Width{{1.7e308, 0}, 1e308, false}, Width{{0, -1.7e308}, 1e308, false}}) {
        EXPECT_EQ(TraceWidthFits(w.start, w.width), w.fits) << w.start.x << " " << w.width;
    }
}

TEST_F(SolidTraceCommandsTest, TracePreviewRedrawsTheMovingEndOnlyAndLeavesTheFilledTraces) {
    // Width 10 around y = 100 (world) from x = 20 to 100, then up or back to the left; pixels
    // inside each part,
    // off the crosshair's lines.
    Type(20, 100);
    Type(10);
    Type(100, 100);
    const CDevicePoint onFirst = view->WorldToPixel({60, 100});
    // The upward segment covers x from 95 to 105; 97 is inside it but off the crosshair's line at
    // x = 100.
    const CDevicePoint onSecond = view->WorldToPixel({97, 140});
    const CDevicePoint onOther = view->WorldToPixel({60, 140});
    const ColorRef background = window.surface.GetPixel(onFirst.x, onFirst.y);
    const ColorRef inverted = background ^ 0xFFFFFF;
    loop.PostPointer({PointerAction::move, view->WorldToPixel({100, 180})});
    int step = 0;
    loop.SetFeeder([&] {
        const auto at = [&](const CDevicePoint& p) { return window.surface.GetPixel(p.x, p.y); };
        switch (step++) {
            case 0:
                EXPECT_EQ(at(onFirst), inverted);
                EXPECT_EQ(at(onSecond), inverted);
                // A repaint keeps the image, so that the next erase leaves no ghost.
                document.SetDrawingModified(true);
                view->OnDraw();
                EXPECT_EQ(at(onFirst), inverted);
                EXPECT_EQ(at(onSecond), inverted);
                loop.PostPointer({PointerAction::move, view->WorldToPixel({20, 180})});
                return true;
            case 1:
                EXPECT_EQ(at(onFirst), inverted);
                // The moving end now runs along x + y = 200. (97, 140) lies about 26 from that
                // line, well beyond the half width of 5, while (60, 140) lies on it.
                EXPECT_EQ(at(onSecond), background);
                EXPECT_EQ(at(onOther), inverted);
                // Outside the view only the segments show.
                loop.PostPointer({PointerAction::move, {-10, -10}});
                return true;
            case 2:
                EXPECT_EQ(at(onFirst), inverted);
                EXPECT_EQ(at(onOther), background);
                Post(ID_PROMPT_STOP);
                return true;
            default:
                return false;
        }
    });
    Run(ID_DRAW_TRACE);
    EXPECT_EQ(step, 3);
    // The trace in colour 7 in place of its image.
    EXPECT_EQ(window.surface.GetPixel(onFirst.x, onFirst.y), 0xFFFFFFu);
    EXPECT_EQ(view->Overlay(), nullptr);
    // The pointer only moved after the first segment, so the previewed second one was never added.
    EXPECT_EQ(TraceCorners().size(), 1u);
}

TEST_F(SolidTraceCommandsTest, TraceRunIsOneUndoStepThatGivesBackTheSavedBytesAndReadsBackAsSolids) {
    const std::vector<uint8_t> before = Save(document);
    Type(20, 20);
    Type(2);
    Type(40, 20);
    Type(40, 40);
    // Done starts a second trace within the same run, and the default at its width prompt takes
    // the 2 used before. The single Undo below has to remove the traces of both.
    Post(ID_PROMPT_DEFAULT);
    Type(100, 100);
    Post(ID_PROMPT_DEFAULT);
    Type(120, 100);
    Post(ID_PROMPT_STOP);
    Run(ID_DRAW_TRACE);
    ASSERT_EQ(TraceCorners().size(), 3u);
    EXPECT_TRUE(document.IsModified());
    // Copied before Undo and Redo, so the comparison at the end does not depend on the entities
    // that were live here.
    const std::vector<Corners> drawn = TraceCorners();
    const std::vector<uint8_t> after = Save(document);
    document.Undo();
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(Save(document), before);
    document.Redo();
    EXPECT_EQ(Save(document), after);
    // Read back, the traces are solids with the same corners.
    CVelmarCADDoc reopened;
    Load(after, reopened);
    std::vector<Corners> read;
    for (const CDrawEntity* entity : reopened.Entities()) {
        EXPECT_EQ(dynamic_cast<const CTraceEntity*>(entity), nullptr);
        read.push_back(entity->AsSolid()->corners);
    }
    EXPECT_EQ(read, drawn);
}

}  // namespace
