// Renders a sample drawing made through the model and writes it as a PNG, so that a person
// can look at what the renderer draws: linetypes, colours, lineweights, the selection look,
// arcs, circles, ellipses, solids and traces on the A4 sheet.
//   norvocad_render_sample OUT.png [WIDTHxHEIGHT] [--black]
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/circle_entity.h"
#include "model/ellipse_entity.h"
#include "model/line_entity.h"
#include "model/process_state.h"
#include "model/solid_entity.h"
#include "model/trace_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/png_file.h"
#include "platform/surface.h"
#include "render/render_context.h"

namespace {

CLinetype* AddLinetype(CVelmarCADDoc& doc, const char16_t* name, const char16_t* pattern) {
    auto* linetype = new CLinetype(name, name, pattern, false);
    doc.Linetypes().Add(linetype);
    return linetype;
}

CLayer* AddLayer(CVelmarCADDoc& doc, const char16_t* name, CLinetype* linetype, int16_t colour,
                 double lineweight) {
    auto* layer = new CLayer(name, 0, linetype, colour, lineweight);
    doc.Layers().Add(layer);
    return layer;
}

// The sample: each band of the sheet shows one thing.
void BuildDrawing(CVelmarCADDoc& doc) {
    CDrawingSettings& settings = doc.Settings();
    CSharedLinetypes& shared = ProcessState().linetypes;
    CLinetype* dashed = AddLinetype(doc, u"DASHED", u"6, -3");
    CLinetype* center = AddLinetype(doc, u"CENTER", u"12, -3, 3, -3");
    CLinetype* dots = AddLinetype(doc, u"DOT", u"0, -2");
    CLinetype* hidden = AddLinetype(doc, u"HIDDEN", u"3, -1.5");
    CLinetype* dense = AddLinetype(doc, u"DENSE", u"0.3, -0.1");  // gaps too fine: solid
    CLayer* red = AddLayer(doc, u"RED", dashed, 1, 0.35);
    CLayer* zero = settings.layer;
    settings.linetype = &shared.byLayer;
    settings.colourIndex = kColourByLayer;
    settings.lineweight = 0.0;

    // Linetypes, top left.
    CLinetype* linetypes[] = {&shared.continuous, dashed, center, dots, hidden, dense};
    double y = 285;
    for (CLinetype* linetype : linetypes) {
        settings.linetype = linetype;
        doc.Add(std::make_unique<CLineEntity>(10, y, 100, y, settings));
        y -= 8;
    }
    settings.linetype = &shared.byLayer;

    // Colours 1 to 9, top right; 7 shows black on white.
    for (int16_t colour = 1; colour <= 9; ++colour) {
        settings.colourIndex = colour;
        const double x = 110 + colour * 9;
        doc.Add(std::make_unique<CLineEntity>(x, 240, x + 5, 285, settings));
    }
    settings.colourIndex = kColourByLayer;

    // Lineweights 0.25 to 2 mm, and a layer that is red, dashed and 0.35 mm.
    const double lineweights[] = {0.25, 0.5, 1.0, 2.0};
    y = 230;
    for (double lineweight : lineweights) {
        settings.lineweight = lineweight;
        doc.Add(std::make_unique<CLineEntity>(10, y, 100, y - 4, settings));
        y -= 10;
    }
    settings.lineweight = 0.0;
    settings.layer = red;
    doc.Add(std::make_unique<CLineEntity>(110, 230, 200, 190, settings));
    doc.Add(std::make_unique<CCircleEntity>(CDrawPoint(155, 210), 14.0, settings));
    settings.layer = zero;

    // Curves: circles, arcs and ellipses in several linetypes.
    settings.colourIndex = 5;
    doc.Add(std::make_unique<CCircleEntity>(CDrawPoint(35, 150), 22.0, settings));
    settings.linetype = center;
    doc.Add(
        std::make_unique<CArcEntity>(CDrawPoint(35, 150), 16.0, kPi / 6, 5 * kPi / 3, settings));
    settings.colourIndex = 6;
    settings.linetype = hidden;
    doc.Add(std::make_unique<CEllipseEntity>(CDrawPoint(100, 150), CDrawPoint(125, 160),
                                             CDrawPoint(96, 160), 0.0, kTwoPi, settings));
    settings.linetype = &shared.continuous;
    settings.lineweight = 0.5;
    doc.Add(std::make_unique<CArcEntity>(CDrawPoint(165, 150), 25.0, 0.6, kPi / 4, -kPi / 2, kPi,
                                         settings));
    settings.lineweight = 0.0;
    settings.linetype = &shared.byLayer;

    // Solids and a trace.
    settings.colourIndex = 3;
    doc.Add(std::make_unique<CSolidEntity>(15.0, 80.0, 40.0, 25.0, settings));
    settings.colourIndex = 30;
    doc.Add(std::make_unique<CSolidEntity>(
        std::array<CDrawPoint, 4>{CDrawPoint(70, 80), CDrawPoint(70, 105), CDrawPoint(110, 80),
                                  CDrawPoint(110, 105)},
        settings));
    settings.colourIndex = 140;
    doc.Add(std::make_unique<CTraceEntity>(125.0, 85.0, 70.0, 12.0, settings));

    // The selection look: thin strokes in 2.8-pixel dashes, fills in the 8 x 8 pattern.
    settings.colourIndex = 1;
    for (CDrawEntity* entity :
         {static_cast<CDrawEntity*>(new CLineEntity(10, 50, 100, 20, settings)),
          static_cast<CDrawEntity*>(new CCircleEntity(CDrawPoint(130, 40), 18.0, settings)),
          static_cast<CDrawEntity*>(new CSolidEntity(160.0, 20.0, 40.0, 35.0, settings))}) {
        doc.Add(entity);
        doc.Select(entity);
    }
}

bool ParseSize(const char* text, int& width, int& height) {
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [WIDTHxHEIGHT] [--black]\n", argv[0]);
        return 2;
    }
    int width = 480, height = 660;
    bool black = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--black") == 0) {
            black = true;
        } else if (!ParseSize(argv[i], width, height)) {
            std::fprintf(stderr, "bad size: %s\n", argv[i]);
            return 2;
        }
    }
    std::optional<CSurface> surface = CSurface::Create(width, height, PixelFormat::rgb32);
    if (!surface) {
        std::fprintf(stderr, "cannot make a surface of %d x %d\n", width, height);
        return 1;
    }

    CVelmarCADDoc doc;
    doc.OnNewDocument();
    BuildDrawing(doc);
    // A little room around the sheet shows the colour outside the limits.
    doc.Settings().viewOrigin = {-5, -5};
    doc.Settings().viewSize = {220, 307};

    surface->SetBackgroundColour(black ? 0x000000 : 0xFFFFFF);
    CRenderContext ctx(*surface, {0, 0, width, height}, doc.Settings());
    ctx.ClearBackground();
    for (CDrawEntity* entity : doc.Entities()) {
        if (!entity->Draw(ctx)) break;
    }
    surface->RemoveClipRect();
    if (!WritePngFile(*surface, argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
