// The DXF reader's frame: the records of the file handed to dxflib (or read here), the header,
// the tables and blocks, and the end, where the drawing is completed and checked.
#include "files/dxf_import.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "files/block_cycles.h"
#include "files/native_sections.h"
#include "model/aci_palette.h"
#include "model/angles.h"
#include "model/block_definition.h"
#include "model/draw_entity.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/linetype.h"
#include "model/shared_linetypes.h"
#include "model/text_style.h"
#include "model/velmar_cad_doc.h"
#include "platform/exceptions.h"
#include "platform/utf16.h"

namespace {

// Values dxflib copies into buffers of its own are cut to this many bytes before it sees them;
// the reader takes every text it keeps from the groups itself.
constexpr size_t kDxflibValueBytes = 1000;

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

bool IsPaperSpaceBlock(std::string_view name) {
    return Upper(name).starts_with("*PAPER_SPACE");
}

// The ACI colour nearest to a true colour 0x00RRGGBB, by distance in RGB.
int16_t NearestAci(long long rgb) {
    const int r = static_cast<int>((rgb >> 16) & 0xFF);
    const int g = static_cast<int>((rgb >> 8) & 0xFF);
    const int b = static_cast<int>(rgb & 0xFF);
    int best = 7;
    long bestDistance = -1;
    for (int index = 1; index <= 255; ++index) {
        uint8_t ir, ig, ib;
        AciChannels(index, ir, ig, ib);
        const long distance = (r - ir) * (r - ir) + (g - ig) * (g - ig) + (b - ib) * (b - ib);
        if (bestDistance < 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return static_cast<int16_t>(best);
}

double LineweightOf(long long value) {
    if (value == -1) return kLineweightByLayer;
    if (value == -2) return kLineweightByBlock;
    if (value < 0 || value > 211) return kLineweightDefault;
    return static_cast<double>(value) / 100.0;
}

// The DXF font file's name to the nearest stroke font of the program: simplex and roman
// simplex look alike, the complex and duplex romans have double strokes, and so on. TrueType
// and unknown fonts take the standard font.
std::u16string FontFor(std::string_view fontFile) {
    std::string name = Upper(fontFile);
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    if (dot != std::string::npos) name.erase(dot);
    if (extension == ".TTF" || extension == ".TTC" || extension == ".OTF") return u"TXT";
    static const std::pair<const char*, const char16_t*> kFonts[] = {
        {"TXT", u"TXT"},         {"MONOTXT", u"TXT"},    {"SIMPLEX", u"SIMPLEX"},
        {"ROMANS", u"SIMPLEX"},  {"ISOCP", u"SIMPLEX"},  {"ISOCT", u"SIMPLEX"},
        {"ISO", u"SIMPLEX"},     {"ISOCPEUR", u"SIMPLEX"}, {"ROMANT", u"DUPLEX"},
        {"ISOCP2", u"SIMPLEX"},  {"ISOCP3", u"SIMPLEX"}, {"ISOCT2", u"SIMPLEX"},
        {"ISOCT3", u"SIMPLEX"},  {"ROMAND", u"DUPLEX"},  {"ROMANC", u"DUPLEX"},
        {"DUPLEX", u"DUPLEX"},   {"COMPLEX", u"DUPLEX"}, {"ITALIC", u"DUPLEX"},
        {"ITALICC", u"DUPLEX"},  {"ITALICT", u"DUPLEX"}, {"SCRIPTS", u"SCRIPT"},
        {"SCRIPTC", u"SCRIPT"},  {"SCRIPT", u"SCRIPT"},  {"GOTHICE", u"GOTHIC"},
        {"GOTHICG", u"GOTHIC"},  {"GOTHICI", u"GOTHIC"}, {"GOTHIC", u"GOTHIC"},
    };
    for (const auto& [dxf, ours] : kFonts)
        if (name == dxf) return ours;
    return u"TXT";
}

}  // namespace

// ---- records ----

std::string_view CDxfRecord::Type() const {
    return groups.empty() || groups.front().code != 0 ? std::string_view()
                                                       : std::string_view(groups.front().value);
}

bool CDxfRecord::Has(int code) const {
    for (const CDxfGroup& group : groups)
        if (group.code == code) return true;
    return false;
}

double CDxfRecord::Real(int code, double otherwise) const {
    for (const CDxfGroup& group : groups)
        if (group.code == code) return group.number;
    return otherwise;
}

long long CDxfRecord::Integer(int code, long long otherwise) const {
    for (const CDxfGroup& group : groups)
        if (group.code == code) {
            // Integers past 2^53 lose their last digits; no count or flag comes near.
            const double value = group.number;
            return value >= 9.2e18 ? INT64_MAX : value <= -9.2e18 ? INT64_MIN
                                                                  : static_cast<long long>(value);
        }
    return otherwise;
}

std::string_view CDxfRecord::Text(int code, std::string_view otherwise) const {
    for (const CDxfGroup& group : groups)
        if (group.code == code) return group.value;
    return otherwise;
}

// ---- object coordinate systems ----

COcs COcs::Of(double nx, double ny, double nz) {
    COcs ocs;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    if (!(length > 0.0) || !std::isfinite(length)) return ocs;
    nx /= length;
    ny /= length;
    nz /= length;
    if (nx == 0.0 && ny == 0.0 && nz > 0.0) return ocs;
    ocs.identity = false;
    ocs.az[0] = nx;
    ocs.az[1] = ny;
    ocs.az[2] = nz;
    // The arbitrary axis rule: near the world's z axis the x axis is Wy x N, else Wz x N.
    double a[3];
    if (std::fabs(nx) < 1.0 / 64 && std::fabs(ny) < 1.0 / 64) {
        a[0] = nz;  // (0, 1, 0) x N
        a[1] = 0.0;
        a[2] = -nx;
    } else {
        a[0] = -ny;  // (0, 0, 1) x N
        a[1] = nx;
        a[2] = 0.0;
    }
    const double al = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    for (int i = 0; i < 3; ++i) ocs.ax[i] = a[i] / al;
    // Ay = N x Ax
    ocs.ay[0] = ny * ocs.ax[2] - nz * ocs.ax[1];
    ocs.ay[1] = nz * ocs.ax[0] - nx * ocs.ax[2];
    ocs.ay[2] = nx * ocs.ax[1] - ny * ocs.ax[0];
    return ocs;
}

CDrawPoint COcs::ToWorld(double x, double y, double z) const {
    if (identity) return {x, y};
    return {x * ax[0] + y * ay[0] + z * az[0], x * ax[1] + y * ay[1] + z * az[1]};
}

CDrawPoint COcs::DirectionToWorld(double x, double y) const {
    if (identity) return {x, y};
    return {x * ax[0] + y * ay[0], x * ax[1] + y * ay[1]};
}

// ---- the importer ----


void CDxfImporter::Read(CFile& file) {
    CDxfScanner scanner(file);
    ReadGroups(scanner, nullptr);
}

void CDxfImporter::Read(std::string_view bytes) {
    CDxfScanner scanner(bytes, CDxfScanner::Part::wholeFile);
    ReadGroups(scanner, &bytes);
}

void CDxfImporter::ReadGroups(CDxfScanner& scanner, const std::string_view* bytes) {
    CDxfRecord record;
    CDxfGroup group;
    bool ended = false;
    bool any = false;
    while (scanner.Next(group)) {
        any = true;
        if (group.code == 0) {
            const Section before = m_section;
            if (!record.groups.empty()) TakeRecord(std::move(record));
            // The record is emptied, its room kept: records come and go by the hundred thousand.
            record.groups.clear();
            if (group.value == "EOF") {
                ended = true;
                break;  // what follows EOF is no part of the drawing
            }
            // The first record of the entities: the section is read in pieces when it is
            // large, and the read goes on at its ENDSEC.
            size_t end = 0;
            uint64_t endLines = 0;
            if (bytes != nullptr && before != Section::entities &&
                m_section == Section::entities && group.value != "ENDSEC" &&
                ReadEntitiesInPieces(*bytes, scanner.GroupOffset(), group.line - 1, end,
                                     endLines)) {
                scanner.MoveTo(end, endLines);
                group = CDxfGroup();
                continue;
            }
        }
        record.groups.push_back(std::move(group));
        group = CDxfGroup();
    }
    if (!any) throw CDxfReadError(0, "no DXF groups in the file");
    if (!record.groups.empty()) TakeRecord(std::move(record));
    FeedClosing();
    if (m_polyline) EndPolyline();
    // A file cut short keeps what came before: a truncated but readable drawing is said.
    if (!ended) Change("files that ended without their EOF record, perhaps cut short");
    Finish();
}

bool CDxfImporter::ReadsItself(std::string_view type) const {
    return type == "LWPOLYLINE" || type == "POLYLINE" || type == "VERTEX" || type == "SEQEND" ||
           type == "SPLINE" || type == "HATCH" || type == "DIMENSION";
}

bool CDxfImporter::IsKnownRecord(std::string_view type) const {
    static constexpr std::string_view kKnown[] = {
        "LINE", "ARC", "CIRCLE", "ELLIPSE", "POINT", "SOLID", "TRACE", "TEXT", "MTEXT", "ATTRIB",
        "INSERT", "BLOCK", "ENDBLK", "SECTION", "ENDSEC", "ATTDEF", "EOF"};
    for (std::string_view known : kKnown)
        if (type == known) return true;
    return ReadsItself(type);
}

void CDxfImporter::TakeRecord(CDxfRecord&& record) {
    const std::string type(record.Type());
    if (type == "SECTION") {
        const std::string name = Upper(record.Text(2));
        m_section = name == "HEADER"     ? Section::header
                    : name == "CLASSES"  ? Section::classes
                    : name == "TABLES"   ? Section::tables
                    : name == "BLOCKS"   ? Section::blocks
                    : name == "ENTITIES" ? Section::entities
                    : name == "OBJECTS"  ? Section::objects
                                         : Section::other;
    }
    if (m_section == Section::tables && type == "VPORT" && m_viewport.groups.empty() &&
        Upper(record.Text(2)) == "*ACTIVE")
        m_viewport = record;
    // A POLYLINE's vertices end at its SEQEND, or at any other record of a damaged file.
    if (m_polyline && type != "VERTEX") EndPolyline();
    // The header's variables, classes and objects hold nothing dxflib must see beyond the
    // header; the other sections' records go to dxflib or the reader.
    const bool entityRecord = m_section == Section::entities || m_section == Section::blocks;
    // dxflib ends the record before (a BLOCK, say) only at the next 0 group it sees.
    if (entityRecord && ReadsItself(type)) {
        FeedClosing();
        if (!SkipsEntity(record)) {
            TrackPoints(record);
            ReadOwnRecord(record);
        }
        return;
    }
    if (entityRecord && !IsKnownRecord(type)) {
        FeedClosing();
        if (!SkipsEntity(record)) LeaveOut(type.empty() ? "records without a type" : type);
        return;
    }
    if (m_section == Section::objects || m_section == Section::classes) {
        if (type != "ENDSEC") return;
    }
    if (entityRecord) TrackPoints(record);
    const bool endsSection = type == "ENDSEC";
    Feed(std::move(record),
         !entityRecord || type == "BLOCK" || type == "ENDBLK" || type == "SECTION");
    if (endsSection) m_section = Section::none;
}

void CDxfImporter::Feed(CDxfRecord&& record, bool whole) {
    // The 0 group ends the record before it, whose values the callbacks read from m_fed: the
    // record takes its place there once its 0 group is fed. An entity's values are read from its groups
    // there, so dxflib needs only its kind and names to call back; tables, blocks and the
    // header it reads whole.
    if (record.groups.empty()) return;
    m_current = &m_fed;
    // The callbacks of the record before make its entities.
    m_dxf->processDXFGroup(this, record.groups.front().code, record.groups.front().value);
    // The record taken gives the one it replaces back, which its reader fills again.
    std::swap(m_fed, record);
    m_current = &m_fed;
    std::string value;
    for (size_t i = 1; i < m_fed.groups.size(); ++i) {
        const CDxfGroup& group = m_fed.groups[i];
        // An entity's names (codes 1 to 9) are what dxflib needs to call back for it.
        if (!whole && group.code >= 10) continue;
        value.assign(group.value, 0, std::min(group.value.size(), kDxflibValueBytes));
        m_dxf->processDXFGroup(this, group.code, value);
    }
}

void CDxfImporter::FeedClosing() {
    // A record that dxflib knows nothing of ends the one it is building.
    Feed(CDxfRecord{{CDxfGroup{0, "NORVOCAD_READ"}}}, false);
}

void CDxfImporter::ReadOwnRecord(const CDxfRecord& record) {
    const std::string_view type = record.Type();
    if (type == "LWPOLYLINE") ReadLwPolyline(record);
    else if (type == "POLYLINE") BeginPolyline(record);
    else if (type == "VERTEX") ReadVertex(record);
    else if (type == "SPLINE") ReadSpline(record);
    else if (type == "HATCH") ReadHatch(record);
    else if (type == "DIMENSION") ReadDimension(record);
    // SEQEND ends a polyline, done in TakeRecord.
}

void CDxfImporter::LeaveOut(std::string_view what, int count) {
    m_report.leftOut[std::string(what)] += count;
}

void CDxfImporter::Change(const std::string& what, int count) {
    m_report.changed[what] += count;
}

void CDxfImporter::TrackPoints(const CDxfRecord& record) {
    // The record's first points, enough for the drawing's size that tolerances come from.
    double x = 0.0;
    bool haveX = false;
    for (const CDxfGroup& group : record.groups) {
        if (group.code >= 10 && group.code <= 18) {
            x = group.number;
            haveX = true;
        } else if (haveX && group.code >= 20 && group.code <= 28) {
            Track(CDrawPoint(x, group.number));
            haveX = false;
        }
    }
}

void CDxfImporter::Track(const CDrawPoint& p) {
    if (std::isfinite(p.x) && std::isfinite(p.y)) m_pointsBox.Grow(p);
}

CEntityList* CDxfImporter::Target() {
    if (m_section == Section::blocks) return m_block;
    return m_entities;
}

bool CDxfImporter::SkipsEntity(const CDxfRecord& record) {
    const std::string_view type = record.Type();
    if (type == "VERTEX" || type == "SEQEND") return m_polyline == nullptr;
    if (m_section == Section::blocks) return m_block == nullptr || m_skipBlock;
    if (record.Integer(67) == 1) {
        LeaveOut("paper space");
        return true;
    }
    return false;
}

COcs CDxfImporter::OcsOf(const CDxfRecord& record) const {
    return COcs::Of(record.Real(210, 0.0), record.Real(220, 0.0), record.Real(230, 1.0));
}

CDrawingSettings CDxfImporter::PropertiesOf(const CDxfRecord& record) {
    CDrawingSettings props;
    props.layer = LayerNamed(record.Text(8, "0"));
    props.linetype = record.Has(6) ? LinetypeNamed(record.Text(6)) : &SharedLinetypes().byLayer;
    const long long colour = record.Integer(62, 256);
    if (record.Has(420)) {
        props.colourIndex = NearestAci(record.Integer(420));
    } else if (colour == 0) {
        props.colourIndex = kColourByBlock;
    } else if (colour >= 1 && colour <= 255) {
        props.colourIndex = static_cast<int16_t>(colour);
    } else {
        props.colourIndex = kColourByLayer;
    }
    props.lineweight = LineweightOf(record.Integer(370, -1));
    return props;
}

void CDxfImporter::Place(std::unique_ptr<CDrawEntity> entity) {
    Place(entity.release());
}

void CDxfImporter::Place(CDrawEntity* entity) {
    CEntityList* target = Target();
    if (target == nullptr) {
        delete entity;
        return;
    }
    target->AddTail(entity);
}

CLayer* CDxfImporter::LayerNamed(std::string_view name) {
    // Entities name few layers many times: each name is looked up once.
    if (const auto cached = m_layers.find(std::string(name)); cached != m_layers.end())
        return cached->second;
    CLayer* layer = m_shared != nullptr ? SharedLayer(name) : FindLayer(name);
    m_layers.emplace(name, layer);
    return layer;
}

CLayer* CDxfImporter::FindLayer(std::string_view name) {
    const std::u16string text = name.empty() ? u"0" : TextOf(name);
    CLayer* layer = m_document.Layers().Lookup(text);
    if (layer == nullptr) {
        // DXF makes the layers that entities name without a table record.
        layer = new CLayer(text, 0, &SharedLinetypes().continuous, 7, kLineweightDefault);
        m_document.Layers().AddAtTail(layer);
    }
    return layer;
}

CLinetype* CDxfImporter::LinetypeNamed(std::string_view name) {
    if (const auto cached = m_linetypes.find(std::string(name)); cached != m_linetypes.end())
        return cached->second;
    CLinetype* linetype = nullptr;
    if (m_shared != nullptr) {
        // The whole read's look-up counts a name the file does not define once, as one read
        // in order does.
        const std::lock_guard lock(m_shared->mutex);
        linetype = m_shared->whole.LinetypeNamed(name);
    } else {
        linetype = FindLinetype(name);
    }
    m_linetypes.emplace(name, linetype);
    return linetype;
}

CLinetype* CDxfImporter::FindLinetype(std::string_view name) {
    const std::u16string text = TextOf(name);
    if (CLinetype* linetype = m_document.Linetypes().Lookup(text)) return linetype;
    CSharedLinetypes& shared = SharedLinetypes();
    if (EqualsNoCase(text, u"BYBLOCK")) return &shared.byBlock;
    if (EqualsNoCase(text, u"CONTINUOUS")) return &shared.continuous;
    if (!EqualsNoCase(text, u"BYLAYER")) Change("references to linetypes the file does not define, drawn ByLayer");
    return &shared.byLayer;
}

CTextStyle* CDxfImporter::StyleNamed(std::string_view name) {
    if (CTextStyle* style = m_document.TextStyles().Lookup(TextOf(name))) return style;
    if (CTextStyle* standard = m_document.TextStyles().Lookup(u"STANDARD")) return standard;
    if (m_shared != nullptr) return StandInStyle();
    auto* standard = new CTextStyle(u"STANDARD", u"TXT", 0.0, 1.0, 0.0, 0, 0);
    m_document.TextStyles().AddAtTail(standard);
    return standard;
}

// ---- header ----

void CDxfImporter::setVariableString(const std::string& key, const std::string& value, int) {
    m_strings[key] = value;
    if (key == "$ACADVER") {
        m_version = Upper(value);
        m_decoder.SetUtf8(m_version >= "AC1021");
    } else if (key == "$DWGCODEPAGE") {
        const std::string page = Upper(value);
        // "ASCII" and "UNDEFINED" are what some writers give for the default page.
        if (page != "ASCII" && page != "UNDEFINED" && !page.empty() &&
            !m_decoder.SetCodePage(value))
            Change("texts in the code page " + value + ", which is not known, read as ANSI_1252");
    }
}

void CDxfImporter::setVariableVector(const std::string& key, double v1, double v2, double,
                                     int) {
    m_points[key] = CDrawPoint(v1, v2);
}

void CDxfImporter::setVariableInt(const std::string& key, int value, int) {
    m_numbers[key] = value;
}

void CDxfImporter::setVariableDouble(const std::string& key, double value, int) {
    m_numbers[key] = value;
}

// ---- tables ----

void CDxfImporter::addLayer(const DL_LayerData& data) {
    if (!m_current) return;
    const CDxfRecord& record = *m_current;
    const std::u16string name = TextOf(record.Text(2, data.name));
    if (name.empty()) return;
    const long long colour = record.Integer(62, 7);
    uint8_t flags = 0;
    // Frozen layers show nothing, as off ones: the program has off alone.
    if (colour < 0 || (data.flags & 1) != 0) flags |= CLayer::flagOff;
    if ((data.flags & 4) != 0) flags |= CLayer::flagLocked;
    const long long index = std::llabs(colour);
    CLinetype* linetype = record.Has(6) ? LinetypeNamed(record.Text(6))
                                        : &SharedLinetypes().continuous;
    // A layer's own linetype cannot be ByLayer or ByBlock.
    if (linetype->shared && linetype != &SharedLinetypes().continuous)
        linetype = &SharedLinetypes().continuous;
    const int16_t colourIndex =
        record.Has(420) ? NearestAci(record.Integer(420))
                        : static_cast<int16_t>(index >= 1 && index <= 255 ? index : 7);
    double lineweight = LineweightOf(record.Integer(370, -3));
    if (lineweight == kLineweightByLayer || lineweight == kLineweightByBlock)
        lineweight = kLineweightDefault;
    if (CLayer* existing = m_document.Layers().Lookup(name)) {
        existing->flags = flags;
        existing->linetype = linetype;
        existing->SetColourIndex(colourIndex);
        existing->lineweight = lineweight;
        return;
    }
    m_document.Layers().AddAtTail(new CLayer(name, flags, linetype, colourIndex, lineweight));
}

void CDxfImporter::addLinetype(const DL_LinetypeData& data) {
    m_linetypes.clear();  // a name looked up before its record now has one
    const std::u16string name = TextOf(data.name);
    if (name.empty() || EqualsNoCase(name, u"BYLAYER") || EqualsNoCase(name, u"BYBLOCK") ||
        EqualsNoCase(name, u"CONTINUOUS"))
        return;
    if (m_document.Linetypes().Lookup(name)) return;
    auto* linetype = new CLinetype(name, TextOf(data.description), u"", false);
    m_document.Linetypes().AddAtTail(linetype);
    // The dashes of the record, as the program's patterns hold them: dash and gap in turn,
    // from a dash (shapes and texts in the pattern take their place's length as a gap).
    // Two dashes (or a dot and a dash) in a row are one dash, two gaps one gap.
    std::vector<double> merged;
    if (m_current == nullptr) return;
    for (const CDxfGroup& group : m_current->groups) {
        if (group.code != 49) continue;
        const double value = group.number;
        if (!merged.empty() && (value < 0.0) == (merged.back() < 0.0))
            merged.back() += value;
        else
            merged.push_back(value);
    }
    // A pattern that starts with a gap begins where its first dash is, the gap moved to its end;
    // one that ends with a dash gets a gap of no length, so that dashes and gaps alternate.
    if (!merged.empty() && merged.front() < 0.0) {
        const double gap = merged.front();
        merged.erase(merged.begin());
        if (!merged.empty() && merged.back() < 0.0) merged.back() += gap;
        else merged.push_back(gap);
    }
    if (merged.size() % 2 == 1 && merged.size() > 1) merged.push_back(-0.0);
    for (double value : merged) linetype->AddElement(value);
}

void CDxfImporter::addTextStyle(const DL_StyleData& data) {
    if (!m_current) return;
    const CDxfRecord& record = *m_current;
    const std::u16string name = TextOf(data.name);
    // Shape files are listed as styles without names (flag 1).
    if (name.empty() || (data.flags & 1) != 0) return;
    std::string fontFile(record.Text(3));
    // The extended data of ACAD may give the font's family, which names our own fonts when
    // the file came from this program.
    bool afterAcad = false;
    for (const CDxfGroup& group : record.groups) {
        if (group.code == 1001) afterAcad = group.value == "ACAD";
        if (afterAcad && group.code == 1000) {
            const std::u16string ours = FontFor(group.value);
            if (ours != u"TXT" || Upper(group.value) == "TXT") fontFile = group.value;
        }
    }
    const std::u16string font = FontFor(fontFile);
    const double oblique = record.Real(50, 0.0) * kPi / 180.0;
    const long long generation = record.Integer(71, 0);
    const int upsideDown = (generation & 4) != 0 ? 1 : 0;
    const int backwards = (generation & 2) != 0 ? 1 : 0;
    const double height = std::isfinite(data.fixedTextHeight) ? record.Real(40, 0.0) : 0.0;
    double widthFactor = record.Real(41, 1.0);
    if (!(widthFactor > 0.0)) widthFactor = 1.0;
    if (CTextStyle* existing = m_document.TextStyles().Lookup(name)) {
        *existing = CTextStyle(name, font, height, widthFactor, oblique, upsideDown, backwards);
        return;
    }
    m_document.TextStyles().AddAtTail(
        new CTextStyle(name, font, height, widthFactor, oblique, upsideDown, backwards));
}

// ---- blocks ----

void CDxfImporter::addBlock(const DL_BlockData& data) {
    m_block = nullptr;
    m_skipBlock = false;
    if (!m_current) return;
    const CDxfRecord& record = *m_current;
    const std::string_view name = record.Text(2, data.name);
    if (IsPaperSpaceBlock(name) || Upper(name) == "*MODEL_SPACE") {
        m_skipBlock = true;
        return;
    }
    if ((record.Integer(70) & 4) != 0) {
        LeaveOut("external reference");
        m_skipBlock = true;
        return;
    }
    std::u16string text = TextOf(name);
    if (text.empty()) {
        Change("blocks without a name, left out");
        m_skipBlock = true;
        return;
    }
    if (m_document.Blocks().Lookup(text)) {
        Change("blocks defined twice, the first definition kept");
        m_skipBlock = true;
        return;
    }
    auto* block = new CBlockDefinition(text);
    block->basePoint = CDrawPoint(record.Real(10), record.Real(20));
    m_document.Blocks().AddAtTail(block);
    m_block = block;
}

void CDxfImporter::endBlock() {
    m_block = nullptr;
    m_skipBlock = false;
}

// ---- the end ----

void CDxfImporter::Finish() {
    CSharedLinetypes& shared = SharedLinetypes();
    CVelmarCADDoc& doc = m_document;
    for (CLinetype* linetype : {&shared.continuous, &shared.byBlock, &shared.byLayer})
        if (doc.Linetypes().Lookup(linetype->name) == nullptr) doc.Linetypes().AddAtTail(linetype);
    if (doc.Layers().Lookup(u"0") == nullptr)
        doc.Layers().AddAtTail(new CLayer(u"0", 0, &shared.continuous, 7, kLineweightDefault));
    StyleNamed("STANDARD");

    FlattenPending();
    DrawDimensionsWithoutBlocks();

    // Some writers put the blocks after the entities: references are checked at the end.
    int missing = 0;
    const auto countMissing = [&doc, &missing](const CEntityList& list) {
        for (const CDrawEntity* entity : list) {
            const CInsertEntity* reference = entity->AsInsert();
            if (reference && reference->IsBlockReference() &&
                doc.Blocks().Lookup(reference->blockName) == nullptr)
                ++missing;
        }
    };
    countMissing(doc.Entities());
    for (const auto& entry : doc.Blocks()) countMissing(*entry.record);
    if (missing > 0) Change("references to blocks the file does not define, left empty", missing);

    // References that would place a block inside itself are left out: a drawing never holds
    // such a cycle, and drawing one would never end.
    const auto closing = CycleClosingReferences(doc.Blocks());
    if (!closing.empty()) {
        for (const auto& entry : doc.Blocks()) {
            for (CEntityNode* node = entry.record->Head(); node != nullptr;) {
                CEntityNode* next = node->next;
                if (closing.contains(node->entity)) {
                    delete node->entity;
                    entry.record->RemoveNode(node);
                }
                node = next;
            }
        }
        Change("block references that placed a block inside itself, left out",
               static_cast<int>(closing.size()));
    }
    if (!ExpandReferences(doc.Blocks(), doc.Entities()))
        Change("block references nested deeper than " + std::to_string(kMaxInsertNesting) +
               " levels, left empty");

    // Settings: the header's values where they are sound.
    CDrawingSettings& s = doc.Settings();
    const auto text = [this](const char* key) -> const std::string* {
        const auto found = m_strings.find(key);
        return found == m_strings.end() ? nullptr : &found->second;
    };
    const auto number = [this, &text](const char* key, double& value) {
        if (const auto found = m_numbers.find(key); found != m_numbers.end()) {
            value = found->second;
            return true;
        }
        if (const std::string* t = text(key)) {
            char* end = nullptr;
            value = std::strtod(t->c_str(), &end);
            return end != t->c_str() && std::isfinite(value);
        }
        return false;
    };
    if (const auto found = m_points.find("$INSBASE"); found != m_points.end())
        s.basePoint = found->second;
    CDrawBox extents;
    for (const CDrawEntity* entity : doc.Entities()) {
        CDrawBox box;
        if (entity->GetExtents(box)) extents.Grow(box);
    }
    const auto lmin = m_points.find("$LIMMIN");
    const auto lmax = m_points.find("$LIMMAX");
    // The program draws nothing outside the limits, so limits that cut off some of the
    // drawing (the 12 x 9 that many writers leave) are no valid limits for it.
    const bool limitsHold =
        lmin != m_points.end() && lmax != m_points.end() && lmin->second.x < lmax->second.x &&
        lmin->second.y < lmax->second.y && std::isfinite(lmax->second.x - lmin->second.x) &&
        std::isfinite(lmax->second.y - lmin->second.y) &&
        (extents.IsEmpty() ||
         (CDrawBox::Spanning(lmin->second, lmax->second).Contains(extents.min) &&
          CDrawBox::Spanning(lmin->second, lmax->second).Contains(extents.max)));
    if (limitsHold) {
        s.limitsLowerLeft = lmin->second;
        s.limitsUpperRight = lmax->second;
    } else if (!extents.IsEmpty()) {
        const double margin =
            std::max({extents.max.x - extents.min.x, extents.max.y - extents.min.y, 1.0}) * 0.05;
        s.limitsLowerLeft = extents.min - CDrawPoint(margin, margin);
        s.limitsUpperRight = extents.max + CDrawPoint(margin, margin);
    }
    // The view the file was saved with, when it is one; else what the file holds, or the
    // limits of an empty drawing.
    const CDxfRecord& vport = m_viewport;
    const double viewHeight = vport.Real(40, 0.0);
    const double aspect = vport.Real(41, 0.0);
    const CDrawPoint viewCentre(vport.Real(12, 0.0), vport.Real(22, 0.0));
    const double viewWidth = viewHeight * aspect;
    // Many writers leave a view that shows nothing of the drawing, or shows it as a speck in a
    // corner: such a view is not kept, the drawing's extents are shown instead.
    const CDrawBox saved = CDrawBox::Spanning(viewCentre - CDrawPoint(viewWidth / 2, viewHeight / 2),
                                              viewCentre + CDrawPoint(viewWidth / 2, viewHeight / 2));
    const bool showsDrawing =
        extents.IsEmpty() ||
        (saved.Contains((extents.min + extents.max) * 0.5) &&
         std::max(viewWidth, viewHeight) * 100 >=
             std::max(extents.max.x - extents.min.x, extents.max.y - extents.min.y) &&
         std::max(viewWidth, viewHeight) <=
             4 * std::max(extents.max.x - extents.min.x, extents.max.y - extents.min.y));
    if (viewHeight > 0.0 && aspect > 0.0 && std::isfinite(viewWidth) &&
        std::isfinite(viewCentre.x - viewWidth) && std::isfinite(viewCentre.y - viewHeight) &&
        showsDrawing) {
        s.viewOrigin = viewCentre - CDrawPoint(viewWidth / 2, viewHeight / 2);
        s.viewSize = CDrawSize{viewWidth, viewHeight};
    } else {
        CDrawBox view = extents;
        if (view.IsEmpty()) view = CDrawBox::Spanning(s.limitsLowerLeft, s.limitsUpperRight);
        const double width = view.max.x - view.min.x;
        const double height = view.max.y - view.min.y;
        const double side = std::max({width, height, 1e-6});
        const double margin = side * 0.05;
        if (std::isfinite(side) && std::isfinite(view.min.x) && std::isfinite(view.min.y)) {
            s.viewOrigin = view.min - CDrawPoint(margin, margin);
            s.viewSize = CDrawSize{std::max(width, 1e-6) + 2 * margin,
                                   std::max(height, 1e-6) + 2 * margin};
        }
    }
    if (!vport.groups.empty()) {
        const double snap = vport.Real(14, 0.0);
        const double grid = vport.Real(15, 0.0);
        if (snap > 0.0) s.snapStep = snap;
        if (grid > 0.0) s.gridStep = grid;
        s.snapOn = vport.Integer(75, s.snapOn ? 1 : 0) != 0;
        s.gridOn = vport.Integer(76, s.gridOn ? 1 : 0) != 0;
    }
    double value = 0.0;
    if (number("$LTSCALE", value) && value > 0.0) s.linetypeScale = value;
    s.layer = doc.Layers().Lookup(u"0");
    if (const std::string* name = text("$CLAYER"))
        if (CLayer* layer = doc.Layers().Lookup(TextOf(*name))) s.layer = layer;
    if (const std::string* name = text("$CELTYPE"))
        if (CLinetype* linetype = doc.Linetypes().Lookup(TextOf(*name))) s.linetype = linetype;
    if (number("$CECOLOR", value)) {
        if (value == 0) s.colourIndex = kColourByBlock;
        else if (value >= 1 && value <= 255) s.colourIndex = static_cast<int16_t>(value);
    }
    if (number("$CELWEIGHT", value)) s.lineweight = LineweightOf(static_cast<long long>(value));
    s.textStyle = doc.TextStyles().Lookup(u"STANDARD");
    if (const std::string* name = text("$TEXTSTYLE"))
        if (CTextStyle* style = doc.TextStyles().Lookup(TextOf(*name))) s.textStyle = style;
    if (m_decoder.InvalidUtf8Values() > 0)
        Change("texts that were no UTF-8, read in the code page", m_decoder.InvalidUtf8Values());
}
