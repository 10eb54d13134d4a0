// Layout and geometry of the text entity.
#include "model/text_entity.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "model/angles.h"
#include "model/arc_entity.h"
#include "model/drawing_settings.h"
#include "model/element_codes.h"
#include "model/geometry.h"
#include "model/text_style.h"
#include "model/vector_font.h"

namespace {

constexpr char16_t kLineFeed = u'\n';
constexpr char16_t kIdeographicSpace = 0x3000;
constexpr char16_t kSpace = u' ';
// An ideographic space drawn with the space's glyph advances this many space advances more.
constexpr double kIdeographicSpaceExtraAdvances = 1.6;

// The slant as the mirrored glyphs lean: negated for a negative height and again for a
// negative width.
double MirroredSlant(double obliqueAngle, double height, double width) {
    if (height < 0) obliqueAngle = -obliqueAngle;
    if (width < 0) obliqueAngle = -obliqueAngle;
    return obliqueAngle;
}

}  // namespace

CTextEntity::CTextEntity(const CDrawPoint& insertionPoint, double height, double rotation,
                         double widthFactor, double obliqueAngle, std::u16string text,
                         const CDrawingSettings& settings)
    : CDrawEntity(settings),
      insertionPoint(insertionPoint),
      height(height),
      widthFactor(widthFactor),
      rotation(rotation),
      obliqueAngle(obliqueAngle),
      style(settings.textStyle),
      text(std::move(text)) {
    if (style != nullptr) {
        generationFlags = static_cast<uint8_t>((style->upsideDown ? flagUpsideDown : 0) |
                                               (style->backwards ? flagBackwards : 0));
    }
}

bool CTextEntity::IsUpsideDown() const {
    return (generationFlags & flagUpsideDown) != 0 || (style != nullptr && style->upsideDown);
}

bool CTextEntity::IsBackwards() const {
    return (generationFlags & flagBackwards) != 0 || (style != nullptr && style->backwards);
}

void CTextEntity::LayOut(TextLayoutUse use, const GlyphVisitor& place) const {
    CVectorFont* font = style != nullptr ? style->GetFont() : nullptr;
    if (font == nullptr) return;
    const double hs = IsUpsideDown() ? -height : height;
    const double ws = IsBackwards() ? -widthFactor : widthFactor;
    CGlyphPlacement placement;
    placement.origin = insertionPoint;
    placement.rotation = CRotateTransform(insertionPoint, rotation);
    placement.scaleX = ws * std::abs(height);
    placement.scaleY = hs;
    placement.shear = std::tan(MirroredSlant(obliqueAngle, hs, ws));
    // Loading may read the font's line spacing from its file, which a style without a
    // spacing of its own follows.
    font->LoadGlyphStrokes(text);
    const CDrawPoint lineFeed = LineStep(style->GetLineSpacing());
    const bool drawing = use == TextLayoutUse::drawing;
    for (const char16_t code : text) {
        if (code == kLineFeed) {
            // The centre moves with the line, so every line turns alike.
            placement.origin.Translate(lineFeed);
            placement.rotation.Translate(lineFeed);
            placement.advanceOffset = 0.0;
            continue;
        }
        const bool ideographicSpace = code == kIdeographicSpace;
        const CGlyph* glyph = font->GetGlyph(code);
        if (glyph == nullptr && ideographicSpace && drawing) glyph = font->GetGlyph(kSpace);
        if (glyph == nullptr) continue;
        place(*glyph, placement);
        placement.advanceOffset += glyph->advance;
        if (ideographicSpace && drawing) {
            placement.advanceOffset += kIdeographicSpaceExtraAdvances * glyph->advance;
        }
    }
}

CDrawPoint CTextEntity::LineStep(double lineSpacing) const {
    const double hs = IsUpsideDown() ? -height : height;
    const double down = rotation - kHalfPi;
    return lineSpacing * hs * CDrawPoint(std::cos(down), std::sin(down));
}

bool CTextEntity::GetExtents(CDrawBox& box) const {
    box = CDrawBox();
    LayOut(TextLayoutUse::measuring, [&](const CGlyph& glyph, const CGlyphPlacement& placement) {
        for (const GlyphSegment& segment : glyph.segments) {
            box.Grow(placement.Map(segment.x1, segment.y1));
            box.Grow(placement.Map(segment.x2, segment.y2));
        }
    });
    return true;
}

