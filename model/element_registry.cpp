// The element registry. Each entity class adds its code here.
#include "model/element_registry.h"

#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/element_codes.h"
#include "model/ellipse_entity.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/process_state.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "platform/host.h"
#include "platform/utf16.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

// Turns an element code into a new entity of the matching class, and clones entities through the
// same switch. CreateEntity returns a default-constructed object for the caller to fill;
// CloneEntity gets the code from GetType and fills the object through CopyFrom. A class can
// therefore be cloned only if its code has a case here.
std::unique_ptr<CDrawEntity> CreateEntity(int code) {
    switch (code) {
        case kElementLine:
            return std::make_unique<CLineEntity>();
        case kElementCircle:
            return std::make_unique<CCircleEntity>();
        case kElementArc:
            return std::make_unique<CArcEntity>();
        case kElementText:
            return std::make_unique<CTextEntity>();
        case kElementSolid:
            return std::make_unique<CSolidEntity>();
        case kElementInsert:
            return std::make_unique<CInsertEntity>();
        case kElementEllipse:
            return std::make_unique<CEllipseEntity>();
        case kElementPolyline:
            return std::make_unique<CPolylineEntity>();
        case kElementLineSegment:
            return std::make_unique<CLineSegment>();
        case kElementArcSegment:
            return std::make_unique<CArcSegment>();
    }
    // Reached only when no case matched. The draw-order placeholder's code 255 has none, so asking
    // for it shows the message with 255 and returns null.
    const std::u16string format(LoadString(IDS_MSG_UNDETERMINED_ELEMENT_CODE));
    ProcessState().prompts->MessageBox(FormatString(format, {static_cast<long long>(code)}),
                                       MessageIcon::stop, MessageButtons::ok);
    return nullptr;
}

std::unique_ptr<CDrawEntity> CloneEntity(const CDrawEntity& entity) {
    std::unique_ptr<CDrawEntity> clone = CreateEntity(entity.GetType());
    // CopyFrom is virtual and runs on the clone, so the new object's class decides which fields
    // are taken. An unknown code leaves clone null, and that null is passed on.
    if (clone) clone->CopyFrom(entity);
    return clone;
}
