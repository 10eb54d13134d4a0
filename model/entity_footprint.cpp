// The memory entities take: each class's size from the registry's table of kinds, what its
// strings hold on the heap, and the allocator's overhead on every block.
#include "model/entity_footprint.h"

#include <limits>
#include <string>

#include "model/element_registry.h"
#include "model/entity_list.h"
#include "model/insert_entity.h"
#include "model/text_entity.h"

namespace {

// What the general-purpose allocator adds to every block it hands out: its header and the
// rounding up to its alignment, on average.
constexpr size_t kAllocationOverhead = 16;

size_t ObjectSize(int code) {
    // Every entity made has a kind in the registry's table.
    const CElementKind* kind = FindElementKind(code);
    return kind ? kind->objectSize : sizeof(CDrawEntity);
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
