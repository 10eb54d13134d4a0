// The one width rule of strokes: narrower than two pixels a stroke is a one-pixel line, from
// two pixels on a filled band.
#pragma once

// Pen widths (pixels) and wide-stroke widths (world units over the pixel size) below this are
// thin.
constexpr double kThinStrokePixels = 2.0;

// A pen of this many pixels draws one-pixel lines.
constexpr bool IsThinPen(int penWidth) {
    return penWidth < kThinStrokePixels;
}
