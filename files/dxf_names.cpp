// Names as DXF can hold them, unique within each table.
#include "files/dxf_names.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "model/block_definition.h"
#include "model/layer.h"
#include "model/linetype.h"
#include "model/text_style.h"
#include "model/velmar_cad_doc.h"
#include "platform/utf16.h"

namespace {

// Turns the drawing's names into ones a DXF file can carry and answers lookups for them. The
// constructor runs each table through NameTable, which cleans every name with DxfName and settles
// clashes, and stores the results. Layers, linetypes and text styles are then found by record
// address, blocks by upper-cased name. A lookup that misses falls back to DxfName alone and
// remembers the answer. Names are fixed at construction, so a record renamed later keeps its
// earlier name here.
constexpr std::u16string_view kForbidden = u"<>/\\\":;?*|=,`";

bool IsBidiMark(char16_t unit) {
    return unit == 0x061C || unit == 0x200E || unit == 0x200F || (unit >= 0x202A && unit <= 0x202E) ||
           (unit >= 0x2066 && unit <= 0x2069);
}

bool IsSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Gives each record of a table its name, in table order: first those whose name needs no change
// (the tables keep them unique already), then the others, numbered where they would meet one.
template <class Record, class Table>
void NameTable(const Table& table, DxfNameKind kind,
               std::unordered_map<const void*, std::u16string>& names,
               std::unordered_map<std::u16string, std::u16string>* byKey = nullptr) {
    // Holds upper-cased names, so "Wall" and "WALL" count as the same name.
    std::unordered_set<std::u16string> taken;
    std::vector<std::pair<const Record*, std::u16string>> changed;
    for (const auto& entry : table) {
        const Record* record = entry.record;
        std::u16string name = DxfName(record->name, kind);
        if (name != record->name) {
            // Held back until every unchanged name is in taken; numbering it now could take a name
            // that a later record holds unchanged.
            changed.emplace_back(record, std::move(name));
            continue;
        }
        taken.insert(ToUpper(name));
        names[record] = std::move(name);
    }
    for (auto& [record, name] : changed) {
        std::u16string unique = name;
        // The insert both tests a candidate and reserves it, and each suffix goes on the cleaned
        // name, not on the last try. With layers "A:B", "A_B" and "a?b", "A_B" stays, "A:B"
        // becomes "A_B_2", and "a?b" finds "A_B" and "A_B_2" taken and becomes "a_b_3".
        for (int suffix = 2; !taken.insert(ToUpper(unique)).second; ++suffix)
            unique = name + u"_" + FromUtf8(std::to_string(suffix));
        names[record] = std::move(unique);
    }
    // Runs after both passes, when every record has its final name.
    if (byKey) {
        for (const auto& entry : table) (*byKey)[entry.key] = names[entry.record];
    }
}

}  // namespace

std::u16string DxfName(std::u16string_view name, DxfNameKind kind) {
    std::u16string result;
    result.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        if (unit < 0x20 || unit == 0x7F) continue;
        // The test is on the position in the original name: block "*U3" keeps its star, while
        // "A*B" becomes "A_B".
        const bool anonymousMark = kind == DxfNameKind::block && i == 0 && unit == u'*';
        // A surrogate without its partner also gives one "_", so no broken UTF-16 reaches the
        // result.
        if (IsSurrogate(unit)) {
            // A pair stands for one character.
            if (IsHighSurrogate(unit) && i + 1 < name.size() && IsLowSurrogate(name[i + 1])) ++i;
            result += u'_';
        } else if ((kForbidden.find(unit) != std::u16string_view::npos && !anonymousMark) ||
                   IsBidiMark(unit) ||
                   (unit == u' ' && (kind == DxfNameKind::layer || kind == DxfNameKind::style))) {
            result += u'_';
        } else {
            result += unit;
        }
    }
    return result.empty() ? u"_" : result;
}

CDxfNames::CDxfNames(const CVelmarCADDoc& document) {
    NameTable<CLayer>(document.Layers(), DxfNameKind::layer, m_records);
    NameTable<CLinetype>(document.Linetypes(), DxfNameKind::linetype, m_records);
    NameTable<CTextStyle>(document.TextStyles(), DxfNameKind::style, m_records);
    // Needed only while the table is worked through; Block searches m_blocks by name, so the map
    // by record is dropped.
    std::unordered_map<const void*, std::u16string> blocks;
    NameTable<CBlockDefinition>(document.Blocks(), DxfNameKind::block, blocks, &m_blocks);
}

namespace {

// The result is a view into a string owned by one of the maps. Elements of an unordered_map stay
// in place when it grows, so earlier views outlast later insertions.
template <class Record>
std::u16string_view NameOf(const std::unordered_map<const void*, std::u16string>& names,
                           std::unordered_map<std::u16string, std::u16string>& others,
                           const Record* record, std::u16string_view none, DxfNameKind kind) {
    if (record) {
        if (const auto found = names.find(record); found != names.end()) return found->second;
    }
    const std::u16string name(record ? std::u16string_view(record->name) : none);
    // Keyed by the name before cleaning, so DxfName runs once for each distinct name.
    auto [at, added] = others.try_emplace(name);
    if (added) at->second = DxfName(name, kind);
    return at->second;
}

}  // namespace

std::u16string_view CDxfNames::Layer(const CLayer* layer) const {
    return NameOf(m_records, m_others[0], layer, u"0", DxfNameKind::layer);
}

std::u16string_view CDxfNames::Linetype(const CLinetype* linetype) const {
    return NameOf(m_records, m_others[1], linetype, u"BYLAYER", DxfNameKind::linetype);
}

std::u16string_view CDxfNames::Style(const CTextStyle* style) const {
    return NameOf(m_records, m_others[2], style, u"STANDARD", DxfNameKind::style);
}

// Upper-cases the name for the table search, but keeps the caller's spelling in the fallback,
// where "door" and "DOOR" are separate entries.
std::u16string_view CDxfNames::Block(std::u16string_view name) const {
    if (const auto found = m_blocks.find(ToUpper(name)); found != m_blocks.end())
        return found->second;
    const std::u16string key(name);
    auto [at, added] = m_others[3].try_emplace(key);
    if (added) at->second = DxfName(key, DxfNameKind::block);
    return at->second;
}
