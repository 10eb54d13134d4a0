// What the DXF reader's tests share: reading DXF text or a file into a document, and finding
// the entities of a layer.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "files/dxf_reader.h"
#include "files/dxf_scanner.h"
#include "model/draw_entity.h"
#include "model/layer.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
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

#define EXPECT_POINT_NEAR(actual, ex, ey, tolerance)   \
    do {                                               \
        const CDrawPoint point_ = (actual);            \
        EXPECT_NEAR(point_.x, (ex), (tolerance));      \
        EXPECT_NEAR(point_.y, (ey), (tolerance));      \
    } while (false)