bool CTextEntity::IsFilledAt(double) const {
    return false;
}

CDrawEntity& CTextEntity::CopyFrom(const CDrawEntity& src) {
    if (const CTextEntity* other = src.AsText()) {
        CopyProperties(*other);
        insertionPoint = other->insertionPoint;
        height = other->height;
        widthFactor = other->widthFactor;
        rotation = other->rotation;
        obliqueAngle = other->obliqueAngle;
        generationFlags = other->generationFlags;
        style = other->style;
        text = other->text;
    }
    return *this;
}

void CTextEntity::Translate(const CDrawPoint& offset) {
    insertionPoint.Translate(offset);
}

void CTextEntity::Scale(const CScaleTransform& transform) {
    // The glyphs land on rotate(rotation) * mirror * frame, where the frame takes a glyph's
    // x to the right vector and its y to the up vector, and mirror is the effective mirroring.
    // Scaling commutes with the mirror, and a mirror of one axis turns rotations the other
    // way; so the frame is scaled at the mirrored rotation and the rotation read back is
    // mirrored again. Without mirroring, or mirrored both ways, sense is 1.
    const double sense = IsUpsideDown() != IsBackwards() ? -1.0 : 1.0;
    CDrawPoint up(height * std::tan(MirroredSlant(obliqueAngle, height, widthFactor)), height);
    CDrawPoint right(widthFactor * std::abs(height), 0.0);
    const CRotateTransform turn(CDrawPoint(), sense * rotation);
    const CScaleTransform factors(CDrawPoint(), transform.factorX, transform.factorY);
    up.Rotate(turn).Scale(factors);
    right.Rotate(turn).Scale(factors);
    const double turned = SafeAtan2(right.y, right.x);
    const CRotateTransform back(CDrawPoint(), -turned);
    up.Rotate(back);
    right.Rotate(back);
    rotation = sense * turned;
    height = up.y;
    obliqueAngle =
        height >= 0 ? kHalfPi - SafeAtan2(height, up.x) : SafeAtan2(height, up.x) + kHalfPi;
    widthFactor = right.x / std::abs(height);
    insertionPoint.Scale(transform);
}

void CTextEntity::Rotate(const CRotateTransform& transform) {
    insertionPoint.Rotate(transform);
    rotation += transform.angle;
}

int CTextEntity::GetType() const {
    return kElementText;
}

double CTextEntity::DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const {
    double best = std::numeric_limits<double>::max();
    // A later stroke replaces an earlier one only when strictly nearer.
    const auto consider = [&](double distance, const CDrawPoint& point) {
        if (distance < best) {
            best = distance;
            nearest = point;
        }
    };
    const auto toSegment = [&](const CDrawPoint& a, const CDrawPoint& b) {
        CDrawPoint foot;
        const double distance = ClosestPointOnSegment(a, b, p, foot);
        consider(distance, foot);
    };
    // Upright glyph arcs are measured as the elliptical arcs drawn for them, slanted ones by
    // their chords.
    CArcEntity ellipticArc;
    std::vector<CDrawPoint> chords;
    LayOut(TextLayoutUse::measuring, [&](const CGlyph& glyph, const CGlyphPlacement& placement) {
        for (const GlyphSegment& segment : glyph.segments) {
            toSegment(placement.Map(segment.x1, segment.y1), placement.Map(segment.x2, segment.y2));
        }
        for (const GlyphArc& arc : glyph.arcs) {
            if (placement.IsUpright()) {
                CGlyphEllipticArc drawn;
                if (!placement.ArcAsEllipse(arc, drawn)) continue;
                static_cast<CEllipseShape&>(ellipticArc) = drawn.shape;
                ellipticArc.start = drawn.from;
                ellipticArc.end = drawn.to;
                CDrawPoint onArc;
                const double distance = ellipticArc.DistanceTo(p, onArc);
                consider(distance, onArc);
            } else {
                placement.ArcChordPoints(arc, chords);
                for (size_t i = 1; i < chords.size(); ++i) toSegment(chords[i - 1], chords[i]);
            }
        }
    });
    return best;
}

double CTextEntity::NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const {
    key = insertionPoint;
    return Distance(p, key);
}
