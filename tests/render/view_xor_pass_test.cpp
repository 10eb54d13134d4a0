// The XOR pass of many entities at once on the view's window: over a rendered picture of the
// sample drawings, each repeated at offsets so that the pass reaches the bands and partly
// selected, it gives the pixels of a pass per entity with 1, 2 and 8 threads, on white and on
// black, and drawing it again gives the picture back.
#include "render/view_xor_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/velmar_cad_doc.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "platform/thread_pool.h"
#include "render/picture_render.h"
#include "render/view_window.h"
#include "tests/model/font_folder_scope.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

class CSurfaceWindow : public IViewWindow {
public:
    CSurfaceWindow(CSurface& surface, ColorRef background)
        : m_surface(surface), m_background(background) {}
    CSurface* GetWindowSurface() override { return &m_surface; }
    void ReleaseWindowSurface() override {}
    CDeviceRect GetClientRect() const override { return {0, 0, kWidth, kHeight}; }
    ColorRef GetStoredBackground() const override { return m_background; }

private:
    CSurface& m_surface;
    ColorRef m_background;
};

std::vector<uint32_t> Pixels(const CSurface& surface) {
    std::vector<uint32_t> out;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) out.push_back(surface.GetPixel(x, y));
    }
    return out;
}

CSurface CopyOf(const CSurface& surface) {
    CSurface copy = *CSurface::Create(kWidth, kHeight, PixelFormat::rgb32);
    copy.BitBlt(0, 0, kWidth, kHeight, surface, 0, 0, RasterOp::srcCopy);
    return copy;
}

// Pixels that differ, as a count: the failure says how far apart the pictures are.
size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

// A process as it starts, before the fixture's fonts are pointed at the built ones.
struct CFreshProcess {
    CFreshProcess() { ResetProcessState(); }
};

class ViewXorPassTest : public testing::Test {
protected:
    CFreshProcess fresh;
    CScriptedPrompts prompts;
    CFontFolderScope fonts{NORVOCAD_FONT_FOLDER};
};

TEST_F(ViewXorPassTest, OnePassGivesThePixelsOfAPassPerEntityAndErasesItself) {
    const fs::path examples = fs::path(NORVOCAD_SOURCE_DIR) / "examples";
    std::mt19937 random(5);
    int drawings = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(examples)) {
        if (entry.path().extension() != ".NorvoDWG") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++drawings;
        CVelmarCADDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(entry.path(), prompts));
        CDrawBox extents;
        ASSERT_TRUE(doc.Entities().GetExtents(extents));
        const double width = extents.max.x - extents.min.x;
        const double height = extents.max.y - extents.min.y;
        // Copies over one another, each a little further up and right, enough for the bands.
        CEntityList all;
        for (int copy = 0; all.Count() < 600; ++copy) {
            CEntityList moved;
            moved.CopyFrom(doc.Entities());
            moved.TranslateAll({copy * width / 97, copy * height / 89});
            all.AppendFrom(moved);
        }
        std::vector<const CDrawEntity*> entities;
        for (CDrawEntity* entity : all) {
            entity->SetSelected(std::uniform_int_distribution<int>(0, 2)(random) == 0);
            entities.push_back(entity);
        }
        // In any order: the last copies are not all at the end.
        std::shuffle(entities.begin(), entities.end(), random);
        // The view cuts off the drawing's left and lower parts.
        CDrawingSettings& settings = doc.Settings();
        settings.viewOrigin = extents.min + CDrawPoint(0.1 * width, 0.1 * height);
        settings.viewSize = {width, height};

        for (const ColorRef background : {ColorRef{0xFFFFFF}, ColorRef{0x000000}}) {
            SCOPED_TRACE(background == 0 ? "black" : "white");
            CSurface picture = *CSurface::Create(kWidth, kHeight, PixelFormat::rgb32);
            picture.FillSolidRect({0, 0, kWidth, kHeight}, background);
            CPictureOptions options;
            options.backgroundColour = background;
            RenderPicture(picture, {0, 0, kWidth, kHeight}, settings, entities, options);
            picture.RemoveClipRect();
            const std::vector<uint32_t> plain = Pixels(picture);

            CSurface expected = CopyOf(picture);
            CSurfaceWindow expectedWindow(expected, background);
            for (const CDrawEntity* entity : entities) {
                entity->DrawOnView(expectedWindow, settings, Rop2::xorPen, nullptr, nullptr);
            }
            const std::vector<uint32_t> highlighted = Pixels(expected);
            ASSERT_NE(highlighted, plain);
            EXPECT_GT(Differing(highlighted, plain), 5000u);

            // All of them (the bands, or one context on one thread), and fewer than the bands
            // take.
            const std::vector<size_t> counts = {entities.size(), kBandedXorEntities - 1};
            for (const unsigned threads : {1u, 2u, 8u}) {
                CThreadPool pool(threads);
                for (const size_t count : counts) {
                    SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(count) +
                                 " entities");
                    const std::span<const CDrawEntity* const> drawn(entities.data(), count);
                    std::vector<uint32_t> wanted = highlighted;
                    if (count < entities.size()) {
                        CSurface perEntity = CopyOf(picture);
                        CSurfaceWindow perEntityWindow(perEntity, background);
                        for (const CDrawEntity* entity : drawn) {
                            entity->DrawOnView(perEntityWindow, settings, Rop2::xorPen, nullptr,
                                               nullptr);
                        }
                        wanted = Pixels(perEntity);
                    }
                    CSurface actual = CopyOf(picture);
                    CSurfaceWindow window(actual, background);
                    DrawInXorOnView(window, settings, drawn, pool);
                    EXPECT_EQ(Differing(Pixels(actual), wanted), 0u);
                    DrawInXorOnView(window, settings, drawn, pool);
                    EXPECT_EQ(Differing(Pixels(actual), plain), 0u);
                }
            }
        }
    }
    EXPECT_GE(drawings, 2);
}

}  // namespace
