// The text (element code 4): one or more lines in the stroke font of its text style, placed by
// an insertion point, height, width factor, rotation and slant, and mirrored by its own flags
// joined with its style's.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "model/draw_entity.h"

class CTextStyle;
struct CGlyph;
struct CGlyphPlacement;

// What a layout serves. Drawing stands the space's glyph in for an ideographic space that the
// font lacks and advances 2.6 of its advances for it; measuring skips such a space.
enum class TextLayoutUse { drawing, measuring };

class CTextEntity : public CDrawEntity {
public:
    static constexpr uint8_t flagBackwards = 0x02;
    static constexpr uint8_t flagUpsideDown = 0x04;

    // For the element factory, which reads the fields next: at the origin, width factor 1, no
    // style, no text.
    CTextEntity() = default;
    // From the text command: the style is the settings' current text style, and the text
    // takes the style's mirror flags as its own.
    CTextEntity(const CDrawPoint& insertionPoint, double height, double rotation,
                double widthFactor, double obliqueAngle, std::u16string text,
                const CDrawingSettings& settings);

    // The box of the end points of the glyphs' line strokes (not their arcs); true also for a
    // text that has none, whose box is empty.
    bool GetExtents(CDrawBox& box) const override;
    bool IsFilledAt(double pixelSize) const override;
    CDrawEntity& CopyFrom(const CDrawEntity& src) override;
    void Translate(const CDrawPoint& offset) override;
    // Keeps the glyphs on the scaled geometry: height, width factor, rotation and slant are
    // read back from the scaled up and right vectors of the text; a mirroring scale gives a
    // negative height.
    void Scale(const CScaleTransform& transform) override;
    void Rotate(const CRotateTransform& transform) override;
    int GetType() const override;
    // Style index (in the file's style section), insertion point, height, width factor,
    // rotation, slant, flags, counted text. Reading refuses a style index past the styles read.
    bool ReadFields(CArchive& archive) override;
    bool WriteFields(CArchive& archive) const override;
    // The glyphs with a one-pixel pen, dotted for a selected text; glyph arcs are never dashed
    // by the entity's linetype.
    void Stroke(CRenderContext& ctx) const override;
    // To the nearest glyph stroke; the largest double, with nearest untouched, when the text
    // has none.
    double DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const override;
    // The insertion point is the only key point.
    double NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const override;
    // One record per line of the text, each line where the layout puts it.
    void WriteDxf(CDxfWriter& writer) const override;
    CTextEntity* AsText() override { return this; }
    const CTextEntity* AsText() const override { return this; }

    // The entity's own flag or its style's.
    bool IsUpsideDown() const;
    bool IsBackwards() const;

    using GlyphVisitor = std::function<void(const CGlyph& glyph, const CGlyphPlacement& placement)>;
    // The one layout behind drawing, extents and picking: loads the strokes the text needs,
    // then calls place for each glyph in order with where it goes. Line feeds start new lines
    // one line spacing down the text (up for upside-down text); characters without glyph take
    // the font's "?", or are skipped when it has none. Nothing is placed without a font.
    void LayOut(TextLayoutUse use, const GlyphVisitor& place) const;
    // The step from one line's start to the next for a font of this line spacing: one line
    // spacing down the text, up for upside-down text.
    CDrawPoint LineStep(double lineSpacing) const;

    CDrawPoint insertionPoint;  // start of the first baseline; centre of rotation
    double height = 0.0;        // negative after a mirroring scale
    double widthFactor = 1.0;
    double rotation = 0.0;      // of the baseline, radians counter-clockwise
    double obliqueAngle = 0.0;  // slant from the vertical, radians; positive leans right
    uint8_t generationFlags = 0;
    CTextStyle* style = nullptr;  // not owned
    std::u16string text;          // U+000A separates lines
};
