// Each entity kind's records in a DXF file: the common start, then the kind's own groups.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "files/dxf_writer.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/entity_list.h"
#include "model/geometry.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/trace_entity.h"
#include "model/vector_font.h"

namespace {

// The angle of a closed ellipse's end parameter, as a fixed text.
constexpr std::string_view kFullTurnText = "6.283185307179586";

void WritePoint(CDxfWriter& writer, std::string_view xCode, std::string_view yCode,
                std::string_view zCode, const CDrawPoint& point) {
    writer.Line(xCode);
    writer.Real(point.x);
    writer.Line(yCode);
    writer.Real(point.y);
    writer.Line(zCode);
    writer.Line("0.0");
}

void WriteCentreAndRadius(CDxfWriter& writer, const CEllipseShape& shape) {
    WritePoint(writer, "10", "20", "30", shape.centre);
    writer.Line("40");
    writer.Real(shape.radius);
}

// An ELLIPSE record. DXF wants the major axis in 11/21 and a ratio of at most 1, so a shape
// whose other axis is the longer one (after an uneven scale) is written across it: that axis's
// end, the inverse ratio and parameters a quarter turn back trace the same curve. A closed
// curve (withAngles false) keeps its full turn.
void WriteEllipse(CDxfWriter& writer, const CDrawEntity& entity, const CEllipseShape& shape,
                  bool withAngles, double start, double end) {
    double radius = shape.radius;
    double ratio = shape.ratio;
    double axisAngle = shape.axisAngle;
    if (ratio > 1.0) {
        radius *= ratio;
        ratio = 1.0 / ratio;
        axisAngle += kHalfPi;
        start -= kHalfPi;
        end -= kHalfPi;
    }
    writer.EntityStart(entity, "ELLIPSE", "AcDbEllipse");
    WritePoint(writer, "10", "20", "30", shape.centre);
    WritePoint(writer, "11", "21", "31",
               CDrawPoint(radius * std::cos(axisAngle), radius * std::sin(axisAngle)));
    writer.Line("210");
    writer.Line("0.0");
    writer.Line("220");
    writer.Line("0.0");
    writer.Line("230");
    writer.Line("1.0");
    writer.Line("40");
    writer.Real(ratio);
    writer.Line("41");
    if (withAngles) {
        writer.Real(start);
    } else {
        writer.Line("0.0");
    }
    writer.Line("42");
    if (withAngles) {
        writer.Real(end);
    } else {
        writer.Line(kFullTurnText);
    }
}

void WriteQuadrilateral(CDxfWriter& writer, const CSolidEntity& solid, std::string_view type) {
    writer.EntityStart(solid, type, "AcDbTrace");
    // The entity keeps its corners in outline order; DXF takes the last two crosswise.
    WritePoint(writer, "10", "20", "30", solid.corners[0]);
    WritePoint(writer, "11", "21", "31", solid.corners[1]);
    WritePoint(writer, "12", "22", "32", solid.corners[3]);
    WritePoint(writer, "13", "23", "33", solid.corners[2]);
}

// One vertex of a light-weight polyline: position and widths, and the bulge when given.
void WriteVertex(CDxfWriter& writer, const CDrawPoint& point, double startWidth, double endWidth,
                 const double* bulge) {
    writer.Line(" 10");
    writer.Real(point.x);
    writer.Line(" 20");
    writer.Real(point.y);
    writer.Line(" 40");
    writer.Real(startWidth);
    writer.Line(" 41");
    writer.Real(endWidth);
    if (bulge != nullptr) {
        writer.Line(" 42");
        writer.Real(*bulge);
    }
}

// One line of a text as a TEXT record at origin.
void WriteTextLine(CDxfWriter& writer, const CTextEntity& text, const CDrawPoint& origin,
                   std::u16string_view line) {
    writer.EntityStart(text, "TEXT", "AcDbText");
    WritePoint(writer, "10", "20", "30", origin);
    writer.Line("40");
    writer.Real(std::abs(text.height));
    writer.Line("41");
    writer.Real(std::abs(text.widthFactor));
    writer.Line("1");
    writer.Content(line);
    writer.Line("50");
    writer.Degrees(text.rotation);
    writer.Line("51");
    writer.Degrees(text.obliqueAngle);
    writer.Line("7");
    writer.StyleName(text.style);
    writer.Line("71");
    writer.Integer(text.generationFlags);
    writer.Line("100");
    writer.Line("AcDbText");
}

bool IsSegment(const CDrawEntity& entity) {
    return entity.AsLineSegment() != nullptr || entity.AsArcSegment() != nullptr;
}

}  // namespace

void CDrawEntity::WriteDxf(CDxfWriter&) const {}

void CEntityList::WriteDxfAll(CDxfWriter& writer) const {
    for (const CDrawEntity* entity : *this) {
        if (entity->IsErased() || writer.LeavesOutAsClosingACycle(*entity)) continue;
        writer.BeginEntity();
        entity->WriteDxf(writer);
        writer.EndEntity();
    }
}

