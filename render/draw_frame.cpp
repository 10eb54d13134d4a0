// The common drawing frame of every entity: resolve lineweight, linetype and colour, select
// pen and brush, stroke.
#include "render/draw_frame.h"

#include <cmath>

#include "model/draw_entity.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/linetype.h"
#include "model/shared_linetypes.h"
#include "model/thin_stroke.h"
#include "platform/surface.h"
#include "render/dash_stroke.h"
#include "render/render_context.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
// Colour index -3 draws in the all-ones value, which no background turns black.
constexpr int16_t kColourAllOnes = -3;
constexpr ColorRef kAllOnes = 0xFFFFFFFF;

// Filter answers.
constexpr int kFilterStop = 0;
constexpr int kFilterSkip = 2;

}  // namespace

// The source is ctx.parentInsert, which CInsertEntity::Draw points at its resolved copy while the
// children draw. Its own ByBlock values were already taken from the outer reference there, so the
// resolvers below look only one level up.
const CDrawEntity* ByBlockSource(const CRenderContext& ctx) {
    return ctx.parentInsert;
}

double ResolveLineweight(const CDrawEntity& entity, const CDrawEntity* block,
                         double defaultLineweight) {
    double lineweight = entity.lineweight;
    if (lineweight == kLineweightByBlock) {
        if (!block) {
            lineweight = kLineweightDefault;
        } else {
            lineweight = block->lineweight;
            // A ByLayer block is answered from its own layer here. Left as ByLayer, the value
            // would reach the test below and take the layer of the child instead.
            if (lineweight == kLineweightByLayer) {
                lineweight = block->layer ? block->layer->lineweight : kLineweightDefault;
            }
        }
    }
    if (lineweight == kLineweightByLayer) {
        lineweight = entity.layer ? entity.layer->lineweight : kLineweightDefault;
    }
    // ByBlock is still possible here when the block at top level is ByBlock itself and has nothing
    // further out to take it from.
    if (lineweight == kLineweightDefault || lineweight == kLineweightByBlock) {
        lineweight = defaultLineweight;
    }
    return lineweight;
}

int32_t PenWidthFor(double lineweight, double displayScale) {
    if (displayScale == 0.0) return 0;
    // Adding half a pixel before dividing gives the rounding: 0.5 mm at 0.25 mm per pixel is
    // (0.125 + 0.5) / 0.25 = 2.5, so 2 pixels.
    const int32_t width = SaturatedPixel((displayScale * 0.5 + lineweight) / displayScale);
    return width < 1 ? 0 : width;
}

const CLinetype* ResolveLinetype(const CDrawEntity& entity, const CDrawEntity* block) {
    const CSharedLinetypes& shared = SharedLinetypes();
    const CLinetype* linetype = entity.linetype;
    // ByLayer and ByBlock are recognised by the address of the shared objects, so an entity must
    // point at those very objects and not at copies of them.
    if (linetype == &shared.byLayer) {
        linetype = entity.layer ? entity.layer->linetype : nullptr;
    } else if (linetype == &shared.byBlock) {
        if (!block) {
            linetype = &shared.continuous;
        } else {
            linetype = block->linetype;
            if (linetype == &shared.byLayer) {
                linetype = block->layer ? block->layer->linetype : nullptr;
            }
        }
    }
    // Never null, so Draw uses the result unchecked.
    return linetype ? linetype : &shared.continuous;
}

ColorRef ResolveColour(const CDrawEntity& entity, const CDrawEntity* block,
                       ColorRef backgroundColour) {
    const int16_t index = entity.GetColourIndex();
    if (index == kColourAllOnes) return kAllOnes;
    // This value stays for an explicit index, and also for ByLayer without a layer or ByBlock
    // without a block.
    ColorRef colour = entity.GetRgb();
    if (index == kColourByLayer) {
        colour = entity.layer ? entity.layer->GetRgb() : colour;
    } else if (index == kColourByBlock && block) {
        const bool blockByLayer = block->GetColourIndex() == kColourByLayer && block->layer;
        colour = blockByLayer ? block->layer->GetRgb() : block->GetRgb();
    }
    return colour == kWhite && backgroundColour == kWhite ? kBlack : colour;
}

