// The line's stroke: the dash loop from start to end.
#include "model/line_entity.h"
#include "render/dash_stroke.h"

void CLineEntity::Stroke(CRenderContext& ctx) const {
    StrokeDashedLine(ctx, start, end);
}
