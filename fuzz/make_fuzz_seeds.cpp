// Writes the starting inputs of the fuzz targets: small valid drawings made through the model,
// one for each kind of record, into FOLDER/native, and small fonts of both layouts into
// FOLDER/font.
//   norvocad_fuzz_seeds FOLDER
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/dxf_export.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/ellipse_entity.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/process_state.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "render/font_file.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened leaves the stream failed, the write then does nothing and the
// result is false. Binary mode keeps a byte such as the font trailer's newline from being
// translated on platforms that do so.
bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Serializes the drawing into memory. The inner block ends the archive's life after its flush, so
// that nothing is still waiting in it when the file's bytes are taken.
std::vector<uint8_t> SavedBytes(CVelmarCADDoc& doc) {
    CMemFile file;
    {
        CArchive archive(file, CArchive::Mode::store);
        doc.Serialize(archive);
        archive.Flush();
    }
    return file.bytes();
}

// The DXF counterpart of SavedBytes, with the same order: write, flush, drop the archive, then
// take the bytes.
std::vector<uint8_t> DxfBytes(CVelmarCADDoc& doc) {
    CMemFile file;
    {
        CArchive archive(file, CArchive::Mode::store);
        WriteDxfFile(archive, doc);
        archive.Flush();
    }
    return file.bytes();
}

// Each drawing is a new one with a few records added.
struct CDrawingSeed {
    // Becomes the file name's stem in both drawing folders, so it must be unique: a second seed of
    // the same name would overwrite the first.
    const char* name;
    // Runs once per seed, on a document that has already been through OnNewDocument.
    std::function<void(CVelmarCADDoc&)> build;
};

