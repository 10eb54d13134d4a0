// The main frame's logic: menu bars, the toolbar-state message, the prompt bar, the recent
// strip, accelerators, help commands and routing.
#include "app/main_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_scope.h"
#include "commands/point_request.h"
#include "commands/velmar_cad_view.h"
#include "model/draw_entity.h"
#include "model/element_codes.h"
#include "model/velmar_cad_doc.h"
#include "platform/frame.h"
#include "platform/profile_store.h"
#include "platform/scripted_host.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "recording_face.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/string_ids.h"
#include "tests/commands/view_test_doubles.h"
#include "tests/platform/temp_folder.h"

namespace {

// The tests drive the main frame through its public calls and messages, and read the effects from
// a recording face and a recording help double. Probe targets stand in for the view and the
// application to show the order in which commands are routed. The later fixture adds a real
// document, view and scripted message loop, so that one command can arrive while another is
// waiting for a point. There, posted commands travel from the loop through the frame to the routed
// target.
class CMainFrameTest : public testing::Test {
protected:
    // The face and the help must be declared before the frame: members are built in this order,
    // and the frame already installs a menu bar on the face while it is constructed.
    CRecordingFace m_face;
    CRecordingHelp m_help;
    CMainFrame m_frame{m_face, m_help};
};

// A command target that records what reaches it and handles what it was told to.
class CProbeTarget : public ICommandTarget {
public:
    CProbeTarget(const CMainFrame& frame, std::vector<unsigned> handles)
        : m_frame(frame), m_handles(std::move(handles)) {}
    bool OnCommand(unsigned commandId) override {
        received.push_back(commandId);
        // Read during the call, because the frame resets the dispatched id once routing is over.
        dispatching.push_back(m_frame.DispatchingCommand());
        return std::find(m_handles.begin(), m_handles.end(), commandId) != m_handles.end();
    }
    bool OnUpdateCommand(unsigned commandId, bool& enabled) const override {
        // Returning false means having no handler, so the frame goes on to ask the next target;
        // the answer is left untouched.
        if (commandId != updates) return false;
        enabled = answer;
        return true;
    }
    std::vector<unsigned> received;
    std::vector<unsigned> dispatching;
    unsigned updates = 0;
    bool answer = false;

private:
    const CMainFrame& m_frame;
    std::vector<unsigned> m_handles;
};

}  // namespace

TEST_F(CMainFrameTest, CreationInstallsTheDrawingBarWithoutInputPanel) {
    // The one entry comes from the constructor alone, as the test has called nothing yet.
    ASSERT_EQ(m_face.menuBars.size(), 1u);
    EXPECT_EQ(m_face.menuBars[0].id, 128u);
    EXPECT_FALSE(m_face.menuBars[0].inputPanelButton);
    EXPECT_EQ(m_frame.MenuBarId(), 128u);
}

TEST_F(CMainFrameTest, SetMenuBarGivesDialogAndListBarsTheInputPanel) {
    struct Case {
        unsigned id;
        bool inputPanel;
    };
    // Bars 128, 246 and 248 go without the input panel. The table ends with 128 because the check
    // after the loop expects that bar to be the one still shown.
    const Case cases[] = {{169, true}, {240, true}, {246, false}, {247, true}, {248, false},
                          {249, true}, {250, true}, {251, true},  {128, false}};
    for (const Case& c : cases) {
        m_frame.SetMenuBar(c.id);
        EXPECT_EQ(m_frame.MenuBarId(), c.id);
        EXPECT_EQ(m_face.menuBars.back().id, c.id);
        EXPECT_EQ(m_face.menuBars.back().inputPanelButton, c.inputPanel) << c.id;
    }
    // A bar that does not exist leaves the one shown.
    const size_t shown = m_face.menuBars.size();
    // An unknown id is dropped whole: neither the remembered id nor the face changes.
    m_frame.SetMenuBar(4242);
    EXPECT_EQ(m_frame.MenuBarId(), 128u);
    EXPECT_EQ(m_face.menuBars.size(), shown);
}