bool IsDrawnSelected(const CDrawEntity& entity, const CDrawEntity* block) {
    // The block's flag replaces the entity's: a selected child of an unselected reference draws
    // unselected.
    return (block ? *block : entity).IsSelected();
}

bool CDrawEntity::Draw(CRenderContext& ctx) const {
    // True means carry on with the next entity; false makes CEntityList::DrawAll stop the whole
    // pass.
    if (IsErased() || !valid) return true;
    if (ctx.filter) {
        // The filter is asked before visibility is tested, so even a hidden entity can stop the
        // pass. Any answer other than stop or skip lets the entity draw.
        const int answer = ctx.filter(ctx.filterUser, ctx.filterData);
        if (answer == kFilterStop) return false;
        if (answer == kFilterSkip) return true;
    }
    if (!IsVisible() || !ctx.IsUsable()) return true;

    const CDrawEntity* block = ByBlockSource(ctx);
    // Paper shows no selection.
    const bool selected = !ctx.vectorSink && IsDrawnSelected(*this, block);
    const double pixelSize = ctx.scaleX;
    const bool filled = IsFilledAt(pixelSize);
    const double lineweight = ResolveLineweight(*this, block, ctx.defaultLineweight);
    const int32_t penWidth = PenWidthFor(lineweight, ctx.lineweightDisplayScale);

    const CLinetype* linetype = ResolveLinetype(*this, block);
    // The widest gap is measured in pixels: a gap of 3 at scale 1 and 2.5 units per pixel is 1.2,
    // under 1.414, so the pattern is replaced. A walk scale of 0 makes the gap 0 and ends the same
    // way.
    if (linetype->elements().size() >= 2 &&
        linetype->largestGap() * DashWalkScale(*ctx.settings) / pixelSize <
            kDensePatternGapPixels) {
        linetype = &SharedLinetypes().dcl;
    }
    // Set after the density test so that the selection pattern is not replaced by it. Filled
    // shapes and thick pens show their selection through the brush chosen below.
    if (selected && !filled && IsThinPen(penWidth)) linetype = &ctx.SelectionLinetype();

    ColorRef colour = ResolveColour(*this, block, ctx.backgroundColour);
    if (ctx.vectorSink) {
        // The all-ones colour stands out on any screen; on paper it is ink like white.
        ctx.penWidth = penWidth;
        ctx.linetype = linetype;
        ctx.vectorPen = {colour == kAllOnes ? kBlack : colour, lineweight};
        ctx.vectorSink->SetPen(ctx.vectorPen);
        Stroke(ctx);
        return true;
    }
    // XOR shows the true colour over the background, and a second pass erases it.
    if (ctx.rop2 == Rop2::xorPen) colour ^= ctx.backgroundColour;
    // With text and background colour equal, both bit values of the selection brush would paint
    // alike and its pattern would vanish. The test follows the XOR because it concerns the colour
    // actually painted.
    if (filled && selected && colour == ctx.backgroundColour) colour = kBlack;

    CSurface& dc = *ctx.dc;
    // Stroke takes the pen width and linetype from the context, so both must be set before it is
    // called.
    ctx.penWidth = penWidth;
    ctx.linetype = linetype;
    // The selection brush paints its 0 bits in the text colour, its 1 bits in the background.
    dc.SetTextColour(colour);
    dc.SetBackgroundColour(ctx.backgroundColour);
    // The pen is solid whatever the linetype, because the dash loops cut the geometry into dashes
    // themselves.
    const CPen previousPen = dc.SelectPen(CPen{PenStyle::solid, colour});
    const CBrush previousBrush =
        dc.SelectBrush(selected ? SelectionBrush() : CBrush::Solid(colour));
    Stroke(ctx);
    dc.SelectPen(previousPen);
    dc.SelectBrush(previousBrush);
    return true;
}

void CDrawEntity::Stroke(CRenderContext&) const {}
