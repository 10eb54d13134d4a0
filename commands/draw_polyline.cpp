// The Polyline command: a chain of line and arc segments with widths, built one segment after
// another and added as one polyline when done or closed; then the next polyline starts.
#include <cmath>
#include <memory>

#include "commands/drawing_dialogues.h"
#include "commands/options_panels.h"
#include "commands/point_request.h"
#include "commands/polyline_options.h"
#include "commands/polyline_preview.h"
#include "commands/rubber_band.h"
#include "commands/velmar_cad_view.h"
#include "model/angles.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/geometry.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/velmar_cad_doc.h"
#include "resources/string_ids.h"

namespace {

using Construction = CArcEntity::Construction;

// "Enter default value" ends the polyline; there is no default point.
constexpr unsigned kNextPointFlags = NoDefault | DefaultIsAction;

CPointPrompt NextPointPrompt(PolylineSegmentKind kind) {
    switch (kind) {
        case PolylineSegmentKind::line:
            break;
        case PolylineSegmentKind::tangentArc:
            return {IDS_POLYLINE_END, IDS_ARC_END_LONG, kNextPointFlags};
        case PolylineSegmentKind::centreArc:
            return {IDS_POLYLINE_CENTER, IDS_ARC_CENTER_LONG, kNextPointFlags};
    }
    return {IDS_POLYLINE_END, IDS_POLYLINE_END_LONG, kNextPointFlags};
}

constexpr CPointPrompt kCentreArcEndPrompt{IDS_ARC_END, IDS_ARC_END_LONG, NoDefault};

// How the segments of one polyline came to an end.
enum class PolylineEnd { done, closed, stopped, finished };

PolylineEnd EndOf(PointResult result) {
    return result == PointResult::Finished ? PolylineEnd::finished : PolylineEnd::stopped;
}

// The polyline being built: its segments, the point it goes on from, and the point behind it
// that a tangent arc leaves away from.
class CPolylineBuilder {
public:
    CPolylineBuilder(CVelmarCADView& view, CPolylineOptionsPanel& panel, const CDrawPoint& start)
        : m_view(view),
          m_settings(view.Document().Settings()),
          m_panel(panel),
          m_polyline(std::make_unique<CPolylineEntity>(m_settings)),
          m_preview(view, *m_polyline),
          m_first(start),
          m_previous(start),
          // A first tangent arc leaves along +x.
          m_tangentFrom(start.x - 1, start.y) {
        m_panel.SetPolyline(m_polyline.get());
    }
    ~CPolylineBuilder() { m_panel.SetPolyline(nullptr); }
    CPolylineBuilder(const CPolylineBuilder&) = delete;
    CPolylineBuilder& operator=(const CPolylineBuilder&) = delete;

    // Segments until done, a close, Stop or Finished.
    PolylineEnd Collect();
    // Done or closed: the polyline, when it has a segment, is drawn and added, and its last
    // end width becomes the drawing's polyline width. Otherwise the preview goes.
    void Finish(PolylineEnd end);

private:
    std::unique_ptr<CLineSegment> LineTo(const CDrawPoint& end) const;
    // Null when the points make no arc.
    std::unique_ptr<CArcSegment> TangentArcTo(const CDrawPoint& end) const;
    std::unique_ptr<CArcSegment> CentreArc(const CDrawPoint& centre, const CDrawPoint& end) const;
    // The preview of the segment kind for the pointer there.
    void ShowAt(PolylineSegmentKind kind, const CDrawPoint& pointer);
    // The end point of the arc about centre, asked until it makes an arc; null (with how the
    // request ended) when no point was given.
    std::unique_ptr<CArcSegment> RequestCentreArcEnd(const CDrawPoint& centre, PointResult& ended);
    // The segment that the point given (at the first point when closing) makes for the kind;
    // null, after the message, when it makes none and the point is asked again.
    std::unique_ptr<CDrawEntity> SegmentTo(PolylineSegmentKind kind, const CDrawPoint& point,
                                           bool closing, PointResult& ended);
    void Append(std::unique_ptr<CDrawEntity> segment);