TEST_F(CMainFrameTest, PromptBarStateReachesTheFace) {
    m_frame.ShowPromptBar(true);
    m_frame.SetPromptText(u"Start?");
    EXPECT_TRUE(m_frame.IsPromptBarShown());
    EXPECT_TRUE(m_face.promptBarShown);
    EXPECT_EQ(m_frame.PromptText(), u"Start?");
    EXPECT_EQ(m_face.promptText, u"Start?");
    m_frame.ShowPromptBar(false);
    EXPECT_FALSE(m_frame.IsPromptBarShown());
    EXPECT_FALSE(m_face.promptBarShown);
}

TEST_F(CMainFrameTest, ToolbarStateChecksTheButtonZoomInAndOutShareOne) {
    struct Case {
        unsigned sent;
        unsigned button;
    };
    // 32878 and 32879 have no button of their own here and both act on 32861; the other codes act
    // on the button with their own number.
    const Case cases[] = {
        {32878, 32861}, {32879, 32861}, {32861, 32861}, {32778, 32778}, {32776, 32776}};
    for (const Case& c : cases) {
        const int position = m_frame.Toolbar().FindButton(c.button);
        // Stops the test before a negative position could be used as an index.
        ASSERT_GE(position, 0);
        // The result 1 says the message was answered, not that a button changed; it is also 1 for
        // another toolbar.
        EXPECT_EQ(SendToolbarState(m_frame, c.sent, 130, true), 1);
        EXPECT_TRUE(m_frame.Toolbar().Buttons()[position].checked) << c.sent;
        EXPECT_EQ(SendToolbarState(m_frame, c.sent, 130, false), 1);
        EXPECT_FALSE(m_frame.Toolbar().Buttons()[position].checked) << c.sent;
    }
    // Five cases, each switched on and then off, tell the face ten times.
    EXPECT_EQ(m_face.toolbarChanges, 2 * 5);
}

TEST_F(CMainFrameTest, ToolbarStateOfAnotherToolbarOrNoButtonLeavesTheToolbar) {
    // 32778 does have a button on toolbar 130, so it is the toolbar number 168 that keeps it
    // unchecked. In the next line the toolbar is right, but 32867 has no button.
    EXPECT_EQ(SendToolbarState(m_frame, 32778, 168, true), 1);
    EXPECT_EQ(SendToolbarState(m_frame, 32867, 130, true), 1);
    for (const CToolbarButton& button : m_frame.Toolbar().Buttons()) EXPECT_FALSE(button.checked);
    EXPECT_EQ(m_face.toolbarChanges, 0);
}

TEST_F(CMainFrameTest, ToolbarStateSetsMenuCheckMarksForAnyCode) {
    SendToolbarState(m_frame, 32878, 130, true);
    SendToolbarState(m_frame, 32822, 0, true);
    EXPECT_TRUE(m_frame.IsMenuChecked(32878));
    // The menu mark belongs to the code that was sent, unlike the toolbar check, which lands on
    // the shared button 32861.
    EXPECT_FALSE(m_frame.IsMenuChecked(32861));
    EXPECT_TRUE(m_frame.IsMenuChecked(32822));
    EXPECT_EQ(m_face.menuCheckChanges, 2);

    SendToolbarState(m_frame, 32878, 130, false);
    EXPECT_FALSE(m_frame.IsMenuChecked(32878));
    // Id 0 marks nothing; an unchanged mark does not bother the face.
    SendToolbarState(m_frame, 0, 130, true);
    SendToolbarState(m_frame, 32822, 0, true);
    // Two marks set and one cleared make three changes; the last two messages add none.
    EXPECT_EQ(m_face.menuCheckChanges, 3);
}

TEST_F(CMainFrameTest, OtherMessagesAreNotAnswered) {
    // The parameters are those of a valid request to check 32778, so only the message number can
    // cause the 0.
    EXPECT_EQ(m_frame.SendFrameMessage(ToolbarStateMessage() + 1, ToolbarStateWParam(32778, 130),
                                       ToolbarStateLParam(true, false)),
              0);
    EXPECT_FALSE(m_frame.Toolbar().Buttons()[6].checked);
}

