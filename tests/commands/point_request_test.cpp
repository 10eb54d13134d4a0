// The command engine end to end through the scripted loop: what point requests return for
// stylus, keys and the prompt bar's commands, the prompt they show, what they enable, the
// keyboard cursor against the limits, and the view's OK and Exit while a command waits.
#include "commands/point_request.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_scope.h"
#include "commands/coordinate_dialog.h"
#include "commands/velmar_cad_view.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "platform/utf16.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "tests/commands/view_test_doubles.h"

namespace {

using enum PointResult;

constexpr int kClient = 100;
constexpr unsigned kPrompt = IDS_LINE_END_CLOSE;
// Commands of the test's receiver that press and release keys (base + virtual-key code).
constexpr unsigned kKeyDownBase = 0x10000;
constexpr unsigned kKeyUpBase = 0x20000;

// One answer of a request.
struct CAnswer {
    PointResult result;
    CDrawPoint point;
};

class PointRequestTest : public CViewTest {
protected:
    PointRequestTest() : CViewTest(kClient, kClient) {
        CDrawingSettings& settings = document.Settings();
        settings.viewOrigin = {0, 0};
        settings.viewSize = {kClient, kClient};
        settings.limitsLowerLeft = {0, 0};
        settings.limitsUpperRight = {50, 50};
        settings.snapOn = false;
        ShowView();
        WireKeysAndScrolls();
    }

    // A loop of its own for the next request, after the last one quit.
    void ResetLoop() {
        loop = CScriptedMessageLoop();
        WireLoop();
        WireKeysAndScrolls();
    }
    // Commands from the key bases press and release keys; the others are noted on their way to
    // the view.
    void WireKeysAndScrolls() {
        loop.SetCommandReceiver([this](unsigned id) {
            if (id >= kKeyDownBase) {
                if (id >= kKeyUpBase) {
                    view->OnKeyUp(id - kKeyUpBase);
                } else {
                    view->OnKeyDown(id - kKeyDownBase);
                }
                return;
            }
            commands.push_back(id);
            view->OnCommand(id);
        });
        loop.SetScrollReceiver([this](ScrollBarKind bar, int code) {
            scrolls.push_back({bar == ScrollBarKind::horizontal, code});
        });
    }

    void Post(PointerAction action, CDevicePoint at) { loop.PostPointer({action, at}); }
    void Tap(CDevicePoint at) {
        Post(PointerAction::down, at);
        Post(PointerAction::up, at);
    }
    // Each step runs when the queue has run dry, so that what a step posts is handled first.
    void Steps(std::vector<std::function<void()>> steps) {
        auto queue = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        auto next = std::make_shared<size_t>(0);
        loop.SetFeeder([queue, next] {
            if (*next == queue->size()) return false;
            (*queue)[(*next)++]();
            return true;
        });
    }
    // A command's request loop: asks again on 2 and 9 and returns every answer.
    std::vector<CAnswer> Ask(unsigned flags, CDrawPoint base = {}, CDrawPoint defaultPoint = {}) {
        std::vector<CAnswer> answers;
        for (;;) {
            const CPointAnswer answer =
                RequestPoint(*view, base, defaultPoint, kPrompt, kPrompt, flags);
            answers.push_back({answer.result, answer.point});
            if (!AsksAgain(answer.result)) return answers;
        }
    }
    static std::vector<PointResult> Results(const std::vector<CAnswer>& answers) {
        std::vector<PointResult> results;
        for (const CAnswer& answer : answers) results.push_back(answer.result);
        return results;
    }

