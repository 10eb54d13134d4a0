// The entities dxflib reads for the DXF reader: points, lines, arcs, circles, ellipses,
// solids, traces, texts and references, turned from their object coordinate systems into the
// world's and into the program's entities.
#include <cmath>
#include <memory>

#include "files/dxf_import.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/draw_box.h"
#include "model/ellipse_entity.h"
#include "model/geometry.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/trace_entity.h"

namespace {

constexpr double kDegree = kPi / 180.0;
// DXF gives the full turn of an ellipse as 2 pi, which files write with six to sixteen
// decimals: a sweep this close to it is a closed curve.
constexpr double kFullTurnSlack = 1e-6;
// MINSERT arrays are cut here, so that two counts cannot ask for billions of references.
constexpr long long kMaxArrayCells = 65536;

// A circle of the object coordinate system as the world sees it: an ellipse whose parameter
// is the object's angle less offset, run backwards when the plane is seen from behind.
struct CWorldCircle {
    CEllipseShape shape;
    double offset = 0.0;
    bool backwards = false;
};

CWorldCircle WorldCircle(const COcs& ocs, double cx, double cy, double cz, double radius) {
    CWorldCircle circle;
    circle.shape.centre = ocs.ToWorld(cx, cy, cz);
    circle.shape.radius = radius;
    if (ocs.identity) return circle;
    if (ocs.az[0] == 0.0 && ocs.az[1] == 0.0) {
        // Seen from below: x mirrored, angles a -> pi - a, exactly.
        circle.shape.axisAngle = 0.0;
        circle.offset = kPi;
        circle.backwards = true;
        return circle;
    }
    // Conjugate half diameters u and v; the major axis lies at parameter t0.
    const CDrawPoint u = ocs.DirectionToWorld(radius, 0.0);
    const CDrawPoint v = ocs.DirectionToWorld(0.0, radius);
    const double t0 = 0.5 * std::atan2(2 * (u.x * v.x + u.y * v.y),
                                       (u.x * u.x + u.y * u.y) - (v.x * v.x + v.y * v.y));
    const CDrawPoint major(u.x * std::cos(t0) + v.x * std::sin(t0),
                           u.y * std::cos(t0) + v.y * std::sin(t0));
    const CDrawPoint minor(-u.x * std::sin(t0) + v.x * std::cos(t0),
                           -u.y * std::sin(t0) + v.y * std::cos(t0));
    const double a = std::hypot(major.x, major.y);
    const double b = std::hypot(minor.x, minor.y);
    circle.shape.radius = a;
    circle.shape.ratio = a > 0.0 ? b / a : 1.0;
    circle.shape.axisAngle = std::atan2(major.y, major.x);
    circle.offset = t0;
    circle.backwards = major.x * minor.y - major.y * minor.x < 0.0;
    return circle;
}

double TextWidth(const CTextEntity& text) {
    CTextEntity flat;
    flat.style = text.style;
    flat.height = text.height;
    flat.widthFactor = text.widthFactor;
    flat.obliqueAngle = text.obliqueAngle;
    flat.generationFlags = text.generationFlags;
    flat.text = text.text;
    CDrawBox box;
    if (!flat.GetExtents(box) || box.IsEmpty()) return 0.0;
    return std::max(0.0, box.max.x);
}

}  // namespace

void CDxfImporter::addPoint(const DL_PointData&) {
    if (!m_current || SkipsEntity(*m_current)) return;
    const CDrawPoint p(m_current->Real(10), m_current->Real(20));
    // A point is a line of no length: it snaps, and it shows as a dot.
    Place(std::make_unique<CLineEntity>(p, p, PropertiesOf(*m_current)));
}

void CDxfImporter::addLine(const DL_LineData&) {
    if (!m_current || SkipsEntity(*m_current)) return;
    const CDxfRecord& r = *m_current;
    Place(std::make_unique<CLineEntity>(CDrawPoint(r.Real(10), r.Real(20)),
                                        CDrawPoint(r.Real(11), r.Real(21)), PropertiesOf(r)));
}

void CDxfImporter::addCircle(const DL_CircleData&) {
    if (!m_current || SkipsEntity(*m_current)) return;
    const CDxfRecord& record = *m_current;
    const double radius = record.Real(40);
    if (!(radius > 0.0)) {
        Change("circles and arcs without a radius, left out");
        return;
    }
    const CWorldCircle world = WorldCircle(OcsOf(record), record.Real(10), record.Real(20), record.Real(30), radius);
    auto circle = std::make_unique<CCircleEntity>(world.shape.centre, world.shape.radius,
                                                  PropertiesOf(record));
    circle->ratio = world.shape.ratio;
    circle->axisAngle = world.shape.ratio == 1.0 ? 0.0 : world.shape.axisAngle;
    Place(std::move(circle));
}

