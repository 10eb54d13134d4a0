// The page text the PDF and SVG writers make: numbers as few digits as they need and always
// numbers, pens written once while they hold, and the lines of one pen in one path.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/ellipse_shape.h"
#include "output/page_stream.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHalfTurn = 3.14159265358979323846;
// A4 upright at 1:1, drawing point (0, 0) at the lower-left corner.
const CVectorPage kPage{{0, 0}, 1.0, 210, 297};

// The value of the first attribute key in the text.
std::string Attribute(const std::string& text, const std::string& key) {
    const size_t start = text.find(" " + key + "=\"");
    if (start == std::string::npos) return {};
    const size_t from = start + key.size() + 3;
    return text.substr(from, text.find('"', from) - from);
}

size_t Count(const std::string& text, const std::string& what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

TEST(PageStreamTest, SvgPathsSpellMillimetresWithTheDigitsTheyNeed) {
    struct Case {
        const char* what;
        CDrawPoint from, to;
        const char* path;
    };
    const Case cases[] = {
        {"whole and half", {10, 10}, {12.5, 10}, "M10,287 L12.5,287"},
        {"micrometres", {1.2346, 296.999}, {0.07, 200}, "M1.235,0.001 L0.07,97"},
        {"off the page's corner", {-0.25, 300}, {5, 5}, "M-0.25,-3 L5,292"},
        {"not a number", {kNaN, 0}, {1, 0}, "M0,297 L1,297"},
        {"huge", {1e300, 0}, {-INFINITY, 0}, "M1000000,297 L-1000000,297"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPageStreamSink sink(VectorFormat::svg, kPage, {});
        sink.Line(c.from, c.to);
        EXPECT_EQ(Attribute(sink.Finish(), "d"), c.path);
    }
}

TEST(PageStreamTest, SvgLinesThatGoOnNeedNoLetterButAfterACurveOrAMoveDo) {
    CPageStreamSink sink(VectorFormat::svg, kPage, {});
    sink.Line({0, 297}, {10, 297});
    sink.Line({10, 297}, {10, 287});
    sink.Arc({{10, 277}, 10, 1.0, 0.0}, -kHalfTurn / 2, 0);  // from (10, 267), a quarter turn
    sink.Line({20, 277}, {30, 277});
    sink.Line({30, 277}, {40, 277});
    sink.Line({50, 277}, {60, 277});
    const std::string d = Attribute(sink.Finish(), "d");
    ASSERT_EQ(d.substr(0, 16), "M0,0 L10,0 10,10") << d;
    // The quarter from (10, 30) to (20, 20) on the page, its control points relative to its start.
    EXPECT_NE(d.find(" M10,30 c5.523,0 10,-4.477 10,-10 L30,20"), std::string::npos) << d;
    EXPECT_EQ(d.substr(d.size() - 27), " L30,20 40,20 M50,20 L60,20") << d;
}

TEST(PageStreamTest, LinesOfOnePenGoAsOnePathAndAPenIsWrittenWhenItChanges) {
    CPageStreamSink sink(VectorFormat::pdf, kPage, {});
    sink.SetPen({Rgb(255, 0, 0), 0.5});
    sink.Line({0, 0}, {10, 0});
    sink.Line({10, 0}, {10, 10});  // goes on from where the last ended: no move
    sink.SetPen({Rgb(255, 0, 0), 0.5});
    sink.Line({20, 0}, {30, 0});
    sink.SetPen({Rgb(0, 0, 0), 0.5});  // a new colour, the same width
    sink.Line({0, 50}, {10, 50});
    sink.SetPen({Rgb(0, 0, 0), 0});  // the zero lineweight: 0.25 mm
    sink.Line({0, 60}, {10, 60});
    const std::string content = sink.Finish();
    const size_t start = content.find(" re\nf\n");
    ASSERT_NE(start, std::string::npos) << content;
    EXPECT_EQ(content.substr(start + 6),
              "1 0 0 RG\n500 w\n"
              "0 297000 m\n10000 297000 l\n10000 287000 l\n20000 297000 m\n30000 297000 l\nS\n"
              "0 0 0 RG\n0 247000 m\n10000 247000 l\nS\n"
              "250 w\n0 237000 m\n10000 237000 l\nS\nQ\n");
}

TEST(PageStreamTest, DotsAndFillsTakeThePensColour) {
    // A line of no length is a dot of the pen's width; a polygon is filled and outlined in
    // the pen's colour with the thin pen; monochrome makes every colour black.
    struct Case {
        bool monochrome;
        const char* colour;
    };
    for (const Case& c : {Case{false, "#0000ff"}, Case{true, "#000000"}}) {
        SCOPED_TRACE(c.colour);
        CPrintOptions options;
        options.monochrome = c.monochrome;
        options.zeroLineweight = 0.3;
        CPageStreamSink sink(VectorFormat::svg, kPage, options);
        sink.SetPen({Rgb(0, 0, 255), 1.0});
        sink.Line({50, 50}, {50, 50});
        const CDrawPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        sink.Polygon(square);
        const std::string svg = sink.Finish();
        const size_t dot = svg.find("<path fill=\"");
        ASSERT_NE(dot, std::string::npos) << svg;
        const std::string dotText = svg.substr(dot);
        EXPECT_EQ(Attribute(dotText, "fill"), c.colour);
        // A circle of radius 0.5 mm around (50, 247) as four quarters.
        EXPECT_EQ(Attribute(dotText, "d").substr(0, 10), "M50.5,247 ");
        EXPECT_EQ(Count(Attribute(dotText, "d"), "c"), 4u);
        const size_t fill = svg.find("fill-rule=\"evenodd\"");
        ASSERT_NE(fill, std::string::npos) << svg;
        const std::string fillText = svg.substr(svg.rfind("<path", fill));
        EXPECT_EQ(Attribute(fillText, "fill"), c.colour);
        EXPECT_EQ(Attribute(fillText, "stroke"), c.colour);
        EXPECT_EQ(Attribute(fillText, "stroke-width"), "0.3");
        EXPECT_EQ(Attribute(fillText, "d"), "M0,297 L10,297 10,287 0,287 Z");
    }
}

}  // namespace
