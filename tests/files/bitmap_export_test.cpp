// The bitmap picture of a drawing: the file's headers and colour table field by field, row
// padding and order, the fit of the view window to the picture, the background option, and
// the failures that must leave an existing file alone.
#include "files/bitmap_export.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/process_state.h"
#include "model/solid_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/scripted_prompts.h"
#include "platform/utf16.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kBlackIndex = 0;
constexpr uint8_t kRedIndex = 1;
constexpr uint8_t kWhiteIndex = 7;  // the first palette entry that is white

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

uint32_t Little(const std::vector<uint8_t>& bytes, size_t offset, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) value |= uint32_t{bytes.at(offset + i)} << (8 * i);
    return value;
}

// A bitmap file read back: the palette index at picture pixel (x, y), y downwards.
struct CBitmapFile {
    std::vector<uint8_t> bytes;

    int32_t Width() const { return static_cast<int32_t>(Little(bytes, 18, 4)); }
    int32_t Height() const { return static_cast<int32_t>(Little(bytes, 22, 4)); }
    size_t Stride() const { return (static_cast<size_t>(Width()) + 3) / 4 * 4; }
    uint8_t At(int x, int y) const {
        const size_t row = static_cast<size_t>(Height() - 1 - y);
        return bytes.at(1078 + row * Stride() + static_cast<size_t>(x));
    }
};

class BitmapExportTest : public testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        SetProcessPrompts(&prompts);
        ASSERT_TRUE(doc.OnNewDocument());
    }
    void TearDown() override { SetProcessPrompts(nullptr); }

    // Exports to a file of the folder and reads it back; fails the test if it was refused.
    CBitmapFile Export(int width, int height, bool white = false) {
        const fs::path path = folder / "picture.bmp";
        EXPECT_TRUE(ExportBitmap(doc, path, {width, height, white}, prompts));
        EXPECT_TRUE(prompts.records().empty());
        return {ReadBytes(path)};
    }

    // A red solid over the whole sheet, so that the picture shows where the limits map to.
    void FillTheSheet() {
        doc.Settings().colourIndex = 1;
        doc.Add(std::make_unique<CSolidEntity>(0.0, 0.0, 210.0, 297.0, doc.Settings()));
    }

    CScriptedPrompts prompts;
    CVelmarCADDoc doc;
    CTempFolder folder;
};

TEST_F(BitmapExportTest, HeadersOfA240By320Picture) {
    const CBitmapFile file = Export(240, 320);
    ASSERT_EQ(file.bytes.size(), 77878u);
    struct Field {
        const char* name;
        size_t offset, size;
        uint32_t value;
    };
    const Field fields[] = {
        {"signature", 0, 2, 0x4D42},
        {"file size", 2, 4, 77878},
        {"reserved", 6, 2, 0},
        {"reserved", 8, 2, 0},
        {"pixel offset", 10, 4, 1078},
        {"header size", 14, 4, 40},
        {"width", 18, 4, 240},
        {"height", 22, 4, 320},
        {"planes", 26, 2, 1},
        {"bits per pixel", 28, 2, 8},
        {"compression", 30, 4, 0},
        {"image size", 34, 4, 76800},
        {"horizontal resolution", 38, 4, 0},
        {"vertical resolution", 42, 4, 0},
        {"colours used", 46, 4, 0},
        {"important colours", 50, 4, 0},
    };
    for (const Field& field : fields) {
        EXPECT_EQ(Little(file.bytes, field.offset, field.size), field.value) << field.name;
    }
}

TEST_F(BitmapExportTest, ColourTableIsBlackThenTheColourIndexPalette) {
    const CBitmapFile file = Export(8, 8);
    // (blue, green, red, 0) per entry, from offset 54.
    auto entry = [&](int index) { return Little(file.bytes, 54 + 4 * size_t(index), 4); };
    EXPECT_EQ(entry(0), 0x00000000u);
    EXPECT_EQ(entry(1), 0x00FF0000u);    // red
    EXPECT_EQ(entry(3), 0x0000FF00u);    // green
    EXPECT_EQ(entry(5), 0x000000FFu);    // blue
    EXPECT_EQ(entry(7), 0x00FFFFFFu);    // white
    EXPECT_EQ(entry(8), 0x00808080u);    // grey
    EXPECT_EQ(entry(20), 0x00FF3F00u);   // a hue of the wheel: FF3F00
    EXPECT_EQ(entry(250), 0x00333333u);  // the first of the greys
    EXPECT_EQ(entry(255), 0x00FFFFFFu);
}

