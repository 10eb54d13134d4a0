// The Trace command: wide lines of one width from a start point, their corners mitred, each
// segment kept as a trace entity when the trace is done or stopped.
#include <memory>
#include <optional>

#include "commands/drawing_dialogues.h"
#include "commands/point_request.h"
#include "commands/rubber_band.h"
#include "commands/trace_path.h"
#include "commands/velmar_cad_view.h"
#include "model/geometry.h"
#include "model/line_entity.h"
#include "model/trace_entity.h"
#include "model/velmar_cad_doc.h"
#include "resources/string_ids.h"

namespace {

constexpr unsigned kEndFlags = NoDefault | DefaultIsAction;

// The width of the trace from start: the distance to the point given, or the remembered width
// as the default, which is offered only when it is not 0. A width whose outline would not be
// finite is refused and asked again. Nothing when the request gives no value.
std::optional<double> RequestTraceWidth(CVelmarCADView& view, const CDrawPoint& start,
                                        double remembered) {
    const CDrawingSettings& settings = view.Document().Settings();
    const bool offered = remembered != 0;
    const CPointPrompt prompt{offered ? IDS_TRACE_WIDTH_DEFAULT : IDS_TRACE_WIDTH,
                              IDS_TRACE_WIDTH_LONG,
                              DistanceValue | (offered ? 0u : unsigned{NoDefault})};
    const CDrawPoint defaultPoint(start.x + remembered, start.y);
    for (;;) {
        const CPointAnswer answer = RequestWithPreview(
            view, start, defaultPoint, prompt, PreviewRule::always,
            [&](const CDrawPoint& pointer) {
                return MakePreview(std::make_unique<CLineEntity>(start, pointer, settings));
            });
        if (!answer) return std::nullopt;
        const double width =
            answer.result == PointResult::DefaultChosen ? remembered : Distance(start, *answer);
        if (TraceWidthFits(start, width)) return width;
        ShowStopMessage(view, IDS_MSG_TRACE_TOO_WIDE);
    }
}

void AddTraces(CVelmarCADView& view, const CTracePath& path) {
    const CDrawingSettings& settings = view.Document().Settings();
    for (const TraceOutline& outline : path.Outlines())
        AddNewEntity(view, std::make_unique<CTraceEntity>(outline, settings));
}

// One trace from start: end points until done or Stop, which keep the segments as traces,
// or another end, which drops them. True when the trace was done and the next may start.
bool DrawTrace(CVelmarCADView& view, const CDrawPoint& start, double width) {
    CTracePath path(view, start, width);
    for (;;) {
        const CDrawPoint& previous = path.LastPoint();
        const CPointAnswer answer = RequestPoint(view, previous, previous, IDS_TRACE_END,
                                                 IDS_TRACE_END_LONG, kEndFlags);
        switch (answer.result) {
            case PointResult::Moved:
                path.ShowCandidate(*answer);
                break;
            case PointResult::Reprompt:
                path.HideCandidate();
                break;
            case PointResult::PointGiven:
                if (*answer == previous) {
                    path.HideCandidate();
                    ShowStopMessage(view, IDS_MSG_ZERO_DISTANCE);
                } else if (path.Append(*answer)) {
                    view.Panels().traceWidth = width;
                } else {
                    ShowStopMessage(view, IDS_MSG_TRACE_TOO_WIDE);
                }
                break;
            case PointResult::DefaultChosen:
            case PointResult::Cancelled:
                path.Erase();
                AddTraces(view, path);
                return answer.result == PointResult::DefaultChosen;
            default:
                // Finished, or a loop that ended: nothing is kept.
                return false;
        }
    }
}

}  // namespace

void DrawTraces(CVelmarCADView& view) {
    for (;;) {
        const CPointAnswer start =
            RequestFirstPoint(view, IDS_TRACE_START, IDS_TRACE_START_LONG, Continuous);
        if (start.result != PointResult::PointGiven) return;
        const std::optional<double> width = RequestTraceWidth(view, *start, view.Panels().traceWidth);
        if (!width) return;
        if (!DrawTrace(view, *start, *width)) return;
    }
}
