// The program's command line: a drawing to open in the window, or a batch conversion.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

struct CCommandLine {
    enum class Action { window, convert, help };

    Action action = Action::window;
    // window: the drawing to open, empty for a new one.
    std::filesystem::path drawing;
    // convert: read input, write output; the kind of output follows its extension.
    std::filesystem::path input;
    std::filesystem::path output;
    // Bitmap output: picture size in pixels and background.
    int width = 240;
    int height = 320;
    bool whiteBackground = false;
};

// The arguments after the program name. A mistake gives no value and the reason in error.
std::optional<CCommandLine> ParseCommandLine(std::span<const std::string> args, std::string& error);

// What --help prints.
extern const char* const kUsage;
