// The command line: the usage text, and the options read in any order.
#include "app/command_line.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/surface.h"

// Turns the program's arguments into one CCommandLine, or into an error text and no result.
// ParseCommandLine first walks the arguments once, setting options and gathering everything else
// as files. It then checks the combinations, which cannot be judged earlier because options may
// come in any order, and finally gives the files their roles by mode and position. The helpers
// before it check numbers, picture sizes and output extensions.
const char* const kUsage =
    "usage: norvocad [--size WxH] [--] [DRAWING]\n"
    "       norvocad --convert IN OUT [--size WxH] [--white]\n"
    "       norvocad --convert IN OUT.pdf|OUT.svg [--paper A3] [--landscape]\n"
    "                [--scale 1:50 | --fit] [--area limits|extents] [--mono]\n"
    "       norvocad --script FILE [--size WxH]\n"
    "       norvocad --help | --version\n"
    "\n"
    "  DRAWING             a drawing (.NorvoDWG) or a DXF file (.dxf) to open; without one a\n"
    "                      new drawing starts\n"
    "  --convert IN OUT    read the drawing or DXF file IN and write OUT; the extension\n"
    "                      of OUT chooses what is written: .NorvoDWG a drawing, .dxf a\n"
    "                      DXF file for other CAD programs, .bmp a 256-colour bitmap,\n"
    "                      .png a PNG picture, .pdf a PDF page and .svg an SVG drawing,\n"
    "                      both at a true scale\n"
    "  --script FILE       replay the user actions of FILE without a window (see\n"
    "                      docs/script.md); the status is 0 when every check held\n"
    "  --size WxH          picture size in pixels (default 240x320); with the window or a\n"
    "                      script, the size of its view area (240x320 shows the handheld\n"
    "                      layout; a height of 480 or more, the high-resolution one); at\n"
    "                      most 16384x16384 pixels' worth for a view, 32768x32768 for a picture\n"
    "  --white             picture on a white background (default black)\n"
    "  --paper NAME        PDF and SVG: A4 (default), A3, A2, A1, A0, Letter, Legal,\n"
    "                      Tabloid, or WxH in millimetres such as 500x700\n"
    "  --landscape         PDF and SVG: the paper turned, its long side across\n"
    "  --scale P:D         PDF and SVG: P millimetres of paper show D drawing units (a\n"
    "                      drawing unit is a millimetre); default 1:1\n"
    "  --fit               PDF and SVG: the area as large as the paper's margins allow\n"
    "  --area WHICH        PDF and SVG: limits (default), extents (every entity) or view\n"
    "  --mono              PDF and SVG: every colour printed black\n"
    "  --                  every later argument is a file name, even one that begins with -\n"
    "  --help              print this text\n"
    "  --version           print the program's name and version\n";

// NORVOCAD_VERSION comes from the project version in CMakeLists.txt.
const char* const kVersionText = "norvocad " NORVOCAD_VERSION "\n";

namespace {

// A whole decimal number above 0 that fits an int.
bool ParsePositive(std::string_view text, int& value) {
    // The end test refuses trailing characters: "12a" stops after 12 and fails, though value has
    // been set to 12 by then. A number too large for an int, such as 2147483648, gives an error
    // from from_chars, which also takes no leading space or plus sign.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0;
}

// A size refused when no surface of it could be made: the window's and a script's view hold
// 32-bit pixels, the pictures of a conversion 8-bit ones. The reason names the bound.
bool SizeFits(const CCommandLine& line, std::string& error) {
    // Reads line.action, so a caller handling a conversion has to set it first; otherwise the
    // picture would be held to the smaller bound of a view.
    const bool picture = line.action == CCommandLine::Action::convert;
    const PixelFormat format = picture ? PixelFormat::indexed8 : PixelFormat::rgb32;
    if (CSurface::Fits(line.width, line.height, format)) return true;
    // One byte a pixel for a picture, four for a view. The bounds in the usage text show the same
    // ratio: 32768 * 32768 is 1073741824 pixels, four times the 268435456 of 16384 * 16384.
    const size_t pixels = kMaxSurfaceBytes / (picture ? 1 : 4);
    // The side of the largest square, rounded down, given in the message as an example next to the
    // pixel count.
    const auto side = static_cast<size_t>(std::sqrt(static_cast<double>(pixels)));
    error = "--size " + std::to_string(line.width) + "x" + std::to_string(line.height) +
            " is too large: " + (picture ? "a picture" : "a view") + " holds at most " +
            std::to_string(pixels) + " pixels (" + std::to_string(side) + "x" +
            std::to_string(side) + ")";
    return false;
}

// The extension of a PDF or SVG output, in any letter case.
bool IsVectorOutput(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold in a non-ASCII name.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".pdf" || extension == ".svg";
}

constexpr const char* kPrintOptionsBelong =
    "--paper, --landscape, --scale, --fit, --area and --mono belong to a .pdf or .svg output";

}  // namespace

// Splits at the first x: "240x320" gives "240" and "320". "240x320x1" fails because its second
// part is "320x1", and "x320" because its first part is empty. A capital X is not accepted.
bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    int w = 0;
    int h = 0;
    if (x == std::string_view::npos || !ParsePositive(text.substr(0, x), w) ||
        !ParsePositive(text.substr(x + 1), h))
        return false;
    // The results are stored only when both parts are good, so a refused size leaves the caller's
    // values alone.
    width = w;
    height = h;
    return true;
}

