// What a script's checks compare and report (see the header).
#include "app/script_check_values.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/trace_entity.h"

// Turns drawing entities into flat lists of doubles that a script's checks can compare, and
// formats them for failure messages. EntityValues and SegmentValues take the type word a script
// wrote and give an empty list when the entity is of another type; EntityTypeName then supplies
// the word for what it really is. StartsAs compares such a list with the script's numbers as a
// prefix, and Numbers prints it when they differ. No state is shared; the order of values in each
// list is what scripts depend on.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// A script may give fewer values than the entity has: a line of {0, 0, 10, 5} matches {0, 0}, and
// an empty expectation matches anything. The size test also keeps found[i] in range.
bool StartsAs(std::span<const double> found, std::span<const double> expected) {
    if (expected.size() > found.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Written as a negated <= so that a NaN difference fails; with a plain > a NaN would
        // compare false and count as equal.
        if (!(std::fabs(found[i] - expected[i]) <= kCheckTolerance)) return false;
    }
    return true;
}

std::string Numbers(std::span<const double> values) {
    std::string text;
    for (const double v : values) text += " " + Number(v);
    return text;
}

double Degrees(double radians) {
    return radians * 180.0 / M_PI;
}

std::vector<const CDrawEntity*> PolylineSegments(const CPolylineEntity& polyline) {
    std::vector<const CDrawEntity*> segments;
    for (const CDrawEntity* child : polyline.children) {
        // Other children are passed over, so the segment number a script gives counts line and arc
        // segments only, not places in the child list.
        if (child->AsLineSegment() || child->AsArcSegment()) segments.push_back(child);
    }
    return segments;
}

std::vector<double> SegmentValues(const CDrawEntity& segment, const std::string& kind) {
    if (kind == "line") {
        const CLineSegment* line = segment.AsLineSegment();
        if (!line) return {};
        // The closing 0.0 holds the bulge's position, which gives lines and arcs lists of the same
        // seven values.
        return {line->start.x,    line->start.y,  line->end.x, line->end.y,
                line->startWidth, line->endWidth, 0.0};
    }
    const CArcSegment* arc = segment.AsArcSegment();
    if (!arc) return {};
    const bool reversed = arc->IsReversed();
    // A reversed arc is travelled from its end angle to its start angle, so the two are swapped to
    // give the ends in path order.
    const CDrawPoint from = arc->PointAt(reversed ? arc->end : arc->start);
    const CDrawPoint to = arc->PointAt(reversed ? arc->start : arc->end);
    // A half circle sweeps pi, so its bulge is tan(pi / 4) = 1; a quarter circle gives about
    // 0.4142. The sign for a reversed arc is added in the list below.
    const double bulge = std::tan((arc->end - arc->start) / 4.0);
    return {from.x, from.y, to.x, to.y, arc->startWidth, arc->endWidth, reversed ? -bulge : bulge};
}

std::vector<double> EntityValues(const CDrawEntity& entity, const std::string& type) {
    if (type == "line" && entity.GetType() == kElementLine) {
        const CLineEntity& line = *entity.AsLine();
        return {line.start.x, line.start.y, line.end.x, line.end.y};
    }
    if (type == "circle" && entity.GetType() == kElementCircle) {
        const CCircleEntity& circle = *entity.AsCircle();
        return {circle.centre.x, circle.centre.y, circle.radius};
    }
    if (type == "arc" && entity.GetType() == kElementArc) {
        const CArcEntity& arc = *entity.AsArc();
        return {arc.centre.x, arc.centre.y, arc.radius, Degrees(arc.start), Degrees(arc.end)};
    }
    if (type == "ellipse" && entity.GetType() == kElementEllipse) {
        // An ellipse is read through the same class as an arc, so only the type code tested above
        // keeps "arc" and "ellipse" apart.
        const CArcEntity& ellipse = *entity.AsArc();
        return {ellipse.centre.x,    ellipse.centre.y,           ellipse.radius,
                ellipse.ratio,       Degrees(ellipse.axisAngle), Degrees(ellipse.start),
                Degrees(ellipse.end)};
    }
    if (type == "text" && entity.GetType() == kElementText) {
        const CTextEntity& text = *entity.AsText();
        return {text.insertionPoint.x,  text.insertionPoint.y, text.height,
                Degrees(text.rotation), text.widthFactor,      Degrees(text.obliqueAngle)};
    }
    if (type == "polyline" && entity.GetType() == kElementPolyline) {
        const CPolylineEntity& polyline = *entity.AsPolyline();
        // The closed flag is brought to exactly 1 or 0, because the script reader turns "closed"
        // and "open" into those numbers.
        return {polyline.closed != 0 ? 1.0 : 0.0,
                static_cast<double>(PolylineSegments(polyline).size())};
    }
    if (type == "block" && entity.GetType() == kElementInsert) {
        const CInsertEntity& reference = *entity.AsInsert();
        return {reference.insertionPoint.x, reference.insertionPoint.y,
                static_cast<double>(reference.children.CountLive())};
    }
    // A trace is a solid in the model, told apart only by its class (a drawing read back
    // holds solids): "solid" takes either, "trace" only a trace.
    const bool isTrace = dynamic_cast<const CTraceEntity*>(&entity) != nullptr;
    if ((type == "solid" && entity.GetType() == kElementSolid) || (type == "trace" && isTrace)) {
        const std::array<CDrawPoint, 4>& c = entity.AsSolid()->corners;
        return {c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y};
    }
    return {};
}

std::string EntityTypeName(const CDrawEntity& entity) {
    switch (entity.GetType()) {
        case kElementLine:
            return "line";
        case kElementCircle:
            return "circle";
        case kElementArc:
            return "arc";
        case kElementEllipse:
            return "ellipse";
        case kElementText:
            return "text";
        case kElementInsert:
            return "block";
        case kElementSolid:
            return dynamic_cast<const CTraceEntity*>(&entity) ? "trace" : "solid";
        case kElementPolyline:
            return "polyline";
        default:
            return "entity of type " + std::to_string(entity.GetType());
    }
}
