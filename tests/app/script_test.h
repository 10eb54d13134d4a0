// A fixture that runs a script's text through the real program from a folder of its own, with
// the fonts of the sources, as `norvocad --script` runs it at 240 x 320.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/script_runner.h"
#include "tests/model/font_folder_scope.h"
#include "tests/platform/temp_folder.h"

class CScriptTest : public testing::Test {
protected:
    // Runs text as a script from the test's folder; returns the status, err gets the output.
    int Run(const std::string& text, std::string& err) {
        const std::filesystem::path script = folder / "test.script";
        std::ofstream(script) << text;
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        std::ostringstream out;
        const int status = RunScriptFile(script, 240, 320, out);
        std::filesystem::current_path(before);
        err = out.str();
        return status;
    }

    CTempFolder folder;
    // Texts are picked by their strokes, which need the fonts: they lie in the sources here.
    CFontFolderScope fonts{std::filesystem::path(NORVOCAD_SOURCE_DIR) / "resources/fonts"};
};