    CVelmarCADView& m_view;
    const CDrawingSettings& m_settings;
    CPolylineOptionsPanel& m_panel;
    std::unique_ptr<CPolylineEntity> m_polyline;
    CPolylinePreview m_preview;
    CDrawPoint m_first;
    CDrawPoint m_previous;
    CDrawPoint m_tangentFrom;
};

std::unique_ptr<CLineSegment> CPolylineBuilder::LineTo(const CDrawPoint& end) const {
    auto line = std::make_unique<CLineSegment>(m_previous, end, m_settings);
    line->startWidth = m_panel.StartWidth();
    line->endWidth = m_panel.EndWidth();
    line->ResetStartCorners();
    line->ResetEndCorners();
    return line;
}

std::unique_ptr<CArcSegment> CPolylineBuilder::TangentArcTo(const CDrawPoint& end) const {
    auto arc = std::make_unique<CArcSegment>(m_tangentFrom, m_previous, end, m_panel.StartWidth(),
                                             m_panel.EndWidth(), m_settings,
                                             Construction::tangentContinuation);
    return arc->valid ? std::move(arc) : nullptr;
}

std::unique_ptr<CArcSegment> CPolylineBuilder::CentreArc(const CDrawPoint& centre,
                                                         const CDrawPoint& end) const {
    if (EndsAtItsStart(centre, m_previous, end)) return nullptr;
    auto arc = std::make_unique<CArcSegment>(centre, m_previous, end, m_panel.StartWidth(),
                                             m_panel.EndWidth(), m_settings,
                                             Construction::centreStartEnd);
    return arc->valid ? std::move(arc) : nullptr;
}

void CPolylineBuilder::ShowAt(PolylineSegmentKind kind, const CDrawPoint& pointer) {
    switch (kind) {
        case PolylineSegmentKind::line:
            m_preview.Show(LineTo(pointer));
            return;
        case PolylineSegmentKind::tangentArc:
            m_preview.Show(TangentArcTo(pointer));
            return;
        case PolylineSegmentKind::centreArc:
            if (pointer == m_previous) {
                m_preview.Show(nullptr);
            } else {
                m_preview.Show(nullptr, MakePreview(std::make_unique<CCircleEntity>(
                                            pointer, m_previous, false, m_settings)));
            }
            return;
    }
}

std::unique_ptr<CArcSegment> CPolylineBuilder::RequestCentreArcEnd(const CDrawPoint& centre,
                                                                   PointResult& ended) {
    for (;;) {
        const CPointAnswer end =
            RequestPoint(m_view, centre, m_previous, kCentreArcEndPrompt.shortPrompt,
                         kCentreArcEndPrompt.longPrompt, kCentreArcEndPrompt.flags);
        if (end.result == PointResult::Moved) {
            m_preview.Show(CentreArc(centre, end.point));
            continue;
        }
        if (end.result == PointResult::Reprompt) {
            m_preview.EraseMoving();
            continue;
        }
        if (!end) {
            ended = end.result;
            return nullptr;
        }
        if (std::unique_ptr<CArcSegment> arc = CentreArc(centre, *end)) return arc;
        ShowStopMessage(m_view, IDS_MSG_INVALID_ARC_END);
    }
}

std::unique_ptr<CDrawEntity> CPolylineBuilder::SegmentTo(PolylineSegmentKind kind,
                                                         const CDrawPoint& point, bool closing,
                                                         PointResult& ended) {
    if (kind == PolylineSegmentKind::line) {
        if (point == m_previous) {
            ShowStopMessage(m_view, IDS_MSG_ZERO_DISTANCE);
            return nullptr;
        }
        return LineTo(point);
    }
    // A close with a centre arc is a tangent arc back to the first point.
    if (kind == PolylineSegmentKind::tangentArc || closing) {
        std::unique_ptr<CArcSegment> arc = TangentArcTo(point);
        if (!arc) ShowStopMessage(m_view, IDS_MSG_INVALID_ARC_END);
        return arc;
    }
    if (point == m_previous) {
        ShowStopMessage(m_view, IDS_MSG_INVALID_ARC_END);
        return nullptr;
    }
    return RequestCentreArcEnd(point, ended);
}

void CPolylineBuilder::Append(std::unique_ptr<CDrawEntity> segment) {
    if (const CLineSegment* line = segment->AsLineSegment()) {
        m_tangentFrom = line->start;
        m_previous = line->end;
    } else if (const CArcSegment* arc = segment->AsArcSegment()) {
        // The path leaves the arc at the angle it does not enter it at, along the tangent
        // there: the next tangent arc leaves in that direction.
        const bool reversed = arc->IsReversed();
        const CDrawPoint exit = arc->PointAt(reversed ? arc->start : arc->end);
        double behind = AngleOf(exit, arc->centre) + kHalfPi;
        const CDrawPoint startPoint = arc->PointAt(arc->start);
        const CDrawPoint endPoint = arc->PointAt(arc->end);
        if (Distance(exit, startPoint) < Distance(exit, endPoint)) behind += kPi;
        m_tangentFrom = {exit.x + std::cos(behind), exit.y + std::sin(behind)};
        m_previous = exit;
    }
    m_polyline->AddSegment(std::move(segment), true);
    m_preview.Show(nullptr);
}

PolylineEnd CPolylineBuilder::Collect() {
    for (;;) {
        const CPointPrompt prompt = NextPointPrompt(m_panel.Kind());
        CPointRequest request{m_previous,        m_previous,   prompt.shortPrompt,
                              prompt.longPrompt, prompt.flags, &m_panel};
        const CPointAnswer answer = RequestPoint(m_view, request);
        bool closing = false;
        if (answer.result == PointResult::Moved) {
            ShowAt(m_panel.Kind(), answer.point);
            continue;
        }
        if (answer.result == PointResult::Reprompt) {
            // "Close polyline" ends the dialog as "On Screen" does.
            closing = m_panel.TakeCloseRequest();
            if (!closing) {
                m_preview.EraseMoving();
                continue;
            }
        } else if (answer.result == PointResult::DefaultChosen) {
            return PolylineEnd::done;
        } else if (answer.result != PointResult::PointGiven) {
            return EndOf(answer.result);
        }
        const CDrawPoint point = closing ? m_first : *answer;
        PointResult ended = PointResult::PointGiven;
        std::unique_ptr<CDrawEntity> segment = SegmentTo(m_panel.Kind(), point, closing, ended);
        if (!segment) {
            if (ended != PointResult::PointGiven) return EndOf(ended);
            continue;
        }
        if (closing) m_polyline->closed = 1;
        Append(std::move(segment));
        if (closing) return PolylineEnd::closed;
    }
}

void CPolylineBuilder::Finish(PolylineEnd end) {
    m_preview.Erase();
    if (end == PolylineEnd::stopped) {
        m_view.InvalidateView();
        return;
    }
    if (end == PolylineEnd::finished || m_polyline->children.IsEmpty()) return;
    const CDrawEntity& last = *m_polyline->children.Tail()->entity;
    const double width = last.AsLineSegment() ? last.AsLineSegment()->endWidth
                                              : last.AsArcSegment()->endWidth;
    m_panel.SetPolyline(nullptr);
    AddNewEntity(m_view, std::move(m_polyline));
    CDrawingSettings& settings = m_view.Document().Settings();
    if (settings.polylineWidth != width) {
        RecordSettingsChange(m_view, [&settings, width] { settings.polylineWidth = width; });
    }
}

}  // namespace

void DrawPolylines(CVelmarCADView& view) {
    CPolylineOptionsPanel& panel = PanelIn(view.Panels().polyline);
    panel.BeginRun(view.Document().Settings().polylineWidth);
    for (;;) {
        const CPointAnswer start =
            RequestFirstPoint(view, IDS_LINE_START, IDS_LINE_START_LONG, Continuous);
        if (start.result != PointResult::PointGiven) return;
        CPolylineBuilder builder(view, panel, *start);
        const PolylineEnd end = builder.Collect();
        builder.Finish(end);
        if (end == PolylineEnd::stopped || end == PolylineEnd::finished) return;
    }
}
