// The Arc commands: centre, start, end, or three points on the arc; one arc after another
// until a first point is not given.
#include <cmath>
#include <memory>

#include "commands/drawing_dialogues.h"
#include "commands/point_request.h"
#include "commands/rubber_band.h"
#include "commands/velmar_cad_view.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/geometry.h"
#include "model/line_entity.h"
#include "model/tolerances.h"
#include "model/velmar_cad_doc.h"
#include "resources/string_ids.h"

namespace {

// Builds arcs from three points requested in turn, with a preview following the pointer at the
// second and third. DrawArcs runs the loop and leaves the third point to RequestArcEnd, which asks
// again until MakeArc yields an arc. The preview of the third point and the final arc both come
// from MakeArc, so they pass the same tests. An unanswered request at any stage ends the command,
// while arcs already added stay.
struct CArcPrompts {
    CPointPrompt first;
    CPointPrompt second;
};

CArcPrompts PromptsOf(CArcEntity::Construction mode) {
    if (mode == CArcEntity::Construction::centreStartEnd) {
        return {{IDS_ARC_CENTER, IDS_ARC_CENTER_LONG, Continuous},
                {IDS_ARC_START, IDS_ARC_START_LONG, NoDefault}};
    }
    return {{IDS_ARC_START, IDS_ARC_START_LONG, Continuous},
            {IDS_ARC_SECOND, IDS_ARC_SECOND_LONG, NoDefault}};
}

constexpr CPointPrompt kEndPrompt{IDS_ARC_END, IDS_ARC_END_LONG, NoDefault};

// The arc of the three points, or null when they make none.
std::unique_ptr<CArcEntity> MakeArc(const CDrawPoint& a, const CDrawPoint& b, const CDrawPoint& c,
                                    CArcEntity::Construction mode,
                                    const CDrawingSettings& settings) {
    // Only in this mode is a the centre from which directions to b and c can be compared;
    // otherwise it lies on the arc itself.
    if (mode == CArcEntity::Construction::centreStartEnd && EndsAtItsStart(a, b, c)) return nullptr;
    auto arc = std::make_unique<CArcEntity>(a, b, c, mode, settings);
    // The move is needed because the conditional yields a new unique_ptr, which cannot be copied
    // from arc.
    return arc->valid ? std::move(arc) : nullptr;
}

// The third point until it makes a valid arc; null when the request gave no point.
std::unique_ptr<CArcEntity> RequestArcEnd(CVelmarCADView& view, const CDrawPoint& a,
                                          const CDrawPoint& b, CArcEntity::Construction mode) {
    const CDrawingSettings& settings = view.Document().Settings();
    for (;;) {
        const CPointAnswer c = RequestWithPreview(
            view, a, CDrawPoint{}, kEndPrompt, PreviewRule::always, [&](const CDrawPoint& pointer) {
                // Where the pointer makes no arc, the preview is empty and the request goes on.
                std::unique_ptr<CArcEntity> preview = MakeArc(a, b, pointer, mode, settings);
                return preview ? MakePreview(std::move(preview)) : PreviewEntities{};
            });
        if (!c) return nullptr;
        // A refused end point costs only itself: a and b are kept for the next round.
        if (std::unique_ptr<CArcEntity> arc = MakeArc(a, b, *c, mode, settings)) return arc;
        ShowStopMessage(view, IDS_MSG_INVALID_ARC_END);
    }
}

}  // namespace

bool EndsAtItsStart(const CDrawPoint& centre, const CDrawPoint& start, const CDrawPoint& end) {
    // The remainder brings the difference into -pi to pi, so directions of 359 and 1 degrees come
    // out 2 degrees apart, not 358. Distance from the centre plays no part: about (0, 0), a start
    // of (1, 0) and an end of (5, 0) coincide.
    const double apart = std::remainder(AngleOf(centre, end) - AngleOf(centre, start), kTwoPi);
    return end == centre || std::fabs(apart) < kFullTurnTolerance;
}

void DrawArcs(CVelmarCADView& view, CArcEntity::Construction mode) {
    const CDrawingSettings& settings = view.Document().Settings();
    const CArcPrompts prompts = PromptsOf(mode);
    for (;;) {
        const CPointAnswer first = RequestFirstPoint(view, prompts.first.shortPrompt,
                                                     prompts.first.longPrompt, prompts.first.flags);
        if (first.result != PointResult::PointGiven) return;
        const CDrawPoint a = *first;
        const CPointAnswer second = RequestPointAwayFromBase(
            view, a, CDrawPoint{}, prompts.second, [&](const CDrawPoint& pointer) {
                if (mode == CArcEntity::Construction::centreStartEnd) {
                    // With the centre known, the circle through the pointer shows the radius the
                    // arc would get.
                    return MakePreview(
                        std::make_unique<CCircleEntity>(a, pointer, false, settings));
                }
                // Two points on an arc do not fix it yet, so a line stands in.
                return MakePreview(std::make_unique<CLineEntity>(a, pointer, settings));
            });
        if (!second) return;
        std::unique_ptr<CArcEntity> arc = RequestArcEnd(view, a, *second, mode);
        if (!arc) return;
        AddNewEntity(view, std::move(arc));
    }
}
