// The command line: the window with or without a drawing, conversions and their options,
// "--" before file names that look like options, and the mistakes refused with a reason.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The reason is copied out on success as well as on refusal, so a test can print it when a parse
// fails unexpectedly or check that a good line left it empty. Callers that don't need it leave the
// pointer null.
std::optional<CCommandLine> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string reason;
    std::optional<CCommandLine> line = ParseCommandLine(args, reason);
    if (error) *error = reason;
    return line;
}

TEST(CommandLine, WindowWithOrWithoutADrawing) {
    // No arguments at all is a valid line. It asks for the window, and the empty drawing name is
    // what stands for "no drawing".
    const auto empty = Parse({});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->action, CCommandLine::Action::window);
    EXPECT_TRUE(empty->drawing.empty());

    const auto one = Parse({"house.NorvoDWG"});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->drawing, "house.NorvoDWG");
    EXPECT_EQ(Parse({"--help"})->action, CCommandLine::Action::help);
    EXPECT_EQ(Parse({"--version"})->action, CCommandLine::Action::version);
    // This flag separates a size that was typed from a default. Width and height can't tell the
    // two apart, because a plain conversion carries 240x320 without any --size.
    EXPECT_FALSE(one->sizeGiven);
}

// The help left out DXF, which --convert writes too.
TEST(CommandLine, TheHelpNamesEveryOutputOfConvert) {
    const std::string usage = kUsage;
    const size_t begin = usage.find("  --convert IN OUT");
    // The search starts at the --convert entry, so that entry must come before --script in the
    // help. Moving either one, or changing the two-space indent, makes these positions fail
    // although the program still works.
    const size_t end = usage.find("  --script FILE", begin);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string convert = usage.substr(begin, end - begin);
    // Looking only inside the cut-out entry matters: an extension mentioned under another option
    // would otherwise hide its absence here. The search is case-sensitive.
    for (const char* extension : {".NorvoDWG", ".dxf", ".bmp", ".png", ".pdf", ".svg"}) {
        EXPECT_NE(convert.find(extension), std::string::npos) << extension;
    }
}

TEST(CommandLine, SizeGivesTheWindowsViewArea) {
    // The option may stand before or after the drawing, and both orders must give the same line.
    // The value "480x640" belongs to --size and must not be counted as a second file name.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--size", "480x640", "house.NorvoDWG"}, {"house.NorvoDWG", "--size", "480x640"}}) {
        const auto sized = Parse(args);
        ASSERT_TRUE(sized) << args.front();
        EXPECT_EQ(sized->action, CCommandLine::Action::window);
        EXPECT_EQ(sized->drawing, "house.NorvoDWG");
        EXPECT_TRUE(sized->sizeGiven);
        EXPECT_EQ(sized->width, 480);
        EXPECT_EQ(sized->height, 640);
    }
    // A size alone still opens the window without a drawing, so its value must not end up as the
    // drawing's name.
    const auto blank = Parse({"--size", "240x320"});
    ASSERT_TRUE(blank);
    EXPECT_TRUE(blank->drawing.empty());
    EXPECT_TRUE(blank->sizeGiven);
}

TEST(CommandLine, VersionNamesTheProgramAndTheProjectVersion) {
    EXPECT_EQ(std::string(kVersionText), std::string("norvocad ") + NORVOCAD_VERSION + "\n");
    // With an empty version the comparison above would still hold, as both sides would shrink
    // together. This check catches that case.
    EXPECT_NE(std::string(NORVOCAD_VERSION), "");
}

TEST(CommandLine, AfterTwoDashesEveryArgumentIsAFile) {
    // The same word without the dashes in front is refused in the list of mistakes, since --white
    // needs a conversion. After "--" it is taken as a name, even for the window.
    const auto opened = Parse({"--", "--white"});
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->action, CCommandLine::Action::window);
    EXPECT_EQ(opened->drawing, "--white");

    // The size stands before the dashes and still counts as an option. Both names after them start
    // with a dash and are kept whole, and --white there must not switch the background.
    const auto converted = Parse({"--convert", "--size", "10x20", "--", "--white", "-out.png"});
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->input, "--white");
    EXPECT_EQ(converted->output, "-out.png");
    EXPECT_EQ(converted->width, 10);
    EXPECT_FALSE(converted->whiteBackground);

    // Options may also follow the file names.
    const auto after = Parse({"--convert", "a", "b.png", "--white", "--size", "3x4"});
    ASSERT_TRUE(after);
    EXPECT_EQ(after->input, "a");
    EXPECT_EQ(after->output, "b.png");
    EXPECT_TRUE(after->whiteBackground);
    EXPECT_EQ(after->height, 4);
}

