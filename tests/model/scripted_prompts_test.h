// A test whose model reports its problems to a scripted host, so that the test sees every
// message box the code under test shows.
#pragma once

#include <gtest/gtest.h>

#include "model/process_state.h"
#include "platform/scripted_prompts.h"

class ScriptedPromptsTest : public ::testing::Test {
protected:
    void SetUp() override { SetProcessPrompts(&m_prompts); }
    void TearDown() override { SetProcessPrompts(nullptr); }

    CScriptedPrompts m_prompts;
};
