// A surface written as a PNG picture, so that a person can look at what was rendered (the
// sample renderer, failing pixel tests). Written only; no compression is needed for that.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

class CSurface;

// The checksums of the format: CRC-32 of the chunks and Adler-32 of the image stream.
uint32_t Crc32(std::span<const uint8_t> bytes);
uint32_t Adler32(std::span<const uint8_t> bytes);

// The surface's colours as PNG bytes: 8-bit RGB, not interlaced, the rows in one zlib stream
// of uncompressed (stored) deflate blocks.
std::vector<uint8_t> EncodePng(const CSurface& surface);
// Writes EncodePng of the surface to the file; false when it cannot be written.
bool WritePngFile(const CSurface& surface, const std::filesystem::path& path);
