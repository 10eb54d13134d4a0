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
    const auto mapped = [&](double c, double s) {
        return Map(arc.cx + arc.radius * c, arc.cy + arc.radius * s);
    };
    // The first and last points are exact; each one between turns the one before by the
    // chord step, which over at most 16 chords strays by a few units of the last digit.
    static const double stepCos = std::cos(kGlyphChordStep);
    static const double stepSin = std::sin(kGlyphChordStep);
    const int chords = std::max(1, static_cast<int>(std::ceil((to - from) / kGlyphChordStep)));
    double c = std::cos(from);
    double s = std::sin(from);
    for (int i = 0; i < chords; ++i) {
        out.push_back(mapped(c, s));
        const double next = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = next;
    }
    out.push_back(mapped(std::cos(to), std::sin(to)));
}
