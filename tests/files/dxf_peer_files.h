// The DXF files the tests export, kept for the ezdxf check (dxf_ezdxf_check.py) when the
// environment variable NORVOCAD_DXF_PEER_FOLDER names a folder: each file beside a JSON object
// of the entity counts per DXF type that the drawing's model space should give, counted from
// the drawing's entities, not from what the writer wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/insert_entity.h"
#include "model/text_entity.h"
#include "model/trace_entity.h"
#include "model/velmar_cad_doc.h"

using DxfCounts = std::map<std::string, int>;

// The records each entity of the drawing makes in the ENTITIES section: a curve whose axes
// differ is an ELLIPSE, a text one TEXT per line that holds something, a polyline without
// segments nothing.
inline DxfCounts CountDxfEntities(const CVelmarCADDoc& document) {
    DxfCounts counts;
    for (const CDrawEntity* entity : document.Entities()) {
        if (entity->IsErased()) continue;
        switch (entity->GetType()) {
            case kElementLine:
                ++counts["LINE"];
                break;
            case kElementCircle:
                ++counts[static_cast<const CCircleEntity*>(entity)->ratio == 1.0 ? "CIRCLE"
                                                                                 : "ELLIPSE"];
                break;
            case kElementArc:
                ++counts[static_cast<const CArcEntity*>(entity)->ratio == 1.0 ? "ARC" : "ELLIPSE"];
                break;
            case kElementEllipse:
                ++counts["ELLIPSE"];
                break;
            case kElementText: {
                const std::u16string& text = entity->AsText()->text;
                size_t start = 0;
                for (size_t end; start <= text.size(); start = end + 1) {
                    end = text.find(u'\n', start);
                    if (end == std::u16string::npos) end = text.size();
                    if (end > start) ++counts["TEXT"];
                }
                break;
            }
            case kElementSolid:
                ++counts[dynamic_cast<const CTraceEntity*>(entity) ? "TRACE" : "SOLID"];
                break;
            case kElementInsert:
                ++counts["INSERT"];
                break;
            case kElementPolyline:
                for (const CDrawEntity* child : entity->AsInsert()->children) {
                    const int type = child->GetType();
                    if (type == kElementLineSegment || type == kElementArcSegment) {
                        ++counts["LWPOLYLINE"];
                        break;
                    }
                }
                break;
            default:
                break;
        }
    }
    return counts;
}

// Copies the exported file at dxf into the peer folder, if one is named, with counts beside it.
inline void KeepForPeerCheck(const std::filesystem::path& dxf, const DxfCounts& counts) {
    const char* folder = std::getenv("NORVOCAD_DXF_PEER_FOLDER");
    if (folder == nullptr || *folder == '\0') return;
    static int exported = 0;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path stem =
        std::filesystem::path(folder) / (std::string(test->test_suite_name()) + "." + test->name() +
                                         "-" + std::to_string(++exported));
    std::filesystem::copy_file(dxf, stem.string() + ".dxf");
    std::ofstream json(stem.string() + ".json");
    json << '{';
    std::string_view separator;
    for (const auto& [type, count] : counts) {
        json << separator << '"' << type << "\": " << count;
        separator = ", ";
    }
    json << "}\n";
    ASSERT_TRUE(json.good()) << stem;
}
