// The byte forms of DXF lines and the handle counter of one export.
#include "files/dxf_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "files/dxf_names.h"
#include "model/angles.h"
#include "model/draw_entity.h"
#include "model/layer.h"
#include "model/linetype.h"
#include "model/property_markers.h"
#include "model/text_style.h"
#include "platform/archive.h"
#include "platform/exceptions.h"

namespace {

// The weights the lineweight group accepts, in hundredths of a millimetre.
constexpr std::array<int, 24> kStandardLineweights = {0,  5,   9,   13,  15,  18,  20,  25,
                                                      30, 35,  40,  50,  53,  60,  70,  80,
                                                      90, 100, 106, 120, 140, 158, 200, 211};
constexpr int kDxfByLayer = -1;
constexpr int kDxfByBlock = -2;
constexpr int kDxfDefault = -3;

// Room for any double in fixed notation with six decimals: up to 309 digits, sign, point.
constexpr size_t kRealRoom = 330;

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The gathered lines go to the archive in pieces of about this size.
constexpr size_t kHandOverSize = 256 * 1024;

}  // namespace

int DxfLineweight(double millimetres) {
    if (millimetres == kLineweightByLayer) return kDxfByLayer;
    if (millimetres == kLineweightByBlock) return kDxfByBlock;
    if (millimetres == kLineweightDefault || std::isnan(millimetres)) return kDxfDefault;
    const double hundredths = millimetres * 100.0;
    int best = kStandardLineweights.front();
    for (const int weight : kStandardLineweights) {
        // Ascending order: on a tie the later, heavier weight wins.
        if (std::abs(hundredths - weight) <= std::abs(hundredths - best)) best = weight;
    }
    return best;
}

void CDxfWriter::Write(std::string_view bytes) {
    m_out.append(bytes);
    // An entity's records stay together until it ends, since a broken one is taken back.
    if (!m_inEntity) HandOver(kHandOverSize);
}

void CDxfWriter::HandOver(size_t atLeast) {
    if (m_out.size() < atLeast) return;
    m_archive->WriteBytes(m_out.data(), m_out.size());
    m_out.clear();
}

void CDxfWriter::Finish() {
    if (m_archive != nullptr) HandOver(0);
}

void CDxfWriter::BeginEntity() {
    m_inEntity = true;
    m_entityBroken = false;
    m_entityStart = m_out.size();
}

void CDxfWriter::EndEntity() {
    m_inEntity = false;
    if (m_archive == nullptr) return;
    if (m_entityBroken) {
        m_out.resize(m_entityStart);
        ++m_leftOut.withoutDxfForm;
        return;
    }
    HandOver(kHandOverSize);
}

bool CDxfWriter::LeavesOutAsClosingACycle(const CDrawEntity& entity) {
    if (m_cycleClosing == nullptr || !m_cycleClosing->contains(&entity)) return false;
    if (m_archive != nullptr) ++m_leftOut.closingCycles;
    return true;
}

void CDxfWriter::Line(std::string_view line) {
    if (m_archive == nullptr) return;
    m_out.append(line);
    Write("\n");
}

void CDxfWriter::Real(double value) {
    if (m_archive == nullptr) return;
    if (!std::isfinite(value)) {
        if (!m_inEntity) {
            throw CArchiveException(CArchiveException::generic, "a value without DXF form");
        }
        m_entityBroken = true;
        return;
    }
    // The same digits as printf's "%lf": the exact binary value rounded to six decimals.
    char text[kRealRoom];
    const auto result =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
    *result.ptr = '\n';
    Write({text, static_cast<size_t>(result.ptr + 1 - text)});
}

void CDxfWriter::Degrees(double radians) {
    // Kept in this order: another one can round the last decimal differently.
    Real(radians * (1.0 / kPi) * 180.0);
}

void CDxfWriter::Integer(int64_t value) {
    if (m_archive == nullptr) return;
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\n';
    Write({text, static_cast<size_t>(result.ptr + 1 - text)});
}

void CDxfWriter::Colour(int value) {
    if (m_archive == nullptr) return;
    // The digits after six blanks; the start taken back to six columns, or to the digits
    // when they fill more.
    char text[24] = "      ";
    const auto result = std::to_chars(text + 6, text + sizeof text - 1, value);
    *result.ptr = '\n';
    const char* start = std::min<const char*>(text + 6, result.ptr - 6);
    Write({start, static_cast<size_t>(result.ptr + 1 - start)});
}

void CDxfWriter::Handle() {
    HandleValue(m_nextHandle++);
}

void CDxfWriter::HandleValue(uint32_t handle) {
    if (m_archive == nullptr) return;
    char text[16];
    const auto result = std::to_chars(text, text + sizeof text - 1, handle, 16);
    for (char* c = text; c != result.ptr; ++c) {
        if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
    }
    *result.ptr = '\n';
    Write({text, static_cast<size_t>(result.ptr + 1 - text)});
}

void CDxfWriter::Text(std::u16string_view text) {
    Convert(text, Conversion::text);
}

void CDxfWriter::LayerName(const CLayer* layer) {
    if (m_archive == nullptr) return;
    if (m_names) return Text(m_names->Layer(layer));
    Text(DxfName(layer ? std::u16string_view(layer->name) : u"0", DxfNameKind::layer));
}

void CDxfWriter::LinetypeName(const CLinetype* linetype) {
    if (m_archive == nullptr) return;
    if (m_names) return Text(m_names->Linetype(linetype));
    Text(DxfName(linetype ? std::u16string_view(linetype->name) : u"BYLAYER",
                 DxfNameKind::linetype));
}

void CDxfWriter::StyleName(const CTextStyle* style) {
    if (m_archive == nullptr) return;
    if (m_names) return Text(m_names->Style(style));
    Text(DxfName(style ? std::u16string_view(style->name) : u"STANDARD", DxfNameKind::style));
}

void CDxfWriter::BlockName(std::u16string_view name) {
    if (m_archive == nullptr) return;
    if (m_names) return Text(m_names->Block(name));
    Text(DxfName(name, DxfNameKind::block));
}

void CDxfWriter::Content(std::u16string_view content) {
    Convert(content, Conversion::content);
}

void CDxfWriter::Convert(std::u16string_view text, Conversion conversion) {
    if (m_archive == nullptr) return;
    for (const char16_t unit : text) {
        if (unit < 0x20 || unit == 0x7F) {
            // DEL and the C0 controls: caret notation in contents, gone from names.
            if (conversion == Conversion::content) {
                m_out += '^';
                m_out += static_cast<char>(unit == 0x7F ? '?' : unit + 0x40);
            }
        } else if (unit < 256) {
            m_out += static_cast<char>(unit);
        } else {
            m_out += "\\U+";
            for (int shift = 12; shift >= 0; shift -= 4) m_out += kHexDigits[(unit >> shift) & 0xF];
        }
    }
    Write("\n");
}

void CDxfWriter::EntityStart(const CDrawEntity& entity, std::string_view type,
                             std::string_view subclass) {
    Line("0");
    Line(type);
    Line("5");
    Handle();
    Line("100");
    Line("AcDbEntity");
    Line("8");
    LayerName(entity.layer);
    Line("6");
    LinetypeName(entity.linetype);
    const int16_t colour = entity.GetColourIndex();
    if (colour != kColourByLayer) {
        Line(" 62");
        Colour(colour == kColourByBlock ? 0 : colour);
    }
    if (entity.lineweight != kLineweightByLayer) {
        Line("370");
        Integer(DxfLineweight(entity.lineweight));
    }
    Line("100");
    Line(subclass);
}
