// The resolution rules of the common drawing frame (CDrawEntity::Draw): which lineweight,
// pen width, linetype and colour an entity is drawn with. block is the entity whose
// properties ByBlock takes (the block reference being drawn), or null at top level.
#pragma once

#include <cstdint>

#include "platform/surface_types.h"

class CDrawEntity;
class CInsertEntity;
class CLinetype;
class CRenderContext;

// Lines drawn with a dash pattern whose widest gap is narrower than this many pixels are
// drawn solid: the gaps would not show.
constexpr double kDensePatternGapPixels = 1.4142135623730951;

// The entity whose properties ByBlock takes while ctx draws a block reference's children.
const CDrawEntity* ByBlockSource(const CRenderContext& ctx);

// Whether the entity draws selected: inside a block reference the reference's selection
// shows on every child, whatever the children's own flags.
bool IsDrawnSelected(const CDrawEntity& entity, const CDrawEntity* block);
// Millimetres: ByBlock from the block (its layer's when the block is ByLayer; Default
// without a block), ByLayer from the entity's layer, then Default and a remaining ByBlock
// as defaultLineweight.
double ResolveLineweight(const CDrawEntity& entity, const CDrawEntity* block,
                         double defaultLineweight);
// Whole pixels for a lineweight at displayScale millimetres per pixel, rounded half up;
// under 1 gives 0, and a display scale of 0 always gives 0.
int32_t PenWidthFor(double lineweight, double displayScale);
// ByLayer: the layer's linetype; ByBlock: the block's (its layer's when the block is
// ByLayer), "Continuous" without a block. An entity or layer without one draws continuous.
const CLinetype* ResolveLinetype(const CDrawEntity& entity, const CDrawEntity* block);
// The colour of the entity's colour index, white on a white background turned black.
ColorRef ResolveColour(const CDrawEntity& entity, const CDrawEntity* block,
                       ColorRef backgroundColour);

// The reference as its children see it (the ByBlock source while they draw): its
// properties, its own ByBlock ones resolved from outer, the reference it is nested in (null
// at top level), and the selection of the outermost reference, which every child down the
// nesting shows.
void ResolveReferenceAsDrawn(const CInsertEntity& reference, const CInsertEntity* outer,
                             CInsertEntity& asDrawn);
