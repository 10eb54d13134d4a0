// Writes the sample drawings of examples/ through the model, so that they always hold what the
// program makes today:
//   norvocad_make_examples FOLDER
// entity_gallery.NorvoDWG shows every kind of entity with linetypes, colours, lineweights,
// nested blocks and a layer that is off, and entity_gallery.dxf is the DXF export of that file
// (of the drawing as it reads back, in which a trace is a solid; written with the program's
// fonts, whose line spacing places the lines of texts); bracket.NorvoDWG is a small
// workshop drawing on a landscape sheet.
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "files/dxf_export.h"
#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/ellipse_entity.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/process_state.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/trace_entity.h"
#include "model/velmar_cad_doc.h"
#include "platform/console_prompts.h"

namespace {

using Construction = CArcEntity::Construction;

// A new drawing and the few steps every example takes: its own linetypes and layers, the
// current properties that new entities take, and entities added to the drawing.
class CExampleDrawing {
public:
    CExampleDrawing() { doc.OnNewDocument(); }

    CLinetype* Linetype(const char16_t* name, const char16_t* description,
                        const char16_t* pattern) {
        auto* linetype = new CLinetype(name, description, pattern, false);
        doc.Linetypes().Add(linetype);
        return linetype;
    }
    CLayer* Layer(const char16_t* name, CLinetype* linetype, int16_t colour, double lineweight,
                  uint8_t flags = 0) {
        auto* layer = new CLayer(name, flags, linetype, colour, lineweight);
        doc.Layers().Add(layer);
        return layer;
    }

    // The properties of the entities made next.
    void Use(CLayer* layer, int16_t colour = kColourByLayer, CLinetype* linetype = nullptr,
             double lineweight = kLineweightByLayer) {
        CDrawingSettings& settings = doc.Settings();
        settings.layer = layer;
        settings.colourIndex = colour;
        settings.linetype = linetype ? linetype : &SharedLinetypes().byLayer;
        settings.lineweight = lineweight;
    }

    template <class T, class... Args>
    T* Add(Args&&... args) {
        auto entity = std::make_unique<T>(std::forward<Args>(args)..., doc.Settings());
        T* added = entity.get();
        doc.Add(std::move(entity));
        return added;
    }

    // A polyline of the current properties; segments are added by the caller.
    CPolylineEntity* Polyline(bool closed) {
        CPolylineEntity* polyline = Add<CPolylineEntity>();
        polyline->closed = closed ? 1 : 0;
        return polyline;
    }
    void LineSegment(CPolylineEntity& polyline, CDrawPoint from, CDrawPoint to, double startWidth,
                     double endWidth) {
        auto segment = std::make_unique<CLineSegment>(from, to, doc.Settings());
        segment->startWidth = startWidth;
        segment->endWidth = endWidth;
        polyline.AddSegment(std::move(segment), true);
    }
    // Counter-clockwise about centre from the point first to the direction of last.
    void ArcSegment(CPolylineEntity& polyline, CDrawPoint centre, CDrawPoint first, CDrawPoint last,
                    double startWidth, double endWidth) {
        polyline.AddSegment(
            std::make_unique<CArcSegment>(centre, first, last, startWidth, endWidth, doc.Settings(),
                                          Construction::centreStartEnd),
            true);
    }

    bool Save(const std::filesystem::path& path) {
        CConsolePrompts prompts;
        return doc.OnSaveDocument(path, prompts);
    }

