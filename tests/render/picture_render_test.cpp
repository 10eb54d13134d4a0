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

namespace fs = std::filesystem;

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;

struct CFormat {
    PixelFormat format;
    const CPalette* palette;
};

std::vector<CFormat> Formats() {
    static const CPalette rgbPalette{};
    return {{PixelFormat::rgb32, &rgbPalette}, {PixelFormat::indexed8, &BitmapPalette()}};
}

std::vector<const CDrawEntity*> Pointers(const CEntityList& list) {
    return {list.begin(), list.end()};
}

// The picture as one render context draws it: background cleared, every entity in order.
CSurface RenderOnOneContext(const CFormat& format, int width, int height,
                            const CDrawingSettings& settings, const CEntityList& entities,
                            ColorRef background, double displayScale) {
    CSurface surface = *CSurface::Create(width, height, format.format, *format.palette);
    surface.FillSolidRect({0, 0, width, height}, background);
    CRenderContext ctx(surface, {0, 0, width, height}, settings);
    ctx.lineweightDisplayScale = displayScale;
    ctx.ClearBackground();
    for (const CDrawEntity* entity : entities) entity->Draw(ctx);
    return surface;
}

// The first pixel where two pictures differ, and how many do.
std::string Differences(const CSurface& actual, const CSurface& expected) {
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            if (actual.GetPixelValue(x, y) == expected.GetPixelValue(x, y)) continue;
            if (count++ == 0) first = " first at " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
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
                EXPECT_EQ(Differences(actual, expected), "");
            }
        }
    }
}

class PictureRenderTest : public testing::Test {
protected:
    void SetUp() override {
        ResetProcessState();
        SetProcessPrompts(&prompts);
        m_fonts.emplace(NORVOCAD_FONT_FOLDER);
    }
    void TearDown() override {
        m_fonts.reset();
        SetProcessPrompts(nullptr);
    }

    CScriptedPrompts prompts;

private:
    std::optional<CFontFolderScope> m_fonts;
};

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
        doc.Entities().SetSelectedAll(true);
        ExpectBandsMatchOneContext(doc.Settings(), doc.Entities(), 360, 480, 0x000000);
    }
    EXPECT_GE(drawings, 2);
}

// A random drawing of every kind of entity, part of it outside the limits and the view:
// dashed and dense linetypes, lineweights drawn several pixels wide, selections, wide
// polylines, upright, slanted and mirrored texts, nested block references and an empty one.
class CRandomDrawing {
public:
    explicit CRandomDrawing(unsigned seed)
        : m_random(seed),
          m_dashed(u"DASHED", u"", u"3 -1.5 0 -1.5", false),
          m_dense(u"DENSE", u"", u"0.3 -0.2", false),
          m_zero(u"0", 0, &ProcessState().linetypes.continuous, 7, -3.0),
          m_wide(u"WIDE", 0, &m_dashed, 3, 0.6),
          m_style(u"STANDARD", u"TXT", 0, 1, 0, 0, 0),
          m_slanted(u"SLANTED", u"SIMPLEX", 0, 0.8, 0.3, 0, 0) {
        settings.viewOrigin = {-20, -10};
        settings.viewSize = {240, 310};
        settings.limitsLowerLeft = {0, 0};
        settings.limitsUpperRight = {210, 297};
        settings.linetypeScale = 0.7;
        settings.layer = &m_zero;
        settings.textStyle = &m_style;
        for (int i = 0; i < 160; ++i) entities.AddTail(MakeEntity(i));
    }

    CDrawingSettings settings;
    CEntityList entities;

private:
    double Next(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(m_random);
    }
    CDrawPoint Point() { return {Next(-40, 250), Next(-30, 330)}; }

