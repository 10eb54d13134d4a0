// PDF and SVG files measured on what they hold: pages rendered by pdftoppm (Poppler, a reader
// written elsewhere) and measured in pixels, page sizes read from the files, SVG coordinates in
// millimetres; and the inputs that must give a clear message or a page viewers open.
#include "output/vector_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "model/circle_entity.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/scripted_prompts.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPointsPerMillimetre = 72 / 25.4;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A grey picture read from pdftoppm's PGM output; 0 is black.
struct CGreyPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    // How much of the pixel is ink, 0 to 1.
    double Ink(int x, int y) const { return (255 - pixels[size_t(y) * width + x]) / 255.0; }
};

class VectorFileTest : public testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        ASSERT_TRUE(document.OnNewDocument());
        document.Settings().colourIndex = 7;
        document.Settings().lineweight = kLineweightDefault;
    }

    CLineEntity& AddLine(double x0, double y0, double x1, double y1) {
        auto line = std::make_unique<CLineEntity>(x0, y0, x1, y1, document.Settings());
        CLineEntity& added = *line;
        document.Add(std::move(line));
        return added;
    }

    // The file's bytes, with the test failing when no page can be made.
    std::string Bytes(VectorFormat format, const CPrintOptions& options) {
        std::string error;
        const QByteArray bytes = VectorFileBytes(document, format, options, error);
        EXPECT_FALSE(bytes.isEmpty()) << error;
        return bytes.toStdString();
    }

    // The PDF of the options rendered by pdftoppm at dpi, the crop (x, y, w, h) in pixels of
    // that resolution; the test fails when pdftoppm refuses the file or says anything.
    CGreyPicture Rendered(const CPrintOptions& options, int dpi, int x, int y, int w, int h) {
        const fs::path pdf = folder / "page.pdf";
        std::ofstream(pdf, std::ios::binary) << Bytes(VectorFormat::pdf, options);
        const fs::path stem = folder / "page";
        const fs::path messages = folder / "pdftoppm.txt";
        const std::string command = "pdftoppm -gray -singlefile -r " + std::to_string(dpi) +
                                    " -x " + std::to_string(x) + " -y " + std::to_string(y) +
                                    " -W " + std::to_string(w) + " -H " + std::to_string(h) + " '" +
                                    pdf.string() + "' '" + stem.string() + "' 2>'" +
                                    messages.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_EQ(ReadText(messages), "");
        CGreyPicture picture;
        const std::string pgm = ReadText(stem.string() + ".pgm");
        int maxValue = 0, headerLength = 0;
        if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &picture.width, &picture.height, &maxValue,
                        &headerLength) != 3) {
            ADD_FAILURE() << "no picture from pdftoppm";
            return picture;
        }
        const size_t start = static_cast<size_t>(headerLength) + 1;
        picture.pixels.assign(pgm.begin() + start, pgm.end());
        EXPECT_EQ(picture.pixels.size(), size_t(picture.width) * picture.height);
        return picture;
    }

    CVelmarCADDoc document;
    CTempFolder folder;
};

// A page's media box in points, from the page dictionary, which is not compressed.
std::vector<double> MediaBox(const std::string& pdf) {
    const std::regex box(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
    std::smatch match;
    if (!std::regex_search(pdf, match, box)) return {};
    return {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4])};
}

