// Saving and loading documents through memory files, and hand-built pieces of drawing
// files laid out as the format describes them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "byte_writer.h"
#include "files/native_format.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/scripted_prompts.h"

inline std::vector<uint8_t> Save(CVelmarCADDoc& doc) {
    CMemFile file;
    {
        CArchive archive(file, CArchive::Mode::store);
        doc.Serialize(archive);
        archive.Flush();
    }
    return file.bytes();
}

inline void Load(const std::vector<uint8_t>& bytes, CVelmarCADDoc& doc) {
    CMemFile file(bytes);
    CArchive archive(file, CArchive::Mode::load);
    doc.Serialize(archive);
}

// The header of an entity record, every check copy consistent unless a test spoils one.
struct CRecordHeader {
    static CRecordHeader Valid(uint8_t type, int32_t linetype, int32_t layer, int16_t colour = -1,
                               double lineweight = -1.0) {
        return {type,
                static_cast<uint8_t>(type ^ kTypeCheckMask),
                colour,
                static_cast<uint16_t>(~colour),
                lineweight,
                linetype,
                static_cast<uint32_t>(linetype) ^ kLinetypeCheckMask,
                layer,
                static_cast<uint32_t>(layer) ^ kLayerCheckMask};
    }
    void WriteTo(CByteWriter& w) const {
        w.Byte(type).Dword(layerCheck).Dword(linetypeCheck).Word(colourCheck).Byte(typeCheck);
        w.Word(static_cast<uint16_t>(colour)).Double(lineweight).Int(linetype).Int(layer);
    }

    uint8_t type;
    uint8_t typeCheck;
    int16_t colour;
    uint16_t colourCheck;
    double lineweight;
    int32_t linetype;
    uint32_t linetypeCheck;
    int32_t layer;
    uint32_t layerCheck;
};

// Indices the settings record names: by default "BYLAYER" of a drawing without linetypes
// of its own, layer "0" and style "STANDARD".
struct CSettingsIndices {
    int32_t linetype = 2;
    int32_t layer = 0;
    int32_t style = 0;
};

// The magic and the tables of a new drawing: no linetypes of its own, layer "0" (linetype
// index 0 = "CONTINUOUS", colour 7, lineweight 0), style "STANDARD" on font "TXT", no blocks.
inline void WriteNewDrawingTables(CByteWriter& w) {
    w.Ascii("NRVCAD01");
    w.Counted(0);
    w.Counted(1).CountedString(u"0").Byte(0).Int(0).Word(7).Double(0.0);
    w.Counted(1).CountedString(u"STANDARD").CountedString(u"TXT");
    w.Double(0.0).Double(1.6666666).Double(1.0).Double(0.0).Int(0).Int(0);
    w.Counted(0);
}

// The settings of a new drawing, current version: A4 limits and view, grid 5 off, snap 2.5
// on, the two further doubles 1, linetype scale 1, colour ByLayer, base point and chamfer,
// polyline and reserved values 0, the indices, lineweight ByLayer.
inline void WriteNewDrawingSettings(CByteWriter& w, CSettingsIndices indices = {}) {
    w.Point(0, 0).Point(210, 297).Point(0, 0).Point(210, 297);
    w.Double(5.0).Double(2.5).Double(1.0).Double(1.0).Double(1.0);
    w.Byte(0).Byte(1).Word(0xFFFF);
    w.Point(0, 0);
    for (int i = 0; i < 5; ++i) w.Double(0.0);
    w.Int(indices.linetype).Int(indices.layer).Int(indices.style).Double(-1.0);
}

// Installs a scripted host for the message boxes the reader may raise.
class NativeFileTest : public ::testing::Test {
protected:
    void SetUp() override { SetProcessPrompts(&prompts); }
    void TearDown() override { SetProcessPrompts(nullptr); }

    CScriptedPrompts prompts;
};
