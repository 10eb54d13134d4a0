// What the DXF reader's tests share: reading DXF text or a file into a document, and finding
// the entities of a layer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "files/dxf_reader.h"
#include "files/dxf_scanner.h"
#include "files/dxf_export.h"
#include "files/dxf_writer.h"
#include "model/arc_entity.h"
#include "model/element_codes.h"
#include "model/polyline_entity.h"
#include "model/text_entity.h"
#include "model/draw_entity.h"
#include "model/layer.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/scripted_prompts.h"
#include "platform/utf16.h"
#include "tests/model/font_folder_scope.h"

class DxfReaderTest : public testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        SetProcessPrompts(&prompts);
        fonts = std::make_unique<CFontFolderScope>(NORVOCAD_FONT_FOLDER);
    }
    void TearDown() override {
        fonts.reset();
        SetProcessPrompts(nullptr);
    }

    CDxfReadReport Read(std::string_view text) {
        CMemFile file(std::vector<uint8_t>(text.begin(), text.end()));
        return ReadDxfFile(file, doc);
    }

    // The text refused with the cause (CDxfReadError::Cause()).
    void ExpectRefused(std::string_view text, const std::string& cause) {
        try {
            Read(text);
            ADD_FAILURE() << "read";
        } catch (const CDxfReadError& e) {
            EXPECT_EQ(e.Cause(), cause);
        }
    }

    // The live entities of model space on the layer, in drawing order.
    std::vector<const CDrawEntity*> OnLayer(std::u16string_view layer) const {
        std::vector<const CDrawEntity*> found;
        for (const CDrawEntity* entity : doc.Entities())
            if (!entity->IsErased() && entity->layer && entity->layer->name == layer)
                found.push_back(entity);
        return found;
    }
    const CDrawEntity* OneOn(std::u16string_view layer) const {
        const auto found = OnLayer(layer);
        EXPECT_EQ(found.size(), 1u) << ToUtf8(layer);
        return found.empty() ? nullptr : found.front();
    }

    CScriptedPrompts prompts;
    std::unique_ptr<CFontFolderScope> fonts;
    CVelmarCADDoc doc;
};

// DXF text of the given groups, code and value in turn.
inline std::string Groups(std::initializer_list<std::pair<int, std::string>> groups) {
    std::string text;
    for (const auto& [code, value] : groups) text += std::to_string(code) + "\n" + value + "\n";
    return text;
}

// An ENTITIES section around the records, and the end of the file.
inline std::string EntitiesFile(const std::string& records) {
    return "0\nSECTION\n2\nENTITIES\n" + records + "0\nENDSEC\n0\nEOF\n";
}

// The first line where two files differ, with a few lines around it.
inline void ExpectSameLines(const std::string& actual, const std::string& expected) {
    size_t line = 1, at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        if (actual[at] == '\n') ++line;
        ++at;
    }
    if (at == actual.size() && at == expected.size()) return;
    const size_t start = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t begin = start == std::string::npos ? 0 : start + 1;
    const auto lineAt = [begin](const std::string& text) {
        return text.substr(begin, text.find('\n', begin) - begin);
    };
    ADD_FAILURE() << "line " << line << " differs: expected \"" << lineAt(expected)
                  << "\", actual \"" << lineAt(actual) << "\" after\n"
                  << expected.substr(begin > 300 ? begin - 300 : 0, std::min<size_t>(begin, 300));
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

inline std::vector<CItem> Items(const CVelmarCADDoc& document) {
    std::vector<CItem> items;
    for (const CDrawEntity* entity : document.Entities()) {
        if (entity->IsErased()) continue;
        // An elliptical arc is an ELLIPSE in the file, whichever kind it was made as.
        const int type = entity->GetType() == kElementArc && !entity->AsArc()->IsCircular()
                             ? kElementEllipse
                             : entity->GetType();
        CItem item{type, entity->GetColourIndex(), entity->lineweight, false, {}};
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
inline void ExpectSameDrawing(const CVelmarCADDoc& first, const CVelmarCADDoc& second) {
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

// The file read in order on one thread and read with its entities in pieces of pieceBytes on
// the process's threads: the same refusal, or the same drawing (the same native file saved and
// the same DXF exported, tables and their order with them) and the same account of what was
// left out. The pieces the entities were read in are returned, 0 when they were not split.
inline size_t ExpectSameReadInPieces(std::string_view bytes, size_t pieceBytes) {
    struct COutcome {
        std::string cause;
        CDxfReadReport report;
        std::vector<uint8_t> native;
        std::string dxf;
    };
    const auto read = [bytes](const CDxfReadOptions& options) {
        COutcome outcome;
        CVelmarCADDoc document;
        CMemFile file(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        try {
            outcome.report = ReadDxfFile(file, document, options);
        } catch (const CDxfReadError& e) {
            outcome.cause = e.Cause();
            return outcome;
        }
        CMemFile native;
        {
            CArchive archive(native, CArchive::Mode::store);
            document.Serialize(archive);
            archive.Flush();
        }
        outcome.native = native.bytes();
        CMemFile dxf;
        {
            CArchive archive(dxf, CArchive::Mode::store);
            WriteDxfFile(archive, document);
            archive.Flush();
        }
        outcome.dxf.assign(dxf.bytes().begin(), dxf.bytes().end());
        return outcome;
    };
    size_t pieces = 0;
    const COutcome whole = read({false, 0, nullptr});
    const COutcome split = read({true, pieceBytes, &pieces});
    EXPECT_EQ(split.cause, whole.cause);
    EXPECT_EQ(split.report.leftOut, whole.report.leftOut);
    EXPECT_EQ(split.report.changed, whole.report.changed);
    EXPECT_TRUE(split.native == whole.native) << "the drawings saved differ";
    ExpectSameLines(split.dxf, whole.dxf);
    return pieces;
}

#define EXPECT_POINT_NEAR(actual, ex, ey, tolerance)   \
    do {                                               \
        const CDrawPoint point_ = (actual);            \
        EXPECT_NEAR(point_.x, (ex), (tolerance));      \
        EXPECT_NEAR(point_.y, (ey), (tolerance));      \
    } while (false)