    std::vector<std::pair<bool, int>> scrolls;
    std::vector<unsigned> commands;
};

// The result table's codes and how commands read them: below 4 no point, 4 and 5 a value, 2 and
// 9 ask again; a code of an aborted loop ends the command as Stop does, Finished does not.
TEST(PointResultReading, CodesAndPredicatesFollowTheResultTable) {
    struct Case {
        PointResult result;
        int code;
        bool value;
        bool again;
        bool stops;
    };
    const Case cases[] = {
        {Interrupted, 0, false, false, true}, {Quit, 1, false, false, true},
        {Moved, 2, false, true, false},       {Finished, 3, false, false, false},
        {PointGiven, 4, true, false, false},  {DefaultChosen, 5, true, false, false},
        {Cancelled, 7, false, false, true},   {Reprompt, 9, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(static_cast<int>(c.result), c.code);
        EXPECT_EQ(GivesValue(c.result), c.value);
        EXPECT_EQ(AsksAgain(c.result), c.again);
        EXPECT_EQ(StopsCommand(c.result), c.stops);
        EXPECT_EQ(static_cast<bool>(CPointAnswer{c.result, {1, 2}}), c.value);
    }
}

TEST_F(PointRequestTest, StylusGivesMovesThenThePointAndMovesWithoutMotionGiveNothing) {
    const CDevicePoint a{20, 30};
    const CDevicePoint b{25, 35};
    Tap(a);
    // The second request starts at a: a down there is no motion, the move to b is.
    Post(PointerAction::down, a);
    Post(PointerAction::move, b);
    Post(PointerAction::up, b);
    const std::vector<CAnswer> first = Ask(0);
    EXPECT_EQ(Results(first), (std::vector<PointResult>{Moved, PointGiven}));
    EXPECT_EQ(first.back().point, view->PixelToWorld(a));
    EXPECT_FALSE(frame.shown);

    const std::vector<CAnswer> second = Ask(0);
    EXPECT_EQ(Results(second), (std::vector<PointResult>{Moved, PointGiven}));
    EXPECT_EQ(second[0].point, view->PixelToWorld(b));
    EXPECT_EQ(second[1].point, view->PixelToWorld(b));
    EXPECT_EQ(view->GetInputState(), InputState::Idle);
}

TEST_F(PointRequestTest, ContinuousRequestsNeverReturnMoved) {
    Post(PointerAction::down, {20, 30});
    Post(PointerAction::move, {40, 30});
    Post(PointerAction::up, {40, 30});
    const std::vector<CAnswer> answers = Ask(Continuous);
    EXPECT_EQ(Results(answers), (std::vector<PointResult>{PointGiven}));
    // The pointer's coordinates replace the prompt while it moves.
    const CDrawPoint at = view->PixelToWorld({40, 30});
    EXPECT_EQ(frame.text, ToUtf8(FormatString(u"%6.2lf, %6.2lf", {at.x, at.y})));
}

TEST_F(PointRequestTest, LeavingTheViewRepromptsOnceAndReleasingOutsideGivesNoPoint) {
    struct Case {
        const char* name;
        std::vector<CPointerMessage> messages;
        std::vector<PointResult> results;
        int promptShowings;
        bool endsOnPrompt;  // the prompt shown again is the last text
    };
    const Case cases[] = {
        {"released outside",
         {{PointerAction::down, {20, 30}}, {PointerAction::up, {-3, 30}}},
         {Moved, Reprompt, Quit},
         2,
         true},
        {"moves outside, back in",
         {{PointerAction::down, {22, 30}},
          {PointerAction::move, {-3, 30}},
          {PointerAction::move, {-6, 30}},
          {PointerAction::move, {120, 30}},
          {PointerAction::up, {120, 30}},
          {PointerAction::down, {30, 30}},
          {PointerAction::up, {30, 30}}},
         {Moved, Reprompt, Moved, PointGiven},
         2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLoop();
        for (const CPointerMessage& message : c.messages) loop.PostPointer(message);
        frame.showings = 0;
        EXPECT_EQ(Results(Ask(0)), c.results);
        EXPECT_EQ(frame.showings, c.promptShowings);
        if (c.endsOnPrompt) {
            EXPECT_EQ(frame.text, "End? <0,0 to close>");
        }
    }
}

TEST_F(PointRequestTest, PromptShowsTheAngleTheDistanceOrTheRoundedDefault) {
    struct Case {
        unsigned flags;
        CDrawPoint base;
        CDrawPoint defaultPoint;
        std::string text;
    };
    const Case cases[] = {
        {0, {1, 1}, {0.1 + 0.2, -2.0000000004}, "End? <0.3,-2 to close>"},
        {AngleValue, {1, 1}, {1, 3}, "End? <1.5708,%g to close>"},
        {DistanceValue, {1, 1}, {4, 5}, "End? <5,%g to close>"},
        // Without a base the default point is shown.
        {DistanceValue | NoBase, {1, 1}, {4, 5}, "End? <4,5 to close>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PointResult result =
            RequestPoint(*view, c.base, c.defaultPoint, kPrompt, kPrompt, c.flags).result;
        // Nothing queued: the loop quits and the request gives no point.
        EXPECT_LT(result, PointGiven);
        EXPECT_EQ(frame.text, c.text);
        ResetLoop();
    }
}

TEST_F(PointRequestTest, FlagsEnableDefaultAndDialogAndTheDefaultIsReturned) {
    struct Case {
        unsigned flags;
        bool defaultEnabled;
        bool dialogEnabled;
    };
    const Case cases[] = {{0, true, true},
                          {NoDefault, false, true},
                          {NoDefault | DefaultIsAction, true, true},
                          {NoDialog, true, false}};
    const CDrawPoint defaultPoint{7, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        ResetLoop();
        bool defaultEnabled = false;
        bool dialogEnabled = false;
        bool stopEnabled = false;
        Steps({[&] {
                   view->OnUpdateCommand(ID_PROMPT_DEFAULT, defaultEnabled);
                   view->OnUpdateCommand(ID_PROMPT_DIALOG, dialogEnabled);
                   view->OnUpdateCommand(ID_PROMPT_STOP, stopEnabled);
               },
               [&] { loop.PostCommand(ID_PROMPT_DEFAULT); }});
        const std::vector<CAnswer> answers = Ask(c.flags, {1, 1}, defaultPoint);
        EXPECT_EQ(defaultEnabled, c.defaultEnabled);
        EXPECT_EQ(dialogEnabled, c.dialogEnabled);
        EXPECT_TRUE(stopEnabled);
        // The view's command is there while nothing offers it, and does nothing then: the
        // request waits on until the loop runs dry.
        if (c.defaultEnabled) {
            ASSERT_EQ(Results(answers), (std::vector<PointResult>{DefaultChosen}));
            EXPECT_EQ(answers[0].point, defaultPoint);
        } else {
            EXPECT_EQ(Results(answers), (std::vector<PointResult>{Quit}));
        }
        bool enabled = true;
        view->OnUpdateCommand(ID_PROMPT_DEFAULT, enabled);
        EXPECT_FALSE(enabled);
        view->OnUpdateCommand(ID_PROMPT_STOP, enabled);
        EXPECT_FALSE(enabled);
    }
}

TEST_F(PointRequestTest, StopCancelsAndRemovesTheCursor) {
    Post(PointerAction::down, {20, 30});
    loop.PostCommand(ID_PROMPT_STOP);
    const std::vector<CAnswer> answers = Ask(0);
    EXPECT_EQ(Results(answers), (std::vector<PointResult>{Moved, Cancelled}));
    EXPECT_FALSE(view->IsCursorShown());
    EXPECT_FALSE(view->HasCapture());
    EXPECT_FALSE(frame.shown);
    // The system's pointer hides while the stylus is down and comes back with the capture.
    EXPECT_EQ(window.systemCursor, (std::vector<bool>{false, true}));
    // A tap hides and shows it once more; an up without the capture changes nothing.
    ResetLoop();
    Tap({30, 30});
    Post(PointerAction::up, {30, 30});
    EXPECT_EQ(Results(Ask(0)).back(), PointGiven);
    EXPECT_EQ(Results(Ask(0)), (std::vector<PointResult>{Quit}));
    EXPECT_EQ(window.systemCursor, (std::vector<bool>{false, true, false, true}));
}

TEST_F(PointRequestTest, OkAndExitDuringACommandFinishItThenCloseOrExit) {
    struct Case {
        unsigned command;
        const char* call;
    };
    for (const Case& c : {Case{ID_OK, "close"}, Case{ID_APP_EXIT, "exit"}}) {
        SCOPED_TRACE(c.call);
        ResetLoop();
        owner.calls.clear();
        loop.PostCommand(c.command);
        std::optional<CCommandScope> running(std::in_place, *view, ID_DRAW_LINE, 0u,
                                             CommandUndoStep::none);
        EXPECT_EQ(Results(Ask(0)), (std::vector<PointResult>{Finished}));
        // The command ends first; the drawing closes only after.
        EXPECT_TRUE(owner.calls.empty());
        running.reset();
        EXPECT_TRUE(loop.PumpAll());
        EXPECT_EQ(owner.calls, (std::vector<std::string>{c.call}));
    }
}

// A quit while a command waits ended its request; the command's next request must not
// prompt again or wait.
TEST_F(PointRequestTest, RequestAfterQuitReturnsAtOnceWithoutPrompting) {
    EXPECT_EQ(Results(Ask(0)), (std::vector<PointResult>{Quit}));
    ASSERT_TRUE(loop.IsQuitting());
    const int showings = frame.showings;
    const std::string text = frame.text;
    const CPointAnswer answer = RequestFirstPoint(*view, kPrompt, kPrompt, 0);
    EXPECT_EQ(answer.result, Quit);
    // No point taken: the answer carries none.
    EXPECT_EQ(answer.point, CDrawPoint(0, 0));
    EXPECT_EQ(frame.showings, showings);
    EXPECT_EQ(frame.text, text);
    EXPECT_EQ(view->GetInputState(), InputState::Idle);
}

TEST_F(PointRequestTest, ArrowKeysWithGridSnapMoveOneStepAndStayInTheLimits) {
    CDrawingSettings& settings = document.Settings();
    settings.snapOn = true;
    settings.snapStep = 2.5;
    struct Case {
        unsigned key;
        CDrawPoint start;
        CDrawPoint end;
    };
    const Case cases[] = {
        {kKeyRight, {20, 20}, {22.5, 20}},
        {kKeyLeft, {20, 20}, {17.5, 20}},
        {kKeyUp, {20, 20}, {20, 22.5}},
        {kKeyDown, {20, 20}, {20, 17.5}},
        // At the limits the cursor stays where it is.
        {kKeyRight, {50, 20}, {50, 20}},
        {kKeyDown, {20, 0}, {20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " from " << c.start.x << "," << c.start.y);
        ResetLoop();
        // A tap places the cursor; each key is pressed and released.
        Tap(view->WorldToPixel(c.start));
        ASSERT_EQ(Ask(0).back().point, c.start);
        Steps({[&] { loop.PostCommand(kKeyDownBase + c.key); },
               [&] { loop.PostCommand(kKeyUpBase + c.key); },
               [&] { loop.PostCommand(kKeyDownBase + c.key); },
               [&] { loop.PostCommand(kKeyUpBase + c.key); },
               [&] { loop.PostCommand(kKeyDownBase + kKeyEnter); }});
        std::vector<CAnswer> answers = Ask(Continuous);
        ASSERT_EQ(answers.size(), 1u);
        const CDrawPoint twice = c.start + (c.end - c.start) * 2.0;
        const bool atLimit = c.start == c.end;
        EXPECT_EQ(answers[0].result, PointGiven);
        EXPECT_EQ(answers[0].point, atLimit ? c.start : twice);
        // Without Continuous each release is one preview update of exactly one step.
        ResetLoop();
        Tap(view->WorldToPixel(c.start));
        Ask(0);
        Steps({[&] { loop.PostCommand(kKeyDownBase + c.key); },
               [&] { loop.PostCommand(kKeyUpBase + c.key); }});
        answers = Ask(0);
        if (atLimit) {
            EXPECT_EQ(answers.back().point, c.start);
        } else {
            ASSERT_GE(answers.size(), 1u);
            EXPECT_EQ(answers[0].result, Moved);
            EXPECT_EQ(answers[0].point, c.end);
        }
    }
}

TEST_F(PointRequestTest, EnterWithoutArrowChoosesTheDefaultWhenThereIsOne) {
    Steps({[&] { loop.PostCommand(kKeyDownBase + kKeyEnter); }});
    const std::vector<CAnswer> answers = Ask(0, {1, 1}, {6, 6});
    EXPECT_EQ(Results(answers), (std::vector<PointResult>{DefaultChosen}));
    EXPECT_EQ(commands, (std::vector<unsigned>{ID_PROMPT_DEFAULT}));
    // With no request running, Enter opens the palette and arrows scroll.
    commands.clear();
    ResetLoop();
    EXPECT_TRUE(view->OnKeyDown(kKeyEnter));
    EXPECT_TRUE(view->OnKeyDown(kKeyUp));
    EXPECT_FALSE(view->OnKeyDown('A'));
    loop.PumpAll();
    EXPECT_EQ(commands, (std::vector<unsigned>{ID_COMMAND_PALETTE}));
    EXPECT_EQ(scrolls, (std::vector<std::pair<bool, int>>{{false, kScrollLineBack}}));
}

TEST_F(PointRequestTest, KeyAtTheWindowEdgeClearsTheCursorAndScrolls) {
    // A sheet larger than the window: the cursor can reach the window's right edge.
    document.Settings().limitsUpperRight = {210, 297};
    const CDevicePoint edge{kClient - 1, 50};
    Tap(edge);
    Ask(0);
    Steps({[&] { loop.PostCommand(kKeyDownBase + kKeyRight); }});
    const std::vector<CAnswer> answers = Ask(0);
    // The pointer leaves the view (-10, -10) and the view scrolls one line right.
    EXPECT_EQ(Results(answers).front(), Reprompt);
    EXPECT_EQ(scrolls, (std::vector<std::pair<bool, int>>{{true, kScrollLineForward}}));
    EXPECT_TRUE(view->ScrolledByKeyboard());
    EXPECT_EQ(view->ScrollFollowPoint().x, view->PixelToWorld({kClient, 50}).x);
}

TEST_F(PointRequestTest, DialogGivesTheTypedPointCancelsOrGoesBackOnScreen) {
    struct Case {
        const char* name;
        int dialogResult;
        unsigned flags;
        std::vector<PointResult> results;
    };
    const Case cases[] = {
        {"OK", ID_OK, 0, {PointGiven}},
        {"Cancel", ID_CANCEL, 0, {Cancelled}},
        {"On Screen", ID_ON_SCREEN, 0, {Reprompt, Moved, PointGiven}},
        // Continuous requests go on waiting: the tap after the dialog gives the point.
        {"On Screen, continuous", ID_ON_SCREEN, Continuous, {PointGiven}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetLoop();
        dialogs = CScriptedDialogs();
        dialogs.Answer([&](CDialogModel& model) {
            auto& dialog = static_cast<CCoordinateDialog&>(model);
            EXPECT_EQ(dialog.BasePoint(), CDrawPoint(1, 1));
            if (c.dialogResult != ID_OK) return c.dialogResult;
            dialog.SetRelative(true);
            dialog.SetFirstText(u"2");
            dialog.SetSecondText(u"3");
            dialog.OnOK();
            return 0;
        });
        loop.PostCommand(ID_PROMPT_DIALOG);
        const CDevicePoint tap{30, 30};
        Tap(tap);
        const std::vector<CAnswer> answers = Ask(c.flags, {1, 1}, {5, 5});
        EXPECT_EQ(Results(answers), c.results);
        const CDrawPoint expected =
            c.dialogResult == ID_OK ? CDrawPoint(3, 4) : view->PixelToWorld(tap);
        if (c.dialogResult != ID_CANCEL) {
            EXPECT_EQ(answers.back().point, expected);
        }
        EXPECT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_FALSE(frame.shown);
    }
}

// The command's options panel goes with its request: every dialog of the request shows it, also
// after "On Screen" brought a continuous request back, and a request without one shows none.
TEST_F(PointRequestTest, EveryDialogOfARequestShowsItsPanelAndNoOtherDoes) {
    class CPanel : public IOptionsPanel {
    public:
        unsigned TemplateId() const override { return IDD_POLYLINE_OPTIONS; }
        std::optional<std::u16string> Validate() override { return std::nullopt; }
    } panel;
    std::vector<IOptionsPanel*> shown;
    for (const unsigned answer : {ID_ON_SCREEN, ID_CANCEL, ID_CANCEL}) {
        dialogs.Answer([&shown, answer](CDialogModel& model) {
            shown.push_back(static_cast<CCoordinateDialog&>(model).OptionsPanel());
            return static_cast<int>(answer);
        });
    }
    loop.PostCommand(ID_PROMPT_DIALOG);
    Steps({[&] { loop.PostCommand(ID_PROMPT_DIALOG); }});
    const CPointRequest request{.shortPrompt = kPrompt,
                                .longPrompt = kPrompt,
                                .flags = NoBase | Continuous,
                                .panel = &panel};
    EXPECT_EQ(RequestPoint(*view, request).result, Cancelled);
    EXPECT_EQ(shown, (std::vector<IOptionsPanel*>{&panel, &panel}));

    ResetLoop();
    loop.PostCommand(ID_PROMPT_DIALOG);
    EXPECT_EQ(RequestPoint(*view, {}, {}, kPrompt, kPrompt, NoBase).result, Cancelled);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back(), nullptr);
}

}  // namespace
