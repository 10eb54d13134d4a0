// Renders a sample drawing made through the model and writes it as a PNG, so that a person
// can look at what the renderer draws: linetypes, colours, lineweights, the selection look,
// arcs, circles, ellipses, solids, traces, polylines and block references on the A4 sheet.
//   norvocad_render_sample OUT.png [WIDTHxHEIGHT] [--black]
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/block_definition.h"
#include "model/circle_entity.h"
#include "model/ellipse_entity.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/process_state.h"
#include "model/solid_entity.h"
#include "model/trace_entity.h"
#include "model/velmar_cad_doc.h"
#include "files/png_file.h"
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

// A polyline through the pieces, each a line (two points) or an arc through three points,
// with its start and end widths.
struct CPiece {
    std::vector<CDrawPoint> points;
    double startWidth;
    double endWidth;
};

std::unique_ptr<CPolylineEntity> MakePolyline(const std::vector<CPiece>& pieces, bool closed,
                                              const CDrawingSettings& settings) {
    auto polyline = std::make_unique<CPolylineEntity>(settings);
    polyline->closed = closed ? 1 : 0;
    for (const CPiece& piece : pieces) {
        const std::vector<CDrawPoint>& p = piece.points;
        if (p.size() == 2) {
            auto line = std::make_unique<CLineSegment>(p[0], p[1], settings);
            line->startWidth = piece.startWidth;
            line->endWidth = piece.endWidth;
            polyline->AddSegment(std::move(line), false);
        } else {
            polyline->AddSegment(
                std::make_unique<CArcSegment>(p[0], p[1], p[2], piece.startWidth, piece.endWidth,
                                              settings, CArcEntity::Construction::threePoints),
                false);
        }
    }
    polyline->RebuildJoins();
    return polyline;
}

// Blocks: "DOT" (a ByBlock circle and cross) nested in "MARK" (a square of ByBlock sides, one
// of them in the ByBlock linetype, and a green diagonal), and references to them in several
// colours, linetypes, placements and selections.
void AddBlocks(CVelmarCADDoc& doc, CLinetype* dashed) {
    CDrawingSettings& settings = doc.Settings();
    CSharedLinetypes& shared = ProcessState().linetypes;
    CLayer* cyan = AddLayer(doc, u"CYAN", dashed, 4, 0.0);
    CLayer* zero = settings.layer;
    settings.colourIndex = kColourByBlock;

    CEntityList dot;
    dot.AddTail(std::make_unique<CCircleEntity>(CDrawPoint(0, 0), 1.5, settings));
    dot.AddTail(std::make_unique<CLineEntity>(-1.5, 0, 1.5, 0, settings));
    dot.AddTail(std::make_unique<CLineEntity>(0, -1.5, 0, 1.5, settings));
    const CBlockDefinition* dotBlock =
        doc.CreateBlock(u"DOT", dot, CDrawPoint(), CDrawPoint(), {1, 1});

    CEntityList mark;
    mark.AddTail(std::make_unique<CLineEntity>(-5, -5, 5, -5, settings));
    mark.AddTail(std::make_unique<CLineEntity>(5, -5, 5, 5, settings));
    mark.AddTail(std::make_unique<CLineEntity>(-5, 5, -5, -5, settings));
    settings.linetype = &shared.byBlock;
    mark.AddTail(std::make_unique<CLineEntity>(5, 5, -5, 5, settings));
    settings.linetype = &shared.byLayer;
    auto nested =
        std::make_unique<CInsertEntity>(u"DOT", CDrawPoint(2, 2), 1.0, 1.0, 0.0, settings);
    nested->PlaceCopyOf(*dotBlock);
    mark.AddTail(std::move(nested));
    settings.colourIndex = 3;
    mark.AddTail(std::make_unique<CLineEntity>(-4, -4, 0, 0, settings));
    const CBlockDefinition* markBlock =
        doc.CreateBlock(u"MARK", mark, CDrawPoint(), CDrawPoint(), {1, 1});

    struct CPlacement {
        CDrawPoint at;
        double scaleX, scaleY, rotation;
        int16_t colour;
        CLayer* layer;
        bool selected;
    };
    const CPlacement placements[] = {
        {{68, 67}, 1.0, 1.0, 0.0, 1, zero, false},               // red
        {{86, 67}, 1.0, 1.0, 0.0, kColourByLayer, cyan, false},  // its layer: cyan, dashed
        {{104, 67}, 0.8, 0.8, kPi / 6, 5, zero, false},          // blue, smaller, turned
        {{68, 48}, 1.0, 1.0, 0.0, 6, zero, true},                // selected
        {{104, 48}, -1.0, 1.0, 0.0, 30, zero, false},            // mirrored
    };
    for (const CPlacement& p : placements) {
        settings.colourIndex = p.colour;
        settings.layer = p.layer;
        auto reference = std::make_unique<CInsertEntity>(u"MARK", p.at, p.scaleX, p.scaleY,
                                                         p.rotation, settings);
        reference->PlaceCopyOf(*markBlock);
        CDrawEntity* added = reference.get();
        doc.Add(std::move(reference));
        if (p.selected) doc.Select(added);
    }
    // A selected reference to a block the drawing lacks shows only its selection square.
    settings.colourIndex = 1;
    settings.layer = zero;
    auto missing =
        std::make_unique<CInsertEntity>(u"GONE", CDrawPoint(86, 48), 1.0, 1.0, 0.0, settings);
    CDrawEntity* missingAdded = missing.get();
    doc.Add(std::move(missing));
    doc.Select(missingAdded);
    settings.colourIndex = kColourByLayer;
}

