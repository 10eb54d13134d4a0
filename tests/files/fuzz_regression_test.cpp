// Every input the fuzzers kept (tests/files/fuzz_corpus/) read again through the real readers:
// a drawing is read (and saves to bytes that read and save again unchanged) and drawn in the
// render fuzz target's passes, or refused with the reader's own error and leaves the document
// cleared; a font gives what it holds without throwing; a DXF file is read, and drawn like the
// drawings, or refused with the DXF reader's error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "files/dxf_reader.h"
#include "files/dxf_scanner.h"
#include "fuzz/render_passes.h"
#include "model/vector_font.h"
#include "native_fixture.h"
#include "platform/exceptions.h"
#include "render/font_file.h"
#include "tests/model/font_folder_scope.h"

namespace fs = std::filesystem;

namespace {

// The drawing reader's and the render target's inputs share "native".
std::vector<fs::path> CorpusFiles(const char* inputs) {
    const fs::path folder = fs::path(NORVOCAD_SOURCE_DIR) / "tests/files/fuzz_corpus" / inputs;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FuzzRegressionTest : public NativeFileTest {
protected:
    void SetUp() override {
        NativeFileTest::SetUp();
        m_fonts.emplace(NORVOCAD_FONT_FOLDER);
    }
    void TearDown() override {
        m_fonts.reset();
        NativeFileTest::TearDown();
    }

private:
    std::optional<CFontFolderScope> m_fonts;
};

TEST_F(FuzzRegressionTest, EveryKeptDrawingIsReadOrRefusedWithTheReadersErrorAndDraws) {
    const std::vector<fs::path> files = CorpusFiles("native");
    ASSERT_FALSE(files.empty());
    int read = 0;
    int refused = 0;
    uint32_t choice = 0;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        CVelmarCADDoc doc;
        // Any other exception fails the test; a crash, a sanitizer report or a hang ends it.
        try {
            Load(ReadBytes(path), doc);
            ++read;
            // What was read and saved reads and saves again as the same bytes: reading keeps
            // the table order. (The first save may differ from a kept input, which need not
            // be in the form this program writes: bytes past the end, child lists inside
            // references, other spellings of the same values.)
            const std::vector<uint8_t> saved = Save(doc);
            CVelmarCADDoc again;
            Load(saved, again);
            EXPECT_EQ(Save(again), saved);
            fuzz_render::RenderPasses(doc, choice++ * 2654435761u);
            continue;
        } catch (const CArchiveException&) {
        } catch (const CInvalidArgException&) {
        }
        ++refused;
        EXPECT_EQ(doc.Layers().Count(), 0u);
        EXPECT_EQ(doc.Linetypes().Count(), 0u);
        EXPECT_EQ(doc.Blocks().Count(), 0u);
        EXPECT_TRUE(doc.Entities().IsEmpty());
    }
    // The corpus keeps both: the valid seeds and the damage found from them.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(FuzzRegressionTest, EveryKeptDxfFileIsReadAndDrawnOrRefusedWithItsLine) {
    const std::vector<fs::path> files = CorpusFiles("dxf");
    ASSERT_FALSE(files.empty());
    uint32_t choice = 0;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        CVelmarCADDoc doc;
        CMemFile file(ReadBytes(path));
        try {
            ReadDxfFile(file, doc);
            // A complete drawing, whatever the file held.
            EXPECT_NE(doc.Layers().Lookup(u"0"), nullptr);
            fuzz_render::RenderPasses(doc, choice++ * 2654435761u);
            continue;
        } catch (const CDxfReadError& e) {
            EXPECT_FALSE(e.Cause().empty());
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.cause(), CArchiveException::tooLarge);
        }
        EXPECT_EQ(doc.Layers().Count(), 0u);
        EXPECT_TRUE(doc.Entities().IsEmpty());
    }
}

TEST(FuzzRegression, EveryKeptFontGivesItsGlyphsWithoutThrowing) {
    const std::vector<fs::path> files = CorpusFiles("font");
    ASSERT_FALSE(files.empty());
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.filename().string());
        CMemFile file(ReadBytes(path));
        CVectorFont font(u"FUZZ", {});
        ASSERT_NO_THROW(ReadFontDirectory(file, font));
        for (auto& [code, glyph] : font.glyphs) {
            ASSERT_NO_THROW(ReadGlyphStrokes(file, *glyph));
            EXPECT_EQ(glyph->recordOffset, kGlyphStrokesLoaded);
        }
    }
}

}  // namespace
