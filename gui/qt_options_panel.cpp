// The options panels' faces by template: a second panel is one more row.
#include "gui/qt_options_panel.h"

#include <iterator>

#include "commands/coordinate_dialog.h"
#include "commands/polyline_options.h"
#include "commands/rectangle_options_panel.h"
#include "gui/qt_polyline_options.h"
#include "gui/qt_rectangle_options_panel.h"
#include "resources/resource_ids.h"

namespace {

using FaceMaker = std::unique_ptr<CQtOptionsPanelFace> (*)(IOptionsPanel&,
                                                           CQtOptionsPanelFace::Commander);

// Each instantiation has the signature of FaceMaker, so its address fits the table. A panel of
// another class than the row expects gives null instead of a bad cast.
template <class Panel, class Face>
std::unique_ptr<CQtOptionsPanelFace> MakeFace(IOptionsPanel& panel,
                                              CQtOptionsPanelFace::Commander command) {
    auto* typed = dynamic_cast<Panel*>(&panel);
    if (!typed) return nullptr;
    return std::make_unique<Face>(*typed, std::move(command));
}

// The template id is the key and make builds the face. The id alone does not prove the panel's
// class, which is why MakeFace checks it.
struct CPanelFaceRow {
    unsigned templateId;
    FaceMaker make;
};

constexpr CPanelFaceRow kPanelFaces[] = {
    {IDD_POLYLINE_OPTIONS, MakeFace<CPolylineOptionsPanel, CQtPolylineOptionsFace>},
    {IDD_RECTANGLE_OPTIONS, MakeFace<CRectangleOptionsPanel, CQtRectangleOptionsPanel>},
};

}  // namespace

// The first row with the panel's template decides, and its result is returned even when null. The
// command is therefore moved from at most once.
std::unique_ptr<CQtOptionsPanelFace> MakeOptionsPanelFace(IOptionsPanel& panel,
                                                          CQtOptionsPanelFace::Commander command) {
    for (const CPanelFaceRow& row : kPanelFaces) {
        if (row.templateId == panel.TemplateId()) return row.make(panel, std::move(command));
    }
    return nullptr;
}
