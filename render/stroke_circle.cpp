// The circle's stroke: the dash loop once around from parameter 0.
#include "model/angles.h"
#include "model/circle_entity.h"
#include "render/dash_stroke.h"

void CCircleEntity::Stroke(CRenderContext& ctx) const {
    StrokeDashedArc(ctx, *this, 0.0, kTwoPi);
}
