// The Line command: a chain of segments from one start point, closed back to it on request
// once it has two segments.
#include <memory>

#include "commands/drawing_dialogues.h"
#include "commands/point_request.h"
#include "commands/rubber_band.h"
#include "commands/velmar_cad_view.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/host.h"
#include "resources/string_ids.h"

namespace {

// Closing needs a chain of two segments; before that there is no default.
constexpr int kSegmentsBeforeClosing = 2;

bool ConfirmZeroLengthLine(CVelmarCADView& view) {
    return ShowMessage(view, IDS_MSG_ZERO_LENGTH_LINE, MessageIcon::question,
                       MessageButtons::yesNo) == MessageAnswer::yes;
}

}  // namespace

// Each segment enters the drawing as soon as its end is known, so ending the command early keeps
// the ones already drawn.
void DrawLineChain(CVelmarCADView& view) {
    const CDrawingSettings& settings = view.Document().Settings();
    const CPointAnswer start =
        RequestFirstPoint(view, IDS_LINE_START, IDS_LINE_START_LONG, Continuous);
    // Only a given point starts a chain; a default answer ends the command here as well.
    if (start.result != PointResult::PointGiven) return;
    const CDrawPoint chainStart = *start;
    CDrawPoint previous = chainStart;
    int segments = 0;
    for (;;) {
        // With A-B and B-C drawn the count is 2, so the third request offers closing, and taking
        // the default there adds C-A and ends the command.
        const bool mayClose = segments >= kSegmentsBeforeClosing;
        const CPointPrompt prompt{mayClose ? IDS_LINE_END_CLOSE : IDS_LINE_END, IDS_LINE_END_LONG,
                                  mayClose ? 0u : unsigned{NoDefault}};
        const CPointAnswer answer = RequestWithPreview(
            view, previous, chainStart, prompt, PreviewRule::always,
            [&](const CDrawPoint& pointer) {
                return MakePreview(std::make_unique<CLineEntity>(previous, pointer, settings));
            });
        if (!answer) return;
        const CDrawPoint end = *answer;
        const bool closing = answer.result == PointResult::DefaultChosen;
        // Closing gets here too when the chain already ends on its start point. Refusing the
        // zero-length segment then ends the command, while for a given point it asks again from
        // the same previous point.
        if (end == previous && !ConfirmZeroLengthLine(view)) {
            if (closing) return;
            continue;
        }
        AddNewEntity(view, std::make_unique<CLineEntity>(previous, end, settings));
        if (closing) return;
        previous = end;
        // A confirmed zero-length segment counts towards closing like any other.
        ++segments;
    }
}
