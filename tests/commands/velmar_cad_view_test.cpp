// The drawing view's window handling: the background the profile chooses, repaints after
// drawing changes, the command bracket seen by the frame, and the title bar's OK and Exit.
#include "commands/velmar_cad_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_scope.h"
#include "model/line_entity.h"
#include "model/undo_journal.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "resources/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/commands/view_test_doubles.h"

namespace {

// Side of the square test window in pixels and of the square view window in drawing units, so y =
// 20 is the middle of both.
constexpr int kClient = 40;
// The drawable area is one pixel inside the client area: a line at y = 20 of a view 40 units
// high lies on this row.
constexpr int kLineRow = 19;

// Leaves ShowView to each test, because the first one must have its line and its profile file in
// place before a view is built. The view window starts at the origin, so the coordinates in the
// tests can be related to pixels directly.
class VelmarCADViewTest : public CViewTest {
protected:
    VelmarCADViewTest() : CViewTest(kClient, kClient) {
        document.Settings().viewOrigin = {0, 0};
        document.Settings().viewSize = {kClient, kClient};
    }
};

TEST_F(VelmarCADViewTest, ProfileChoosesTheBackgroundAndColourSevenFollowsIt) {
    // Added once, before there is a view: the three views built in the loop show the same drawing,
    // and only the profile differs between them.
    document.Add(std::make_unique<CLineEntity>(5, 20, 35, 20, document.Settings()));
    struct Case {
        const char* profileText;  // the INI file's content; empty: no file
        ColorRef background;
    };
    // The order matters. The window outlives the views, so after the white case its stored
    // background and its pixels are white, and the last case passes only if the new view sets both
    // back to black.
    for (const Case& c : {Case{"", 0x000000}, Case{"[SETTINGS]\nWHITEBCKG=1\n", 0xFFFFFF},
                          Case{"[settings]\nwhitebckg=0\n", 0x000000}}) {
        SCOPED_TRACE(c.profileText);
        // Drops the file of the case before. For the first case there is none, which remove
        // accepts without an error.
        std::filesystem::remove(profile.path());
        if (*c.profileText) {
            std::FILE* file = std::fopen(profile.path().c_str(), "w");
            std::fputs(c.profileText, file);
            // Closing flushes the text to the file, which has to happen before ShowView builds the
            // view that looks up the background.
            std::fclose(file);
        }
        ShowView();
        view->OnDraw();
        EXPECT_EQ(window.stored, c.background);
        // A pixel near the corner, well away from the line, which starts at x = 5 on the middle
        // row.
        EXPECT_EQ(window.surface.GetPixel(2, 2), c.background);
        // A line of colour 7 is the opposite of the background.
        EXPECT_EQ(window.surface.GetPixel(20, kLineRow), c.background ^ 0xFFFFFF);
    }
}

// Undo and Redo are offered exactly while there is a step to undo or to redo, over several
// steps; a disabled one that comes anyway changes nothing.
TEST_F(VelmarCADViewTest, UndoAndRedoAreEnabledWhileThereIsAStepForThem) {
    ShowView();
    // Both steps recorded below must stay in the journal for the two undos in a row, so the test
    // sets the number of levels itself.
    document.Journal().SetLimits(100, CUndoJournal::kDefaultMaxBytes);
    // Asks the view for both states at once. The return value says that the command is one the
    // view answers for; whether it is enabled comes back through the reference.
    const auto offered = [&] {
        bool undo = false;
        bool redo = false;
        EXPECT_TRUE(view->OnUpdateCommand(ID_EDIT_UNDO, undo));
        EXPECT_TRUE(view->OnUpdateCommand(ID_EDIT_REDO, redo));
        return std::make_pair(undo, redo);
    };
    EXPECT_EQ(offered(), std::make_pair(false, false));
    // Still reported as handled, although there is nothing to undo; the drawing must stay
    // unmodified.
    EXPECT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_FALSE(document.IsModified());
    for (int i = 0; i < 2; ++i) {
        // The scope ends with each pass of the loop and closes its undo step there, so the two
        // lines make two steps and not one.
        const CCommandScope scope(*view, ID_DRAW_LINE);
        document.Add(std::make_unique<CLineEntity>(5, 10 + i, 35, 10 + i, document.Settings()));
    }
    struct Case {
        unsigned command;
        std::pair<bool, bool> after;
    };
    // From two steps done: the first undo leaves one to undo and one to redo, the second leaves
    // two to redo only. The redos walk back the same way, until nothing is left to redo.
    for (const Case& c : {Case{ID_EDIT_UNDO, {true, true}}, Case{ID_EDIT_UNDO, {false, true}},
                          Case{ID_EDIT_REDO, {true, true}}, Case{ID_EDIT_REDO, {true, false}}}) {
        EXPECT_TRUE(view->OnCommand(c.command));
        EXPECT_EQ(offered(), c.after) << c.command;
    }
}

TEST_F(VelmarCADViewTest, DrawingChangeRepaintsWithTheChange) {
    ShowView();
    view->OnDraw();
    EXPECT_EQ(window.surface.GetPixel(20, kLineRow), 0u);

    document.Add(std::make_unique<CLineEntity>(5, 20, 35, 20, document.Settings()));
    // The test window only counts requests to repaint, so the picture changes at the OnDraw below
    // and not here.
    document.SetDrawingModified(true);
    EXPECT_GE(window.invalidated, 1);
    view->OnDraw();
    EXPECT_EQ(window.surface.GetPixel(20, kLineRow), 0xFFFFFFu);

    // A detached view neither paints nor asks for paints.
    view->AttachWindow(nullptr);
    // Read after the detach, so that only requests made by the change that follows could raise it.
    const int invalidated = window.invalidated;
    document.SetDrawingModified(true);
    view->OnDraw();
    EXPECT_EQ(window.invalidated, invalidated);
}

TEST_F(VelmarCADViewTest, CommandBracketPressesTheButtonAndSwitchesTheMenuBar) {
    ShowView();
    // The optional lets the test choose when the bracket closes: reset ends the first command, and
    // emplace opens the second in the same place.
    std::optional<CCommandScope> running(std::in_place, *view, ID_DRAW_LINE, 0u,
                                         CommandUndoStep::none);
    EXPECT_EQ(view->CurrentCommand(), ID_DRAW_LINE);
    running.reset();
    EXPECT_EQ(view->CurrentCommand(), 0u);
    running.emplace(*view, ID_VIEW_ZOOM_IN, IDR_MENUBAR_SELECTION, CommandUndoStep::none);
    // The first three entries open Draw Line, the next three close it, and the last two open Zoom
    // In, which is still running at the check. With menu 0 the bracket installs bar 246, while the
    // selection menu passed for Zoom In gives 248. The log is not cleared after ShowView, so
    // showing a view must make no frame calls.
    const std::vector<std::string> expected = {"remember 32778", "state 32778 code 130 pressed 1",
                                               "bar 246", "state 32778 code 130 pressed 0",
                                               "bar 128", "text ''",
                                               // Zoom In stays out of the recent strip.
                                               "state 32878 code 130 pressed 1", "bar 248"};
    EXPECT_EQ(frame.calls, expected);
}

TEST_F(VelmarCADViewTest, ACommandEndedByAnExceptionStillClosesItsBracketAndStep) {
    ShowView();
    // A finished step with one record, there to be lost if the bracket below left its own step
    // open.
    document.BeginUndoStep();
    document.Journal().RecordChange(CSettingsChanged(document.Settings()));
    document.EndUndoStep();
    frame.calls.clear();
    // A type of its own, so the handler catches this exception and nothing else.
    struct CThrown {};
    try {
        const CCommandScope scope(*view, ID_DRAW_LINE);
        // Unwinding destroys the scope before the handler is entered, so the closing calls are
        // already in the log when it is checked.
        throw CThrown{};
    } catch (const CThrown&) {
    }
    EXPECT_EQ(view->CurrentCommand(), 0u);
    EXPECT_EQ(frame.calls,
              (std::vector<std::string>{"remember 32778", "state 32778 code 130 pressed 1",
                                        "bar 246", "state 32778 code 130 pressed 0", "bar 128",
                                        "text ''"}));
    // Closed: a later change is not taken for the first record of a step that replaces the
    // one before it.
    document.Journal().RecordChange(CSettingsChanged(document.Settings()));
    // One record from the step made at the start and one from the change just above; the command
    // that threw recorded nothing.
    EXPECT_EQ(document.Journal().step().size(), 2u);
}

TEST_F(VelmarCADViewTest, TitleBarOkClosesTheDrawingAndExitEndsTheProgram) {
    ShowView();
    EXPECT_TRUE(view->OnCommand(ID_OK));
    // The owner only logs its calls, so the view is still there to take Exit after OK has asked
    // for the drawing to be closed.
    EXPECT_TRUE(view->OnCommand(ID_APP_EXIT));
    EXPECT_FALSE(view->OnCommand(ID_APP_ABOUT));  // the application's, not the view's
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"close", "exit"}));
}

