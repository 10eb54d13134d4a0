// `norvocad --convert IN OUT`: a drawing copied as a drawing or pictured as a bitmap, and the
// failures that write nothing.
#include "app/convert.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/scripted_prompts.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class ConvertTest : public testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        SetProcessPrompts(&prompts);
        // A drawing with one line, saved as the input.
        CVelmarCADDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.Settings().colourIndex = 1;
        doc.Add(std::make_unique<CLineEntity>(10, 10, 200, 280, doc.Settings()));
        ASSERT_TRUE(doc.OnSaveDocument(input, prompts));
    }
    void TearDown() override { SetProcessPrompts(nullptr); }

    // Parses the arguments as the program does and runs the conversion.
    int Convert(std::vector<std::string> args, IUserPrompts& boxes) {
        args.insert(args.begin(), "--convert");
        std::string error;
        const std::optional<CCommandLine> line = ParseCommandLine(args, error);
        EXPECT_TRUE(line.has_value()) << error;
        return line ? RunConvert(*line, boxes) : -1;
    }

    size_t EntriesInFolder() const {
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()));
    }

    CTempFolder folder;
    const fs::path input = folder / "in.NorvoDWG";
    CScriptedPrompts prompts;
};

TEST_F(ConvertTest, ADrawingToADrawingIsTheSameFile) {
    const fs::path output = folder / "out.norvodwg";
    EXPECT_EQ(Convert({input.string(), output.string()}, prompts), 0);
    EXPECT_TRUE(prompts.records().empty());
    EXPECT_EQ(ReadText(output), ReadText(input));
}

TEST_F(ConvertTest, ADrawingToABitmapOfTheGivenSizeAndBackground) {
    const fs::path output = folder / "out.BMP";
    EXPECT_EQ(Convert({input.string(), output.string(), "--size", "30x20", "--white"}, prompts), 0);
    EXPECT_TRUE(prompts.records().empty());
    const std::string bytes = ReadText(output);
    // Rows of 32 bytes: 1078 + 32 x 20.
    ASSERT_EQ(bytes.size(), 1718u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(static_cast<uint8_t>(bytes[18]), 30);
    EXPECT_EQ(static_cast<uint8_t>(bytes[22]), 20);
    // The bottom-left corner pixel: white, palette index 7, with the --white option.
    EXPECT_EQ(static_cast<uint8_t>(bytes[1078]), 7);
}

TEST_F(ConvertTest, FailuresWriteNothing) {
    // A drawing cut short inside its tables.
    const fs::path damaged = folder / "damaged.NorvoDWG";
    std::ofstream(damaged, std::ios::binary) << ReadText(input).substr(0, 30);
    struct Case {
        const char* what;
        fs::path from;
        const char* to;
        int status;
        std::u16string message;
    };
    const Case cases[] = {
        {"missing input", folder / "missing.NorvoDWG", "out.bmp", 1, u"Failed to open document."},
        {"damaged input", damaged, "out.NorvoDWG", 1,
         u"An attempt was made to access damaged.NorvoDWG past its end."},
        {"unknown output", input, "out.dxf", 2,
         u"Cannot write out.dxf: the output must end in .NorvoDWG or .bmp."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CScriptedPrompts boxes;
        EXPECT_EQ(Convert({c.from.string(), (folder / c.to).string()}, boxes), c.status);
        ASSERT_EQ(boxes.records().size(), 1u);
        EXPECT_EQ(boxes.records()[0].text, c.message);
        EXPECT_FALSE(fs::exists(folder / c.to));
        // Only the input and the damaged file are there.
        EXPECT_EQ(EntriesInFolder(), 2u);
    }
}

}  // namespace
