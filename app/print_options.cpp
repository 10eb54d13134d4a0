// The print options: paper names and scales read, and the page laid out over the chosen area.
#include "app/print_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "model/draw_box.h"
#include "model/draw_entity.h"
#include "model/drawing_settings.h"
#include "model/geometry.h"
#include "model/velmar_cad_doc.h"
#include "platform/profile_store.h"
#include "platform/utf16.h"

namespace {

// Reads print options from the profile and writes them back, and turns them into a page placed
// over the drawing. Loading goes through ParsePaper and ParsePrintScale, and storing writes text
// that those two read again. LayOutPage takes the paper from PageSizeOf and the area from AreaBox,
// then derives the scale and lastly the origin, which depends on both. Paper lengths are
// millimetres and area lengths are drawing units, with unitsPerMillimetre converting between them.
struct CNamedPaper {
    PaperName name;
    const char* text;
    CPaperSize size;
};
// PaperName::custom has no row, so lookups that find nothing fall through to the custom size or
// text. The count is part of the type and has to grow with a new row.
constexpr std::array<CNamedPaper, 8> kPapers = {{
    {PaperName::a4, "A4", {210, 297}},
    {PaperName::a3, "A3", {297, 420}},
    {PaperName::a2, "A2", {420, 594}},
    {PaperName::a1, "A1", {594, 841}},
    {PaperName::a0, "A0", {841, 1189}},
    {PaperName::letter, "Letter", {215.9, 279.4}},
    {PaperName::legal, "Legal", {215.9, 355.6}},
    {PaperName::tabloid, "Tabloid", {279.4, 431.8}},
}};

// The number must fill the whole text: "12mm", " 12" and an empty text are refused. value may
// already be overwritten when the result is false, so callers parse into locals.
bool ParsePositiveNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && IsPositiveFinite(value);
}

// The extents of the visible entities that lie at a finite place.
CDrawBox VisibleExtents(const CVelmarCADDoc& document) {
    CDrawBox extents;
    for (const CDrawEntity* entity : document.Entities()) {
        CDrawBox box;
        if (!entity->IsVisible() || !entity->GetExtents(box) || box.IsEmpty()) continue;
        // A single entity at infinity would stretch the union until IsPlaceable refused it, and
        // AreaBox would then drop the extents altogether.
        if (!std::isfinite(box.min.x) || !std::isfinite(box.min.y) || !std::isfinite(box.max.x) ||
            !std::isfinite(box.max.y))
            continue;
        extents.Grow(box);
    }
    return extents;
}

// A box that can be laid out: finite corners and a finite size (a point or a line of an
// extents box has no area, yet still has a place).
bool IsPlaceable(const CDrawBox& box) {
    // Finite corners can still be too far apart: -1e308 and 1e308 differ by more than a double
    // holds, which gives infinity.
    return !box.IsEmpty() && std::isfinite(box.max.x - box.min.x) &&
           std::isfinite(box.max.y - box.min.y);
}

CDrawBox AreaBox(const CPrintOptions& options, const CVelmarCADDoc& document) {
    const CDrawingSettings& settings = document.Settings();
    const CDrawBox limits = CDrawBox::Spanning(settings.limitsLowerLeft, settings.limitsUpperRight);
    const CDrawBox view = CDrawBox::Spanning(
        settings.viewOrigin, settings.viewOrigin + CDrawPoint(settings.viewSize.width,
                                                             settings.viewSize.height));
    CDrawBox chosen = options.area == PrintArea::extents ? VisibleExtents(document)
                      : options.area == PrintArea::view  ? view
                                                         : limits;
    // Falls back to the limits, then to the view. The result can still be unplaceable, so
    // LayOutPage tests it again.
    if (!IsPlaceable(chosen)) chosen = limits;
    if (!IsPlaceable(chosen)) chosen = view;
    return chosen;
}

// Shared by loading and storing; under another name, options already stored would no longer be
// found.
constexpr std::u16string_view kSection = u"Page";

// A finite number of at least least that the profile holds, or fallback for anything else.
double ProfileNumber(const CProfileStore& profile, std::u16string_view key, double least,
                     double fallback) {
    double value = 0;
    const std::string text = ToUtf8(profile.GetProfileString(kSection, key));
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf", which would pass the comparison with least, hence the finite
    // test.
    const bool sound = error == std::errc() && end == text.data() + text.size() &&
                       std::isfinite(value) && value >= least;
    return sound && !text.empty() ? value : fallback;
}

