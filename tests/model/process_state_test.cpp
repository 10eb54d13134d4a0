// The process-wide state: shared linetypes and the model's prompts.
#include <gtest/gtest.h>

#include "model/process_state.h"
#include "platform/host.h"

namespace {

// Needed only for its address, which the prompts test compares with the installed pointer.
class CAnswerYes : public IUserPrompts {
public:
    MessageAnswer MessageBox(const std::u16string&, MessageIcon, MessageButtons) override {
        return MessageAnswer::yes;
    }
};

TEST(ProcessState, ResetKeepsTheSharedLinetypesWhereTheyAre) {
    CSharedLinetypes& shared = SharedLinetypes();
    EXPECT_EQ(&shared, &ProcessState().linetypes);
    // Taken before the reset, so the later comparison fails if the reset moves the linetypes
    // instead of refilling them in place.
    const CLinetype* byLayer = &shared.byLayer;
    // Gives the reset something to undo: 0.25 must be gone afterwards, leaving 2.0 and -2.0.
    shared.selected.AddElement(0.25);
    ResetProcessState();
    EXPECT_EQ(&SharedLinetypes().byLayer, byLayer);
    EXPECT_EQ(SharedLinetypes().selected.elements(), (std::vector<double>{2.0, -2.0}));
}

TEST(ProcessState, PromptsFallBackToTheConsole) {
    IUserPrompts* console = ProcessState().prompts;
    ASSERT_NE(console, nullptr);
    CAnswerYes host;
    SetProcessPrompts(&host);
    EXPECT_EQ(ProcessState().prompts, &host);
    SetProcessPrompts(nullptr);
    EXPECT_EQ(ProcessState().prompts, console);
    // Installed again so that the reset, not the null call, has to restore the console before the
    // local host dies.
    SetProcessPrompts(&host);
    ResetProcessState();
    EXPECT_EQ(ProcessState().prompts, console);
}

}  // namespace