// Polylines in the band between the curves and the solids: an open one with tapered lines and
// arcs (the first arc runs clockwise), a closed slot of tapered lines and half circles, a
// closed wide square with four mitres, and a thin selected zigzag at the bottom.
void AddPolylines(CVelmarCADDoc& doc) {
    CDrawingSettings& settings = doc.Settings();
    settings.colourIndex = 150;
    doc.Add(MakePolyline({{{{10, 111}, {28, 111}}, 0.0, 2.5},
                          {{{28, 111}, {36, 119}, {44, 111}}, 2.5, 2.5},
                          {{{44, 111}, {60, 111}}, 2.5, 2.5},
                          {{{60, 111}, {66, 117}, {72, 111}}, 2.5, 0.5},
                          {{{72, 111}, {98, 121}}, 1.0, 1.0}},
                         false, settings));
    settings.colourIndex = 220;
    doc.Add(MakePolyline({{{{125, 110}, {190, 110}}, 0.5, 2.0},
                          {{{190, 110}, {196, 116}, {190, 122}}, 2.0, 2.0},
                          {{{190, 122}, {125, 122}}, 2.0, 0.5},
                          {{{125, 122}, {119, 116}, {125, 110}}, 0.5, 0.5}},
                         true, settings));
    settings.colourIndex = 1;
    doc.Add(MakePolyline({{{{103, 110}, {113, 110}}, 1.5, 1.5},
                          {{{113, 110}, {113, 120}}, 1.5, 1.5},
                          {{{113, 120}, {103, 120}}, 1.5, 1.5},
                          {{{103, 120}, {103, 110}}, 1.5, 1.5}},
                         true, settings));
    settings.colourIndex = 5;
    auto zigzag = MakePolyline(
        {{{{12, 8}, {22, 28}}, 0, 0}, {{{22, 28}, {32, 8}}, 0, 0}, {{{32, 8}, {42, 28}}, 0, 0}},
        false, settings);
    CDrawEntity* added = zigzag.get();
    doc.Add(std::move(zigzag));
    doc.Select(added);
    settings.colourIndex = kColourByLayer;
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
    settings.colourIndex = kColourByLayer;

    AddBlocks(doc, dashed);
    AddPolylines(doc);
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
    doc.Entities().DrawAll(ctx);
    surface->RemoveClipRect();
    if (!WritePngFile(*surface, argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
