// A surface written as a PNG picture: the PNG export of the drawing, and what failing pixel
// tests and the sample renderer leave for a person to look at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

class CSurface;

// The checksum of the chunks: CRC-32.
uint32_t Crc32(std::span<const uint8_t> bytes);

// The surface as PNG bytes, not interlaced, the rows in one zlib stream compressed at the best
// level. An indexed8 surface is an 8-bit palette picture of its 256 palette colours and
// indices, each row unfiltered; an rgb32 surface is 8-bit RGB, each row with the filter that
// leaves it the smallest sum of magnitudes. Throws std::bad_alloc when zlib finds no memory.
std::vector<uint8_t> EncodePng(const CSurface& surface);
// Writes EncodePng of the surface to the file; false when it cannot be written.
bool WritePngFile(const CSurface& surface, const std::filesystem::path& path);