void CDxfImporter::addArc(const DL_ArcData&) {
    if (!m_current || SkipsEntity(*m_current)) return;
    const CDxfRecord& record = *m_current;
    const double radius = record.Real(40);
    if (!(radius > 0.0)) {
        Change("circles and arcs without a radius, left out");
        return;
    }
    double start = record.Real(50) * kDegree;
    double end = record.Real(51) * kDegree;
    if (end <= start) end += kTwoPi * std::ceil((start - end) / kTwoPi + 1e-15);
    if (end == start) end = start + kTwoPi;
    const CWorldCircle world = WorldCircle(OcsOf(record), record.Real(10), record.Real(20), record.Real(30), radius);
    // Seen from behind, the object's angle a is the world's offset - a.
    const double s = world.backwards ? world.offset - end : start - world.offset;
    const double e = world.backwards ? world.offset - start : end - world.offset;
    // A circular arc keeps its angles from +x.
    const double axis = world.shape.axisAngle;
    const bool circular = world.shape.ratio == 1.0;
    Place(std::make_unique<CArcEntity>(world.shape.centre, world.shape.radius, world.shape.ratio,
                                       circular ? 0.0 : axis, circular ? s + axis : s,
                                       circular ? e + axis : e, PropertiesOf(record)));
}

void CDxfImporter::addEllipse(const DL_EllipseData&) {
    if (!m_current || SkipsEntity(*m_current)) return;
    const CDxfRecord& record = *m_current;
    const double mx = record.Real(11), my = record.Real(21);
    const double radius = std::hypot(mx, my);
    double ratio = record.Real(40, 1.0);
    if (!(radius > 0.0) || !(ratio > 0.0) || !std::isfinite(radius)) {
        Change("ellipses without axes, left out");
        return;
    }
    double start = record.Real(41, 0.0);
    double end = record.Real(42, kTwoPi);
    const COcs ocs = OcsOf(record);
    // The centre and axis are world points; the extrusion says which way the parameter runs.
    const bool backwards = !ocs.identity && ocs.az[2] < 0.0;
    if (backwards) {
        const double s = -end;
        end = -start;
        start = s;
    }
    const CDrawingSettings props = PropertiesOf(record);
    double major = radius;
    double axisAngle = std::atan2(my, mx);
    if (ratio > 1.0) {
        // A ratio above 1 (which some writers give) has the other axis as the major one: the
        // same curve across it, a quarter turn on.
        major = radius * ratio;
        ratio = 1.0 / ratio;
        axisAngle += kHalfPi;
        start -= kHalfPi;
        end -= kHalfPi;
    }
    const double sweep = std::fmod(end - start + 4 * kTwoPi, kTwoPi);
    const bool closed = sweep < kFullTurnSlack || sweep > kTwoPi - kFullTurnSlack;
    const CDrawPoint centre(record.Real(10), record.Real(20));
    // A closed curve is the one written from 0 to the whole 2 pi; parameters of six decimals
    // that make a full turn are an elliptical arc all the way round.
    const double first = record.Real(41, 0.0);
    if (first == 0.0 && record.Real(42, kTwoPi) >= kTwoPi) {
        auto circle = std::make_unique<CCircleEntity>(centre, major, props);
        circle->ratio = ratio;
        circle->axisAngle = axisAngle;
        Place(std::move(circle));
        return;
    }
    auto ellipse = std::make_unique<CEllipseEntity>();
    ellipse->ApplyCurrentProperties(props);
    ellipse->centre = centre;
    ellipse->radius = major;
    ellipse->ratio = ratio;
    ellipse->axisAngle = axisAngle;
    ellipse->start = start;
    ellipse->end = closed ? start + kTwoPi : end;
    ellipse->ValidateAndNormalize();
    Place(std::move(ellipse));
}

namespace {

// DXF lists the corners crosswise (1, 2, 3, 4 as a Z); the program keeps the outline order.
std::array<CDrawPoint, 4> OutlineCorners(const COcs& ocs, const CDxfRecord& record) {
    const double z = record.Real(30);
    const CDrawPoint c1 = ocs.ToWorld(record.Real(10), record.Real(20), z);
    const CDrawPoint c2 = ocs.ToWorld(record.Real(11), record.Real(21), z);
    const CDrawPoint c3 = ocs.ToWorld(record.Real(12), record.Real(22), z);
    // A triangle gives no fourth corner, or the third again.
    const CDrawPoint c4 = record.Has(13) ? ocs.ToWorld(record.Real(13), record.Real(23), z) : c3;
    return {c1, c2, c4, c3};
}

}  // namespace