    CVelmarCADDoc doc;
};

// Texts below the block references and between them and the polylines: a line in every
// shipped font, mirrored, upside-down, slanted and turned texts, several lines in one text and
// Latin-1 letters. Each font has its style; the drawing's current style stays "STANDARD".
void AddTextSamples(CExampleDrawing& d, CLayer* layer) {
    CDrawingSettings& settings = d.doc.Settings();
    CTextStyle* standard = settings.textStyle;
    const auto style = [&](const char16_t* name, const char16_t* font, int32_t backwards = 0) {
        auto* added = new CTextStyle(name, font, 0.0, 1.0, 0.0, 0, backwards);
        d.doc.TextStyles().Add(added);
        return added;
    };
    const auto text = [&](CTextStyle* in, CDrawPoint at, double height, const char16_t* content,
                          double rotation = 0.0, double oblique = 0.0) {
        settings.textStyle = in;
        return d.Add<CTextEntity>(at, height, rotation, 1.0, oblique, content);
    };
    CTextStyle* simplex = style(u"Simplex", u"SIMPLEX");
    CTextStyle* duplex = style(u"Duplex", u"DUPLEX");
    const std::pair<CTextStyle*, const char16_t*> fonts[] = {
        {standard, u"TXT: The quick brown fox jumps over the lazy dog"},
        {simplex, u"SIMPLEX: The quick brown fox jumps over the lazy dog"},
        {duplex, u"DUPLEX: The quick brown fox jumps over the lazy dog"},
        {style(u"Script", u"SCRIPT"), u"SCRIPT: The quick brown fox jumps over the lazy dog"},
        {style(u"Gothic", u"GOTHIC"), u"GOTHIC: The quick brown fox jumps over the lazy dog"},
    };
    const int16_t colours[] = {7, 1, 3, 5, 6};
    double y = 19;
    for (size_t i = 0; i < std::size(fonts); ++i) {
        d.Use(layer, colours[i]);
        text(fonts[i].first, {10, y}, 2.5, fonts[i].second);
        y -= 3.5;
    }

    d.Use(layer, 2);
    text(style(u"Mirrored", u"SIMPLEX", 1), {203, 16}, 3.0, u"Backwards");
    text(simplex, {140, 22}, 3.0, u"Upside down")->generationFlags = CTextEntity::flagUpsideDown;
    text(simplex, {140, 4}, 3.0, u"Oblique 15 degrees", 0.0, kPi / 12);
    d.Use(layer, 4);
    text(simplex, {150, 60}, 3.0, u"Rotated 15 degrees", kPi / 12);
    text(standard, {10, 74}, 2.5, u"A text of three lines:\nthe second one\nand the third");
    text(duplex, {62, 72}, 2.5,
         u"Latin-1: \u00E0\u00E9\u00EE\u00F5\u00FC \u00C0\u00C9\u00CE\u00D5\u00DC "
         u"\u00DF\u00E7\u00F1 \u00BF\u00A1 \u00A3\u00A9\u00B0\u00BD");
    settings.textStyle = standard;
}

// Bands of the A4 sheet from the top down: linetypes, colours, lineweights, curves, solids
// and traces, polylines, block references; and a layer that is off over all of it.
void BuildEntityGallery(CExampleDrawing& d) {
    CSharedLinetypes& shared = SharedLinetypes();
    CLinetype* dashed = d.Linetype(u"DASHED", u"Dashed __ __ __", u"6, -3");
    CLinetype* center = d.Linetype(u"CENTER", u"Center ____ _ ____", u"12, -3, 3, -3");
    CLinetype* hidden = d.Linetype(u"HIDDEN", u"Hidden _ _ _ _", u"3, -1.5");
    CLinetype* dot = d.Linetype(u"DOT", u"Dot . . . .", u"0, -2");
    CLayer* zero = d.doc.Settings().layer;
    CLayer* curves = d.Layer(u"Curves", &shared.continuous, 5, 0.25);
    CLayer* fills = d.Layer(u"Fills", &shared.continuous, 30, 0.0);
    CLayer* blocks = d.Layer(u"Blocks", dashed, 6, 0.35);
    CLayer* construction = d.Layer(u"Construction", dot, 8, 0.0, CLayer::flagOff);

    // Linetypes, each in its own colour.
    const std::pair<CLinetype*, int16_t> linetypes[] = {
        {&shared.continuous, 7}, {dashed, 1}, {center, 3}, {hidden, 4}, {dot, 2}};
    double y = 285;
    for (const auto& [linetype, colour] : linetypes) {
        d.Use(zero, colour, linetype);
        d.Add<CLineEntity>(10.0, y, 100.0, y);
        y -= 8;
    }
    // A fan of colours.
    const int16_t colours[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 90, 140, 200, 250};
    double x = 112;
    for (const int16_t colour : colours) {
        d.Use(zero, colour, &shared.continuous);
        d.Add<CLineEntity>(x, 250.0, x + 4, 287.0);
        x += 6.5;
    }
    // Lineweights from hairline to 2 mm, and one taking its lineweight from a layer.
    const double lineweights[] = {0.0, 0.13, 0.25, 0.5, 1.0, 2.0};
    y = 240;
    for (const double lineweight : lineweights) {
        d.Use(zero, 7, &shared.continuous, lineweight);
        d.Add<CLineEntity>(10.0, y, 100.0, y - 3);
        y -= 7;
    }
    d.Use(blocks);
    d.Add<CLineEntity>(110.0, 240.0, 200.0, 205.0);

    // Curves: circles, arcs, a full ellipse and elliptical arcs.
    d.Use(curves);
    d.Add<CCircleEntity>(CDrawPoint(30, 180), 15.0);
    d.Add<CArcEntity>(CDrawPoint(30, 180), 10.0, kPi / 6, 5 * kPi / 3);
    d.Use(curves, 1, center);
    d.Add<CCircleEntity>(CDrawPoint(75, 180), 16.0);
    d.Use(curves, kColourByLayer, hidden, 0.5);
    d.Add<CArcEntity>(CDrawPoint(75, 180), 11.0, 0.6, kPi / 4, -kPi / 2, kPi);
    d.Use(curves, 6);
    d.Add<CEllipseEntity>(CDrawPoint(130, 180), CDrawPoint(155, 188), CDrawPoint(126, 190), 0.0,
                          kTwoPi);
    d.Use(curves, 3, dashed, 0.35);
    d.Add<CEllipseEntity>(CDrawPoint(180, 180), CDrawPoint(180, 198), CDrawPoint(170, 180), 0.4,
                          4.2);

    // Solids: a square, a triangle (the last two corners alike) and a bow tie; traces.
    d.Use(fills);
    d.Add<CSolidEntity>(10.0, 130.0, 25.0, 25.0);
    d.Use(fills, 3);
    d.Add<CSolidEntity>(std::array<CDrawPoint, 4>{CDrawPoint(45, 130), CDrawPoint(75, 130),
                                                  CDrawPoint(60, 155), CDrawPoint(60, 155)});
    d.Use(fills, 140);
    d.Add<CSolidEntity>(std::array<CDrawPoint, 4>{CDrawPoint(85, 130), CDrawPoint(110, 155),
                                                  CDrawPoint(110, 130), CDrawPoint(85, 155)});
    d.Use(fills, 1);
    d.Add<CTraceEntity>(125.0, 138.0, 70.0, 4.0);
    d.Use(fills, 50);
    d.Add<CTraceEntity>(125.0, 148.0, 70.0, 8.0);

    // Polylines: an open hairpin tapering in and out round an arc, a closed slot of even
    // width, and a thin zig-zag.
    d.Use(zero, 2);
    CPolylineEntity* hairpin = d.Polyline(false);
    d.LineSegment(*hairpin, {15, 80}, {55, 80}, 0.0, 4.0);
    d.ArcSegment(*hairpin, {55, 95}, {55, 80}, {55, 110}, 4.0, 4.0);
    d.LineSegment(*hairpin, {55, 110}, {15, 110}, 4.0, 1.0);
    d.Use(zero, 4);
    CPolylineEntity* slot = d.Polyline(true);
    d.LineSegment(*slot, {90, 85}, {140, 85}, 1.5, 1.5);
    d.ArcSegment(*slot, {140, 95}, {140, 85}, {140, 105}, 1.5, 1.5);
    d.LineSegment(*slot, {140, 105}, {90, 105}, 1.5, 1.5);
    d.ArcSegment(*slot, {90, 95}, {90, 105}, {90, 85}, 1.5, 1.5);
    slot->RebuildJoins();
    d.Use(zero, 1, &shared.continuous);
    CPolylineEntity* zigzag = d.Polyline(false);
    const CDrawPoint zigzagPoints[] = {{160, 80}, {170, 110}, {180, 80}, {190, 110}, {200, 80}};
    for (size_t i = 1; i < std::size(zigzagPoints); ++i)
        d.LineSegment(*zigzag, zigzagPoints[i - 1], zigzagPoints[i], 0.0, 0.0);

    // Blocks: a cross drawn in the colour of its reference, and a bolt head holding a cross,
    // its own circle ByBlock and a fixed red mark.
    d.Use(zero, kColourByBlock, &shared.byBlock, kLineweightByBlock);
    CEntityList cross;
    cross.AddTail(std::make_unique<CLineEntity>(-4.0, 0.0, 4.0, 0.0, d.doc.Settings()));
    cross.AddTail(std::make_unique<CLineEntity>(0.0, -4.0, 0.0, 4.0, d.doc.Settings()));
    d.doc.CreateBlock(u"Cross", cross, {}, {}, {210, 297});
    CEntityList bolt;
    bolt.AddTail(std::make_unique<CCircleEntity>(CDrawPoint(0, 0), 8.0, d.doc.Settings()));
    bolt.AddTail(std::make_unique<CInsertEntity>(u"Cross", CDrawPoint(0, 0), 1.0, 1.0, 0.0,
                                                 d.doc.Settings()));
    d.Use(zero, 1, &shared.continuous);
    bolt.AddTail(std::make_unique<CLineEntity>(6.0, 6.0, 10.0, 10.0, d.doc.Settings()));
    d.doc.CreateBlock(u"Bolt", bolt, {}, {}, {210, 297});
    d.Use(zero, 5, &shared.continuous, 0.25);
    d.Add<CInsertEntity>(u"Bolt", CDrawPoint(30, 40), 1.0, 1.0, 0.0);
    d.Use(blocks);
    d.Add<CInsertEntity>(u"Bolt", CDrawPoint(80, 40), 1.5, 1.5, kPi / 6);
    d.Use(zero, 3, center);
    d.Add<CInsertEntity>(u"Bolt", CDrawPoint(140, 40), 2.0, 1.0, -kPi / 4);
    d.Use(zero, 30);
    d.Add<CInsertEntity>(u"Cross", CDrawPoint(185, 40), 2.0, 2.0, 0.0);

    // On the layer that is off: kept in the file, never drawn.
    d.Use(construction);
    d.Add<CLineEntity>(0.0, 0.0, 210.0, 297.0);
    d.Add<CCircleEntity>(CDrawPoint(105, 148.5), 100.0);

    AddTextSamples(d, zero);
    d.Use(zero);
}

// A flat bracket with two holes and a slot, front view and side view, centre lines and
// hidden edges, in a frame with a title block, on a landscape A4 sheet.
void BuildBracket(CExampleDrawing& d) {
    CSharedLinetypes& shared = SharedLinetypes();
    CDrawingSettings& settings = d.doc.Settings();
    settings.limitsUpperRight = {297, 210};
    settings.viewSize = {297, 210};
    CLinetype* center = d.Linetype(u"CENTER", u"Center ____ _ ____", u"12, -3, 3, -3");
    CLinetype* hidden = d.Linetype(u"HIDDEN", u"Hidden _ _ _ _", u"3, -1.5");
    CLayer* frame = d.Layer(u"Frame", &shared.continuous, 7, 0.7);
    CLayer* outline = d.Layer(u"Outline", &shared.continuous, 7, 0.5);
    CLayer* centre = d.Layer(u"Centre", center, 1, 0.18);
    CLayer* edges = d.Layer(u"Hidden", hidden, 4, 0.25);
    CLayer* notes = d.Layer(u"Notes", &shared.continuous, 3, 0.0, CLayer::flagOff);

    // The frame and the title block.
    d.Use(frame);
    CPolylineEntity* border = d.Polyline(true);
    const CDrawPoint corners[] = {{10, 10}, {287, 10}, {287, 200}, {10, 200}};
    for (size_t i = 0; i < 4; ++i) d.LineSegment(*border, corners[i], corners[(i + 1) % 4], 0, 0);
    border->RebuildJoins();
    d.Add<CLineEntity>(187.0, 10.0, 187.0, 40.0);
    d.Add<CLineEntity>(187.0, 40.0, 287.0, 40.0);
    d.Add<CLineEntity>(187.0, 25.0, 287.0, 25.0);
    d.Add<CLineEntity>(237.0, 10.0, 237.0, 25.0);

    // Front view: a plate 120 x 70 with rounded corners of radius 10, centred at (90, 110).
    d.Use(outline);
    CPolylineEntity* plate = d.Polyline(true);
    d.LineSegment(*plate, {40, 75}, {140, 75}, 0, 0);
    d.ArcSegment(*plate, {140, 85}, {140, 75}, {150, 85}, 0, 0);
    d.LineSegment(*plate, {150, 85}, {150, 135}, 0, 0);
    d.ArcSegment(*plate, {140, 135}, {150, 135}, {140, 145}, 0, 0);
    d.LineSegment(*plate, {140, 145}, {40, 145}, 0, 0);
    d.ArcSegment(*plate, {40, 135}, {40, 145}, {30, 135}, 0, 0);
    d.LineSegment(*plate, {30, 135}, {30, 85}, 0, 0);
    d.ArcSegment(*plate, {40, 85}, {30, 85}, {40, 75}, 0, 0);
    plate->RebuildJoins();
    d.Add<CCircleEntity>(CDrawPoint(55, 110), 9.0);
    d.Add<CCircleEntity>(CDrawPoint(125, 110), 9.0);
    // A slot between the holes: two lines and two half circles.
    d.Add<CLineEntity>(80.0, 104.0, 100.0, 104.0);
    d.Add<CLineEntity>(80.0, 116.0, 100.0, 116.0);
    d.Add<CArcEntity>(CDrawPoint(100, 110), 6.0, -kHalfPi, kHalfPi);
    d.Add<CArcEntity>(CDrawPoint(80, 110), 6.0, kHalfPi, 3 * kHalfPi);
    // A countersink shown on the front as an ellipse seen at an angle.
    d.Add<CEllipseEntity>(CDrawPoint(90, 132), CDrawPoint(98, 132), CDrawPoint(90, 135), 0.0,
                          kTwoPi);

    // Centre lines through the holes and the slot.
    d.Use(centre);
    d.Add<CLineEntity>(20.0, 110.0, 160.0, 110.0);
    for (const double x : {55.0, 125.0, 90.0}) d.Add<CLineEntity>(x, 65.0, x, 155.0);

    // Side view: the plate is 12 thick; the holes and slot show as hidden edges.
    d.Use(outline);
    CPolylineEntity* side = d.Polyline(true);
    const CDrawPoint sideCorners[] = {{200, 75}, {212, 75}, {212, 145}, {200, 145}};
    for (size_t i = 0; i < 4; ++i)
        d.LineSegment(*side, sideCorners[i], sideCorners[(i + 1) % 4], 0, 0);
    side->RebuildJoins();
    d.Use(edges);
    for (const double y : {101.0, 119.0, 104.0, 116.0}) d.Add<CLineEntity>(200.0, y, 212.0, y);
    d.Use(centre);
    d.Add<CLineEntity>(194.0, 110.0, 218.0, 110.0);

    // A weld mark drawn as a small filled triangle, and a trace as a leader.
    d.Use(outline, 2);
    d.Add<CSolidEntity>(std::array<CDrawPoint, 4>{CDrawPoint(212, 150), CDrawPoint(222, 150),
                                                  CDrawPoint(212, 160), CDrawPoint(212, 160)});
    d.Add<CTraceEntity>(222.0, 154.0, 30.0, 1.0);

    // Notes kept on a layer that is off.
    d.Use(notes);
    d.Add<CLineEntity>(40.0, 60.0, 140.0, 60.0);

    d.Use(outline);
}

struct CExample {
    const char* fileName;
    void (*build)(CExampleDrawing&);
    // The DXF export beside the drawing, if any.
    const char* dxfName;
};

constexpr CExample kExamples[] = {
    {"entity_gallery.NorvoDWG", BuildEntityGallery, "entity_gallery.dxf"},
    {"bracket.NorvoDWG", BuildBracket, nullptr},
};

// Exports the drawing file at drawing as a DXF file at path.
bool ExportSaved(const std::filesystem::path& drawing, const std::filesystem::path& path) {
    CConsolePrompts prompts;
    CVelmarCADDoc doc;
    return doc.OnOpenDocument(drawing, prompts) && ExportDxf(doc, path, prompts);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    ProcessState().fonts.SetFontFolder(NORVOCAD_FONT_FOLDER);
    for (const CExample& example : kExamples) {
        CExampleDrawing drawing;
        example.build(drawing);
        if (!drawing.Save(folder / example.fileName)) return 1;
        if (example.dxfName != nullptr &&
            !ExportSaved(folder / example.fileName, folder / example.dxfName)) {
            return 1;
        }
    }
    return 0;
}
