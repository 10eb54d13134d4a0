#include "app/command_line.h"

#include <charconv>

const char* const kUsage =
    "usage: norvocad [DRAWING]\n"
    "       norvocad --convert IN OUT [--size WxH] [--white]\n"
    "\n"
    "  DRAWING             a drawing (.NorvoDWG) to open; without one a new drawing starts\n"
    "  --convert IN OUT    read the drawing IN and write OUT; the extension of OUT chooses\n"
    "                      what is written: .NorvoDWG a drawing, .bmp a 256-colour bitmap\n"
    "  --size WxH          bitmap size in pixels (default 240x320)\n"
    "  --white             bitmap on a white background (default black)\n";

namespace {

// A whole decimal number above 0 that fits an int.
bool ParsePositive(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string::npos && ParsePositive(std::string_view(text).substr(0, x), width) &&
           ParsePositive(std::string_view(text).substr(x + 1), height);
}

}  // namespace

std::optional<CCommandLine> ParseCommandLine(std::span<const std::string> args,
                                             std::string& error) {
    CCommandLine line;
    bool sizeGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.action = CCommandLine::Action::help;
            return line;
        }
        if (arg == "--convert") {
            if (i + 2 >= args.size()) {
                error = "--convert needs an input and an output file";
                return std::nullopt;
            }
            line.action = CCommandLine::Action::convert;
            line.input = args[++i];
            line.output = args[++i];
        } else if (arg == "--size") {
            if (i + 1 >= args.size() || !ParseSize(args[i + 1], line.width, line.height)) {
                error = "--size needs a size such as 240x320";
                return std::nullopt;
            }
            sizeGiven = true;
            ++i;
        } else if (arg == "--white") {
            line.whiteBackground = true;
        } else if (arg.starts_with("-")) {
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (line.drawing.empty()) {
            line.drawing = arg;
        } else {
            error = "only one drawing can be opened";
            return std::nullopt;
        }
    }
    if (line.action == CCommandLine::Action::convert && !line.drawing.empty()) {
        error = "a conversion takes no further drawing";
        return std::nullopt;
    }
    if (line.action != CCommandLine::Action::convert && (sizeGiven || line.whiteBackground)) {
        error = "--size and --white belong to --convert";
        return std::nullopt;
    }
    return line;
}