void CDxfImporter::addTrace(const DL_TraceData&) {
    if (!m_current || SkipsEntity(*m_current)) return;
    const CDxfRecord& record = *m_current;
    Place(std::make_unique<CTraceEntity>(OutlineCorners(OcsOf(record), record),
                                         PropertiesOf(record)));
}

void CDxfImporter::addSolid(const DL_SolidData&) {
    if (!m_current || SkipsEntity(*m_current)) return;
    const CDxfRecord& record = *m_current;
    Place(std::make_unique<CSolidEntity>(OutlineCorners(OcsOf(record), record),
                                         PropertiesOf(record)));
}

void CDxfImporter::AddText(const CDxfRecord& record, std::u16string text, double height,
                           double rotation, double widthFactor, double oblique, int hJust,
                           int vJust, CDrawPoint first, CDrawPoint second,
                           std::string_view styleName, int generation) {
    if (text.empty()) return;
    CDrawingSettings props = PropertiesOf(record);
    props.textStyle = StyleNamed(styleName);
    if (!(height > 0.0) || !std::isfinite(height)) height = props.textStyle->height > 0.0
                                                                ? props.textStyle->height
                                                                : 2.5;
    if (!(widthFactor > 0.0) || !std::isfinite(widthFactor)) widthFactor = 1.0;
    auto entity = std::make_unique<CTextEntity>(first, height, rotation, widthFactor, oblique,
                                                std::move(text), props);
    entity->generationFlags = static_cast<uint8_t>(generation & 0x06);
    const CDrawPoint dir(std::cos(rotation), std::sin(rotation));
    const CDrawPoint up(-dir.y, dir.x);
    // Placing by the second point measures the text with its font, loaded on first use.
    std::unique_lock<std::mutex> measuring;
    if (hJust != 0 || vJust != 0) measuring = SharedLock();
    if (hJust == 3 || hJust == 5) {
        // Aligned and fit texts run from the first point to the second.
        const double length = Distance(first, second);
        const double width = TextWidth(*entity);
        if (length > 0.0 && width > 0.0) {
            entity->rotation = AngleOf(first, second);
            if (hJust == 3) entity->height *= length / width;
            else entity->widthFactor *= length / width;
        }
    } else if (hJust != 0 || vJust != 0) {
        // The file places the text by its second point: the start that puts it there.
        const double fraction = hJust == 1 || hJust == 4 ? 0.5 : hJust == 2 ? 1.0 : 0.0;
        const double rise = hJust == 4 || vJust == 2 ? 0.5 : vJust == 3 ? 1.0 : vJust == 1 ? -1.0 / 3 : 0.0;
        const double width = TextWidth(*entity);
        entity->insertionPoint = second - dir * (fraction * width) - up * (rise * height);
    }
    Place(std::move(entity));
}

void CDxfImporter::AddTextRecord(const CDxfRecord& record, int verticalGroup) {
    const COcs ocs = OcsOf(record);
    const double z = record.Real(30);
    const CDrawPoint first = ocs.ToWorld(record.Real(10), record.Real(20), z);
    const CDrawPoint second = record.Has(11) ? ocs.ToWorld(record.Real(11), record.Real(21), z)
                                             : first;
    const double angle = record.Real(50) * kDegree;
    const CDrawPoint direction = ocs.DirectionToWorld(std::cos(angle), std::sin(angle));
    int generation = static_cast<int>(record.Integer(71));
    // Seen from behind, the text reads mirrored.
    if (!ocs.identity && ocs.az[2] < 0.0) generation ^= 0x02;
    const double rotation = ocs.identity ? angle : std::atan2(direction.y, direction.x);
    AddText(record, ExpandPercentCodes(TextOf(record.Text(1))), record.Real(40), rotation,
            record.Real(41, 1.0), record.Real(51) * kDegree, static_cast<int>(record.Integer(72)),
            static_cast<int>(record.Integer(verticalGroup)), first, second,
            record.Text(7, "STANDARD"), generation);
}

void CDxfImporter::addText(const DL_TextData&) {
    if (!m_current || SkipsEntity(*m_current)) return;
    AddTextRecord(*m_current, 73);
}

void CDxfImporter::addAttribute(const DL_AttributeData&) {
    if (!m_current || SkipsEntity(*m_current)) return;
    if ((m_current->Integer(70) & 1) != 0) return;  // invisible
    // An attribute's vertical alignment is group 74 (73 is its field length).
    AddTextRecord(*m_current, 74);
}

