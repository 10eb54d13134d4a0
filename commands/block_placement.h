// Where a block's entities go in a reference: the change the Insert command's preview applies
// to clones of the block, the same steps by which a reference places its children.
#pragma once

#include "commands/transform_preview.h"
#include "model/draw_point.h"

// A block point p lands on point + R(rotation) * S(scaleX, scaleY) * (p - basePoint).
CTransformPreview::Transform BlockPlacement(const CDrawPoint& basePoint, const CDrawPoint& point,
                                            double scaleX, double scaleY, double rotation);
