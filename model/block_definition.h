// A named group of entities kept once in the drawing's block table, in block
// coordinates; references place copies of it.
#pragma once

#include <string>

#include "model/draw_size.h"
#include "model/entity_list.h"

class CBlockDefinition : public CEntityList {
public:
    CBlockDefinition() = default;
    explicit CBlockDefinition(std::u16string blockName) : name(std::move(blockName)) {}

    // Lower-left limits corner of the drawing the block came from.
    CDrawPoint referenceCorner;
    // The block point that lands on a reference's insertion point.
    CDrawPoint basePoint;
    // View window size of the source drawing.
    CDrawSize sourceSize{1.0, 1.0};
    // Letter case kept; the table keys it upper-cased.
    std::u16string name;
};
