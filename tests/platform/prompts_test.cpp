// Message boxes without a user: the scripted test prompts and the console prompts.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/console_prompts.h"
#include "platform/scripted_prompts.h"

namespace {

// Exercises two ways of answering message boxes with no user present: one takes queued answers and
// records each box, the other writes the text to a stream. Both give the first button of the set
// when nothing else decides, the rule that DefaultAnswer states. File failures enter both through
// ReportFileFailure, which ends as a recorded box in one and as a line of output in the other.
TEST(Prompts, DefaultAnswerIsTheFirstButton) {
    EXPECT_EQ(DefaultAnswer(MessageButtons::ok), MessageAnswer::ok);
    EXPECT_EQ(DefaultAnswer(MessageButtons::okCancel), MessageAnswer::ok);
    EXPECT_EQ(DefaultAnswer(MessageButtons::yesNo), MessageAnswer::yes);
    EXPECT_EQ(DefaultAnswer(MessageButtons::yesNoCancel), MessageAnswer::yes);
    EXPECT_EQ(DefaultAnswer(MessageButtons::retryCancel), MessageAnswer::retry);
}

// Answers are queued before the boxes appear and leave first in, first out, one for each box. Two
// answers meet three boxes here, so the last box also covers the empty queue.
TEST(Prompts, ScriptedPromptsAnswerInOrderAndRecordEveryBox) {
    CScriptedPrompts prompts;
    prompts.Answer(MessageAnswer::no);
    prompts.Answer(MessageAnswer::cancel);
    EXPECT_EQ(prompts.pendingAnswers(), 2u);

    EXPECT_EQ(prompts.MessageBox(u"Save changes to a?", MessageIcon::question,
                                 MessageButtons::yesNoCancel),
              MessageAnswer::no);
    EXPECT_EQ(prompts.MessageBox(u"Save changes to b?", MessageIcon::question,
                                 MessageButtons::yesNoCancel),
              MessageAnswer::cancel);
    // With the script used up a box takes its first button and is marked.
    EXPECT_EQ(
        prompts.MessageBox(u"Failed to open document.", MessageIcon::stop, MessageButtons::ok),
        MessageAnswer::ok);
    // The third box took its answer from the default, so the count stays at 0 and does not wrap
    // below it.
    EXPECT_EQ(prompts.pendingAnswers(), 0u);

    const auto& records = prompts.records();
    // ASSERT stops the test on a wrong count, since the indexing below would otherwise read past
    // the end.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].text, u"Save changes to a?");
    EXPECT_EQ(records[0].icon, MessageIcon::question);
    EXPECT_EQ(records[0].buttons, MessageButtons::yesNoCancel);
    EXPECT_EQ(records[0].answer, MessageAnswer::no);
    EXPECT_FALSE(records[0].unscripted);
    EXPECT_EQ(records[1].answer, MessageAnswer::cancel);
    EXPECT_FALSE(records[1].unscripted);
    EXPECT_EQ(records[2].text, u"Failed to open document.");
    EXPECT_EQ(records[2].icon, MessageIcon::stop);
    EXPECT_EQ(records[2].answer, MessageAnswer::ok);
    // The answer alone cannot show this: a scripted ok would look the same as the default one.
    EXPECT_TRUE(records[2].unscripted);
}

TEST(Prompts, ConsolePromptsWriteTheTextAndTakeTheFirstButton) {
    std::ostringstream out;
    CConsolePrompts prompts(out);
    EXPECT_EQ(prompts.MessageBox(u"Failed to open \u00E9.", MessageIcon::stop,
                                 MessageButtons::retryCancel),
              MessageAnswer::retry);
    EXPECT_EQ(prompts.MessageBox(u"Save?", MessageIcon::question, MessageButtons::yesNo),
              MessageAnswer::yes);
    // The stop icon adds "error: " after the program name, the question icon adds nothing. The
    // UTF-16 character U+00E9 leaves as its two UTF-8 bytes, C3 A9.
    EXPECT_EQ(out.str(), "norvocad: error: Failed to open \xC3\xA9.\nnorvocad: Save?\n");
}

// A box shows the platform's text with the cause as a sentence on a second line, unless its
// text says it already; a console names the file and the cause.
TEST(Prompts, AFileFailureIsTheBoxWithItsCauseOrTheFileAndItsCause) {
    // No icon is given here, so the exclamation icon expected below is the default of
    // CFileFailure.
    const CFileFailure open{CFileFailure::Operation::open, "/tmp/a b.NorvoDWG", "no such file",
                            u"Failed to open document."};
    const CFileFailure write{CFileFailure::Operation::write, "out.bmp", "disk full",
                             u"Failed to save document.", MessageIcon::stop};
    // The last value, true, marks a text that already states its cause, so the box leaves out "no
    // file name".
    const CFileFailure named{CFileFailure::Operation::write, "out.bmp", "no file name",
                             u"Please enter a file name.", MessageIcon::stop, true};
    CScriptedPrompts boxes;
    boxes.ReportFileFailure(open);
    boxes.ReportFileFailure(write);
    boxes.ReportFileFailure(named);
    ASSERT_EQ(boxes.records().size(), 3u);
    // The cause "no such file" gains a capital and a full stop when it becomes the second line.
    EXPECT_EQ(boxes.records()[0].text, u"Failed to open document.\nNo such file.");
    EXPECT_EQ(boxes.records()[0].icon, MessageIcon::exclamation);
    EXPECT_EQ(boxes.records()[1].text, u"Failed to save document.\nDisk full.");
    EXPECT_EQ(boxes.records()[1].icon, MessageIcon::stop);
    EXPECT_EQ(boxes.records()[2].text, u"Please enter a file name.");

    std::ostringstream out;
    CConsolePrompts console(out);
    console.ReportFileFailure(open);
    console.ReportFileFailure(write);
    // An empty name shows as one.
    console.ReportFileFailure({CFileFailure::Operation::write, "", "no file name", {}});
    // The operation picks "open" or "write", and the box text is not used. A path with a space
    // stays unquoted.
    EXPECT_EQ(out.str(),
              "norvocad: cannot open /tmp/a b.NorvoDWG: no such file\n"
              "norvocad: cannot write out.bmp: disk full\n"
              "norvocad: cannot write \"\": no file name\n");
}

}  // namespace
