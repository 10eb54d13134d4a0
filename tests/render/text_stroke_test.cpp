// The text on the surface, in the shipped fallback font "TXT": where its glyphs land plain,
// mirrored and turned, the ideographic space, a missing font, the dotted pen of a selected
// text, and glyph arcs that neither the entity's linetype nor its lineweight change. The
// expected pixels are worked out from the glyph data that the program's loader reads from
// the font file, not from what the stroke draws.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/angles.h"
#include "model/line_entity.h"
#include "model/linetype.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "model/vector_font.h"
#include "render_fixture.h"
#include "tests/model/font_folder_scope.h"

namespace {

using Pixel = std::pair<int, int>;

// How a line of glyphs is placed: the glyph point (gx, gy) of a glyph advanced by a lies at
// at + turn(rotation) * (mx * (gx + a) * height, my * gy * height), where mx and my are -1
// for a text drawn backwards and upside down.
struct Frame {
    CDrawPoint at;
    double height;
    double rotation = 0.0;
    double mx = 1.0;
    double my = 1.0;
};

class TextStrokeTest : public CRenderTest {
protected:
    void SetUp() override {
        CRenderTest::SetUp();
        m_fonts.emplace(NORVOCAD_FONT_FOLDER);
        standard = std::make_unique<CTextStyle>(u"STANDARD", u"TXT", 0, 1, 0, 0, 0);
        settings.textStyle = standard.get();
        glyphData.LoadGlyphStrokes(u"LTO ");
    }
    void TearDown() override {
        CRenderTest::TearDown();
        m_fonts.reset();
    }

    CTextEntity& AddText(std::u16string content, CDrawPoint at, double height,
                         double rotation = 0.0) {
        return Add<CTextEntity>(at, height, rotation, 1.0, 0.0, std::move(content));
    }

    const CGlyph& Glyph(char16_t code) const { return *glyphData.glyphs.at(code); }

    // At one unit per pixel (render_fixture.h), for points of positive coordinates.
    static Pixel PixelOf(const CDrawPoint& p) {
        return {1 + static_cast<int>(p.x + 0.5), 101 - static_cast<int>(p.y + 0.5)};
    }

    // The pixels that the line strokes of the glyphs light, each glyph at its advance: every
    // segment of these glyphs runs along a pixel row or column, from its first end up to,
    // but without, its second.
    std::set<Pixel> Expected(const Frame& f, const std::vector<std::pair<char16_t, double>>& line) {
        const auto world = [&](double gx, double gy, double a) {
            const double x = f.mx * (gx + a) * f.height;
            const double y = f.my * gy * f.height;
            const double c = std::cos(f.rotation), s = std::sin(f.rotation);
            return CDrawPoint(f.at.x + c * x - s * y, f.at.y + s * x + c * y);
        };
        std::set<Pixel> pixels;
        for (const auto& [code, advance] : line) {
            for (const GlyphSegment& s : Glyph(code).segments) {
                const Pixel from = PixelOf(world(s.x1, s.y1, advance));
                const Pixel to = PixelOf(world(s.x2, s.y2, advance));
                EXPECT_TRUE(from.first == to.first || from.second == to.second);
                const int dx = (to.first > from.first) - (to.first < from.first);
                const int dy = (to.second > from.second) - (to.second < from.second);
                for (Pixel p = from; p != to; p = {p.first + dx, p.second + dy}) pixels.insert(p);
            }
        }
        return pixels;
    }

    std::set<Pixel> LitPixels() const {
        std::set<Pixel> pixels;
        for (int y = 0; y < kSurfaceSize; ++y) {
            for (int x = 0; x < kSurfaceSize; ++x) {
                if (Lit(x, y)) pixels.insert({x, y});
            }
        }
        return pixels;
    }

