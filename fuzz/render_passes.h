// The passes in which the render fuzz target draws a drawing it read, shared with the
// regression test that draws every kept input again: a 64 x 64 picture over the drawing's own
// view window, over a window closing in on one entity's box and over a tiny window at its
// corner, plain and wide, with every entity selected and in XOR; and the vector pass over the
// same windows on a page of as many grid cells. Whatever the drawing holds, each pass must end
// without a crash, a sanitizer report or a hang.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "model/drawing_settings.h"
#include "model/entity_list.h"
#include "model/draw_box.h"
#include "model/velmar_cad_doc.h"
#include "platform/surface.h"
#include "render/render_context.h"
#include "render/vector_pass.h"
#include "render/vector_sink.h"

namespace fuzz_render {

constexpr int kPictureSize = 64;

inline void DrawPass(const CVelmarCADDoc& document, const CDrawingSettings& settings,
                     CSurface& surface, Rop2 rop, double displayScale, double defaultLineweight) {
    surface.RemoveClipRect();
    surface.SetRop2(Rop2::copyPen);
    surface.FillSolidRect({0, 0, kPictureSize, kPictureSize}, 0xFFFFFF);
    CRenderContext ctx(surface, {0, 0, kPictureSize, kPictureSize}, settings);
    ctx.ClearBackground();
    surface.SetRop2(rop);
    ctx.rop2 = rop;
    ctx.lineweightDisplayScale = displayScale;
    ctx.defaultLineweight = defaultLineweight;
    document.Entities().DrawAll(ctx);
}

// A sink that reads every number it is handed, so that a sanitizer sees each.
class CTouchingSink : public IVectorSink {
public:
    void SetPen(const CVectorPen& pen) override { sum += pen.lineweight; }
    void Line(const CDrawPoint& from, const CDrawPoint& to) override {
        sum += from.x + from.y + to.x + to.y;
    }
    void Arc(const CEllipseShape&, double from, double to) override { sum += from + to; }
    void Polygon(std::span<const CDrawPoint> points) override {
        for (const CDrawPoint& p : points) sum += p.x + p.y;
    }
    double sum = 0;
};

// The vector pass over the settings' view window, fitted across a page of kPictureSize cells.
inline void VectorPass(const CVelmarCADDoc& document, const CDrawingSettings& settings) {
    const double side = kPictureSize * kVectorCellMillimetres;
    const CVectorPage page{settings.viewOrigin, settings.viewSize.width / side, side, side};
    std::vector<const CDrawEntity*> entities(document.Entities().begin(),
                                             document.Entities().end());
    CTouchingSink sink;
    RenderVectors(sink, settings, entities, page);
}

// choice (from the input) picks the entity whose box the closer windows show.
inline void RenderPasses(CVelmarCADDoc& document, uint32_t choice) {
    std::optional<CSurface> surface =
        CSurface::Create(kPictureSize, kPictureSize, PixelFormat::indexed8);
    if (!surface) return;
    CEntityList& entities = document.Entities();
    const CDrawingSettings own = document.Settings();

    CDrawingSettings closer = own;
    CDrawingSettings corner = own;
    const size_t count = entities.Count();
    size_t index = count == 0 ? 0 : choice % count;
    for (const CDrawEntity* entity : entities) {
        if (index-- != 0) continue;
        CDrawBox box;
        if (entity->GetExtents(box) && !box.IsEmpty()) {
            const double part = 1.0 / (1 + (choice >> 8) % 64);
            closer.viewOrigin = box.min;
            closer.viewSize = {(box.max.x - box.min.x) * part, (box.max.y - box.min.y) * part};
            corner.viewOrigin = box.max;
            corner.viewSize = {1e-3, 1e-3};
        }
        break;
    }

    for (const CDrawingSettings* settings :
         {&own, &std::as_const(closer), &std::as_const(corner)}) {
        DrawPass(document, *settings, *surface, Rop2::copyPen, 0.0, 0.0);
    }
    // Wide pens at the export's display scale with a Default of a millimetre.
    DrawPass(document, closer, *surface, Rop2::copyPen, kDefaultLineweightDisplayScale, 1.0);
    for (CDrawEntity* entity : entities) entity->SetSelected(true);
    DrawPass(document, own, *surface, Rop2::copyPen, kDefaultLineweightDisplayScale, 0.0);
    DrawPass(document, closer, *surface, Rop2::xorPen, 0.0, 0.0);
    for (const CDrawingSettings* settings :
         {&own, &std::as_const(closer), &std::as_const(corner)}) {
        VectorPass(document, *settings);
    }
}

}  // namespace fuzz_render
