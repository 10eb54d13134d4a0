// Every DXF file of ../shared/dxf-samples, written by other programs and libraries from
// release 12 to 2018, a few damaged as real files are: each is read, or refused with one
// message that names it; none crashes or hangs. The counts of what was left out are printed
// for the notes. Skipped where the folder is absent; the files are never copied here.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <cmath>
#include <map>

#include "files/dxf_export.h"
#include "platform/archive.h"
#include "tests/files/dxf_reader_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string DxfOf(const CVelmarCADDoc& document) {
    CMemFile file;
    {
        CArchive archive(file, CArchive::Mode::store);
        WriteDxfFile(archive, document);
        archive.Flush();
    }
    return std::string(file.bytes().begin(), file.bytes().end());
}

// The program's own sample drawings, exported and read back, are the drawings they were.
TEST_F(DxfReaderTest, TheExampleDrawingsExportedReadBackAsThemselves) {
    const fs::path folder = fs::path(NORVOCAD_SOURCE_DIR) / "examples";
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".NorvoDWG") continue;
        SCOPED_TRACE(entry.path().filename().string());
        CVelmarCADDoc drawing;
        ASSERT_TRUE(drawing.OnOpenDocument(entry.path(), prompts));
        const std::string exported = DxfOf(drawing);
        CMemFile file(std::vector<uint8_t>(exported.begin(), exported.end()));
        CVelmarCADDoc read;
        EXPECT_TRUE(ReadDxfFile(file, read).IsEmpty());
        ExpectSameDrawing(drawing, read);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

TEST_F(DxfReaderTest, EverySampleFromOtherProgramsIsReadOrRefusedByName) {
    const fs::path folder = fs::path(NORVOCAD_SOURCE_DIR) / "../shared/dxf-samples";
    if (!fs::is_directory(folder)) GTEST_SKIP() << folder << " is absent";
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string extension = entry.path().extension().string();
        for (char& c : extension) c = static_cast<char>(std::tolower(c));
        if (entry.is_regular_file() && extension == ".dxf") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    int read = 0, refused = 0, withNotes = 0, roundTrips = 0;
    for (const fs::path& path : files) {
        SCOPED_TRACE(path.string());
        CScriptedPrompts boxes;
        CVelmarCADDoc document;
        const bool opened = OpenDxfDocument(document, path, boxes);
        const std::u16string name = FromUtf8(path.filename().string());
        if (opened) {
            ++read;
            EXPECT_NE(document.Layers().Lookup(u"0"), nullptr);
            // At most the one account of what was left out, naming the file.
            ASSERT_LE(boxes.records().size(), 1u);
            if (!boxes.records().empty()) {
                ++withNotes;
                EXPECT_NE(boxes.records()[0].text.find(name), std::u16string::npos);
                std::cout << ToUtf8(boxes.records()[0].text) << '\n';
            }
            // What was read, exported and read back is the same drawing, within the six
            // decimals the export writes.
            const std::string exported = DxfOf(document);
            CMemFile file(std::vector<uint8_t>(exported.begin(), exported.end()));
            CVelmarCADDoc again;
            const CDxfReadReport report = ReadDxfFile(file, again);
            EXPECT_TRUE(report.leftOut.empty()) << ToUtf8(DxfReadReportText(report, name));
            ExpectSameDrawing(document, again);
            ++roundTrips;        } else {
            ++refused;
            ASSERT_EQ(boxes.records().size(), 1u);
            EXPECT_NE(boxes.records()[0].text.find(name), std::u16string::npos);
            EXPECT_TRUE(document.Entities().IsEmpty());
            std::cout << ToUtf8(boxes.records()[0].text) << '\n';
        }
    }
    std::cout << files.size() << " files: " << read << " read (" << withNotes
              << " with something left out or changed, " << roundTrips
              << " exported and read back alike), " << refused << " refused\n";
}

// The files of other programs read with their entities in pieces are the drawings read in
// order, with the same account, or refused alike.
TEST_F(DxfReaderTest, EverySampleReadInPiecesIsTheSampleReadInOrder) {
    const fs::path folder = fs::path(NORVOCAD_SOURCE_DIR) / "../shared/dxf-samples";
    if (!fs::is_directory(folder)) GTEST_SKIP() << folder << " is absent";
    int split = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string extension = entry.path().extension().string();
        for (char& c : extension) c = static_cast<char>(std::tolower(c));
        if (!entry.is_regular_file() || extension != ".dxf") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // About forty pieces a file, however large.
        if (ExpectSameReadInPieces(bytes, std::max<size_t>(bytes.size() / 40, 64)) > 1) ++split;
    }
    EXPECT_GT(split, 0);
}

}  // namespace
