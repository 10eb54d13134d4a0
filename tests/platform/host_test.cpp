// The host's pieces that hold logic: registered messages and the toolbar-state message,
// filter strings, the scripted loop's queue, and programs started without a shell.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/file_choice.h"
#include "platform/frame.h"
#include "platform/process_launcher.h"
#include "platform/scripted_host.h"
#include "tests/platform/temp_folder.h"

namespace {

TEST(RegisteredMessages, SameNameSameNumberAndTheToolbarStateFallback) {
    const unsigned a = RegisterWindowMessage(u"test:first");
    EXPECT_GE(a, kFirstRegisteredMessage);
    EXPECT_EQ(RegisterWindowMessage(u"TEST:FIRST"), a);
    EXPECT_NE(RegisterWindowMessage(u"test:second"), a);
    EXPECT_EQ(FindRegisteredMessage(u"test:none"), 0u);

    // A sender that finds no number yet registers the older name and keeps that number.
    const unsigned fallback = ToolbarStateMessage();
    EXPECT_EQ(fallback, FindRegisteredMessage(u"qubCAD:g_SetTBBtnMsg"));
    const unsigned registered = RegisterWindowMessage(u"velmarCAD:g_SetTBBtnMsg");
    EXPECT_EQ(ToolbarStateMessage(), registered);
    EXPECT_NE(registered, fallback);

    EXPECT_EQ(ToolbarStateWParam(32861, 130), (32861u << 16) | 130u);
    EXPECT_EQ(ToolbarStateLParam(true, true), 0x10001u);
    EXPECT_EQ(ToolbarStateLParam(false, false), 0u);
}

TEST(FileFilter, EntriesOfTheStringTableForm) {
    const auto entries =
        ParseFileFilter(u"NorvoCAD Drawing|*.NorvoDWG|Pictures|*.bmp;*.png|Trailing description||");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].description, u"NorvoCAD Drawing");
    EXPECT_EQ(entries[0].patterns, std::vector<std::u16string>{u"*.NorvoDWG"});
    EXPECT_EQ(entries[1].patterns, (std::vector<std::u16string>{u"*.bmp", u"*.png"}));
    EXPECT_TRUE(ParseFileFilter(u"").empty());
    EXPECT_TRUE(ParseFileFilter(u"||").empty());
    EXPECT_EQ(ParseFileFilter(u"All|*").size(), 1u);
}

TEST(FileFilter, ChosenEntriesKeepTheirOrder) {
    const std::u16string_view filter = u"Drawing|*.NorvoDWG|Pictures|*.bmp;*.png||";
    EXPECT_EQ(FilterOfEntries(filter, {0}), u"Drawing|*.NorvoDWG||");
    EXPECT_EQ(FilterOfEntries(filter, {1, 0, 5}), u"Pictures|*.bmp;*.png|Drawing|*.NorvoDWG||");
}

TEST(ScriptedMessageLoop, PeeksAtAWaitingMoveAndDeliversInOrder) {
    CScriptedMessageLoop loop;
    std::vector<std::string> seen;
    loop.SetCommandReceiver([&](unsigned id) { seen.push_back("command " + std::to_string(id)); });
    loop.SetPointerReceiver([&](const CPointerMessage& m) {
        seen.push_back("pointer " + std::to_string(m.position.x) + "," +
                       std::to_string(m.position.y));
    });
    EXPECT_FALSE(loop.PeekPointerMove());
    loop.PostPointer({PointerAction::move, {3, 4}});
    loop.PostCommand(32819);
    ASSERT_TRUE(loop.PeekPointerMove());
    EXPECT_EQ(loop.PeekPointerMove()->x, 3);
    EXPECT_EQ(loop.QueuedCount(), 2u);  // peeking leaves it there
    EXPECT_TRUE(loop.PumpMessage());
    EXPECT_FALSE(loop.PeekPointerMove());  // a command is next
    EXPECT_TRUE(loop.PumpMessage());
    EXPECT_EQ(seen, (std::vector<std::string>{"pointer 3,4", "command 32819"}));
    // Nothing left to wait for: a waiting loop ends instead of hanging.
    EXPECT_FALSE(loop.PumpMessage());
    EXPECT_TRUE(loop.IsQuitting());
}

TEST(ScriptedMessageLoop, AFeederTakesOneStepEachTimeTheQueueIsEmpty) {
    CScriptedMessageLoop loop;
    std::vector<unsigned> delivered;
    loop.SetCommandReceiver([&](unsigned id) { delivered.push_back(id); });
    int steps = 0;
    // Step 1 posts two commands, step 2 posts nothing, then the feeder is done.
    loop.SetFeeder([&] {
        ++steps;
        if (steps == 1) {
            loop.PostCommand(10);
            loop.PostCommand(11);
        }
        return steps < 3;
    });
    EXPECT_TRUE(loop.PumpMessage());  // step 1
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(loop.PumpMessage());  // 10
    EXPECT_TRUE(loop.PumpMessage());  // 11
    EXPECT_EQ(delivered, (std::vector<unsigned>{10, 11}));
    EXPECT_TRUE(loop.PumpMessage());  // step 2: nothing posted, but the pump returns
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(loop.PumpMessage());  // step 3 says done
    EXPECT_TRUE(loop.IsQuitting());
}

// Waits for a started program's file to appear.
bool AppearsSoon(const std::filesystem::path& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(path);
}

TEST(ProcessLauncher, ArgumentsReachTheProgramAsTheyStand) {
    CTempFolder folder;
    // Names a shell would act on: a command separator, a substitution, spaces and quotes.
    const auto source = folder / "a; touch injected $(touch injected2) 'q'.NorvoDWG";
    const auto target = folder / "copy \"of\" it.NorvoDWG";
    std::ofstream(source) << "drawing";
    CProcessLauncher launcher;
    ASSERT_TRUE(launcher.StartProgram("cp", {"--", source.string(), target.string()}));
    EXPECT_TRUE(AppearsSoon(target));
    EXPECT_FALSE(std::filesystem::exists(folder / "injected"));
    EXPECT_FALSE(std::filesystem::exists("injected2"));
    EXPECT_FALSE(launcher.StartProgram("norvocad-no-such-program", {}));
}

}  // namespace
