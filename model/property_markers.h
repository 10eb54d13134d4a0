// The markers that stand in a lineweight or colour index for "take it from elsewhere": the
// values entities, layers and the drawing's current settings share.
#pragma once

#include <cstdint>

// Lineweights in millimetres, or one of these markers.
constexpr double kLineweightByLayer = -1.0;
constexpr double kLineweightByBlock = -2.0;
constexpr double kLineweightDefault = -3.0;
// Colour indices of the colour index palette, or one of these markers.
constexpr int16_t kColourByLayer = -1;
constexpr int16_t kColourByBlock = -2;
