// The glyph arcs of a placed character: an elliptical arc for upright text, chord points for
// slanted text.
#include <algorithm>
#include <cmath>

#include "model/angles.h"
#include "model/vector_font.h"

namespace {

// Arcs whose start lies further out than this (only damaged files hold them) are turned
// back into the first turn before drawing: they draw the same, and the dash walk along them
// still advances.
constexpr double kGlyphArcAngleBound = 2 * kTwoPi;

// The parameter range [from, to] of an arc that draws something: finite, not reversed, at
// most one turn, starting within kGlyphArcAngleBound.
bool DrawableRange(double& from, double& to) {
    if (!std::isfinite(from) || !std::isfinite(to) || !(to >= from)) return false;
    const double span = std::min(to - from, kTwoPi);
    if (std::abs(from) > kGlyphArcAngleBound) from = std::fmod(from, kTwoPi);
    to = from + span;
    return true;
}

}  // namespace

bool CGlyphPlacement::ArcAsEllipse(const GlyphArc& arc, CGlyphEllipticArc& out) const {
    double from = arc.startAngle;
    double to = arc.endAngle;
    // Mirrored scales mirror the parameter range: across the baseline t becomes -t, along
    // it t becomes pi - t (pi as the glyph data holds it).
    if (scaleY < 0) {
        const double start = from;
        from = -to;
        to = -start;
    }
    if (scaleX < 0) {
        const double start = from;
        from = kPiSingle - to;
        to = kPiSingle - start;
    }
    if (!DrawableRange(from, to)) return false;
    out.shape.centre = Map(arc.cx, arc.cy);
    out.shape.radius = arc.radius * std::abs(scaleX);
    out.shape.ratio = std::abs(scaleY) / std::abs(scaleX);
    out.shape.axisAngle = rotation.angle;
    out.from = from;
    out.to = to;
    return true;
}

void CGlyphPlacement::ArcChordPoints(const GlyphArc& arc, std::vector<CDrawPoint>& out) const {
    out.clear();
    double from = arc.startAngle;
    double to = arc.endAngle;
    if (!DrawableRange(from, to)) return;
    const auto pointAt = [&](double t) {
        return Map(arc.cx + arc.radius * std::cos(t), arc.cy + arc.radius * std::sin(t));
    };
    // At most 16 chords: the range is at most one turn.
    const int chords = std::max(1, static_cast<int>(std::ceil((to - from) / kGlyphChordStep)));
    for (int i = 0; i < chords; ++i) out.push_back(pointAt(from + i * kGlyphChordStep));
    out.push_back(pointAt(to));
}
