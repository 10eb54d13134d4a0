// Every DXF file of ../shared/dxf-samples, written by other programs and libraries from
// release 12 to 2018, a few damaged as real files are: each is read, or refused with one
// message that names it; none crashes or hangs. The counts of what was left out are printed
// for the notes. Skipped where the folder is absent; the files are never copied here.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <algorithm>
#include <cmath>
#include <map>

#include "files/dxf_export.h"
#include "files/dxf_writer.h"
#include "model/polyline_entity.h"
#include "model/text_entity.h"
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

// What the export makes of a drawing's entities, one item each: a text gives one item per line
// that holds something (the export writes one record per line, placed by the layout).
struct CItem {
    int type;
    int16_t colour;
    double lineweight;
    bool hasBox;
    CDrawBox box;
};

std::vector<CItem> Items(const CVelmarCADDoc& document) {
    std::vector<CItem> items;
    for (const CDrawEntity* entity : document.Entities()) {
        if (entity->IsErased()) continue;
        CItem item{entity->GetType(), entity->GetColourIndex(), entity->lineweight, false, {}};
        if (const CTextEntity* text = entity->AsText()) {
            // A text's box is its layout's: the line's pieces are compared by kind alone.
            size_t start = 0;
            while (start <= text->text.size()) {
                const size_t end = std::min(text->text.find(u'\n', start), text->text.size());
                if (end > start) items.push_back(item);
                start = end + 1;
            }
            continue;
        }
        // A polyline without segments writes nothing.
        if (const CPolylineEntity* polyline = entity->AsPolyline();
            polyline && polyline->children.IsEmpty())
            continue;
        item.hasBox = entity->GetExtents(item.box) && !item.box.IsEmpty();
        items.push_back(item);
    }
    return items;
}

// The same entities in the same order, of the same kinds, colours and lineweights, and in the
// same place: their boxes agree within what six decimals hold (a reference's box moves with its
// scale), lineweights as the export writes them (the nearest standard weight); the tables hold as many records (the export's names may differ where DXF forbids a
// character).
void ExpectSameDrawing(const CVelmarCADDoc& first, const CVelmarCADDoc& second) {
    EXPECT_EQ(first.Layers().Count(), second.Layers().Count());
    EXPECT_EQ(first.Blocks().Count(), second.Blocks().Count());
    EXPECT_EQ(first.TextStyles().Count(), second.TextStyles().Count());
    EXPECT_EQ(first.Linetypes().Count(), second.Linetypes().Count());
    const std::vector<CItem> want = Items(first);
    const std::vector<CItem> got = Items(second);
    ASSERT_EQ(want.size(), got.size());
    int differences = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        const CItem& a = want[i];
        const CItem& b = got[i];
        const double size = a.hasBox ? std::max({a.box.max.x - a.box.min.x,
                                                 a.box.max.y - a.box.min.y, 1.0})
                                     : 1.0;
        const auto near = [size](double x, double y) {
            return std::fabs(x - y) <= 1e-5 * size + 1e-9 * std::fabs(x) || x == y;
        };
        const bool same = a.type == b.type && a.colour == b.colour &&
                          DxfLineweight(a.lineweight) == DxfLineweight(b.lineweight) &&
                          a.hasBox == b.hasBox &&
                          (!a.hasBox || (near(a.box.min.x, b.box.min.x) &&
                                         near(a.box.min.y, b.box.min.y) &&
                                         near(a.box.max.x, b.box.max.x) &&
                                         near(a.box.max.y, b.box.max.y)));
        if (!same && differences++ < 3)
            ADD_FAILURE() << "entity " << i << " of kind " << a.type << " at (" << a.box.min.x
                          << ", " << a.box.min.y << ") came back as kind " << b.type << " at ("
                          << b.box.min.x << ", " << b.box.min.y << ")";
    }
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

}  // namespace