// When an option is repeated, the later value replaces the earlier one. On failure error holds the
// reason and nothing is returned.
std::optional<CCommandLine> ParseCommandLine(std::span<const std::string> args,
                                             std::string& error) {
    CCommandLine line;
    bool convert = false;
    bool script = false;
    bool optionsEnded = false;
    bool scaleGiven = false;
    std::vector<std::string> files;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // After "--" even "--help" is a file name, and so is a second "--". Before it, a lone "-"
        // counts as an option and is refused as unknown.
        if (optionsEnded || !arg.starts_with("-")) {
            // An empty argument would otherwise be taken for no file at all.
            if (arg.empty()) {
                error = "a file name cannot be empty";
                return std::nullopt;
            }
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            // Returns at once, so later arguments are not looked at and the combination checks are
            // skipped. "--help --bogus" prints the help, while "--bogus --help" fails at the first
            // argument.
            line.action = CCommandLine::Action::help;
            return line;
        } else if (arg == "--version") {
            line.action = CCommandLine::Action::version;
            return line;
        } else if (arg == "--convert") {
            // Only a flag: the file names are not taken here but gathered with the others, so
            // "--convert --white IN OUT" and "IN --convert OUT --white" mean the same.
            convert = true;
        } else if (arg == "--script") {
            script = true;
        } else if (arg == "--size") {
            // The bound is tested before args[i + 1] is read, so an option at the very end gives
            // the same message as one with a bad value.
            if (i + 1 >= args.size() || !ParseSize(args[i + 1], line.width, line.height)) {
                error = "--size needs a size such as 240x320";
                return std::nullopt;
            }
            line.sizeGiven = true;
            // Steps over the value, which would otherwise be gathered as a file name in the next
            // round.
            ++i;
        } else if (arg == "--white") {
            line.whiteBackground = true;
        } else if (arg == "--paper") {
            const std::optional<PaperName> paper =
                i + 1 < args.size() ? ParsePaper(args[i + 1], line.print.customPaper)
                                    : std::nullopt;
            if (!paper) {
                error = "--paper needs A4, A3, A2, A1, A0, Letter, Legal, Tabloid or a size in "
                        "millimetres such as 500x700";
                return std::nullopt;
            }
            line.print.paper = *paper;
            line.printOptionsGiven = true;
            ++i;
        } else if (arg == "--landscape") {
            line.print.landscape = true;
            line.printOptionsGiven = true;
        } else if (arg == "--scale") {
            const std::optional<CPrintScale> scale =
                i + 1 < args.size() ? ParsePrintScale(args[i + 1]) : std::nullopt;
            if (!scale) {
                error = "--scale needs two positive numbers such as 1:50";
                return std::nullopt;
            }
            line.print.scale = *scale;
            // Kept apart from the scale itself, because an explicit 1:1 equals the default and
            // could not be told from no --scale at all.
            scaleGiven = true;
            line.printOptionsGiven = true;
            ++i;
        } else if (arg == "--fit") {
            line.print.fit = true;
            line.printOptionsGiven = true;
        } else if (arg == "--area") {
            // A missing value becomes an empty string, which matches none of the names and ends in
            // the error below.
            const std::string which = i + 1 < args.size() ? args[i + 1] : "";
            if (which == "limits") {
                line.print.area = PrintArea::limits;
            } else if (which == "extents") {
                line.print.area = PrintArea::extents;
            } else if (which == "view") {
                line.print.area = PrintArea::view;
            } else {
                error = "--area needs limits, extents or view";
                return std::nullopt;
            }
            line.printOptionsGiven = true;
            ++i;
        } else if (arg == "--mono") {
            line.print.monochrome = true;
            line.printOptionsGiven = true;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (convert && script) {
        error = "--convert and --script cannot be combined";
        return std::nullopt;
    }
    if (scaleGiven && line.print.fit) {
        error = "--scale and --fit cannot be combined";
        return std::nullopt;
    }
    // The count is tested before files[1] is read. As this comes ahead of the mode's own file
    // count, "--convert IN --paper A3" gets this message and not the one about a missing output
    // file.
    if (line.printOptionsGiven && (!convert || files.size() != 2 || !IsVectorOutput(files[1]))) {
        error = kPrintOptionsBelong;
        return std::nullopt;
    }
    if (script) {
        if (files.size() != 1) {
            error = "--script needs one script file";
            return std::nullopt;
        }
        if (line.whiteBackground) {
            error = "--white belongs to --convert";
            return std::nullopt;
        }
        line.action = CCommandLine::Action::script;
        line.script = files[0];
        // The action is not convert, so the size is checked as a view of 32-bit pixels.
        if (!SizeFits(line, error)) return std::nullopt;
        return line;
    }
    if (convert) {
        if (files.size() != 2) {
            error = "--convert needs an input and an output file";
            return std::nullopt;
        }
        // Set before SizeFits, which picks the 8-bit picture format from it.
        line.action = CCommandLine::Action::convert;
        // The order on the command line decides the roles: the first file is read, the second
        // written.
        line.input = files[0];
        line.output = files[1];
        if (!SizeFits(line, error)) return std::nullopt;
        return line;
    }
    // Reached only without --script and --convert, so what remains is a start with at most one
    // drawing.
    if (line.whiteBackground) {
        error = "--white belongs to --convert";
        return std::nullopt;
    }
    if (files.size() > 1) {
        error = "only one drawing can be opened";
        return std::nullopt;
    }
    // Without a file the drawing member is left as constructed.
    if (!files.empty()) line.drawing = files[0];
    // Checked at the view area's own size; the window checks it again in device pixels.
    if (line.sizeGiven && !SizeFits(line, error)) return std::nullopt;
    return line;
}
