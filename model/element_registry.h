// The element registry: makes an entity of a given element code.
#pragma once

#include <memory>

#include "model/draw_entity.h"

// A new default entity of the class of the code; for a code no class answers, the
// message "Undetermined element code: %d" and null.
std::unique_ptr<CDrawEntity> CreateEntity(int code);
// An entity of the same class with every field copied; null when the class is unknown.
std::unique_ptr<CDrawEntity> CloneEntity(const CDrawEntity& entity);