TEST_F(BitmapExportTest, RowsArePaddedToFourBytesAndStoredBottomUp) {
    FillTheSheet();
    // 241 x 10: drawRect (1, 1, 239, 8); the height bounds the scale (297 / 7 units per
    // pixel), so the sheet is 5 pixels wide and fills columns 1 to 5 from the top row down.
    const CBitmapFile file = Export(241, 10, true);
    ASSERT_EQ(file.bytes.size(), 1078u + 244 * 10);
    EXPECT_EQ(Little(file.bytes, 34, 4), 2440u);
    for (int y = 0; y < 10; ++y) {
        for (int x = 241; x < 244; ++x) EXPECT_EQ(file.At(x, y), 0) << "padding of row " << y;
    }
    EXPECT_EQ(file.At(3, 2), kRedIndex);
    EXPECT_EQ(file.At(3, 6), kRedIndex);
    EXPECT_EQ(file.At(20, 4), kWhiteIndex);
}

TEST_F(BitmapExportTest, PicturesOfOtherProportionsAreFittedAsTheScreenIs) {
    FillTheSheet();
    struct Case {
        int width, height;
        // Picture pixels just inside and just outside the mapped sheet.
        int insideX, insideY, outsideX, outsideY;
    };
    // 640 x 320: drawRect (1, 1, 638, 318), the height bounds the scale (297 / 317) and the
    // sheet's right edge 210 maps to column 1 + trunc(224.14 + 0.5) = 225; extra space shows
    // on the right. 240 x 640: drawRect (1, 1, 238, 638), the width bounds it (210 / 237) and
    // the top edge 297 maps to row 638 - trunc(335.18 + 0.5) = 303; extra space shows above.
    const Case cases[] = {
        {640, 320, 224, 160, 226, 160},
        {240, 640, 100, 304, 100, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const CBitmapFile file = Export(c.width, c.height, true);
        EXPECT_EQ(file.At(c.insideX, c.insideY), kRedIndex);
        EXPECT_EQ(file.At(c.outsideX, c.outsideY), kWhiteIndex);
    }
}

TEST_F(BitmapExportTest, TheAreaOutsideTheLimitsTakesTheBackgroundColour) {
    // A view window reaching well past the limits on every side; and a picture too small to
    // hold a drawable area, which is all background.
    doc.Settings().viewOrigin = {-50, -50};
    doc.Settings().viewSize = {310, 397};
    struct Case {
        int width, height;
        bool white;
    };
    for (const Case c : {Case{60, 80, true}, Case{60, 80, false}, Case{3, 2, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.white ? " white" : " black"));
        const CBitmapFile file = Export(c.width, c.height, c.white);
        const uint8_t expected = c.white ? kWhiteIndex : kBlackIndex;
        int others = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) others += file.At(x, y) != expected ? 1 : 0;
        }
        EXPECT_EQ(others, 0);
    }
}

TEST_F(BitmapExportTest, APictureThatCannotBeMadeReportsMemoryAndTouchesNoFile) {
    const fs::path older = folder / "older.bmp";
    const fs::path fresh = folder / "fresh.bmp";
    WriteText(older, "the older picture");
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{100000, 100000}, Case{0, 320}, Case{240, -1}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        CScriptedPrompts boxes;
        EXPECT_FALSE(ExportBitmap(doc, older, {c.width, c.height, false}, boxes));
        EXPECT_FALSE(ExportBitmap(doc, fresh, {c.width, c.height, false}, boxes));
        ASSERT_EQ(boxes.records().size(), 2u);
        for (const CMessageBoxRecord& box : boxes.records()) {
            EXPECT_EQ(box.text, u"Not enough memory to complete the operation!");
            EXPECT_EQ(box.icon, MessageIcon::stop);
        }
        EXPECT_EQ(ReadText(older), "the older picture");
        EXPECT_FALSE(fs::exists(fresh));
    }
}

// Files may grow only to this many bytes while it lives: a larger write fails as on a full
// disk.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~CFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int);
};

TEST_F(BitmapExportTest, AFailedWriteLeavesTheOlderFileAsItWas) {
    const fs::path path = folder / "plan.bmp";
    WriteText(path, "older");
    bool exported = true;
    {
        const CFileSizeLimit limit(4096);
        exported = ExportBitmap(doc, path, {240, 320, false}, prompts);
    }
    EXPECT_FALSE(exported);
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text, u"Failed to save document.\nFile too large.");
    EXPECT_EQ(ReadText(path), "older");
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(BitmapExportTest, AFileInAMissingFolderSaysTheFolderDoesNotExist) {
    const fs::path path = folder / "missing" / "plan.bmp";
    EXPECT_FALSE(ExportBitmap(doc, path, {240, 320, false}, prompts));
    ASSERT_EQ(prompts.records().size(), 1u);
    EXPECT_EQ(prompts.records()[0].text, u"The folder " + FromUtf8((folder / "missing").string()) +
                                             u" does not exist.\nNo such directory.");
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

}  // namespace