TEST_F(CMainFrameTest, RememberCommandUpdatesTheStripAndTheFace) {
    m_frame.RememberCommand(32867);
    // A remembered command takes position 8, the place where the recent strip shows it here. This
    // is how 32867 gets a button it lacks in a new frame.
    EXPECT_EQ(m_frame.Toolbar().Buttons()[8].command, 32867u);
    EXPECT_TRUE(m_frame.Toolbar().HasRecentImages());
    EXPECT_EQ(m_face.toolbarChanges, 1);
}

TEST(MainAccelerators, KeysGiveTheirCommands) {
    struct Case {
        char16_t key;
        bool control;
        unsigned command;
    };
    const char16_t f3 = AcceleratorFunctionKey(3);
    const Case cases[] = {
        {u'Q', true, 57665},  {u'q', true, 57665},
        {u'Z', true, 57643},  {u'N', true, 57600},
        {0x1B, false, 32819}, {u'Q', false, 0},
        {0x1B, true, 0},      {u'X', true, 0},
        // The desktop's: Ctrl+O, and the switches' function keys, without Ctrl only.
        {u'o', true, ID_FILE_OPEN},     {u'Y', true, ID_EDIT_REDO},
        {u'Y', false, 0},
        {AcceleratorFunctionKey(7), false, ID_VIEW_GRID},
        {AcceleratorFunctionKey(9), false, ID_SNAP_GRID},
        {f3, false, ID_SNAP_OBJECT},
        {AcceleratorFunctionKey(11), false, ID_SNAP_INTERSECTION},
        // F1, a desktop's help key: the topic of the running command.
        {AcceleratorFunctionKey(1), false, ID_HELP_THIS_IS},
        {f3, true, 0},
        {AcceleratorFunctionKey(8), false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceleratorCommand(c.key, c.control), c.command) << int(c.key) << c.control;
    EXPECT_EQ(MainAccelerators().size(), 11u);
    EXPECT_EQ(AcceleratorText(ID_FILE_OPEN), u"Ctrl+O");
    EXPECT_EQ(AcceleratorText(ID_SNAP_INTERSECTION), u"F11");
    EXPECT_EQ(AcceleratorText(ID_PROMPT_STOP), u"Esc");
    EXPECT_EQ(AcceleratorText(ID_DRAW_LINE), u"");
    EXPECT_EQ(TooltipWithKey(ID_SNAP_OBJECT), u"Object snap (F3)");
    EXPECT_EQ(TooltipWithKey(ID_DRAW_LINE), u"Line");
}

// The right button over the view: the prompt bar's buttons while a command runs, enabled as
// the prompt bar's are; idle, the last command but a switch again; nothing before the first.
TEST_F(CMainFrameTest, TheViewsContextMenuOffersThePromptButtonsOrTheLastCommand) {
    unsigned current = 0;
    m_frame.SetCurrentCommandSource(&current);
    EXPECT_TRUE(m_frame.ViewContextMenu().empty());
    m_frame.RememberCommand(ID_DRAW_CIRCLE_RADIUS);
    m_frame.RememberCommand(ID_SNAP_OBJECT);
    const std::vector<CContextMenuItem> idle = m_frame.ViewContextMenu();
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(idle[0].caption, u"Repeat Circle");
    EXPECT_EQ(idle[0].command, ID_DRAW_CIRCLE_RADIUS);
    EXPECT_TRUE(idle[0].enabled);

    // Only Stop is enabled: the view's handlers answer for the other two.
    CProbeTarget view(m_frame, {});
    view.updates = ID_PROMPT_DEFAULT;
    view.answer = false;
    CProbeTarget dialog(m_frame, {});
    dialog.updates = ID_PROMPT_DIALOG;
    m_frame.SetRouting(&view, &dialog);
    current = ID_DRAW_LINE;
    const std::vector<CContextMenuItem> waiting = m_frame.ViewContextMenu();
    ASSERT_EQ(waiting.size(), 3u);
    const std::u16string captions[] = {u"Enter default value", u"Dialog...", u"Stop"};
    const unsigned commands[] = {ID_PROMPT_DEFAULT, ID_PROMPT_DIALOG, ID_PROMPT_STOP};
    const bool enabled[] = {false, false, true};
    for (size_t i = 0; i < waiting.size(); ++i) {
        EXPECT_EQ(waiting[i].caption, captions[i]);
        EXPECT_EQ(waiting[i].command, commands[i]);
        EXPECT_EQ(waiting[i].enabled, enabled[i]) << i;
    }
}

TEST_F(CMainFrameTest, HelpCommandsOpenTheirTopics) {
    unsigned current = 0;
    m_frame.SetCurrentCommandSource(&current);
    EXPECT_TRUE(m_frame.OnCommand(57670));  // nothing running
    current = 32778;
    EXPECT_TRUE(m_frame.OnCommand(57670));
    current = 32817;  // a command without a topic
    EXPECT_TRUE(m_frame.OnCommand(57670));
    current = 32879;  // Zoom Out, from the menu: the topic of the toolbar's zoom button
    EXPECT_TRUE(m_frame.OnCommand(57670));
    EXPECT_TRUE(m_frame.OnCommand(57668));
    EXPECT_TRUE(m_frame.OnCommand(32858));
    EXPECT_FALSE(m_frame.OnCommand(32778));
    EXPECT_EQ(m_help.topics,
              (std::vector<std::string>{"Main_Contents", "create_lines", "Main_Contents",
                                        "zoom_inout", "Main_Contents", "*NorvoCAD_SM2DT.HTM"}));
}

TEST_F(CMainFrameTest, ThisIsWithoutAViewOpensTheContents) {
    // With no source set, the frame must behave as if no command were running.
    EXPECT_TRUE(m_frame.OnCommand(57670));
    EXPECT_EQ(m_help.topics, std::vector<std::string>{"Main_Contents"});
}

TEST_F(CMainFrameTest, RouteGoesViewFrameApplicationAndKeepsTheDispatchedId) {
    CProbeTarget view(m_frame, {1});
    CProbeTarget application(m_frame, {57600});
    m_frame.SetRouting(&view, &application);

    EXPECT_TRUE(m_frame.RouteCommand(1));      // the view's
    EXPECT_TRUE(m_frame.RouteCommand(57668));  // the frame's
    EXPECT_TRUE(m_frame.RouteCommand(57600));  // the application's
    EXPECT_FALSE(m_frame.RouteCommand(4242));
    // The view is offered every id first. The application sees just what both the view and the
    // frame declined: 57668 ends at the frame and never gets there, while 4242 passes all three
    // and stays unhandled.
    EXPECT_EQ(view.received, (std::vector<unsigned>{1, 57668, 57600, 4242}));
    EXPECT_EQ(application.received, (std::vector<unsigned>{57600, 4242}));
    EXPECT_EQ(view.dispatching, view.received);
    EXPECT_EQ(m_help.topics, std::vector<std::string>{"Main_Contents"});
    // Zero means that nothing is being dispatched, which must hold again after a route, handled or
    // not.
    EXPECT_EQ(m_frame.DispatchingCommand(), 0u);
}

TEST_F(CMainFrameTest, NestedRouteRestoresTheOuterDispatchedId) {
    struct CNesting : ICommandTarget {
        CMainFrame* frame = nullptr;
        std::vector<unsigned> seen;
        bool OnCommand(unsigned commandId) override {
            if (commandId == 32778) {
                // Routes from inside a handler, which enters this same method again with 32776;
                // that id skips the branch, so the nesting stops at one level.
                frame->RouteCommand(32776);
                // Read after the inner route has returned. It must be 32778 again, so the frame
                // has to restore the previous id and not simply clear it.
                seen.push_back(frame->DispatchingCommand());
            }
            return true;
        }
    } view;
    view.frame = &m_frame;
    m_frame.SetRouting(&view, nullptr);
    m_frame.RouteCommand(32778);
    EXPECT_EQ(view.seen, std::vector<unsigned>{32778});
    EXPECT_EQ(m_frame.DispatchingCommand(), 0u);
}

TEST_F(CMainFrameTest, FirstUpdateHandlerOnTheRouteDecidesEnabling) {
    CProbeTarget view(m_frame, {});
    CProbeTarget application(m_frame, {});
    m_frame.SetRouting(&view, &application);
    // Both targets handle 32819 and disagree; the view comes first on the route, so its false
    // wins.
    view.updates = 32819;
    view.answer = false;
    application.updates = 32819;
    application.answer = true;
    EXPECT_FALSE(m_frame.IsCommandEnabled(32819));
    // Now only the application knows this id, so the view's missing handler must not end the
    // search.
    application.updates = 32889;
    application.answer = false;
    EXPECT_FALSE(m_frame.IsCommandEnabled(32889));
    // Without any handler a command counts as enabled.
    EXPECT_TRUE(m_frame.IsCommandEnabled(57600));  // nobody has a handler
}

namespace {

// The view with two commands of the test's own that wait for a first point: what each got
// is logged.
class CWaitingCommands : public ICommandTarget {
public:
    explicit CWaitingCommands(CVelmarCADView& view) : m_view(view) {}
    bool OnCommand(unsigned commandId) override {
        if (commandId != ID_MODIFY_MOVE && commandId != ID_DRAW_LINE) {
            log.push_back("other " + std::to_string(commandId));
            return m_view.OnCommand(commandId);
        }
        log.push_back("begin " + std::to_string(commandId));
        std::optional<CCommandScope> running(std::in_place, m_view, commandId, 0u,
                                             CommandUndoStep::none);
        // The log shows the result's code.
        const int result = static_cast<int>(
            RequestFirstPoint(m_view, IDS_LINE_END_CLOSE, IDS_LINE_END_CLOSE, 0).result);
        running.reset();
        log.push_back("end " + std::to_string(commandId) + " " + std::to_string(result));
        return true;
    }
    std::vector<std::string> log;

private:
    CVelmarCADView& m_view;
};

// A view over a new drawing on a test window, routed through the frame and the scripted loop.
class CInterlockTest : public CMainFrameTest {
protected:
    CInterlockTest() {
        document.OnNewDocument();
        document.SetView(&view);
        view.AttachWindow(&window);
        m_frame.SetMessageLoop(&loop);
        // Posted commands take the frame's route instead of going straight to the view, which is
        // what brings the frame's interlock into play.
        loop.SetCommandReceiver([this](unsigned id) { m_frame.RouteCommand(id); });
    }
    // The view is declared after the document and so destroyed before it. Detaching it here keeps
    // the document from holding a pointer to a view that is gone.
    ~CInterlockTest() override { document.SetView(nullptr); }

    // The view's own commands with the stylus going to it.
    void RouteToTheView() {
        m_frame.SetRouting(&view, nullptr);
        loop.SetPointerReceiver(
            [this](const CPointerMessage& message) { view.OnPointer(message); });
    }
    void PostTaps(std::initializer_list<CDevicePoint> taps) {
        for (const CDevicePoint at : taps) {
            loop.PostPointer({PointerAction::down, at});
            loop.PostPointer({PointerAction::up, at});
        }
    }

    CTempFolder folder;
    // The profile takes its path from the folder, which therefore has to be declared above it.
    CProfileStore profile{folder / "NorvoCAD.ini"};
    CVelmarCADDoc document;
    COwnerLog owner;
    CScriptedMessageLoop loop;
    CScriptedPrompts prompts;
    CScriptedDialogs dialogs;
    CTestWindow window{240, 320};
    // Declared last because it is built from the members above, and from the frame in the base
    // class.
    CVelmarCADView view{document, m_frame, owner, CViewHost{loop, prompts, dialogs},
                        profile,  nullptr};
};

}  // namespace

TEST_F(CInterlockTest, InterlockStopsTheWaitingCommandBeforeTheNextStarts) {
    CWaitingCommands commands(view);
    m_frame.SetRouting(&commands, nullptr);

    // Move waits; the object snap switch runs nested; Line stops Move and then starts.
    loop.PostCommand(ID_MODIFY_MOVE);
    loop.PostCommand(ID_SNAP_OBJECT);
    loop.PostCommand(ID_DRAW_LINE);
    loop.PumpAll();
    // Move is still waiting when 32822 runs, so a nested command leaves it alone. Line makes the
    // frame send 32819 first, which ends Move with 7, and only then does Line begin. No second
    // 32819 appears: Line ends with 1 when the queue has nothing more to give.
    const std::vector<std::string> expected = {"begin 32814", "other 32822", "other 32819",
                                               "end 32814 7", "begin 32778", "end 32778 1"};
    EXPECT_EQ(commands.log, expected);
    EXPECT_EQ(m_frame.MenuBarId(), 128u);
}

// A posted command meets its update handler as a button does: Erase on an empty drawing and the
// default before a line chain offers one neither run nor stop the waiting Line.
TEST_F(CInterlockTest, ADisabledCommandIsNotRoutedAndStopsNothing) {
    RouteToTheView();
    loop.PostCommand(ID_DRAW_LINE);
    int step = 0;
    loop.SetFeeder([&] {
        switch (step++) {
            case 0:
                EXPECT_FALSE(m_frame.RouteCommand(ID_MODIFY_ERASE));
                [[fallthrough]];
            case 2:
                // After one segment too: the default closes the chain only from the second on.
                EXPECT_FALSE(m_frame.RouteCommand(ID_PROMPT_DEFAULT));
                EXPECT_EQ(view.CurrentCommand(), ID_DRAW_LINE);
                EXPECT_EQ(view.GetInputState(), InputState::Waiting);
                return true;
            case 1:
                PostTaps({{40, 200}, {150, 90}});
                return true;
            case 3:
                loop.PostCommand(ID_PROMPT_STOP);
                return true;
            default:
                return false;
        }
    });
    loop.PumpAll();
    EXPECT_EQ(step, 4);
    EXPECT_EQ(view.CurrentCommand(), 0u);
    // One segment, not closed back to its start.
    int lines = 0;
    for (const CDrawEntity* entity : document.Entities()) lines += !entity->IsErased();
    EXPECT_EQ(lines, 1);
}

TEST(CommandRecords, DonutStopsARunningCommandLikeChamfer) {
    int stopping = 0;
    for (const CommandRecord& record : CommandRecords()) stopping += record.stopsRunningCommand;
    EXPECT_EQ(stopping, 40);
    EXPECT_TRUE(FindCommand(ID_DRAW_CHAMFER)->stopsRunningCommand);
    // Open replaces the drawing that a waiting command works on, as New does.
    EXPECT_TRUE(FindCommand(ID_FILE_OPEN)->stopsRunningCommand);
    EXPECT_TRUE(FindCommand(ID_DRAW_DONUT)->stopsRunningCommand);
    // A symbol saved amid a command would hold its half-made entity; one opened replaces the
    // drawing.
    EXPECT_TRUE(FindCommand(ID_FILE_SAVE_AS_SYMBOL)->stopsRunningCommand);
    EXPECT_TRUE(FindCommand(ID_FILE_EDIT_SYMBOL)->stopsRunningCommand);
    // The view's own commands never stop a running command.
    for (const unsigned own : {ID_OK, ID_PROMPT_STOP, ID_PROMPT_DEFAULT, ID_PROMPT_DIALOG,
                               ID_APP_EXIT, ID_SNAP_OBJECT}) {
        const CommandRecord* record = FindCommand(own);
        EXPECT_TRUE(!record || !record->stopsRunningCommand) << own;
    }
}

TEST_F(CInterlockTest, LineStartedWhileCircleWaitsStopsTheCircleAndDraws) {
    RouteToTheView();

    // Circle waits for its centre when Line comes; once the queue has run dry (Line has
    // started) the two taps come, then Stop.
    loop.PostCommand(ID_DRAW_CIRCLE_RADIUS);
    loop.PostCommand(ID_DRAW_LINE);
    int step = 0;
    loop.SetFeeder([&] {
        switch (step++) {
            case 0:
                PostTaps({{40, 200}, {150, 90}});
                return true;
            case 1:
                loop.PostCommand(ID_PROMPT_STOP);
                return true;
            default:
                return false;
        }
    });
    loop.PumpAll();

    std::vector<int> types;
    for (const CDrawEntity* entity : document.Entities()) types.push_back(entity->GetType());
    EXPECT_EQ(types, (std::vector<int>{kElementLine}));
    EXPECT_EQ(view.CurrentCommand(), 0u);
    EXPECT_EQ(m_frame.MenuBarId(), 128u);
}
