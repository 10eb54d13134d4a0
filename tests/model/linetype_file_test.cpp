// The linetype definition file reader: records, blank lines, and damaged files that
// must end the load without a crash while keeping what was read.
#include "model/linetype_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/linetype.h"
#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Text as UTF-16 little-endian code units.
std::string Utf16Bytes(std::u16string_view text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

class LinetypeFileReader : public ::testing::Test {
protected:
    // Writes bytes as they stand.
    fs::path WriteBytes(const std::string& bytes) {
        const fs::path path = m_folder / "NorvoCAD.lts";
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path WriteUtf16(std::u16string_view text) { return WriteBytes(Utf16Bytes(text)); }

    static std::vector<std::u16string> Names(const std::vector<std::unique_ptr<CLinetype>>& list) {
        std::vector<std::u16string> names;
        for (const auto& linetype : list) names.push_back(linetype->name);
        return names;
    }

    const CTempFolder m_folder;
};

constexpr char16_t kTwoRecords[] =
    u"header line\r\n"
    u"DASHED\r\nDashed __ __\r\n12.7,-6.35\r\n"
    u"CENTER  \r\nCenter ____ _ ____\r\n31.75, -6.35, 6.35, -6.35\r\n";

TEST_F(LinetypeFileReader, ReadsRecordsInFileOrderAsNonSharedLinetypes) {
    std::vector<std::unique_ptr<CLinetype>> out;
    ASSERT_TRUE(LoadLinetypeFile(WriteUtf16(kTwoRecords), out));
    ASSERT_EQ(Names(out), (std::vector<std::u16string>{u"DASHED", u"CENTER"}));
    EXPECT_EQ(out[0]->description, u"Dashed __ __");
    EXPECT_EQ(out[0]->elements(), (std::vector<double>{12.7, -6.35}));
    EXPECT_EQ(out[1]->elements(), (std::vector<double>{31.75, -6.35, 6.35, -6.35}));
    EXPECT_FALSE(out[1]->shared);
}

TEST_F(LinetypeFileReader, BlankLinesAndMissingLastLineFeedReadTheSame) {
    std::vector<std::unique_ptr<CLinetype>> out;
    ASSERT_TRUE(LoadLinetypeFile(
        WriteUtf16(
            u"header\n\n  \nDASHED\n\n\t\nDashed\n12.7,-6.35\n\nCENTER\nCenter\n31.75,-6.35"),
        out));
    EXPECT_EQ(Names(out), (std::vector<std::u16string>{u"DASHED", u"CENTER"}));
    EXPECT_EQ(out[1]->elements(), (std::vector<double>{31.75, -6.35}));
}

TEST_F(LinetypeFileReader, DamagedFilesEndTheLoadKeepingWhatWasRead) {
    const std::u16string whole(kTwoRecords);
    const std::string utf16 = Utf16Bytes(whole);
    const size_t firstRecordEnd = whole.find(u"CENTER");
    struct Case {
        const char* name;
        std::string bytes;
        bool loaded;
        std::vector<std::u16string> names;
    };
    const Case cases[] = {
        {"empty file", "", true, {}},
        {"header only", utf16.substr(0, 2 * whole.find(u"DASHED")), true, {}},
        // The second record loses its pattern line: the record is incomplete.
        {"record cut short", utf16.substr(0, 2 * whole.find(u"31.75")), true, {u"DASHED"}},
        // An odd byte count: the last code unit cannot be read.
        {"odd number of bytes", utf16.substr(0, 2 * firstRecordEnd + 3), false, {u"DASHED"}},
        {"truncated in a pattern", utf16.substr(0, utf16.size() - 9), false, {u"DASHED"}},
        // UTF-8 text pairs its bytes into code units without line feeds: all header.
        {"UTF-8 file", "header\nDASHED\nDashed\n12.7,-6.35\n", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<CLinetype>> out;
        EXPECT_EQ(LoadLinetypeFile(WriteBytes(c.bytes), out), c.loaded);
        EXPECT_EQ(Names(out), c.names);
    }
}

TEST_F(LinetypeFileReader, MissingFileFailsAndLeavesTheListAlone) {
    std::vector<std::unique_ptr<CLinetype>> out;
    out.push_back(std::make_unique<CLinetype>(u"KEPT", u"Kept", u"1,-1", false));
    EXPECT_FALSE(LoadLinetypeFile(m_folder / "absent.lts", out));
    EXPECT_FALSE(LoadLinetypeFile(m_folder.path(), out));  // a folder is no file
    EXPECT_EQ(Names(out), (std::vector<std::u16string>{u"KEPT"}));
}

}  // namespace