const CDrawingSeed kDrawingSeeds[] = {
    {"new", [](CVelmarCADDoc&) {}},
    {"line",
     [](CVelmarCADDoc& doc) {
         doc.Add(std::make_unique<CLineEntity>(1.0, 2.0, 30.0, 40.0, doc.Settings()));
     }},
    {"curves",
     [](CVelmarCADDoc& doc) {
         doc.Add(std::make_unique<CCircleEntity>(CDrawPoint(50, 50), 10.0, doc.Settings()));
         doc.Add(
             std::make_unique<CArcEntity>(CDrawPoint(50, 50), 5.0, 0.0, kHalfPi, doc.Settings()));
         doc.Add(std::make_unique<CEllipseEntity>(CDrawPoint(80, 80), CDrawPoint(90, 80),
                                                  CDrawPoint(80, 84), 0.5, 3.0, doc.Settings()));
     }},
    {"solid",
     [](CVelmarCADDoc& doc) {
         doc.Add(std::make_unique<CSolidEntity>(10.0, 10.0, 20.0, 5.0, doc.Settings()));
     }},
    {"polyline",
     [](CVelmarCADDoc& doc) {
         auto polyline = std::make_unique<CPolylineEntity>(doc.Settings());
         auto line =
             std::make_unique<CLineSegment>(CDrawPoint(0, 0), CDrawPoint(10, 0), doc.Settings());
         // The line reaches (10, 0) with width 2.0, the same value handed to the arc that starts
         // there.
         line->endWidth = 2.0;
         polyline->AddSegment(std::move(line), true);
         // centreStartEnd gives the order of the points: centre (10, 5), start (10, 0), end (10,
         // 10), hence a half circle of radius 5 that begins where the line ends.
         polyline->AddSegment(std::make_unique<CArcSegment>(
                                  CDrawPoint(10, 5), CDrawPoint(10, 0), CDrawPoint(10, 10), 2.0,
                                  0.0, doc.Settings(), CArcEntity::Construction::centreStartEnd),
                              true);
         polyline->closed = 1;
         doc.Add(std::move(polyline));
     }},
    {"blocks",
     [](CVelmarCADDoc& doc) {
         // Two levels of reference: the drawing inserts OUTER, which inserts INNER, which holds a
         // line. Reading this seed therefore meets an insert inside a block.
         CEntityList inner;
         inner.AddTail(std::make_unique<CLineEntity>(0.0, 0.0, 1.0, 1.0, doc.Settings()));
         doc.CreateBlock(u"INNER", inner, {}, {}, {210, 297});
         CEntityList outer;
         outer.AddTail(std::make_unique<CInsertEntity>(u"INNER", CDrawPoint(5, 5), 2.0, 2.0, 0.0,
                                                       doc.Settings()));
         doc.CreateBlock(u"OUTER", outer, {}, {1, 1}, {210, 297});
         doc.Add(std::make_unique<CInsertEntity>(u"OUTER", CDrawPoint(20, 20), 1.0, 1.0, 0.5,
                                                 doc.Settings()));
     }},
    {"text",
     [](CVelmarCADDoc& doc) {
         doc.Add(std::make_unique<CTextEntity>(CDrawPoint(10, 10), 2.5, 0.3, 1.0, 0.2,
                                               u"Two\nlines", doc.Settings()));
     }},
    {"tables",
     [](CVelmarCADDoc& doc) {
         // The plain pointer is kept because the layer and the settings below refer to the same
         // linetype object. It is handed to the table and not deleted here.
         auto* dashed = new CLinetype(u"DASHED", u"Dashed", u"5, -2.5", false);
         doc.Linetypes().Add(dashed);
         doc.Layers().Add(new CLayer(u"Walls", CLayer::flagOff, dashed, 3, 0.5));
         // The settings change before the line is made, since its constructor is given them as
         // they stand at that moment.
         doc.Settings().colourIndex = 1;
         doc.Settings().lineweight = 0.25;
         doc.Settings().linetype = dashed;
         doc.Add(std::make_unique<CLineEntity>(0.0, 0.0, 100.0, 0.0, doc.Settings()));
     }},
    {"dashed",
     [](CVelmarCADDoc& doc) {
         // Every kind of stroke walking a pattern with a wide pen, over the sheet, so that a
         // changed size or angle reaches the dash walks of the render target.
         auto* dashDot = new CLinetype(u"DASHDOT", u"Dash dot", u"3, -1, 0, -1", false);
         doc.Linetypes().Add(dashDot);
         // A reference, not a copy: the linetype and lineweight set through it belong to the
         // document and are also what the entities below are built with.
         CDrawingSettings& settings = doc.Settings();
         settings.linetype = dashDot;
         settings.lineweight = 0.5;
         doc.Add(std::make_unique<CLineEntity>(5.0, 5.0, 205.0, 292.0, settings));
         // Radius 90 around (105, 148) spans 15 to 195 across and 58 to 238 up.
         doc.Add(std::make_unique<CCircleEntity>(CDrawPoint(105, 148), 90.0, settings));
         doc.Add(std::make_unique<CArcEntity>(CDrawPoint(105, 148), 60.0, 0.3, 2.8, settings));
         doc.Add(std::make_unique<CEllipseEntity>(CDrawPoint(105, 148), CDrawPoint(200, 160),
                                                  CDrawPoint(100, 180), 0.0, 5.0, settings));
         auto polyline = std::make_unique<CPolylineEntity>(settings);
         auto line =
             std::make_unique<CLineSegment>(CDrawPoint(20, 20), CDrawPoint(190, 40), settings);
         // The width grows from 1.0 to 4.0 along the line, and the arc receives 4.0 and 1.0, so
         // the pen changes width while it walks the pattern.
         line->startWidth = 1.0;
         line->endWidth = 4.0;
         polyline->AddSegment(std::move(line), true);
         polyline->AddSegment(std::make_unique<CArcSegment>(
                                  CDrawPoint(190, 90), CDrawPoint(190, 40), CDrawPoint(190, 140),
                                  4.0, 1.0, settings, CArcEntity::Construction::centreStartEnd),
                              true);
         doc.Add(std::move(polyline));
     }},
};

