// Bring to Front and Send to Back: each selection is moved to the end or the head of the
// drawing order, which is list order (the last entity is drawn on top).
#include "commands/modify_bodies.h"
#include "commands/point_request.h"
#include "commands/selection.h"
#include "commands/velmar_cad_view.h"
#include "model/velmar_cad_doc.h"
#include "resources/string_ids.h"

namespace {

// Selects and reorders until a selection ends otherwise or ends empty.
void ReorderObjects(CVelmarCADView& view, void (CVelmarCADDoc::*reorder)()) {
    CVelmarCADDoc& document = view.Document();
    for (;;) {
        const PointResult result = SelectObjects(view, IDS_SELECT_OBJECTS);
        if (!GivesValue(result) || document.Selection().IsEmpty()) return;
        // Clears the selection, marks the drawing modified and repaints.
        (document.*reorder)();
    }
}

}  // namespace

void BringObjectsToFront(CVelmarCADView& view) {
    ReorderObjects(view, &CVelmarCADDoc::BringToFront);
}

void SendObjectsToBack(CVelmarCADView& view) {
    ReorderObjects(view, &CVelmarCADDoc::SendToBack);
}