    // Picks colour, layer, linetype and lineweight for the next entity.
    void ChooseProperties() {
        CSharedLinetypes& shared = ProcessState().linetypes;
        CLinetype* const linetypes[] = {&shared.byLayer, &shared.continuous, &m_dashed, &m_dense,
                                        &shared.byBlock};
        const double lineweights[] = {-1, -2, -3, 0.0, 0.35, 1.0};
        settings.layer = Next(0, 1) < 0.3 ? &m_wide : &m_zero;
        settings.linetype = linetypes[static_cast<int>(Next(0, 5))];
        settings.lineweight = lineweights[static_cast<int>(Next(0, 6))];
        settings.colourIndex = static_cast<int16_t>(Next(-2, 10));
    }

    std::unique_ptr<CDrawEntity> MakeShape(int kind) {
        const CDrawPoint at = Point();
        switch (kind) {
            case 0:
                return std::make_unique<CLineEntity>(at, Point(), settings);
            case 1:
                return std::make_unique<CCircleEntity>(at, Next(0.1, 60), settings);
            case 2:
                return std::make_unique<CArcEntity>(at, Next(0.1, 80), Next(0, 7), Next(0, 7),
                                                    settings);
            case 3:
                return std::make_unique<CEllipseEntity>(
                    at, at + CDrawPoint(Next(-40, 40), Next(-40, 40)), at + CDrawPoint(3, 4),
                    Next(0, 7), Next(0, 7), settings);
            case 4:
                return std::make_unique<CSolidEntity>(
                    std::array<CDrawPoint, 4>{at, Point(), at + CDrawPoint(Next(-30, 30), 5),
                                              at + CDrawPoint(8, Next(-30, 30))},
                    settings);
            case 5: {
                auto text =
                    std::make_unique<CTextEntity>(at, Next(1, 12), Next(-3, 3), Next(0.5, 2),
                                                  Next(-0.5, 0.5), u"Band O8 @\n(ab)", settings);
                text->style = Next(0, 1) < 0.5 ? &m_style : &m_slanted;
                if (Next(0, 1) < 0.3) text->generationFlags = CTextEntity::flagBackwards;
                if (Next(0, 1) < 0.3) text->obliqueAngle = 0.0;
                return text;
            }
            default: {
                auto polyline = std::make_unique<CPolylineEntity>(settings);
                CDrawPoint from = at;
                for (int i = 0; i < 4; ++i) {
                    const CDrawPoint to = from + CDrawPoint(Next(-30, 30), Next(-30, 30));
                    if (i == 2) {
                        polyline->AddSegment(
                            std::make_unique<CArcSegment>(from, from + CDrawPoint(4, 9), to,
                                                          Next(0, 4), Next(0, 4), settings,
                                                          CArcEntity::Construction::threePoints),
                            true);
                    } else {
                        auto segment = std::make_unique<CLineSegment>(from, to, settings);
                        segment->startWidth = Next(0, 5);
                        segment->endWidth = Next(0, 5);
                        polyline->AddSegment(std::move(segment), true);
                    }
                    from = to;
                }
                return polyline;
            }
        }
    }

    std::unique_ptr<CDrawEntity> MakeEntity(int i) {
        ChooseProperties();
        std::unique_ptr<CDrawEntity> entity;
        if (i % 25 == 24) {
            // A reference holding shapes and a reference of its own; every few an empty one,
            // which draws its selection square.
            auto reference = std::make_unique<CInsertEntity>(u"B", Point(), 1, 1, 0, settings);
            if (i % 50 != 49) {
                for (int k = 0; k < 7; ++k) {
                    ChooseProperties();
                    reference->children.AddTail(MakeShape(k));
                }
                auto inner = std::make_unique<CInsertEntity>(u"C", Point(), 1, 1, 0, settings);
                inner->children.AddTail(MakeShape(0));
                inner->children.AddTail(MakeShape(5));
                reference->children.AddTail(std::move(inner));
            }
            entity = std::move(reference);
        } else {
            entity = MakeShape(i % 7);
        }
        entity->SetSelected(Next(0, 1) < 0.2);
        return entity;
    }

    std::mt19937 m_random;
    CLinetype m_dashed;
    CLinetype m_dense;
    CLayer m_zero;
    CLayer m_wide;
    CTextStyle m_style;
    CTextStyle m_slanted;
};

TEST_F(PictureRenderTest, RandomDrawingsMatchOneContext) {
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
