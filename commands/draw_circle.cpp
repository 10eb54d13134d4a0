// The Circle commands: centre and radius point, the two ends of a diameter, or three points on
// the circle; one circle after another until Stop.
#include <memory>

#include "commands/drawing_dialogues.h"
#include "commands/point_request.h"
#include "commands/rubber_band.h"
#include "commands/velmar_cad_view.h"
#include "model/circle_entity.h"
#include "model/line_entity.h"
#include "model/velmar_cad_doc.h"
#include "resources/string_ids.h"

namespace {

struct CCirclePrompts {
    CPointPrompt first;
    CPointPrompt second;
};

CCirclePrompts PromptsOf(CircleMode mode) {
    switch (mode) {
        case CircleMode::radius:
            return {{IDS_CIRCLE_CENTER, IDS_CIRCLE_CENTER_LONG, Continuous},
                    {IDS_CIRCLE_RADIUS, IDS_CIRCLE_RADIUS_LONG, NoDefault}};
        case CircleMode::diameter:
            return {{IDS_CIRCLE_FIRST, IDS_CIRCLE_DIAMETER_FIRST_LONG, Continuous},
                    {IDS_CIRCLE_SECOND, IDS_CIRCLE_DIAMETER_SECOND_LONG, NoDefault}};
        case CircleMode::threePoints:
            break;
    }
    return {{IDS_CIRCLE_FIRST, IDS_CIRCLE_3P_FIRST_LONG, Continuous},
            {IDS_CIRCLE_SECOND, IDS_CIRCLE_3P_SECOND_LONG, NoDefault}};
}

constexpr CPointPrompt kThirdPrompt{IDS_CIRCLE_THIRD, IDS_CIRCLE_3P_THIRD_LONG, NoDefault};

// The circle of the two points in radius or diameter mode; in three-point mode the line that
// previews the second point.
std::unique_ptr<CDrawEntity> SecondPointShape(CircleMode mode, const CDrawPoint& a,
                                              const CDrawPoint& b,
                                              const CDrawingSettings& settings) {
    if (mode == CircleMode::threePoints) return std::make_unique<CLineEntity>(a, b, settings);
    return std::make_unique<CCircleEntity>(a, b, mode == CircleMode::diameter, settings);
}

// The third point until the three make a circle; null when the request gave no point.
std::unique_ptr<CDrawEntity> RequestThirdPoint(CVelmarCADView& view, const CDrawPoint& a,
                                               const CDrawPoint& b) {
    const CDrawingSettings& settings = view.Document().Settings();
    for (;;) {
        const CPointAnswer c = RequestWithPreview(
            view, b, b, kThirdPrompt, PreviewRule::always, [&](const CDrawPoint& pointer) {
                return MakePreview(std::make_unique<CCircleEntity>(a, b, pointer, settings));
            });
        if (!c) return nullptr;
        auto circle = std::make_unique<CCircleEntity>(a, b, *c, settings);
        if (circle->valid) return circle;
        ShowStopMessage(view, IDS_MSG_INVALID_CIRCLE_THIRD);
    }
}

}  // namespace

void DrawCircles(CVelmarCADView& view, CircleMode mode) {
    const CDrawingSettings& settings = view.Document().Settings();
    const CCirclePrompts prompts = PromptsOf(mode);
    // Finished at the first point goes on with the point given last.
    CDrawPoint a;
    for (;;) {
        const CPointAnswer first = RequestFirstPoint(view, prompts.first.shortPrompt,
                                                     prompts.first.longPrompt, prompts.first.flags);
        // Stop ends the command, and so does a loop that ended (the program is quitting).
        if (StopsCommand(first.result)) return;
        if (first.result == PointResult::PointGiven) a = *first;
        const CPointAnswer second =
            RequestPointAwayFromBase(view, a, a, prompts.second, [&](const CDrawPoint& pointer) {
                return MakePreview(SecondPointShape(mode, a, pointer, settings));
            });
        if (!second) return;
        const CDrawPoint b = *second;
        std::unique_ptr<CDrawEntity> circle = mode == CircleMode::threePoints
                                                  ? RequestThirdPoint(view, a, b)
                                                  : SecondPointShape(mode, a, b, settings);
        if (!circle) return;
        AddNewEntity(view, std::move(circle));
    }
}
