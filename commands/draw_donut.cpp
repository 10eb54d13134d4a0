// The Donut command: rings (or discs) of the options' diameters, one at each centre given,
// each a closed polyline of two wide half-circle arcs.
#include <cmath>
#include <memory>

#include "commands/donut_options_dialog.h"
#include "commands/drawing_dialogues.h"
#include "commands/point_request.h"
#include "commands/rubber_band.h"
#include "commands/velmar_cad_view.h"
#include "model/arc_segment.h"
#include "model/element_registry.h"
#include "model/polyline_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/dialog_model.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"

namespace {

using Construction = CArcEntity::Construction;

// The donut about (0, 0): two half circles on the ring's centre line, each as wide as the
// ring, so that an inside diameter of 0 fills the disc and equal diameters leave a circle of
// no width.
std::unique_ptr<CPolylineEntity> MakeDonutTemplate(double inside, double outside,
                                                   const CDrawingSettings& settings) {
    const double di = std::fabs(inside);
    const double width = std::fabs(std::fabs(outside) - di) / 2;
    const double middle = (di + width) / 2;
    const CDrawPoint centre(0, 0);
    const CDrawPoint left(-middle, 0);
    const CDrawPoint right(middle, 0);
    auto donut = std::make_unique<CPolylineEntity>(settings);
    for (const auto& [from, to] : {std::pair{left, right}, std::pair{right, left}}) {
        donut->AddSegment(std::make_unique<CArcSegment>(centre, from, to, width, width, settings,
                                                        Construction::centreStartEnd),
                          true);
    }
    donut->closed = 1;
    return donut;
}

std::unique_ptr<CDrawEntity> MovedCopy(const CPolylineEntity& donut, const CDrawPoint& centre) {
    std::unique_ptr<CDrawEntity> copy = CloneEntity(donut);
    copy->Translate(centre);
    return copy;
}

// The options dialog; false when it was cancelled. OK keeps the diameters in the settings.
bool AskDonutOptions(CVelmarCADView& view) {
    CDrawingSettings& settings = view.Document().Settings();
    CDonutOptionsDialog dialog(settings);
    if (view.Host().dialogs.DoModal(dialog) != static_cast<int>(ID_OK)) return false;
    dialog.StoreIn(settings);
    return true;
}

}  // namespace

void DrawDonuts(CVelmarCADView& view) {
    if (!AskDonutOptions(view)) return;
    const CDrawingSettings& settings = view.Document().Settings();
    std::unique_ptr<CPolylineEntity> donut =
        MakeDonutTemplate(settings.donutInside, settings.donutOutside, settings);
    CDrawPoint previous(0, 0);
    bool first = true;
    for (;;) {
        const unsigned flags = NoDefault | DefaultIsAction | (first ? unsigned{NoBase} : 0u);
        const CPointAnswer answer = RequestWithPreview(
            view, previous, previous, {IDS_DONUT_CENTER, IDS_DONUT_CENTER_LONG, flags},
            PreviewRule::always,
            [&](const CDrawPoint& pointer) { return MakePreview(MovedCopy(*donut, pointer)); });
        if (answer.result == PointResult::PointGiven) {
            std::unique_ptr<CDrawEntity> placed = MovedCopy(*donut, *answer);
            placed->ApplyCurrentProperties(settings);
            AddNewEntity(view, std::move(placed));
            previous = *answer;
            first = false;
        } else if (answer.result == PointResult::DefaultChosen) {
            if (!AskDonutOptions(view)) break;
            donut = MakeDonutTemplate(settings.donutInside, settings.donutOutside, settings);
        } else {
            break;
        }
    }
    view.InvalidateView();
}
