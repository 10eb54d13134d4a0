// The PDF and the SVG of each sample drawing against the screen: the page rendered (by
// pdftoppm, by rsvg-convert) at the bitmap's own mapping (a page pixel for each picture pixel,
// lineweights at the page's millimetres per pixel) shows ink near every pixel the picture inks,
// and the other way round: every entity kind, linetype, text, fill and wide polyline where the
// screen shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "files/bitmap_export.h"
#include "model/layer.h"
#include "model/process_state.h"
#include "model/velmar_cad_doc.h"
#include "output/vector_file.h"
#include "platform/scripted_prompts.h"
#include "platform/surface.h"
#include "render/picture_render.h"
#include "render/render_context.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// How far the edges of a pen may lie apart, in pixels: one of placement, and one more where
// the screen rounds a wide pen to whole pixels and outlines its band with the thin pen.
constexpr int kEdgeReach = 2;

// Whether ink lies within reach pixels of (x, y) across and down.
template <class Ink>
bool InkWithin(const Ink& ink, int x, int y, int reach) {
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (ink(x + dx, y + dy)) return true;
        }
    }
    return false;
}

class VectorScreenTest
    : public testing::TestWithParam<std::tuple<const char*, VectorFormat>> {
protected:
    void SetUp() override {
        ResetProcessState();
        m_fonts = ProcessState().fonts.FontFolder();
        ProcessState().fonts.SetFontFolder(fs::path(NORVOCAD_SOURCE_DIR) / "resources/fonts");
    }
    void TearDown() override { ProcessState().fonts.SetFontFolder(m_fonts); }

    CTempFolder folder;

private:
    fs::path m_fonts;
};

TEST_P(VectorScreenTest, ThePageShowsWhatTheScreenShows) {
    const auto [sample, format] = GetParam();
    CScriptedPrompts prompts;
    CVelmarCADDoc document;
    ASSERT_TRUE(
        document.OnOpenDocument(fs::path(NORVOCAD_SOURCE_DIR) / "examples" / sample, prompts));
    constexpr int kWidth = 600, kHeight = 800;
    constexpr int kDpi = 100;
    constexpr double kPixelMillimetres = 25.4 / kDpi;

    // The picture: the bitmap export's pass on white, pens at the page's millimetres per pixel.
    CSurface picture = *CSurface::Create(kWidth, kHeight, PixelFormat::indexed8, BitmapPalette());
    picture.FillSolidRect({0, 0, kWidth, kHeight}, kWhite);
    const std::vector<const CDrawEntity*> entities(document.Entities().begin(),
                                                   document.Entities().end());
    const CDeviceRect client{0, 0, kWidth, kHeight};
    RenderPicture(picture, client, document.Settings(), entities,
                  {.backgroundColour = kWhite, .outsideColour = kWhite,
                   .lineweightDisplayScale = kPixelMillimetres});
    const CDeviceRect clip = *picture.GetClipRect();

    // The page: pixel (i, j) of pdftoppm's rendering over the picture's pixel (i, j), whose
    // middle shows the drawing point origin + (i - left, bottom - j) * scale.
    const CViewMapping mapping(client, document.Settings());
    CVectorPage page;
    page.unitsPerMillimetre = mapping.scale / kPixelMillimetres;
    page.origin = {mapping.origin.x - (mapping.drawRect.left + 0.5) * mapping.scale,
                   mapping.origin.y + (mapping.drawRect.bottom + 0.5 - kHeight) * mapping.scale};
    page.width = kWidth * kPixelMillimetres;
    page.height = kHeight * kPixelMillimetres;
    CPrintOptions options;
    options.zeroLineweight = kPixelMillimetres;  // a thin pen: one pixel, as on screen
    const QByteArray file = VectorPageBytes(document, format, page, options);
    ASSERT_FALSE(file.isEmpty());
    const bool pdf = format == VectorFormat::pdf;
    const fs::path path = folder / (pdf ? "page.pdf" : "page.svg");
    std::ofstream(path, std::ios::binary).write(file.constData(), file.size());
    const fs::path stem = folder / "page";
    const std::string size = " -W " + std::to_string(kWidth) + " -H " + std::to_string(kHeight);
    // Poppler renders the PDF unsmoothed, thin lines a pixel wide; librsvg renders the SVG
    // (smoothed) and ImageMagick turns its PNG into the same PPM.
    const std::string command =
        pdf ? "pdftoppm -singlefile -aa no -aaVector no -thinlinemode solid -r " +
                  std::to_string(kDpi) + size + " '" + path.string() + "' '" + stem.string() + "'"
            : "rsvg-convert -b white -w " + std::to_string(kWidth) + " -h " +
                  std::to_string(kHeight) + " '" + path.string() + "' -o '" + stem.string() +
                  ".png' && convert '" + stem.string() + ".png' '" + stem.string() + ".ppm'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string ppm = ReadText(stem.string() + ".ppm");
    int width = 0, height = 0, maxValue = 0, header = 0;
    ASSERT_EQ(std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &width, &height, &maxValue, &header), 3);
    ASSERT_GE(width, kWidth - 1);
    ASSERT_GE(height, kHeight - 1);
    const auto pageInk = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return false;
        const size_t at = size_t(header) + 1 + (size_t(y) * width + x) * 3;
        const auto channel = [&](size_t i) { return static_cast<uint8_t>(ppm[at + i]); };
        // Any tint: unsmoothed, a pixel is white or the colour of what covers it; smoothed, the
        // edge pixels of a line a pixel wide are tinted only.
        return std::min({channel(0), channel(1), channel(2)}) < 250;
    };
    const auto pictureInk = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kWidth && y < kHeight && picture.GetPixel(x, y) != kWhite;
    };

    // The page's pens end round, the screen's square: past the end of a stroke the page inks
    // up to half the widest pen more.
    double widest = options.zeroLineweight;
    for (const CDrawEntity* entity : entities) {
        widest = std::max(widest, entity->lineweight);
        if (entity->layer) widest = std::max(widest, entity->layer->lineweight);
    }
    const int capReach = kEdgeReach + static_cast<int>(std::ceil(widest / 2 / kPixelMillimetres));

    // Within the limits, where the picture draws, and a pixel in from its edges.
    int inked = 0, missingOnPage = 0, extraOnPage = 0;

    for (int y = clip.top + 1; y < std::min(clip.bottom, height) - 1; ++y) {
        for (int x = clip.left + 1; x < std::min(clip.right, width) - 1; ++x) {
            if (pictureInk(x, y)) {
                ++inked;
                if (!InkWithin(pageInk, x, y, kEdgeReach)) ++missingOnPage;
            }
            if (pageInk(x, y) && !InkWithin(pictureInk, x, y, capReach)) ++extraOnPage;
        }
    }
    EXPECT_GT(inked, 1000) << "the sample drew almost nothing";
    EXPECT_EQ(missingOnPage, 0) << "of " << inked << " inked pixels";
    EXPECT_EQ(extraOnPage, 0) << "of " << inked << " inked pixels";
}

INSTANTIATE_TEST_SUITE_P(Samples, VectorScreenTest,
                         testing::Combine(testing::Values("entity_gallery.NorvoDWG",
                                                          "bracket.NorvoDWG"),
                                          testing::Values(VectorFormat::pdf, VectorFormat::svg)));

}  // namespace
