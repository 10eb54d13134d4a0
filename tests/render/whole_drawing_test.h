// What the render tests that draw whole drawings share: a fresh process state, scripted prompts
// and the program's fonts, so that texts draw their letters.
#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "model/process_state.h"
#include "platform/scripted_prompts.h"
#include "tests/model/font_folder_scope.h"

class CWholeDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        SetProcessPrompts(&prompts);
        m_fonts.emplace(NORVOCAD_FONT_FOLDER);
    }
    void TearDown() override {
        m_fonts.reset();
        SetProcessPrompts(nullptr);
    }

    CScriptedPrompts prompts;

private:
    std::optional<CFontFolderScope> m_fonts;
};