void CDxfImporter::addMText(const DL_MTextData&) {
    if (!m_current || SkipsEntity(*m_current)) return;
    const CDxfRecord& record = *m_current;
    // The text comes in pieces of 250 bytes (groups 3) and its end (group 1).
    std::string bytes;
    for (const CDxfGroup& group : record.groups)
        if (group.code == 3) bytes += group.value;
    bytes += record.Text(1);
    std::u16string text = ExpandPercentCodes(PlainMText(TextOf(bytes)));
    while (!text.empty() && text.back() == u'\n') text.pop_back();
    if (text.empty()) return;
    const COcs ocs = OcsOf(record);
    const CDrawPoint at(record.Real(10), record.Real(20));
    double rotation;
    if (record.Has(11)) {
        rotation = std::atan2(record.Real(21), record.Real(11));
    } else {
        const double angle = record.Real(50) * kDegree;
        const CDrawPoint direction = ocs.DirectionToWorld(std::cos(angle), std::sin(angle));
        rotation = std::atan2(direction.y, direction.x);
    }
    CDrawingSettings props = PropertiesOf(record);
    props.textStyle = StyleNamed(record.Text(7, "STANDARD"));
    double height = record.Real(40);
    if (!(height > 0.0)) height = 2.5;
    auto entity = std::make_unique<CTextEntity>(at, height, rotation, 1.0, 0.0, text, props);
    // The attachment point (1 to 9: top, middle, bottom rows of left, centre, right) gives the
    // corner of the paragraph at the point; the text's start is its first baseline.
    const long long attach = std::clamp<long long>(record.Integer(71, 1), 1, 9);
    const int column = static_cast<int>((attach - 1) % 3);
    const int row = static_cast<int>((attach - 1) / 3);
    int lines = 1;
    for (char16_t c : text) lines += c == u'\n' ? 1 : 0;
    // The style's spacing and the width come from its font, loaded on first use: measuring
    // loads it, so the width comes first, or the first text would take the spacing the font
    // has before its file is read.
    const auto measuring = SharedLock();
    const double width = TextWidth(*entity);
    const double spacing = props.textStyle->GetLineSpacing() * height;
    const double total = height + (lines - 1) * spacing;
    const CDrawPoint dir(std::cos(rotation), std::sin(rotation));
    const CDrawPoint up(-dir.y, dir.x);
    const double drop = row == 0 ? height : row == 1 ? height - total / 2 : height - total;
    entity->insertionPoint = at - up * drop - dir * (width * 0.5 * column);
    Place(std::move(entity));
    Change("multi-line texts made single texts without their formatting");
}

void CDxfImporter::addInsert(const DL_InsertData&) {
    if (!m_current || SkipsEntity(*m_current)) return;
    const CDxfRecord& record = *m_current;
    const std::u16string name = TextOf(record.Text(2));
    if (name.empty()) return;
    const COcs ocs = OcsOf(record);
    const double z = record.Real(30);
    const CDrawPoint at = ocs.ToWorld(record.Real(10), record.Real(20), z);
    double scaleX = record.Real(41, 1.0);
    double scaleY = record.Real(42, 1.0);
    const double angle = record.Real(50) * kDegree;
    const CDrawPoint direction = ocs.DirectionToWorld(std::cos(angle), std::sin(angle));
    const double rotation =
        ocs.identity ? angle : std::atan2(direction.y, direction.x);
    // Seen from behind, the block is mirrored across its own y axis.
    if (!ocs.identity && ocs.az[2] < 0.0) scaleX = -scaleX;
    const CDrawingSettings props = PropertiesOf(record);
    long long columns = std::max<long long>(1, record.Integer(70, 1));
    long long rows = std::max<long long>(1, record.Integer(71, 1));
    if (columns * rows > kMaxArrayCells) {
        Change("MINSERT cells beyond " + std::to_string(kMaxArrayCells) + ", left out",
               static_cast<int>(std::min<long long>(columns * rows - kMaxArrayCells, 1 << 30)));
        rows = std::max<long long>(1, kMaxArrayCells / columns);
        columns = std::min(columns, kMaxArrayCells);
    }
    const double columnStep = record.Real(44);
    const double rowStep = record.Real(45);
    const CDrawPoint across = ocs.DirectionToWorld(std::cos(angle), std::sin(angle));
    const CDrawPoint upwards = ocs.DirectionToWorld(-std::sin(angle), std::cos(angle));
    for (long long r = 0; r < rows; ++r) {
        for (long long c = 0; c < columns; ++c) {
            const CDrawPoint place = at + across * (static_cast<double>(c) * columnStep) +
                                     upwards * (static_cast<double>(r) * rowStep);
            Place(std::make_unique<CInsertEntity>(name, place, scaleX, scaleY, rotation, props));
        }
    }
    if (columns * rows > 1) Change("MINSERT arrays made a reference for each cell");
}
