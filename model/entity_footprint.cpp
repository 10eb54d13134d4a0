// The memory entities take: each class's size by its element code, what its strings hold on
// the heap, and the allocator's overhead on every block.
#include "model/entity_footprint.h"

#include <limits>
#include <string>

#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/draw_order_placeholder.h"
#include "model/element_codes.h"
#include "model/ellipse_entity.h"
#include "model/entity_list.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"

namespace {

// What the general-purpose allocator adds to every block it hands out: its header and the
// rounding up to its alignment, on average.
constexpr size_t kAllocationOverhead = 16;

size_t ObjectSize(int code) {
    switch (code) {
        case kElementLine:
            return sizeof(CLineEntity);
        case kElementCircle:
            return sizeof(CCircleEntity);
        case kElementArc:
            return sizeof(CArcEntity);
        case kElementText:
            return sizeof(CTextEntity);
        case kElementSolid:
            return sizeof(CSolidEntity);
        case kElementInsert:
            return sizeof(CInsertEntity);
        case kElementEllipse:
            return sizeof(CEllipseEntity);
        case kElementPolyline:
            return sizeof(CPolylineEntity);
        case kElementLineSegment:
            return sizeof(CLineSegment);
        case kElementArcSegment:
            return sizeof(CArcSegment);
        case kElementDrawOrderPlaceholder:
            return sizeof(CDrawOrderPlaceholder);
    }
    // Every entity made has one of the codes above.
    return sizeof(CDrawEntity);
}

// A string longer than the few code units kept in place holds a heap block.
size_t HeapBytes(const std::u16string& text) {
    static const size_t kInPlace = std::u16string().capacity();
    if (text.capacity() <= kInPlace) return 0;
    return (text.capacity() + 1) * sizeof(char16_t) + kAllocationOverhead;
}

}  // namespace

size_t AddSaturating(size_t a, size_t b) {
    return b > std::numeric_limits<size_t>::max() - a ? std::numeric_limits<size_t>::max() : a + b;
}

size_t EntityFootprint(const CDrawEntity& entity) {
    size_t bytes = ObjectSize(entity.GetType()) + kAllocationOverhead + sizeof(CEntityNode) +
                   kAllocationOverhead;
    if (const CTextEntity* text = entity.AsText()) bytes += HeapBytes(text->text);
    if (const CInsertEntity* reference = entity.AsInsert())
        bytes += HeapBytes(reference->blockName);
    return bytes;
}

size_t ListFootprint(const CEntityList& list) {
    size_t bytes = 0;
    for (const CDrawEntity* entity : list) {
        bytes = AddSaturating(bytes, EntityFootprint(*entity));
        if (const CInsertEntity* reference = entity->AsInsert())
            bytes = AddSaturating(bytes, ListFootprint(reference->children));
    }
    return bytes;
}