// to_chars without a precision writes the shortest text that reads back as the same double,
// whatever the locale, so stored numbers survive a round trip.
std::u16string NumberText(double value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? FromUtf8(std::string(buffer, end)) : u"";
}

}  // namespace

// Each key has its own fallback, so one unreadable entry does not cost the others.
CPrintOptions LoadPrintOptions(const CProfileStore& profile) {
    CPrintOptions options;
    const std::string paper = ToUtf8(profile.GetProfileString(kSection, u"Paper", u"A4"));
    options.paper = ParsePaper(paper, options.customPaper).value_or(PaperName::a4);
    options.landscape = profile.GetProfileInt(kSection, u"Landscape", 0) != 0;
    const int area = profile.GetProfileInt(kSection, u"Area", 0);
    // These numbers must agree with the enum values that StorePrintOptions casts to int;
    // renumbering PrintArea would change the meaning of stored profiles.
    options.area = area == 1 ? PrintArea::extents : area == 2 ? PrintArea::view : PrintArea::limits;
    options.fit = profile.GetProfileInt(kSection, u"Fit", 0) != 0;
    options.scale = ParsePrintScale(ToUtf8(profile.GetProfileString(kSection, u"Scale", u"1:1")))
                        .value_or(CPrintScale{});
    options.centred = profile.GetProfileInt(kSection, u"Centred", 1) != 0;
    options.margin = ProfileNumber(profile, u"Margin", 0.0, options.margin);
    options.monochrome = profile.GetProfileInt(kSection, u"Monochrome", 0) != 0;
    options.zeroLineweight =
        ProfileNumber(profile, u"ZeroLineweight", 1e-3, options.zeroLineweight);
    return options;
}

void StorePrintOptions(CProfileStore& profile, const CPrintOptions& options) {
    // A custom paper is stored as its size, such as "100x150.5", because ParsePaper does not
    // accept the word "Custom". With a named paper chosen, the custom size is not stored.
    const std::u16string paper =
        options.paper == PaperName::custom
            ? NumberText(options.customPaper.width) + u"x" + NumberText(options.customPaper.height)
            : FromUtf8(PaperText(options.paper));
    profile.WriteProfileString(kSection, u"Paper", paper);
    profile.WriteProfileInt(kSection, u"Landscape", options.landscape);
    profile.WriteProfileInt(kSection, u"Area", static_cast<int>(options.area));
    profile.WriteProfileInt(kSection, u"Fit", options.fit);
    profile.WriteProfileString(kSection, u"Scale",
                               NumberText(options.scale.paper) + u":" + NumberText(options.scale.drawing));
    profile.WriteProfileInt(kSection, u"Centred", options.centred);
    profile.WriteProfileString(kSection, u"Margin", NumberText(options.margin));
    profile.WriteProfileInt(kSection, u"Monochrome", options.monochrome);
    profile.WriteProfileString(kSection, u"ZeroLineweight", NumberText(options.zeroLineweight));
}

CPaperSize PaperSizeOf(PaperName name, const CPaperSize& custom) {
    for (const CNamedPaper& paper : kPapers) {
        if (paper.name == name) return paper.size;
    }
    return custom;
}

std::optional<PaperName> ParsePaper(std::string_view text, CPaperSize& custom) {
    for (const CNamedPaper& paper : kPapers) {
        if (EqualsNoCase(FromUtf8(std::string(text)), FromUtf8(paper.text))) return paper.name;
    }
    // Only a lower-case x separates the sides: "100x150.5" gives width 100 and height 150.5, while
    // "100x" fails on its empty second half.
    const size_t x = text.find('x');
    CPaperSize size;
    if (x == std::string_view::npos || !ParsePositiveNumber(text.substr(0, x), size.width) ||
        !ParsePositiveNumber(text.substr(x + 1), size.height))
        return std::nullopt;
    // Written only once both sides have parsed, so a refused text or a named paper leaves the
    // caller's size alone.
    custom = size;
    return PaperName::custom;
}

