// The block dialog's way to the symbol library: the chooser's answer passes unchanged, and a
// program without a library says so instead of answering a symbol.
#include "commands/symbol_chooser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/scripted_prompts.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// Checks that ChooseSymbolFile hands on what a chooser answers and shows a message only when there
// is no chooser. This one returns a fixed answer and counts how often it is asked, so a test can
// see that one request leads to exactly one question.
class CFixedChooser : public ISymbolChooser {
public:
    explicit CFixedChooser(std::optional<std::u16string> answer) : m_answer(std::move(answer)) {}
    std::optional<std::u16string> ChooseSymbolFile() override {
        ++asked;
        return m_answer;
    }
    int asked = 0;

private:
    std::optional<std::u16string> m_answer;
};

TEST(SymbolChooserTest, TheChoosersAnswerPassesWithoutAMessage) {
    // An empty answer must pass as silently as a path, so that choosing nothing is not reported as
    // a missing library.
    const std::optional<std::u16string> answers[] = {u"/home/user/Symbols/Valves/Gate.NorvoDWG",
                                                     std::nullopt};
    for (const auto& answer : answers) {
        CFixedChooser chooser(answer);
        CScriptedPrompts prompts;
        EXPECT_EQ(ChooseSymbolFile(&chooser, prompts), answer);
        EXPECT_EQ(chooser.asked, 1);
        EXPECT_TRUE(prompts.records().empty());
    }
}

TEST(SymbolChooserTest, WithoutALibraryTheUserIsToldAndNothingIsChosen) {
    CScriptedPrompts prompts;
    EXPECT_EQ(ChooseSymbolFile(nullptr, prompts), std::nullopt);
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text, LoadString(IDS_MSG_NO_SYMBOL_LIBRARY));
    // If the string resource were empty, the comparison above would still hold, so the text is
    // also checked to say something.
    EXPECT_FALSE(prompts.records()[0].text.empty());
}

}  // namespace
