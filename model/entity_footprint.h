// The memory entities take, so that copying blocks into references can be bounded by the
// memory the copies would need rather than by a count.
#pragma once

#include <cstddef>

class CDrawEntity;
class CEntityList;

// The bytes one entity of a list holds: its object, as large as its class, its list node,
// the heap blocks of its strings and the allocator's overhead on each; not its children.
size_t EntityFootprint(const CDrawEntity& entity);
// The footprint of every entity of the list and of their children at every depth.
size_t ListFootprint(const CEntityList& list);
// a + b, or the largest size when that does not fit.
size_t AddSaturating(size_t a, size_t b);