void CLineEntity::WriteDxf(CDxfWriter& writer) const {
    writer.EntityStart(*this, "LINE", "AcDbLine");
    WritePoint(writer, "10", "20", "30", start);
    WritePoint(writer, "11", "21", "31", end);
}

void CLineSegment::WriteDxf(CDxfWriter&) const {}

void CCircleEntity::WriteDxf(CDxfWriter& writer) const {
    if (!IsCircular()) {
        WriteEllipse(writer, *this, *this, false, 0.0, 0.0);
        return;
    }
    writer.EntityStart(*this, "CIRCLE", "AcDbCircle");
    WriteCentreAndRadius(writer, *this);
}

void CArcEntity::WriteDxf(CDxfWriter& writer) const {
    if (GetType() == kElementEllipse || !IsCircular()) {
        WriteEllipse(writer, *this, *this, true, start, end);
        return;
    }
    writer.EntityStart(*this, "ARC", "AcDbCircle");
    WriteCentreAndRadius(writer, *this);
    writer.Line("100");
    writer.Line("AcDbArc");
    // Parameters count from the axis, which a rotation turns; DXF angles count from +x.
    writer.Line("50");
    writer.Real((axisAngle + start) * 180.0 * (1.0 / kPi));
    writer.Line("51");
    writer.Real((axisAngle + end) * 180.0 * (1.0 / kPi));
}

void CArcSegment::WriteDxf(CDxfWriter&) const {}

void CTextEntity::WriteDxf(CDxfWriter& writer) const {
    // A value line cannot hold a line feed: each line of the text is a record of its own,
    // placed where the layout starts that line. An empty line shows nothing and writes none.
    const CDrawPoint step =
        LineStep(style != nullptr ? style->GetLineSpacing() : kDefaultLineSpacing);
    const std::u16string_view all(text);
    CDrawPoint origin = insertionPoint;
    size_t lineStart = 0;
    while (true) {
        const size_t lineEnd = all.find(u'\n', lineStart);
        const std::u16string_view line = all.substr(
            lineStart, lineEnd == std::u16string_view::npos ? lineEnd : lineEnd - lineStart);
        if (!line.empty()) WriteTextLine(writer, *this, origin, line);
        if (lineEnd == std::u16string_view::npos) break;
        lineStart = lineEnd + 1;
        origin.Translate(step);
    }
}

void CSolidEntity::WriteDxf(CDxfWriter& writer) const {
    WriteQuadrilateral(writer, *this, "SOLID");
}

void CTraceEntity::WriteDxf(CDxfWriter& writer) const {
    WriteQuadrilateral(writer, *this, "TRACE");
}

void CInsertEntity::WriteDxf(CDxfWriter& writer) const {
    writer.EntityStart(*this, "INSERT", "AcDbBlockReference");
    writer.Line("2");
    writer.BlockName(blockName);
    WritePoint(writer, "10", "20", "30", insertionPoint);
    writer.Line("41");
    writer.Real(scaleX);
    writer.Line("42");
    writer.Real(scaleY);
    writer.Line("50");
    writer.Degrees(rotation);
}

void CPolylineEntity::WriteDxf(CDxfWriter& writer) const {
    int64_t segments = 0;
    for (const CDrawEntity* child : children) segments += IsSegment(*child) ? 1 : 0;
    if (segments == 0) return;
    writer.EntityStart(*this, "LWPOLYLINE", "AcDbPolyline");
    writer.Line(" 90");
    writer.Integer(segments + (closed ? 0 : 1));
    writer.Line(" 70");
    writer.Integer(closed ? 1 : 0);
    // The vertices follow the direction the polyline runs in, whichever way each arc turns.
    CDrawPoint prev;
    bool first = true;
    const CDrawEntity* last = nullptr;
    for (const CDrawEntity* child : children) {
        if (const CLineSegment* line = child->AsLineSegment()) {
            WriteVertex(writer, line->start, line->startWidth, line->endWidth, nullptr);
            prev = line->end;
        } else if (const CArcSegment* arc = child->AsArcSegment()) {
            CDrawPoint a = arc->PointAt(arc->start);
            CDrawPoint b = arc->PointAt(arc->end);
            double bulge = std::tan((arc->end - arc->start) / 4.0);
            const bool exchange = first ? arc->IsReversed() : Distance(prev, b) < Distance(prev, a);
            if (exchange) {
                std::swap(a, b);
                bulge = -bulge;
            }
            WriteVertex(writer, a, arc->startWidth, arc->endWidth, &bulge);
            prev = b;
        } else {
            continue;
        }
        first = false;
        last = child;
    }
    if (closed) return;
    if (const CLineSegment* line = last->AsLineSegment()) {
        WriteVertex(writer, line->end, line->startWidth, line->endWidth, nullptr);
    } else {
        const CArcSegment* arc = last->AsArcSegment();
        const double none = 0.0;
        WriteVertex(writer, prev, arc->startWidth, arc->endWidth, &none);
    }
}