TEST(CommandLine, ParseSizeTakesWholePositiveNumbersOnly) {
    // The starting values differ from the parsed ones, so a success that forgot to write either
    // side would show. The 1920 and 1080 stored next then serve as the untouched values in the
    // loop of refusals.
    int width = 7;
    int height = 9;
    EXPECT_TRUE(ParseSize("1920x1080", width, height));
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080);
    // Zero on either side, a missing side, signs, blanks, a capital X and a third part are all
    // refused. 2147483648 is one more than a 32-bit int holds, so it must be refused and not wrap
    // to a negative width.
    for (const char* bad : {"", "x", "0x5", "5x0", "5x", "x5", "5 x5", "+5x5", "5x5 ", "5X5",
                            "2147483648x1", "5x5x5", "-1x5"}) {
        EXPECT_FALSE(ParseSize(bad, width, height)) << bad;
        // A refused size leaves both values as they were.
        EXPECT_EQ(width, 1920) << bad;
        EXPECT_EQ(height, 1080) << bad;
    }
}

TEST(CommandLine, ConvertWithSizeAndBackground) {
    const auto plain = Parse({"--convert", "in.NorvoDWG", "out.bmp"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->action, CCommandLine::Action::convert);
    EXPECT_EQ(plain->input, "in.NorvoDWG");
    EXPECT_EQ(plain->output, "out.bmp");
    // Without --size a conversion gets 240x320 on a background that isn't white.
    EXPECT_EQ(plain->width, 240);
    EXPECT_EQ(plain->height, 320);
    EXPECT_FALSE(plain->whiteBackground);

    const auto sized = Parse({"--size", "641x480", "--convert", "a", "b.bmp", "--white"});
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->width, 641);
    EXPECT_EQ(sized->height, 480);
    EXPECT_TRUE(sized->whiteBackground);
}

TEST(CommandLine, PageOptionsOfAPdfOrSvg) {
    // The last two numbers are the sides of the scale as typed: "1:50" gives paper part 1 and
    // drawing part 50, while "2:1" gives 2 and 1.
    struct Case {
        std::vector<std::string> args;
        PaperName paper;
        CPaperSize custom;
        bool landscape, fit, mono;
        double paperPart, drawingPart;
        PrintArea area;
    };
    // The custom size stays at 210x297 unless the paper is given as numbers, so a named paper such
    // as a3 doesn't change it. "b.PDF", "a3" and "Tabloid" show that letter case is ignored. The
    // third row puts the page options before --convert, so they can't be judged until the output
    // name is known.
    const Case cases[] = {
        {{"--convert", "a", "b.pdf"}, PaperName::a4, {210, 297}, false, false, false, 1, 1,
         PrintArea::limits},
        {{"--convert", "a", "b.PDF", "--paper", "a3", "--landscape", "--scale", "1:50", "--mono"},
         PaperName::a3, {210, 297}, true, false, true, 1, 50, PrintArea::limits},
        {{"--paper", "Tabloid", "--fit", "--area", "extents", "--convert", "a", "b.svg"},
         PaperName::tabloid, {210, 297}, false, true, false, 1, 1, PrintArea::extents},
        {{"--convert", "a", "b.svg", "--paper", "500x700.5", "--scale", "2:1", "--area", "view"},
         PaperName::custom, {500, 700.5}, false, false, false, 2, 1, PrintArea::view},
        {{"--convert", "a", "b.pdf", "--scale", "1:1e300"}, PaperName::a4, {210, 297}, false,
         false, false, 1, 1e300, PrintArea::limits},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto line = Parse(c.args, &error);
        ASSERT_TRUE(line) << c.args.back() << ": " << error;
        EXPECT_EQ(line->action, CCommandLine::Action::convert);
        // The row with three arguments has no page options, so the flag isn't checked there. The
        // other rows must have it set.
        EXPECT_TRUE(line->printOptionsGiven || c.args.size() == 3);
        const CPrintOptions& print = line->print;
        EXPECT_EQ(print.paper, c.paper);
        EXPECT_EQ(print.customPaper.width, c.custom.width);
        // The doubles are compared exactly, so parsing "700.5" or "1e300" has to give the same
        // value as the literal in the table.
        EXPECT_EQ(print.customPaper.height, c.custom.height);
        EXPECT_EQ(print.landscape, c.landscape);
        EXPECT_EQ(print.fit, c.fit);
        EXPECT_EQ(print.monochrome, c.mono);
        EXPECT_EQ(print.scale.paper, c.paperPart);
        EXPECT_EQ(print.scale.drawing, c.drawingPart);
        EXPECT_EQ(print.area, c.area);
    }
}

