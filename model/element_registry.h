// The element registry: the one table of entity kinds, by element code. A new kind of
// entity is one row there.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "model/draw_entity.h"

// One kind of entity: its element code, how a default one is made and how large its
// object is.
struct CElementKind {
    int code;
    // Null for a kind made only with arguments (the draw-order placeholder), which the
    // factory and the drawing files therefore refuse.
    std::unique_ptr<CDrawEntity> (*make)();
    // sizeof the class, for the memory that copies of entities will take.
    size_t objectSize;
};

// Every kind, in code order.
std::span<const CElementKind> ElementKinds();
// The kind of the code; null when no class has it.
const CElementKind* FindElementKind(int code);

// A new default entity of the class of the code; null for a code the factory does not
// make. It reports nothing: the caller knows whether the code came from a file, and says so.
std::unique_ptr<CDrawEntity> CreateEntity(int code);
// An entity of the same class with every field copied; null when the class is not made by
// the factory.
std::unique_ptr<CDrawEntity> CloneEntity(const CDrawEntity& entity);