// Font bytes in the layout of font_file.h.
class CFontBytes {
public:
    CFontBytes& Word(uint16_t value) { return Little(value, 2); }
    CFontBytes& Dword(uint32_t value) { return Little(value, 4); }
    // Stores the float's bit pattern unchanged: 1.5f is 0x3FC00000 and is written as 00 00 C0 3F.
    CFontBytes& Float(float value) { return Dword(std::bit_cast<uint32_t>(value)); }
    // Appends the characters alone, with neither a length nor a closing zero.
    CFontBytes& Text(const std::string& text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // A glyph record: a stroke across and, when arc is set, one arc.
    CFontBytes& Glyph(uint16_t code, bool arc) {
        Word(code).Float(0.8f).Dword(0);
        Word(1).Float(0.0f).Float(0.0f).Float(0.6f).Float(1.0f);
        // The arc count is written even when it is zero. A record thus takes 30 bytes without an
        // arc and 50 with one, whose five floats add 20.
        if (!arc) return Word(0);
        return Word(1).Float(0.3f).Float(0.5f).Float(0.3f).Float(0.0f).Float(3.0f);
    }
    // The bytes written so far, which is also the offset at which the next record will start.
    uint32_t Size() const { return static_cast<uint32_t>(bytes.size()); }

    std::vector<uint8_t> bytes;

private:
    CFontBytes& Little(uint32_t value, int count) {
        // Lowest byte first: 0x1234 with count 2 gives 34 12.
        for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
};

std::vector<uint8_t> SequentialFont() {
    CFontBytes font;
    // The count must match the glyph records that follow directly: A, O and the question mark.
    font.Word(3).Float(1.5f);
    font.Glyph('A', false).Glyph('O', true).Glyph('?', false);
    font.Text("txt.shx\r\n");
    // Zeros fill the eight bytes where IndexedFont puts its index offset and layout marker.
    font.Dword(0).Dword(0);
    return font.bytes;
}

// Builds the layout whose glyphs are found through an index near the end. Each offset is taken
// just before its record is appended: after the 6-byte header first is 6, second is 56 and index
// is 86.
std::vector<uint8_t> IndexedFont() {
    CFontBytes font;
    font.Word(0).Float(0.0f);
    const uint32_t first = font.Size();
    font.Glyph('B', true);
    const uint32_t second = font.Size();
    font.Glyph('?', false);
    const uint32_t index = font.Size();
    // The entry count, then a code and an offset for each glyph. The codes must repeat those in
    // the records they point to.
    font.Word(2).Word('B').Dword(first).Word('?').Dword(second);
    font.Text("simplex.shx\n");
    // These must stay the last eight bytes, the index offset before the marker.
    font.Dword(index).Dword(kIndexedLayoutMarker);
    return font.bytes;
}

}  // namespace

// Returns 2 for a wrong argument count, 1 when a write failed and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path native = fs::path(argv[1]) / "native";
    const fs::path font = fs::path(argv[1]) / "font";
    const fs::path dxf = fs::path(argv[1]) / "dxf";
    // The folders must exist before the writes, because an output stream does not create them.
    // Folders already there are no error, so the program can be run again.
    fs::create_directories(native);
    fs::create_directories(dxf);
    fs::create_directories(font);
    bool written = true;
    for (const CDrawingSeed& seed : kDrawingSeeds) {
        // A fresh document for each seed keeps one seed's blocks, tables and settings out of the
        // next.
        CVelmarCADDoc doc;
        doc.OnNewDocument();
        seed.build(doc);
        // The right side of &= is evaluated even after a failure, so one failed file does not stop
        // the others from being written.
        written &= WriteBytes(native / (std::string(seed.name) + ".NorvoDWG"), SavedBytes(doc));
        // The same drawings as DXF files start the DXF reader's corpus.
        written &= WriteBytes(dxf / (std::string(seed.name) + ".dxf"), DxfBytes(doc));
    }
    written &= WriteBytes(font / "sequential.ncdfnt", SequentialFont());
    written &= WriteBytes(font / "indexed.ncdfnt", IndexedFont());
    return written ? 0 : 1;
}
