// Pictures rendered in bands on several threads have the pixels of one render context drawing
// the entities one after another: on the sample drawings and on random drawings of every kind
// of entity, on both pixel formats, for several thread counts and band heights.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/bitmap_export.h"
#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/drawing_settings.h"
#include "model/ellipse_entity.h"
#include "model/entity_list.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/linetype.h"
#include "model/polyline_entity.h"
#include "model/process_state.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/velmar_cad_doc.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "platform/thread_pool.h"
#include "render/picture_render.h"
#include "render/render_context.h"
#include "tests/model/font_folder_scope.h"
#include "tests/render/pixel_differences.h"
#include "tests/render/whole_drawing_test.h"
#include "tests/render/random_drawing.h"

namespace fs = std::filesystem;

namespace {

// Two routes to the same picture are compared here. RenderOnOneContext walks the entity list in
// order on a single surface, and ExpectBandsMatchOneContext repeats the drawing through
// RenderPicture for each combination of format, thread count and band height. Differences reduces
// each comparison to a string that is empty when the pixels agree. The entities come from the
// example files or from CRandomDrawing, which builds them from a seed. The fixture has to reset
// the process state and install prompts and fonts first, because the drawings refer to the shared
// linetypes held there.
constexpr ColorRef kWhite = 0xFFFFFF;

// The palette is borrowed, so whatever it points to must outlive the format.
struct CFormat {
    PixelFormat format;
    const CPalette* palette;
};

// The rgb palette is static because its address leaves the function inside the returned vector.
std::vector<CFormat> Formats() {
    static const CPalette rgbPalette{};
    return {{PixelFormat::rgb32, &rgbPalette}, {PixelFormat::indexed8, &BitmapPalette()}};
}

// The pointers don't own the entities, so the list must stay alive and unchanged while they are in
// use.
std::vector<const CDrawEntity*> Pointers(const CEntityList& list) {
    return {list.begin(), list.end()};
}

// The picture as one render context draws it: background cleared, every entity in order.
CSurface RenderOnOneContext(const CFormat& format, int width, int height,
                            const CDrawingSettings& settings, const CEntityList& entities,
                            ColorRef background, double displayScale) {
    CSurface surface = *CSurface::Create(width, height, format.format, *format.palette);
    // The fill is the only use of the background parameter and must come before the context, which
    // picks up its background colour from the surface when it is constructed. The banded pictures
    // are filled the same way, so both start from equal surfaces.
    surface.FillSolidRect({0, 0, width, height}, background);
    CRenderContext ctx(surface, {0, 0, width, height}, settings);
    // A new context starts at the default scale, so the requested one is set after construction
    // and before anything is drawn. It must equal the scale in the picture options, or pen widths
    // would differ between the two pictures.
    ctx.lineweightDisplayScale = displayScale;
    ctx.ClearBackground();
    // Later entities paint over earlier ones, so list order is part of the expected result.
    for (const CDrawEntity* entity : entities) entity->Draw(ctx);
    return surface;
}

// Every thread count and band height against the one-context picture.
void ExpectBandsMatchOneContext(const CDrawingSettings& settings, const CEntityList& entities,
                                int width, int height, ColorRef background,
                                double displayScale = kDefaultLineweightDisplayScale) {
    CThreadPool pool(8);
    const std::vector<const CDrawEntity*> pointers = Pointers(entities);
    for (const CFormat& format : Formats()) {
        const CSurface expected =
            RenderOnOneContext(format, width, height, settings, entities, background, displayScale);
        for (const unsigned threads : {1u, 2u, 3u, 8u}) {
            for (const int bandRows : {0, 1, 7}) {
                SCOPED_TRACE(std::to_string(threads) + " threads, band rows " +
                             std::to_string(bandRows) +
                             (format.format == PixelFormat::rgb32 ? ", rgb32" : ", indexed8"));
                CSurface actual = *CSurface::Create(width, height, format.format, *format.palette);
                actual.FillSolidRect({0, 0, width, height}, background);
                CPictureOptions options;
                options.bandRows = bandRows;
                options.maxThreads = threads;
                options.lineweightDisplayScale = displayScale;
                RenderPicture(actual, {0, 0, width, height}, settings, pointers, options, pool);
                EXPECT_EQ(PixelDifferences(actual, expected), "");
            }
        }
    }
}

class PictureRenderTest : public CWholeDrawingTest {};

TEST_F(PictureRenderTest, SampleDrawingsMatchOneContextAlsoSelected) {
    const fs::path examples = fs::path(NORVOCAD_SOURCE_DIR) / "examples";
    int drawings = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(examples)) {
        if (entry.path().extension() != ".NorvoDWG") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++drawings;
        CVelmarCADDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(entry.path(), prompts));
        ExpectBandsMatchOneContext(doc.Settings(), doc.Entities(), 480, 360, kWhite);
        // The second round changes three things at once: everything is selected, the background is
        // black, and the picture is taller than it is wide.
        doc.Entities().SetSelectedAll(true);
        ExpectBandsMatchOneContext(doc.Settings(), doc.Entities(), 360, 480, 0x000000);
    }
    // Without this count, a folder with no matching files would pass with nothing compared.
    EXPECT_GE(drawings, 2);
}

TEST_F(PictureRenderTest, RandomDrawingsMatchOneContext) {
    // Seed 1 draws on white at the default lineweight scale, seed 2 changes the background to
    // black, and seed 3 keeps white but sets the scale to 0.
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const CRandomDrawing drawing(seed);
        // Pen widths of several pixels from the lineweights, and hairlines as on the screen.
        ExpectBandsMatchOneContext(drawing.settings, drawing.entities, 300, 220,
                                   seed == 2 ? 0x000000 : kWhite, seed == 3 ? 0.0 : 0.125);
    }
}

// Thumbnails, where every entity meets every row and fewer bands are cut than threads run, and
// pictures small enough to be drawn in layers of consecutive entities laid over one another:
// on both backgrounds, with wide pens and hairlines.
TEST_F(PictureRenderTest, SmallPicturesMatchOneContext) {
    const CRandomDrawing drawing(4);
    struct Case {
        int width, height;
        ColorRef background;
        double displayScale;
    };
    for (const Case c : {Case{16, 16, kWhite, 0.125}, Case{40, 3, kWhite, 0.125},
                         Case{3, 40, kWhite, 0.125}, Case{1, 1, kWhite, 0.125},
                         Case{120, 90, kWhite, 0.125}, Case{90, 120, 0x000000, 0.0},
                         Case{128, 128, 0x000000, 0.125}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ExpectBandsMatchOneContext(drawing.settings, drawing.entities, c.width, c.height,
                                   c.background, c.displayScale);
    }
}

}  // namespace