TEST(CommandLine, ScriptWithItsViewSize) {
    const auto script = Parse({"--script", "draw.script", "--size", "480x640"});
    ASSERT_TRUE(script);
    EXPECT_EQ(script->action, CCommandLine::Action::script);
    EXPECT_EQ(script->script, "draw.script");
    EXPECT_EQ(script->width, 480);
    EXPECT_EQ(script->height, 640);
    // After the dashes --script is a file name, so it neither starts a script nor asks for the
    // missing script file.
    const auto plain = Parse({"--", "--script"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->action, CCommandLine::Action::window);  // a drawing named "--script"
}

// A size past the largest surface is refused before anything starts: the view of the window
// and of a script holds 32-bit pixels, a conversion's picture 8-bit ones.
TEST(CommandLine, ASizePastTheSurfaceLimitIsRefusedAndSaysTheLimit) {
    struct Case {
        std::vector<std::string> args;
        const char* refusal;  // null: taken
    };
    // The limit is on the pixel count, not on a side. 16384 * 16384 is 268435456, which is just
    // allowed, and 1x268435457 is one pixel over although it is a single column. A conversion
    // takes 16385x16385 because its limit is four times as high: at one byte a pixel instead of
    // four, both limits come to 1 GiB.
    const Case cases[] = {
        {{"--size", "16384x16384"}, nullptr},
        {{"--script", "a", "--size", "16384x16384"}, nullptr},
        {{"--convert", "a", "b.png", "--size", "32768x32768"}, nullptr},
        {{"--convert", "a", "b.png", "--size", "16385x16385"}, nullptr},
        {{"--size", "16385x16385"},
         "--size 16385x16385 is too large: a view holds at most 268435456 pixels (16384x16384)"},
        {{"--script", "a", "--size", "16385x16385"},
         "--size 16385x16385 is too large: a view holds at most 268435456 pixels (16384x16384)"},
        {{"--script", "a", "--size", "1x268435457"},
         "--size 1x268435457 is too large: a view holds at most 268435456 pixels (16384x16384)"},
        {{"--convert", "a", "b.png", "--size", "32769x32768"},
         "--size 32769x32768 is too large: a picture holds at most 1073741824 pixels "
         "(32768x32768)"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto line = Parse(c.args, &error);
        EXPECT_EQ(line.has_value(), c.refusal == nullptr) << c.args[c.args.size() - 1];
        // The whole message is compared, so a change to its wording or to a limit has to be made
        // here too. A line that is taken must leave the reason empty.
        EXPECT_EQ(error, c.refusal ? c.refusal : "");
    }
}

TEST(CommandLine, MistakesAreRefusedWithAReason) {
    // The rows cover missing values, surplus file names, options that don't fit the action, and
    // values out of range. In the row with "--" before b.bmp, --white becomes a third file name.
    // "--scale 50" lacks its second part, and --scale together with --fit asks for two scales at
    // once.
    const std::vector<std::vector<std::string>> mistakes = {
        {"--convert", "only-input"},
        {"--convert", "a", "b.bmp", "--size"},
        {"--convert", "a", "b.bmp", "--size", "0x320"},
        {"--convert", "a", "b.bmp", "--size", "240x"},
        {"--convert", "a", "b.bmp", "--size", "240x320x2"},
        {"--convert", "a", "b.bmp", "--size", "-240x320"},
        {"--convert", "a", "b.bmp", "--size", "99999999999x1"},
        {"--convert", "a", "b.bmp", "extra"},
        {"--convert", "a", "--", "b.bmp", "--white"},
        {"--white"},
        {"--size", "240x320", "--white"},
        {"--size", "0x320", "house.NorvoDWG"},
        {"--frobnicate"},
        {"--script"},
        {"--script", "a", "b"},
        {"--script", "a", "--white"},
        {"--script", "a", "--convert", "b", "c"},
        {"one", "two"},
        // An empty name is no file, and would otherwise mean none at all.
        {""},
        {"--convert", "", "b.bmp"},
        {"--convert", "a", "--", ""},
        {"--script", ""},
        // The page options belong to a PDF or SVG output, and take sound values.
        {"--convert", "a", "b.png", "--paper", "A3"},
        {"--convert", "a", "b.bmp", "--mono"},
        {"a.NorvoDWG", "--landscape"},
        {"--script", "a", "--fit"},
        {"--convert", "a", "b.pdf", "--paper", "A5"},
        {"--convert", "a", "b.pdf", "--paper", "0x297"},
        {"--convert", "a", "b.pdf", "--paper"},
        {"--convert", "a", "b.pdf", "--scale", "1:0"},
        {"--convert", "a", "b.pdf", "--scale", "0:1"},
        {"--convert", "a", "b.pdf", "--scale", "50"},
        {"--convert", "a", "b.pdf", "--scale", "1:nan"},
        {"--convert", "a", "b.pdf", "--scale", "1:inf"},
        {"--convert", "a", "b.svg", "--scale", "1:50", "--fit"},
        {"--convert", "a", "b.svg", "--area", "window"},
    };
    for (const auto& args : mistakes) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args.back();
        // Any reason will do here, since the wording isn't compared. A refusal that leaves the
        // text empty still fails.
        EXPECT_FALSE(error.empty()) << args.back();
    }
}

}  // namespace