TEST_F(VelmarCADViewTest, ModifyCommandsNeedALiveEntityAndTheOthersAreNotTheViews) {
    ShowView();
    const unsigned modify[] = {
        ID_MODIFY_ERASE,        ID_MODIFY_MIRROR,          ID_MODIFY_MOVE,  ID_MODIFY_COPY,
        ID_MODIFY_SEND_TO_BACK, ID_MODIFY_BRING_TO_FRONT,  ID_MODIFY_SCALE, ID_MODIFY_ROTATE,
        ID_DRAW_CHAMFER,        ID_MODIFY_MATCH_PROPERTIES};
    const auto allEnabled = [&](bool expected) {
        for (const unsigned id : modify) {
            // Starts as the opposite of what is expected, so a call that returns true without
            // setting the flag fails too.
            bool enabled = !expected;
            EXPECT_TRUE(view->OnUpdateCommand(id, enabled)) << id;
            EXPECT_EQ(enabled, expected) << id;
        }
    };
    allEnabled(false);
    // The document takes ownership of the line; the plain pointer serves to erase it later.
    CDrawEntity* line =
        document.Add(std::make_unique<CLineEntity>(5, 20, 35, 20, document.Settings()))->entity;
    allEnabled(true);
    // An erased entity stays in the document, so the commands must depend on a live one and not on
    // whether the drawing holds any.
    line->SetErased(true);
    allEnabled(false);
    // With no live entity left, this command is enabled all the same. For Draw Line the view
    // returns false, which leaves the answer to others.
    bool enabled = false;
    EXPECT_TRUE(view->OnUpdateCommand(ID_HELP_THIS_IS, enabled));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(view->OnUpdateCommand(ID_DRAW_LINE, enabled));
}

