// The Solid command: filled triangles and quadrilaterals, each after the first starting from
// the last two corners of the one before, so that consecutive solids make a strip.
#include <array>
#include <memory>

#include "commands/drawing_dialogues.h"
#include "commands/point_request.h"
#include "commands/rubber_band.h"
#include "commands/velmar_cad_view.h"
#include "model/line_entity.h"
#include "model/solid_entity.h"
#include "model/velmar_cad_doc.h"
#include "resources/string_ids.h"

namespace {

constexpr CPointPrompt kSecondPrompt{IDS_SOLID_SECOND, IDS_SOLID_SECOND_LONG, NoDefault};
constexpr CPointPrompt kThirdPrompt{IDS_SOLID_THIRD, IDS_SOLID_THIRD_LONG, NoDefault};
// The default is the third corner again, which makes a triangle.
constexpr CPointPrompt kFourthPrompt{IDS_SOLID_FOURTH, IDS_SOLID_FOURTH_LONG, 0};

using Corners = std::array<CDrawPoint, 4>;

PreviewEntities SolidPreview(const Corners& corners, const CDrawingSettings& settings) {
    return MakePreview(std::make_unique<CSolidEntity>(corners, settings));
}

}  // namespace

void DrawSolids(CVelmarCADView& view) {
    const CDrawingSettings& settings = view.Document().Settings();
    const CPointAnswer first =
        RequestFirstPoint(view, IDS_SOLID_FIRST, IDS_SOLID_FIRST_LONG, Continuous);
    if (first.result != PointResult::PointGiven) return;
    const CPointAnswer second = RequestPointAwayFromBase(
        view, *first, *first, kSecondPrompt, [&](const CDrawPoint& pointer) {
            return MakePreview(std::make_unique<CLineEntity>(*first, pointer, settings));
        });
    if (!second) return;
    // The outline runs through the corners in array order, and the fourth corner given goes
    // before the third: corners tapped as the ends of two opposite sides, in the same
    // direction, make a quadrilateral and not a bow-tie.
    Corners corners{*first, *second, CDrawPoint(), CDrawPoint()};
    for (;;) {
        const CPointAnswer third = RequestWithPreview(
            view, corners[1], corners[1], kThirdPrompt, PreviewRule::always,
            [&](const CDrawPoint& pointer) {
                return SolidPreview({corners[0], corners[1], pointer, pointer}, settings);
            });
        if (!third) return;
        corners[2] = corners[3] = *third;
        const CPointAnswer fourth = RequestWithPreview(
            view, corners[1], corners[3], kFourthPrompt, PreviewRule::always,
            [&](const CDrawPoint& pointer) {
                return SolidPreview({corners[0], corners[1], pointer, corners[3]}, settings);
            });
        if (!fourth) return;
        corners[2] = *fourth;
        AddNewEntity(view, std::make_unique<CSolidEntity>(corners, settings));
        // The next solid goes on from the side just drawn.
        corners[0] = corners[3];
        corners[1] = corners[2];
    }
}