TEST_F(VectorFileTest, AHundredMillimetreLineMeasuresTrueAtEveryScale) {
    // At 1270 dots to the inch a pixel is 0.02 mm. The line lies across the page's middle (the
    // area is the extents, centred); along its middle row the ink spans the line and its two
    // round caps, and across it the pen's width.
    constexpr int kDpi = 1270;
    constexpr double kPixel = 25.4 / kDpi;
    struct Case {
        const char* scale;
        bool landscape;
        double lineweight;
        double length, width;  // millimetres on paper
    };
    const Case cases[] = {
        {"1:1", false, kLineweightDefault, 100.0, 0.25},
        {"1:50", false, 0.0, 2.0, 0.25},
        {"2:1", true, 0.5, 200.0, 0.5},
        {"1:1", false, 1.0, 100.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        document.Entities().DeleteAll();
        AddLine(1000, 500, 1100, 500).lineweight = c.lineweight;
        CPrintOptions options;
        options.area = PrintArea::extents;
        options.landscape = c.landscape;
        options.scale = *ParsePrintScale(c.scale);
        const double pageWidth = c.landscape ? 297 : 210;
        const double pageHeight = c.landscape ? 210 : 297;
        // The crop: the line's middle part of the page, 4 mm high.
        const int w = static_cast<int>((c.length + 4) / kPixel);
        const int h = static_cast<int>(4 / kPixel);
        const int x = static_cast<int>((pageWidth - c.length - 4) / 2 / kPixel);
        const int y = static_cast<int>((pageHeight / 2 - 2) / kPixel);
        const CGreyPicture picture = Rendered(options, kDpi, x, y, w, h);
        ASSERT_EQ(picture.width, w);
        // The row and the column through the line's middle: the column of the crop's middle,
        // and the row at the middle of the ink across it.
        const int column = w / 2;
        double inkRows = 0, inkWeight = 0;
        for (int yy = 0; yy < picture.height; ++yy) {
            inkRows += yy * picture.Ink(column, yy);
            inkWeight += picture.Ink(column, yy);
        }
        ASSERT_GT(inkWeight, 0);
        const double middle = inkRows / inkWeight;
        const int row = static_cast<int>(std::lround(middle));
        double along = 0, across = 0;
        for (int xx = 0; xx < picture.width; ++xx) along += picture.Ink(xx, row);
        for (int yy = 0; yy < picture.height; ++yy) across += picture.Ink(column, yy);
        EXPECT_NEAR(across * kPixel, c.width, 0.05);
        EXPECT_NEAR((along - across) * kPixel, c.length, 0.05);
        // Centred: the line's middle at the page's.
        EXPECT_NEAR((y + middle + 0.5) * kPixel, pageHeight / 2, 0.05);
    }
}

TEST_F(VectorFileTest, APageOfManyStrokesIsReadWholeFromItsContentStreams) {
    // Enough short strokes in two colours for a content of several streams, then a 200 mm
    // line of 1 mm well below them, drawn last: a viewer that lost a stream or a table entry
    // would lose it or refuse the file.
    for (int i = 0; i < 40000; ++i) {
        const double x = (i % 400) * 0.5, y = 150 + i / 400;
        AddLine(x, y, x + 0.3, y).SetColourIndex(1 + i % 2);
    }
    AddLine(0, 20, 200, 20).lineweight = 1.0;
    CPrintOptions options;
    options.area = PrintArea::extents;
    const std::string pdf = Bytes(VectorFormat::pdf, options);
    size_t streams = 0;
    for (size_t at = pdf.find("/FlateDecode"); at != std::string::npos;
         at = pdf.find("/FlateDecode", at + 1))
        ++streams;
    EXPECT_GT(streams, 1u);
    // Every entry of the cross-reference table points at its object.
    const size_t table = pdf.rfind("xref\n0 ");
    ASSERT_NE(table, std::string::npos);
    const int objects = std::stoi(pdf.substr(table + 7));
    ASSERT_GT(objects, 5);
    const size_t entries = pdf.find('\n', table + 5) + 1;  // twenty bytes each
    for (int k = 1; k < objects; ++k) {
        const size_t offset = std::stoul(pdf.substr(entries + 20 * size_t(k), 10));
        EXPECT_EQ(pdf.substr(offset, std::to_string(k).size() + 6), std::to_string(k) + " 0 obj");
    }
    constexpr int kDpi = 25;
    constexpr double kPixel = 25.4 / kDpi;
    const CGreyPicture picture = Rendered(options, kDpi, 0, 0, 207, 292);
    ASSERT_EQ(picture.height, 292);
    int lowest = picture.height - 1;
    const auto rowInk = [&](int y) {
        double ink = 0;
        for (int x = 0; x < picture.width; ++x) ink += picture.Ink(x, y);
        return ink;
    };
    while (lowest > 0 && rowInk(lowest) == 0) --lowest;
    double ink = 0;
    for (int y = std::max(0, lowest - 3); y <= lowest; ++y) ink += rowInk(y);
    EXPECT_NEAR(ink * kPixel * kPixel, 200.0 * 1.0, 6.0);
}

TEST_F(VectorFileTest, ThePageIsThePapersSize) {
    AddLine(0, 0, 10, 10);
    struct Case {
        PaperName paper;
        bool landscape;
        double width, height;  // millimetres
    };
    const Case cases[] = {
        {PaperName::a4, false, 210, 297},       {PaperName::a3, true, 420, 297},
        {PaperName::a0, false, 841, 1189},      {PaperName::letter, false, 215.9, 279.4},
        {PaperName::tabloid, true, 431.8, 279.4}, {PaperName::custom, false, 500, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PaperText(c.paper));
        CPrintOptions options;
        options.paper = c.paper;
        options.customPaper = {500, 700};
        options.landscape = c.landscape;
        const std::vector<double> box = MediaBox(Bytes(VectorFormat::pdf, options));
        ASSERT_EQ(box.size(), 4u);
        EXPECT_NEAR(box[2] - box[0], c.width * kPointsPerMillimetre, 1e-6);
        EXPECT_NEAR(box[3] - box[1], c.height * kPointsPerMillimetre, 1e-6);
        const std::string svg = Bytes(VectorFormat::svg, options);
        std::ostringstream header;
        header << "width=\"" << c.width << "mm\" height=\"" << c.height << "mm\"";
        EXPECT_NE(svg.find(header.str()), std::string::npos) << svg.substr(0, 200);
        std::ostringstream viewBox;
        viewBox << "viewBox=\"0 0 " << c.width << " " << c.height << "\"";
        EXPECT_NE(svg.find(viewBox.str()), std::string::npos) << svg.substr(0, 200);
    }
}

// The page's content stream, inflated.
std::string PageContent(const std::string& pdf) {
    const size_t start = pdf.find("stream\n");
    const size_t end = pdf.find("endstream", start);
    if (start == std::string::npos || end == std::string::npos) return {};
    const std::string packed = pdf.substr(start + 7, end - start - 7);
    std::string content(1 << 20, '\0');
    uLongf size = content.size();
    if (uncompress(reinterpret_cast<Bytef*>(content.data()), &size,
                   reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK)
        return {};
    content.resize(size);
    return content;
}

TEST_F(VectorFileTest, ThePdfsOwnCoordinatesPutTheLineAtItsLength) {
    // The content maps its units to points by its first matrix; the line is a move and a line.
    AddLine(1000, 500, 1100, 500).lineweight = 0.5;
    for (const char* scale : {"1:1", "1:50", "2:1"}) {
        SCOPED_TRACE(scale);
        CPrintOptions options;
        options.area = PrintArea::extents;
        options.landscape = true;
        options.scale = *ParsePrintScale(scale);
        const std::string content = PageContent(Bytes(VectorFormat::pdf, options));
        std::smatch matrix, width, line;
        ASSERT_TRUE(std::regex_search(content, matrix, std::regex(R"(([\d.]+) 0 0 -([\d.]+) 0 ([\d.]+) cm)")))
            << content.substr(0, 300);
        ASSERT_TRUE(std::regex_search(content, width, std::regex(R"(([\d.]+) w)")));
        ASSERT_TRUE(std::regex_search(content, line, std::regex(R"(([\d.]+) ([\d.]+) m\n([\d.]+) ([\d.]+) l\nS)")));
        const double millimetresPerUnit = std::stod(matrix[1]) / kPointsPerMillimetre;
        const double length = (std::stod(line[3]) - std::stod(line[1])) * millimetresPerUnit;
        EXPECT_NEAR(length, 100 * options.scale.paper / options.scale.drawing, 0.005);
        EXPECT_EQ(line[2], line[4]);
        EXPECT_NEAR(std::stod(width[1]) * millimetresPerUnit, 0.5, 1e-6);
        // Centred across the page of 297 mm.
        EXPECT_NEAR((std::stod(line[1]) + std::stod(line[3])) / 2 * millimetresPerUnit, 297.0 / 2,
                    0.005);
    }
}

TEST_F(VectorFileTest, SvgCoordinatesAreMillimetresOfThePage) {
    // 1:50 from the lower-left margin: drawing point (0, 0) lies 10 mm from the page's left and
    // bottom edges, and the line's other end 100 / 50 = 2 mm further right and 1 mm higher.
    document.Settings().limitsLowerLeft = {0, 0};
    document.Settings().limitsUpperRight = {4200, 5940};
    AddLine(0, 0, 100, 50).lineweight = 0.5;
    CPrintOptions options;
    options.scale = {1, 50};
    options.centred = false;
    const std::string svg = Bytes(VectorFormat::svg, options);
    const std::regex path(R"re(stroke-width="([\d.]+)"[^>]*>\s*<path[^>]*d="M([\d.]+),([\d.]+) L([\d.]+),([\d.]+))re");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(svg, match, path)) << svg;
    EXPECT_NEAR(std::stod(match[1]), 0.5, 1e-9);
    EXPECT_NEAR(std::stod(match[2]), 10, 0.005);
    EXPECT_NEAR(std::stod(match[3]), 297 - 10, 0.005);
    EXPECT_NEAR(std::stod(match[4]), 12, 0.005);
    EXPECT_NEAR(std::stod(match[5]), 297 - 11, 0.005);
}

TEST_F(VectorFileTest, ColoursAreAsOnWhitePaperOrBlack) {
    // Red, and white (colour 7), which paper shows black; monochrome makes both black.
    AddLine(0, 0, 10, 10).SetColourIndex(1);
    AddLine(0, 10, 10, 20).SetColourIndex(7);
    for (const bool mono : {false, true}) {
        CPrintOptions options;
        options.monochrome = mono;
        const std::string svg = Bytes(VectorFormat::svg, options);
        std::vector<std::string> strokes;
        const std::regex stroke(R"re(stroke="(#[0-9a-f]{6})")re");
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), stroke);
             it != std::sregex_iterator(); ++it)
            strokes.push_back((*it)[1]);
        // In black both lines have one pen, and go as one path.
        const std::vector<std::string> expected =
            mono ? std::vector<std::string>{"#000000"}
                 : std::vector<std::string>{"#ff0000", "#000000"};
        EXPECT_EQ(strokes, expected) << (mono ? "monochrome" : "colour");
    }
}

TEST_F(VectorFileTest, OptionsThatMakeNoPageSaySo) {
    AddLine(0, 0, 10, 10);
    struct Case {
        const char* what;
        CPrintOptions options;
        const char* error;  // empty: a page is made
    };
    CPrintOptions zeroScale, hugeScale, tinyScale, zeroPaper, hugePaper, noRoom;
    zeroScale.scale = {1, 0};
    hugeScale.scale = {1, 1e300};
    tinyScale.scale = {1e300, 1};
    zeroPaper.paper = PaperName::custom;
    zeroPaper.customPaper = {0, 297};
    hugePaper.paper = PaperName::custom;
    hugePaper.customPaper = {1e300, 297};
    noRoom.margin = 105;
    const Case cases[] = {
        {"scale 1:0", zeroScale, "the scale must be two positive numbers such as 1:50"},
        {"scale 1:1e300", hugeScale, ""},
        {"scale 1e300:1", tinyScale, ""},
        {"paper of 0 mm", zeroPaper, "the paper must be more than 0 and at most 5000 mm on each side"},
        {"paper of 1e300 mm", hugePaper,
         "the paper must be more than 0 and at most 5000 mm on each side"},
        {"margins over the paper", noRoom, "the margins leave no room on the paper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const VectorFormat format : {VectorFormat::pdf, VectorFormat::svg}) {
            std::string error;
            const QByteArray bytes = VectorFileBytes(document, format, c.options, error);
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(bytes.isEmpty(), *c.error != '\0');
        }
    }
}

TEST_F(VectorFileTest, DamagedAndEmptyDrawingsGiveAPageViewersOpen) {
    // Each drawing, to a PDF pdftoppm renders without a word and an SVG without numbers that
    // are not numbers.
    struct Case {
        const char* what;
        std::vector<std::array<double, 4>> lines;
        PrintArea area;
    };
    const Case cases[] = {
        {"empty, limits", {}, PrintArea::limits},
        {"empty, extents", {}, PrintArea::extents},
        {"not a number", {{kNaN, 0, 10, 10}, {5, 5, 20, 20}}, PrintArea::extents},
        {"huge", {{-1e300, 100, 1e300, 100}, {0, 0, 1e300, 1e300}}, PrintArea::extents},
        {"infinite", {{-INFINITY, 100, 50, 100}}, PrintArea::extents},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document.Entities().DeleteAll();
        for (const auto& l : c.lines) AddLine(l[0], l[1], l[2], l[3]);
        document.Add(std::make_unique<CCircleEntity>(CDrawPoint(1e150, 0), 1e300,
                                                     document.Settings()));
        CPrintOptions options;
        options.area = c.area;
        const CGreyPicture picture = Rendered(options, 20, 0, 0, 166, 234);
        EXPECT_EQ(picture.width, 166);
        const std::string svg = Bytes(VectorFormat::svg, options);
        EXPECT_EQ(svg.find("nan"), std::string::npos);
        EXPECT_EQ(svg.find("inf"), std::string::npos);
        EXPECT_NE(svg.find("</svg>"), std::string::npos);
    }
}

TEST_F(VectorFileTest, AFailedExportLeavesTheEarlierFileWhole) {
    AddLine(0, 0, 10, 10);
    const fs::path path = folder / "plan.pdf";
    std::ofstream(path, std::ios::binary) << "earlier";
    CScriptedPrompts prompts;
    CVectorFileOutput output;
    CPrintOptions options;
    options.paper = PaperName::custom;
    options.customPaper = {0, 0};
    EXPECT_FALSE(output.Write(document, path, VectorFormat::pdf, options, prompts));
    EXPECT_EQ(ReadText(path), "earlier");
    ASSERT_EQ(prompts.records().size(), 1u);
    options.paper = PaperName::a4;
    EXPECT_TRUE(output.Write(document, path, VectorFormat::pdf, options, prompts));
    EXPECT_EQ(ReadText(path).substr(0, 5), "%PDF-");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

}  // namespace

namespace {

// Every drawing the fuzzers kept that the reader takes: a page of its extents, fitted, or a
// reason; an SVG whose numbers are all numbers. A crash, a sanitizer report or a hang fails too.
TEST_F(VectorFileTest, EveryKeptDamagedDrawingGivesAPageOrAReason) {
    const fs::path folder = fs::path(NORVOCAD_SOURCE_DIR) / "tests/files/fuzz_corpus/native";
    int pages = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        CScriptedPrompts prompts;
        CVelmarCADDoc damaged;
        if (!damaged.OnOpenDocument(entry.path(), prompts)) continue;
        CPrintOptions options;
        options.area = PrintArea::extents;
        options.fit = true;
        std::string error;
        const QByteArray svg = VectorFileBytes(damaged, VectorFormat::svg, options, error);
        EXPECT_EQ(svg.isEmpty(), !error.empty()) << error;
        if (svg.isEmpty()) continue;
        ++pages;
        EXPECT_FALSE(svg.contains("nan") || svg.contains("inf"));
        EXPECT_FALSE(VectorFileBytes(damaged, VectorFormat::pdf, options, error).isEmpty());
    }
    EXPECT_GT(pages, 10);
}

}  // namespace
