// The Rectangle command: closed polylines of two corners each, with the line width and the
// corners of its options panel, until Stop at the first corner.
#include <memory>

#include "commands/drawing_dialogues.h"
#include "commands/options_panels.h"
#include "commands/point_request.h"
#include "commands/rectangle_options_panel.h"
#include "commands/rubber_band.h"
#include "commands/velmar_cad_view.h"
#include "model/drawing_settings.h"
#include "model/polyline_entity.h"
#include "model/velmar_cad_doc.h"
#include "resources/string_ids.h"

namespace {

// The panel's width and distances become the drawing's, in the command's undo step, when
// they differ from it.
void StorePanelValues(CVelmarCADView& view, const CRectangleOptionsPanel& panel) {
    CDrawingSettings& settings = view.Document().Settings();
    CDrawingSettings stored = settings;
    panel.StoreIn(stored);
    if (stored.polylineWidth == settings.polylineWidth &&
        stored.chamferFirst == settings.chamferFirst &&
        stored.chamferSecond == settings.chamferSecond)
        return;
    RecordSettingsChange(view, [&] { panel.StoreIn(settings); });
}

}  // namespace

void DrawRectangles(CVelmarCADView& view) {
    CRectangleOptionsPanel& panel = PanelIn(view.Panels().rectangle);
    const CDrawingSettings& settings = view.Document().Settings();
    panel.Load(settings);
    CDrawPoint first(0, 0);
    for (;;) {
        const CPointAnswer corner = RequestPoint(view, {{0, 0},
                                                        {0, 0},
                                                        IDS_RECTANGLE_FIRST,
                                                        IDS_RECTANGLE_FIRST_LONG,
                                                        Continuous | NoBase | NoDefault,
                                                        &panel});
        if (StopsCommand(corner.result)) return;
        // Anything else but a point goes on from the last first corner.
        if (corner.result == PointResult::PointGiven) first = *corner;
        const CPointAnswer other = RequestPointAwayFromBase(
            view, first, first, {IDS_RECTANGLE_OTHER, IDS_RECTANGLE_OTHER_LONG, NoDefault, &panel},
            [&](const CDrawPoint& pointer) {
                PreviewEntities preview;
                if (auto rectangle = MakeRectangle(first, pointer, panel.Options(), settings))
                    preview.push_back(std::move(rectangle));
                return preview;
            });
        if (other.result != PointResult::PointGiven) return;
        if (auto rectangle = MakeRectangle(first, *other, panel.Options(), settings))
            AddNewEntity(view, std::move(rectangle));
        StorePanelValues(view, panel);
    }
}
