// What a PDF, an SVG or a print of the drawing looks like: the paper, the part of the drawing,
// the scale and the pens, one model for the three; and where the drawing lands on the page.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "render/vector_pass.h"

class CProfileStore;
class CVelmarCADDoc;

enum class PaperName { a4, a3, a2, a1, a0, letter, legal, tabloid, custom };

// Millimetres, upright (width at most height for the named sizes).
struct CPaperSize {
    double width = 210.0;
    double height = 297.0;
};

// The sizes of the named papers; custom answers the size given.
CPaperSize PaperSizeOf(PaperName name, const CPaperSize& custom = {});
// "A4" to "A0", "Letter", "Legal", "Tabloid" in any letter case; or a custom size such as
// "500x700" (millimetres). Empty for anything else.
std::optional<PaperName> ParsePaper(std::string_view text, CPaperSize& custom);
// The name as the options show it ("A3", "Letter", "Custom").
const char* PaperText(PaperName name);

// The largest paper side, in millimetres: a roll plotter's length, and far within the page
// sizes that PDF viewers accept.
constexpr double kMaxPaperMillimetres = 5000.0;

enum class PrintArea { limits, extents, view };

// A scale of paper millimetres to drawing units: 1:50 puts 50 drawing units on a millimetre.
struct CPrintScale {
    double paper = 1.0;
    double drawing = 1.0;
};
// "1:50", "2:1", "1:2.5" (both numbers positive and finite). Empty for anything else.
std::optional<CPrintScale> ParsePrintScale(std::string_view text);

struct CPrintOptions {
    PaperName paper = PaperName::a4;
    CPaperSize customPaper;
    bool landscape = false;
    PrintArea area = PrintArea::limits;
    // Fit the area into the margins, or draw it at the scale.
    bool fit = false;
    CPrintScale scale;
    // The area's middle on the page's middle, or its lower-left corner on the margins'.
    bool centred = true;
    double margin = 10.0;  // millimetres on every side
    bool monochrome = false;
    // The width that lineweights 0 and Default print at, and the glyphs of texts.
    double zeroLineweight = 0.25;
};

// The options the profile keeps (section "Page"): each value missing or not sound keeps the
// default's. Storing writes them all.
CPrintOptions LoadPrintOptions(const CProfileStore& profile);
void StorePrintOptions(CProfileStore& profile, const CPrintOptions& options);

// The paper as it lies: turned when landscape.
CPaperSize PageSizeOf(const CPrintOptions& options);

// Where the options put the drawing: the page in millimetres and the drawing point at its
// lower-left corner. A drawing unit is a millimetre. An area of the drawing that has no finite
// size (no entities for the extents, damaged limits) falls back to the limits, then to the view
// window. Empty with a reason in error when no page can be made: a paper of no size or larger
// than kMaxPaperMillimetres, margins that leave nothing, a scale that is not positive.
std::optional<CVectorPage> LayOutPage(const CPrintOptions& options, const CVelmarCADDoc& document,
                                      std::string& error);