TEST_F(VelmarCADViewTest, UndoAndRedoRunAsTheViewsCommandAndRepaint) {
    ShowView();
    document.BeginUndoStep();
    CDrawEntity* line =
        document.Add(std::make_unique<CLineEntity>(5, 20, 35, 20, document.Settings()))->entity;
    document.EndUndoStep();
    view->OnDraw();
    // Without this check, the black pixel expected after the undo could also mean that the line
    // had never been drawn.
    ASSERT_EQ(window.surface.GetPixel(20, kLineRow), 0xFFFFFFu);
    frame.calls.clear();

    EXPECT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    // Undoing the addition marks the line erased and does not destroy it, so the pointer stays
    // usable for the redo as well.
    EXPECT_TRUE(line->IsErased());
    view->OnDraw();
    EXPECT_EQ(window.surface.GetPixel(20, kLineRow), 0u);
    // The button shows while it runs; undo stays out of the recent strip.
    const std::vector<std::string> expected = {"state 57643 code 130 pressed 1", "bar 246",
                                               "state 57643 code 130 pressed 0", "bar 128",
                                               "text ''"};
    EXPECT_EQ(frame.calls, expected);

    EXPECT_TRUE(view->OnCommand(ID_EDIT_REDO));
    EXPECT_FALSE(line->IsErased());
    view->OnDraw();
    EXPECT_EQ(window.surface.GetPixel(20, kLineRow), 0xFFFFFFu);
    EXPECT_EQ(view->CurrentCommand(), 0u);
}

// The journal only says that the settings were put back; the view shows their switches.
TEST_F(VelmarCADViewTest, UndoAndRedoOfASettingsChangeShowTheRestoredSwitches) {
    ShowView();
    CDrawingSettings& settings = document.Settings();
    // Each switch starts opposite to the value the change gives it, so all four must move on undo
    // and again on redo.
    settings.gridOn = false;
    settings.snapOn = true;
    settings.objectSnapOn = false;
    settings.intersectionSnapOn = true;
    // The assignments run inside the call, so the settings can be recorded as they were before
    // them; made outside it, they would leave undo nothing to restore.
    RecordSettingsChange(*view, [&] {
        settings.gridOn = true;
        settings.snapOn = false;
        settings.objectSnapOn = true;
        settings.intersectionSnapOn = false;
    });
    // Grid, grid snap, intersection snap, object snap, inside the undo command's bracket.
    auto switches = [](unsigned command, const char* grid, const char* snap,
                       const char* intersection, const char* object) {
        const std::string id = std::to_string(command);
        // The four switch messages come between the opening and closing calls, so the view must
        // send them while the undo or redo command is still running.
        return std::vector<std::string>{"state " + id + " code 130 pressed 1",
                                        "bar 246",
                                        std::string("state 32776 code 130 pressed ") + grid,
                                        std::string("state 32777 code 130 pressed ") + snap,
                                        std::string("state 32823 code 130 pressed ") + intersection,
                                        std::string("state 32822 code 130 pressed ") + object,
                                        "state " + id + " code 130 pressed 0",
                                        "bar 128",
                                        "text ''"};
    };
    // Drops whatever was logged while the change was recorded, so that the comparison covers the
    // undo alone.
    frame.calls.clear();
    ASSERT_TRUE(view->OnCommand(ID_EDIT_UNDO));
    EXPECT_FALSE(settings.gridOn);
    // The arguments follow the order of the messages, not of the assignments: grid off, snap on,
    // intersection snap on, object snap off give 0, 1, 1, 0. Redo turns each of them round.
    EXPECT_EQ(frame.calls, switches(ID_EDIT_UNDO, "0", "1", "1", "0"));
    frame.calls.clear();
    ASSERT_TRUE(view->OnCommand(ID_EDIT_REDO));
    EXPECT_TRUE(settings.gridOn);
    EXPECT_EQ(frame.calls, switches(ID_EDIT_REDO, "1", "0", "0", "1"));
}

}  // namespace
