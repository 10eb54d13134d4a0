// A stroke font shared by every text style that names it, with its glyphs, and the placement
// that maps a glyph into the drawing. Reading the font's file and stroking glyphs belong to
// render/, which defines the members declared here that need them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/draw_point.h"
#include "model/ellipse_shape.h"

// Distance between the baselines of successive text lines, in text heights, until a
// font file or a drawing's text style sets another.
constexpr double kDefaultLineSpacing = 1.6666666;

// Glyph data stays in single precision; these are the constants it is compared and
// corrected with.
constexpr float kPiSingle = 3.1415927f;
constexpr float kTwoPiSingle = 6.2831855f;

// Arcs of slanted text are drawn as chords spanning at most this angle (pi/8).
constexpr double kGlyphChordStep = 0.39269908169872414;

// The name of the font that stands in for any font whose file cannot be opened.
inline constexpr char16_t kFallbackFontName[] = u"TXT";

// Glyph coordinates are in text heights from the character's origin on the baseline.
struct GlyphSegment {
    float x1, y1, x2, y2;
};

// Angles in radians, counter-clockwise from start to end.
struct GlyphArc {
    float cx, cy, radius, startAngle, endAngle;
};

// The values of CGlyph::recordOffset that are not file offsets.
constexpr int32_t kGlyphStrokesLoaded = -1;
constexpr int32_t kGlyphWithoutStrokes = 0;

struct CGlyph {
    float advance = 0.0f;  // in text heights
    // File offset of the glyph's record; kGlyphStrokesLoaded once its strokes are read,
    // kGlyphWithoutStrokes when there is nothing to read.
    int32_t recordOffset = kGlyphWithoutStrokes;
    // Empty until the strokes are read.
    std::vector<GlyphSegment> segments;
    std::vector<GlyphArc> arcs;
};

// Created unloaded by the registry; lives while refCount is above 0. Its file is
// "<upper-cased name>.ncdfnt" in fontFolder, with the fallback font's file beside it.
class CVectorFont {
public:
    CVectorFont(std::u16string name, std::filesystem::path fontFolder)
        : name(std::move(name)), m_fontFolder(std::move(fontFolder)) {}
    CVectorFont(const CVectorFont&) = delete;
    CVectorFont& operator=(const CVectorFont&) = delete;

    // Reads the glyph directory once, from the font's file or else the fallback font's.
    // When neither opens the font stays unloaded and the next call tries again. A damaged
    // file ends the read silently, keeping the glyphs read so far.
    void LoadFont();
    // The glyph of code, loading the directory first. A font without it answers its "?"
    // glyph, except for U+3000 (ideographic space), which answers null; null as well when
    // there is no "?".
    CGlyph* GetGlyph(char16_t code);
    // Makes sure every glyph the text uses (substitutes included) has its strokes, with
    // one opening of the file the directory came from for all of them. When that file
    // cannot be opened any more the glyphs stay without strokes and draw nothing.
    void LoadGlyphStrokes(std::u16string_view text);
    // Whether LoadGlyphStrokes(text) would load nothing: the directory is read and every glyph
    // the text uses has its strokes. Reads only, so threads may ask at once while none loads.
    bool HasStrokesFor(std::u16string_view text) const;

    const std::filesystem::path& fontFolder() const { return m_fontFolder; }

    std::u16string name;              // as first requested, case kept; the file stem
    std::u16string externalFontName;  // the outside font it stands in for; DXF only
    int32_t refCount = 1;             // number of holders
    bool loaded = false;              // the glyph directory has been read
    double lineSpacing = kDefaultLineSpacing;
    std::unordered_map<char16_t, std::unique_ptr<CGlyph>> glyphs;

private:
    CGlyph* Find(char16_t code) const;
    // The glyph whose strokes drawing code needs: its own, else its substitute; null when
    // neither exists.
    CGlyph* StrokedGlyphOf(char16_t code) const;

    std::filesystem::path m_fontFolder;
    // The file stem the directory was read from (the font's own or the fallback's): glyph
    // records are read from that same file, since their offsets belong to it.
    std::u16string m_directoryStem;
};

// The elliptical arc that a glyph arc of upright text becomes: shape and parameter range.
struct CGlyphEllipticArc {
    CEllipseShape shape;
    double from = 0.0;
    double to = 0.0;
};

// Where one character of a text goes. The glyph point (gx, gy) lands on the world point
// Rotate(origin + (X, Y), rotation) with Y = gy * scaleY and
// X = (gx + advanceOffset) * scaleX + shear * Y. The text entity fills it in per character.
struct CGlyphPlacement {
    CDrawPoint origin;           // where the current text line starts
    CRotateTransform rotation;   // about the text's rotation centre, by the text's rotation
    double scaleX = 1.0;         // signed world units per glyph unit along the writing direction
    double scaleY = 1.0;         // signed world units per glyph unit across it
    double shear = 0.0;          // tangent of the signed oblique angle; 0 for upright text
    double advanceOffset = 0.0;  // glyph units: the advances of the line's earlier characters

    CDrawPoint Map(double gx, double gy) const {
        const double y = gy * scaleY;
        CDrawPoint point(origin.x + (gx + advanceOffset) * scaleX + shear * y, origin.y + y);
        return point.Rotate(rotation);
    }
    // Upright text draws its arcs as true elliptical arcs.
    bool IsUpright() const { return shear == 0.0; }
    // The elliptical arc of a glyph arc for upright text: start and end mirrored by the signs
    // of the scales. False for an arc that draws nothing (non-finite values, an end before
    // the start); an arc of more than a turn is one turn.
    bool ArcAsEllipse(const GlyphArc& arc, CGlyphEllipticArc& out) const;
    // The chord points of a glyph arc for slanted text, from its start angle in steps of at
    // most kGlyphChordStep to its end angle; empty for an arc that draws nothing, at most one
    // turn otherwise.
    void ArcChordPoints(const GlyphArc& arc, std::vector<CDrawPoint>& out) const;
};
