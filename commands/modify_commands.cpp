// What the modify commands share, and Erase's body.
#include "commands/modify_commands.h"

#include <algorithm>

#include "commands/modify_bodies.h"
#include "commands/point_request.h"
#include "commands/selection.h"
#include "commands/velmar_cad_view.h"
#include "model/velmar_cad_doc.h"
#include "resources/string_ids.h"

bool AnyLive(const CEntityList& entities) {
    return std::any_of(entities.begin(), entities.end(),
                       [](const CDrawEntity* entity) { return !entity->IsErased(); });
}

// Selects and erases until the selection ends otherwise or nothing is left to erase.
void EraseObjects(CVelmarCADView& view) {
    CVelmarCADDoc& document = view.Document();
    for (;;) {
        const PointResult result = SelectObjects(view, IDS_SELECT_OBJECTS);
        if (result != PointResult::DefaultChosen || document.Selection().IsEmpty()) return;
        document.EraseSelected(true);
        document.SetDrawingModified(true);
        view.InvalidateView();
        if (!AnyLive(document.Entities())) return;
    }
}