const char* PaperText(PaperName name) {
    for (const CNamedPaper& paper : kPapers) {
        if (paper.name == name) return paper.text;
    }
    return "Custom";
}

// "1:50" gives paper 1 and drawing 50, that is 50 drawing units to a millimetre. A lone "50" is
// refused, as are zero and negative parts.
std::optional<CPrintScale> ParsePrintScale(std::string_view text) {
    const size_t colon = text.find(':');
    CPrintScale scale;
    if (colon == std::string_view::npos || !ParsePositiveNumber(text.substr(0, colon), scale.paper) ||
        !ParsePositiveNumber(text.substr(colon + 1), scale.drawing))
        return std::nullopt;
    return scale;
}

CPaperSize PageSizeOf(const CPrintOptions& options) {
    CPaperSize size = PaperSizeOf(options.paper, options.customPaper);
    const bool wide = size.width > size.height;
    // Swaps the sides when the shape disagrees with the orientation: A4 in landscape becomes 297
    // by 210, and a custom 300 by 200 without landscape becomes 200 by 300.
    if (wide != options.landscape) std::swap(size.width, size.height);
    return size;
}

// Each failed check sets error and returns nothing; on success error is left untouched.
std::optional<CVectorPage> LayOutPage(const CPrintOptions& options, const CVelmarCADDoc& document,
                                      std::string& error) {
    const CPaperSize paper = PageSizeOf(options);
    if (!IsPositiveFinite(paper.width) || !IsPositiveFinite(paper.height) ||
        paper.width > kMaxPaperMillimetres || paper.height > kMaxPaperMillimetres) {
        error = "the paper must be more than 0 and at most 5000 mm on each side";
        return std::nullopt;
    }
    const double margin = options.margin;
    const double printableWidth = paper.width - 2 * margin;
    const double printableHeight = paper.height - 2 * margin;
    // Written as a negated comparison so that a NaN margin is refused too. On A4 portrait a margin
    // of 105 leaves a width of 0 and is refused.
    if (!(margin >= 0) || !IsPositiveFinite(printableWidth) || !IsPositiveFinite(printableHeight)) {
        error = "the margins leave no room on the paper";
        return std::nullopt;
    }
    const CDrawBox area = AreaBox(options, document);
    if (!IsPlaceable(area)) {
        error = "the drawing has no area to print";
        return std::nullopt;
    }
    const double areaWidth = area.max.x - area.min.x;
    const double areaHeight = area.max.y - area.min.y;
    double unitsPerMillimetre = options.scale.drawing / options.scale.paper;
    if (options.fit) {
        // The larger ratio lets both sides fit: an area of 380 by 277 on a printable 190 by 277
        // gives 2 and 1, so 2 is used and the height takes 138.5 mm.
        unitsPerMillimetre = std::max(areaWidth / printableWidth, areaHeight / printableHeight);
        // An area of no size (one point) fits at 1:1.
        if (!IsPositiveFinite(unitsPerMillimetre)) unitsPerMillimetre = 1.0;
    }
    if (!IsPositiveFinite(unitsPerMillimetre)) {
        error = "the scale must be two positive numbers such as 1:50";
        return std::nullopt;
    }
    CVectorPage page;
    page.unitsPerMillimetre = unitsPerMillimetre;
    page.width = paper.width;
    page.height = paper.height;
    if (options.centred) {
        // Halving before adding keeps the sum of two huge coordinates from overflowing.
        const CDrawPoint middle{area.min.x / 2 + area.max.x / 2, area.min.y / 2 + area.max.y / 2};
        // The origin is the paper's corner in drawing units. For A4 portrait at 1:1 over an area
        // from 0,0 to 100,100 it is -55,-98.5. The margin affects a centred page only through the
        // fitted scale.
        page.origin = middle - CDrawPoint(paper.width / 2, paper.height / 2) * unitsPerMillimetre;
    } else {
        // Puts the area's minimum corner one margin in from the paper's corner: 10 mm at 1:50
        // moves the origin back by 500 units.
        page.origin = area.min - CDrawPoint(margin, margin) * unitsPerMillimetre;
    }
    if (!IsUsablePage(page)) {
        error = "the scale puts the drawing beyond what a page can hold";
        return std::nullopt;
    }
    return page;
}
