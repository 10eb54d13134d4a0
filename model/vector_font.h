// A stroke font shared by every text style that names it, with its glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Distance between the baselines of successive text lines, in text heights, until a
// font file or a drawing's text style sets another.
constexpr double kDefaultLineSpacing = 1.6666666;

// Glyph coordinates are in text heights from the character's origin on the baseline.
struct GlyphSegment {
    float x1, y1, x2, y2;
};

// Angles in radians, counter-clockwise from start to end.
struct GlyphArc {
    float cx, cy, radius, startAngle, endAngle;
};

struct CGlyph {
    float advance = 0.0f;  // in text heights
    // File offset of the glyph's record; -1 once its strokes are loaded, 0 when there is
    // nothing to load.
    int32_t recordOffset = 0;
    std::vector<GlyphSegment> segments;
    std::vector<GlyphArc> arcs;
};

// Created unloaded by the registry; lives while refCount is above 0.
class CVectorFont {
public:
    explicit CVectorFont(std::u16string name) : name(std::move(name)) {}
    CVectorFont(const CVectorFont&) = delete;
    CVectorFont& operator=(const CVectorFont&) = delete;

    std::u16string name;              // as first requested, case kept; the file stem
    std::u16string externalFontName;  // the outside font it stands in for; DXF only
    int32_t refCount = 1;             // number of holders
    bool loaded = false;              // the glyph directory has been read
    double lineSpacing = kDefaultLineSpacing;
    std::unordered_map<char16_t, std::unique_ptr<CGlyph>> glyphs;
};
