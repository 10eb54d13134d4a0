// The fonts delivered with the program, read through the program's own loader from the
// "FONTS" folder the build puts beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "model/vector_font.h"
#include "platform/files.h"
#include "platform/utf16.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBuiltFonts = NORVOCAD_FONT_FOLDER;
const fs::path kSourceFonts = fs::path(NORVOCAD_SOURCE_DIR) / "resources" / "fonts";

struct ShippedFont {
    const char16_t* name;
    bool indexed;
};
const ShippedFont kShipped[] = {
    {u"TXT", true}, {u"SIMPLEX", false}, {u"DUPLEX", true}, {u"SCRIPT", false}, {u"GOTHIC", false},
};

// Printable ASCII and the printable part of Latin-1.
std::u16string Repertoire() {
    std::u16string codes;
    for (char16_t c = 0x20; c <= 0x7E; ++c) codes.push_back(c);
    for (char16_t c = 0xA0; c <= 0xFF; ++c) codes.push_back(c);
    return codes;
}

bool IsBlank(char16_t code) {
    return code == u' ' || code == 0xA0;
}

std::vector<uint8_t> Trailer(const fs::path& path) {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    return {bytes.end() - 4, bytes.end()};
}

TEST(ShippedFonts, BuildPutsEveryFontBesideTheProgram) {
    std::set<std::string> source, built;
    for (const fs::path& path : ListFiles(kSourceFonts, u".ncdfnt")) {
        source.insert(path.filename().string());
        EXPECT_EQ(ReadFileBytes(path), ReadFileBytes(kBuiltFonts / path.filename()))
            << path.filename();
    }
    for (const fs::path& path : ListFiles(kBuiltFonts, u".ncdfnt")) {
        built.insert(path.filename().string());
    }
    EXPECT_EQ(source, built);
    for (const ShippedFont& font : kShipped) {
        EXPECT_EQ(source.count(ToUtf8(font.name) + ".ncdfnt"), 1u) << ToUtf8(font.name);
    }
    EXPECT_TRUE(FileExists(kSourceFonts / "LICENSE-Hershey.txt"));
}

TEST(ShippedFonts, EachLoadsWholeAndCoversPrintableAsciiAndLatin1) {
    const std::u16string codes = Repertoire();
    for (const ShippedFont& shipped : kShipped) {
        SCOPED_TRACE(ToUtf8(shipped.name));
        const fs::path path = kBuiltFonts / (ToUtf8(shipped.name) + ".ncdfnt");
        const uint8_t marker = shipped.indexed ? 0xFF : 0x00;
        EXPECT_EQ(Trailer(path), std::vector<uint8_t>(4, marker));

        // Its name in another letter case finds the same file.
        CVectorFont font(ToUtf8(shipped.name) == "TXT" ? u"txt" : shipped.name, kBuiltFonts);
        font.lineSpacing = 0.0;
        font.LoadFont();
        ASSERT_TRUE(font.loaded);
        EXPECT_EQ(font.glyphs.size(), codes.size());
        if (shipped.indexed) {
            EXPECT_EQ(font.lineSpacing, 0.0);
        } else {
            EXPECT_GE(font.lineSpacing, 1.3);
            EXPECT_LE(font.lineSpacing, 2.2);
        }
        font.LoadGlyphStrokes(codes);
        size_t arcs = 0;
        for (const char16_t code : codes) {
            SCOPED_TRACE(static_cast<int>(code));
            const CGlyph* glyph = font.glyphs.count(code) ? font.glyphs.at(code).get() : nullptr;
            ASSERT_NE(glyph, nullptr);
            EXPECT_EQ(glyph->recordOffset, kGlyphStrokesLoaded);
            // Advances of a sensible size: a narrow letter up to a wide ligature.
            EXPECT_GE(glyph->advance, 0.2f);
            EXPECT_LE(glyph->advance, 1.8f);
            EXPECT_EQ(glyph->segments.empty() && glyph->arcs.empty(), IsBlank(code));
            // Strokes stay near the character's cell: from below the descender to above
            // an accented capital, and about its advance (joined script reaches out).
            for (const GlyphSegment& s : glyph->segments) {
                for (const float x : {s.x1, s.x2}) {
                    EXPECT_GE(x, -0.5f);
                    EXPECT_LE(x, glyph->advance + 0.5f);
                }
                for (const float y : {s.y1, s.y2}) {
                    EXPECT_GE(y, -0.7f);
                    EXPECT_LE(y, 1.6f);
                }
            }
            for (const GlyphArc& a : glyph->arcs) {
                EXPECT_GT(a.radius, 0.0f);
                EXPECT_GE(a.endAngle, a.startAngle);
                EXPECT_LE(a.endAngle - a.startAngle, kTwoPiSingle);
                EXPECT_GE(a.cy - a.radius, -0.7f);
                EXPECT_LE(a.cy + a.radius, 1.6f);
            }
            arcs += glyph->arcs.size();
        }
        // The fallback draws its round letters with arcs.
        if (shipped.indexed && font.name == u"txt") {
            EXPECT_FALSE(font.glyphs.at(u'O')->arcs.empty());
            EXPECT_FALSE(font.glyphs.at(u'o')->arcs.empty());
            EXPECT_GT(arcs, 100u);
        }
    }
}

}  // namespace
