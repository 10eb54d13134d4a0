// Drawing one placed glyph into a render context.
#pragma once

class CRenderContext;
struct CGlyph;
struct CGlyphPlacement;

// Draws the glyph's strokes at the placement with the surface's current pen: each segment
// as a pixel line from its first end to its second; each arc, for upright text, as an
// elliptical arc through the arc stroke (walked with the context's linetype), and for
// slanted text as pixel chords of at most pi/8.
void StrokeGlyph(CRenderContext& ctx, const CGlyph& glyph, const CGlyphPlacement& placement);
