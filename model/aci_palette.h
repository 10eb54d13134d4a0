// The colour index palette: the 256 colours an entity or layer colour index names.
#pragma once

#include <cstdint>

// The colour of a palette index as R in the low byte, then G, then B. An index outside
// 0..255 (including the ByLayer and ByBlock markers -1 and -2) gives index 7's colour.
uint32_t AciRgb(int index);
// The same colour as separate channel bytes.
void AciChannels(int index, uint8_t& r, uint8_t& g, uint8_t& b);
