// The command line: the window with or without a drawing, conversions and their options,
// and the mistakes that are refused with a reason.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::optional<CCommandLine> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string reason;
    std::optional<CCommandLine> line = ParseCommandLine(args, reason);
    if (error) *error = reason;
    return line;
}

TEST(CommandLine, WindowWithOrWithoutADrawing) {
    const auto empty = Parse({});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->action, CCommandLine::Action::window);
    EXPECT_TRUE(empty->drawing.empty());

    const auto one = Parse({"house.NorvoDWG"});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->drawing, "house.NorvoDWG");
    EXPECT_EQ(Parse({"--help"})->action, CCommandLine::Action::help);
}

TEST(CommandLine, ConvertWithSizeAndBackground) {
    const auto plain = Parse({"--convert", "in.NorvoDWG", "out.bmp"});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->action, CCommandLine::Action::convert);
    EXPECT_EQ(plain->input, "in.NorvoDWG");
    EXPECT_EQ(plain->output, "out.bmp");
    EXPECT_EQ(plain->width, 240);
    EXPECT_EQ(plain->height, 320);
    EXPECT_FALSE(plain->whiteBackground);

    const auto sized = Parse({"--size", "641x480", "--convert", "a", "b.bmp", "--white"});
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->width, 641);
    EXPECT_EQ(sized->height, 480);
    EXPECT_TRUE(sized->whiteBackground);
}

TEST(CommandLine, MistakesAreRefusedWithAReason) {
    const std::vector<std::vector<std::string>> mistakes = {
        {"--convert", "only-input"},
        {"--convert", "a", "b.bmp", "--size"},
        {"--convert", "a", "b.bmp", "--size", "0x320"},
        {"--convert", "a", "b.bmp", "--size", "240x"},
        {"--convert", "a", "b.bmp", "--size", "240x320x2"},
        {"--convert", "a", "b.bmp", "--size", "-240x320"},
        {"--convert", "a", "b.bmp", "--size", "99999999999x1"},
        {"--convert", "a", "b.bmp", "extra"},
        {"--white"},
        {"--frobnicate"},
        {"one", "two"},
    };
    for (const auto& args : mistakes) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args.back();
        EXPECT_FALSE(error.empty()) << args.back();
    }
}

}  // namespace
