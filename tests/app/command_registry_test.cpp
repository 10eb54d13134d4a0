// The command registry: the handler table bound to the command table, and every command the
// menus and toolbars can post taken by someone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "app/main_frame.h"
#include "app/toolbar_model.h"
#include "commands/command_handlers.h"
#include "recording_face.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "resources/menus.h"

namespace {

// Every command a menu (soft-key or desktop) or a toolbar button can post.
std::set<unsigned> PostableCommands() {
    std::set<unsigned> ids;
    const std::function<void(const MenuItem&)> collect = [&](const MenuItem& item) {
        if (item.items.empty()) ids.insert(item.command);
        for (const MenuItem& child : item.items) collect(child);
    };
    for (const SoftKeyBar& bar : SoftKeyBars()) {
        collect(bar.left);
        collect(bar.right);
        for (const MenuItem& menu : DesktopMenuBar(bar)) collect(menu);
    }
    const CToolbarModel toolbar;
    for (const CToolbarButton& button : toolbar.Buttons()) ids.insert(button.command);
    for (const unsigned id : DesktopToolbarCommands()) {
        if (id != 0) ids.insert(id);
    }
    return ids;
}

// Taken by the view's own switch: the request's answers, Exit, Undo and Redo.
const std::set<unsigned> kTakenByTheView = {
    ID_OK, ID_APP_EXIT, ID_PROMPT_DIALOG, ID_PROMPT_STOP, ID_EDIT_UNDO, ID_EDIT_REDO,
};
// Taken by the application, the document list or the dialog that shows the bar.
const std::set<unsigned> kTakenByTheApplication = {
    ID_FILE_NEW,         ID_FILE_OPEN,      ID_FILE_SAVE,        ID_FILE_SAVE_AS, ID_APP_ABOUT,
    ID_FILE_EDIT_SYMBOL, ID_FILE_SEND_MAIL, ID_FILE_RENAME_MOVE, ID_CANCEL,       ID_ON_SCREEN,
    ID_FILE_PRINT,       ID_FILE_EXPORT_PAGE,
    ID_FILE_SAVE_AS_SYMBOL,
    ID_COMMAND_PALETTE,
};
// Taken by the frame: the help commands (checked below by running them).
const std::set<unsigned> kTakenByTheFrame = {ID_HELP_THIS_IS, ID_HELP_CONTENTS, ID_HELP_CONTACT_US};

bool HasBody(unsigned id) {
    const CCommandHandler* handler = FindCommandHandler(id);
    return handler && handler->body;
}

TEST(CommandRegistry, EveryHandlerIsBoundToACommandRecordOnce) {
    const auto handlers = CommandHandlers();
    ASSERT_FALSE(handlers.empty());
    for (std::size_t i = 0; i < handlers.size(); ++i) {
        const CCommandHandler& handler = handlers[i];
        EXPECT_NE(FindCommand(handler.id), nullptr) << handler.id << " has no record";
        EXPECT_EQ(FindCommandHandler(handler.id), &handler) << handler.id;
        // A row without a body is there only for its enabling rule.
        EXPECT_TRUE(handler.body || handler.enabling) << handler.id << " is an empty row";
        if (i > 0) {
            EXPECT_LT(handlers[i - 1].id, handler.id) << "row " << i << " out of order";
        }
    }
    EXPECT_EQ(FindCommandHandler(ID_UNASSIGNED_32877), nullptr);
}

// A menu item or button whose command no one takes does nothing when tapped: each is the
// view's handler or one of the other targets'.
TEST(CommandRegistry, EveryPostableCommandHasARecordAndAHandler) {
    const std::set<unsigned> postable = PostableCommands();
    ASSERT_GT(postable.size(), 50u);
    for (const unsigned id : postable) {
        EXPECT_NE(FindCommand(id), nullptr) << id << " has no record";
        const int takers = HasBody(id) + kTakenByTheView.count(id) +
                           kTakenByTheApplication.count(id) + kTakenByTheFrame.count(id);
        EXPECT_EQ(takers, 1) << id << (takers == 0 ? " is taken by no one" : " is listed twice");
    }
    // The lists hold only what is posted, so a command built or taken off the menus leaves them.
    for (const auto* list :
         {&kTakenByTheView, &kTakenByTheApplication, &kTakenByTheFrame}) {
        for (const unsigned id : *list) EXPECT_TRUE(postable.count(id)) << id << " is not posted";
    }
}

TEST(CommandRegistry, TheFrameTakesItsHelpCommands) {
    CRecordingFace face;
    CRecordingHelp help;
    CMainFrame frame(face, help);
    for (const unsigned id : kTakenByTheFrame) EXPECT_TRUE(frame.OnCommand(id)) << id;
    EXPECT_EQ(help.topics.size(), kTakenByTheFrame.size());
    EXPECT_FALSE(frame.OnCommand(ID_DRAW_LINE));
}

}  // namespace
