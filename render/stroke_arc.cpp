// The arc's stroke (also the ellipse's): the dash loop along the parameter from start to end.
#include "model/arc_entity.h"
#include "render/dash_stroke.h"

void CArcEntity::Stroke(CRenderContext& ctx) const {
    StrokeDashedArc(ctx, *this, start, end);
}
