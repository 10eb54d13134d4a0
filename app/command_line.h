// The program's command line: a drawing to open in the window, a batch conversion, or a
// script of user actions replayed without a window.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/print_options.h"

struct CCommandLine {
    enum class Action { window, convert, script, help, version };

    Action action = Action::window;
    // window: the drawing to open, empty for a new one.
    std::filesystem::path drawing;
    // convert: read input, write output; the kind of output follows its extension.
    std::filesystem::path input;
    std::filesystem::path output;
    // script: the script to replay.
    std::filesystem::path script;
    // Picture output: size in pixels and background. The window and a script: the size of
    // the view area (for the window only when sizeGiven).
    int width = 240;
    int height = 320;
    bool sizeGiven = false;
    bool whiteBackground = false;
    // PDF and SVG output: the page, the area, the scale and the pens; printOptionsGiven when
    // any of their options was given (they belong to such an output only).
    CPrintOptions print;
    bool printOptionsGiven = false;
};

// The arguments after the program name. Options and file names may come in any order; "--"
// makes every later argument a file name. A mistake gives no value and the reason in error:
// also an empty file name, and a --size of which no view (or, with --convert, no picture) can
// be made (CSurface::Fits).
std::optional<CCommandLine> ParseCommandLine(std::span<const std::string> args, std::string& error);

// A picture size "WIDTHxHEIGHT" of whole numbers above 0 that fit an int; false, with width
// and height unchanged, for anything else.
bool ParseSize(std::string_view text, int& width, int& height);

// What --help prints.
extern const char* const kUsage;
// What --version prints: the program's name and version.
extern const char* const kVersionText;