    // The glyph data read apart from the registry's font.
    CVectorFont glyphData{u"TXT", NORVOCAD_FONT_FOLDER};
    std::unique_ptr<CTextStyle> standard;

private:
    std::optional<CFontFolderScope> m_fonts;
};

TEST_F(TextStrokeTest, GlyphsLandWhereTheLayoutPutsThemPlainMirroredAndTurned) {
    const double advanceOfL = Glyph(u'L').advance;
    CTextStyle upsideDown(u"UPSIDE", u"TXT", 0, 1, 0, 1, 0);
    struct Case {
        const char* name;
        CDrawPoint at;
        double rotation;
        uint8_t flags;
        CTextStyle* style;
        Frame frame;
    };
    const Case cases[] = {
        {"plain", {10, 20}, 0.0, 0, nullptr, {{10, 20}, 30}},
        {"style upside down", {10, 80}, 0.0, 0, &upsideDown, {{10, 80}, 30, 0.0, 1, -1}},
        {"backwards",
         {90, 20},
         0.0,
         CTextEntity::flagBackwards,
         nullptr,
         {{90, 20}, 30, 0.0, -1, 1}},
        {"quarter turned", {80, 10}, kHalfPi, 0, nullptr, {{80, 10}, 30, kHalfPi}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRenderContext& context = Context(1.0);
        CTextEntity& text = AddText(u"LT", c.at, 30, c.rotation);
        text.generationFlags = c.flags;
        if (c.style) text.style = c.style;
        ASSERT_TRUE(text.Draw(context));
        EXPECT_EQ(LitPixels(), Expected(c.frame, {{u'L', 0.0}, {u'T', advanceOfL}}));
    }
}

TEST_F(TextStrokeTest, ExtentsAreTheEndsOfTheGlyphSegments) {
    const CTextEntity& text = AddText(u"LT", {10, 20}, 30);
    CDrawBox box;
    ASSERT_TRUE(text.GetExtents(box));
    // "L" from its top down to its foot, "T" one advance on with its bar at the top.
    const double a = Glyph(u'L').advance;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const auto& [code, advance] : {std::pair{u'L', 0.0}, std::pair{u'T', double{a}}}) {
        for (const GlyphSegment& s : Glyph(code).segments) {
            for (const auto& [gx, gy] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                minX = std::min(minX, 10 + (gx + advance) * 30);
                maxX = std::max(maxX, 10 + (gx + advance) * 30);
                minY = std::min(minY, 20 + gy * 30.0);
                maxY = std::max(maxY, 20 + gy * 30.0);
            }
        }
    }
    EXPECT_DOUBLE_EQ(box.min.x, minX);
    EXPECT_DOUBLE_EQ(box.min.y, minY);
    EXPECT_DOUBLE_EQ(box.max.x, maxX);
    EXPECT_DOUBLE_EQ(box.max.y, maxY);
    // The shipped "L" stands one height tall from the insertion point.
    EXPECT_EQ(box.min, CDrawPoint(10, 20));
    EXPECT_EQ(box.max.y, 50.0);
}

TEST_F(TextStrokeTest, IdeographicSpaceIsDrawnAsTwoAndAHalfSpacesButMeasuredAsNothing) {
    ASSERT_EQ(glyphData.GetGlyph(0x3000), nullptr);
    CRenderContext& context = Context(1.0);
    const CTextEntity& text = AddText(u"L\u3000L", {10, 20}, 10);
    ASSERT_TRUE(text.Draw(context));
    const double space = glyphData.GetGlyph(u' ')->advance;
    const double a = Glyph(u'L').advance;
    EXPECT_EQ(LitPixels(), Expected({{10, 20}, 10}, {{u'L', 0.0}, {u'L', a + 2.6 * space}}));
    CDrawBox box;
    text.GetExtents(box);
    EXPECT_DOUBLE_EQ(box.max.x, 10 + (a + Glyph(u'L').segments[1].x2) * 10);
}

TEST_F(TextStrokeTest, MissingFontDrawsWithTheFallbackGlyphsUnderItsOwnName) {
    CTextStyle missing(u"MISSING", u"NoSuchFont", 0, 1, 0, 0, 0);
    CRenderContext& context = Context(1.0);
    CTextEntity& text = AddText(u"LT", {10, 20}, 30);
    text.style = &missing;
    ASSERT_TRUE(text.Draw(context));
    EXPECT_EQ(LitPixels(), Expected({{10, 20}, 30}, {{u'L', 0.0}, {u'T', Glyph(u'L').advance}}));
    EXPECT_EQ(missing.FontName(), u"NoSuchFont");
}

TEST_F(TextStrokeTest, SelectedTextTakesTheDottedPenInTheTextColour) {
    CRenderContext& context = Context(1.0);
    const CTextEntity& text = AddText(u"L", {10, 20}, 30);
    const CLinetype& selected = context.SelectionLinetype();
    context.linetype = &selected;
    surface.SelectPen(CPen{PenStyle::solid, kBlack});
    surface.SetTextColour(kRed);
    surface.SetBackgroundColour(kWhite);
    text.Stroke(context);
    // The bar from (11, 51) down and the foot from (11, 81) right, every other pixel of each
    // from its first.
    std::set<Pixel> dotted;
    for (int y = 51; y < 81; y += 2) dotted.insert({11, y});
    for (int x = 11; x < 31; x += 2) dotted.insert({x, 81});
    EXPECT_EQ(LitPixels(), dotted);
    EXPECT_EQ(surface.GetPixel(11, 51), kRed);
    EXPECT_EQ(surface.GetPen(), (CPen{PenStyle::solid, kBlack}));
    EXPECT_EQ(context.linetype, &selected);

    // Through the frame: a selected text is drawn dotted, an unselected one solid.
    for (bool isSelected : {true, false}) {
        CRenderContext& pass = Context(1.0);
        entities.Tail()->entity->SetSelected(isSelected);
        ASSERT_TRUE(text.Draw(pass));
        EXPECT_EQ(LitPixels().size(), isSelected ? dotted.size() : 50u);
    }
}

TEST_F(TextStrokeTest, GlyphArcsKeepTheirLookWhateverLinetypeAndLineweight) {
    CTextEntity& text = AddText(u"O", {20, 20}, 60);
    ASSERT_FALSE(Glyph(u'O').arcs.empty());
    CRenderContext& plainContext = Context(1.0);
    ASSERT_TRUE(text.Draw(plainContext));
    const std::set<Pixel> plain = LitPixels();

    // Dashes and gaps of 3 pixels, which a line does show.
    CLinetype dashed(u"DASHED", u"Dashed", u"3, -3", false);
    CLineEntity& probe = Add<CLineEntity>(CDrawPoint(5, 5), CDrawPoint(95, 5));
    probe.linetype = &dashed;
    ASSERT_TRUE(probe.Draw(Context(1.0)));
    EXPECT_LT(LitPixels().size(), 60u);
    probe.SetErased(true);

    struct Case {
        const char* name;
        double lineweight;
        int32_t penWidth;
    };
    // At the start the display scale is 0.125 mm per pixel: 1 mm is 8 pixels.
    const Case cases[] = {{"dashed linetype", -3.0, 0}, {"wide lineweight", 1.0, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text.linetype = &dashed;
        text.lineweight = c.lineweight;
        CRenderContext& pass = Context(1.0);
        ASSERT_TRUE(text.Draw(pass));
        EXPECT_EQ(LitPixels(), plain);
        // The frame's choices stand again after the text.
        EXPECT_EQ(pass.linetype, &dashed);
        EXPECT_EQ(pass.penWidth, c.penWidth);
    }
}

}  // namespace
