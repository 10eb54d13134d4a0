// PNG writing: signature, IHDR, PLTE for palette pictures, one IDAT through zlib, IEND.
#include "files/png_file.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string_view>

#include "platform/surface.h"

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourTypeRgb = 2;
constexpr uint8_t kColourTypePalette = 3;
// The row filters of the format, in their numbering.
enum : uint8_t { kFilterNone, kFilterSub, kFilterUp, kFilterAverage, kFilterPaeth, kFilterCount };
// Pictures of drawings are mostly runs of one colour: the best level costs little more time
// than the default there and gives the smallest files.
constexpr int kCompressionLevel = Z_BEST_COMPRESSION;

std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Length, type, data and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
    PutBigEndian32(out, static_cast<uint32_t>(data.size()));
    const size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian32(out, Crc32(std::span(out).subspan(typeStart)));
}

// Each row of a palette picture is the filter byte (none) and the indices: filters do not
// help indices, which are not magnitudes.
std::vector<uint8_t> PaletteRows(const CSurface& surface) {
    const size_t width = static_cast<size_t>(surface.Width());
    std::vector<uint8_t> rows;
    rows.reserve(static_cast<size_t>(surface.Height()) * (1 + width));
    for (int y = 0; y < surface.Height(); ++y) {
        rows.push_back(kFilterNone);
        const uint8_t* row = surface.Row(y);
        rows.insert(rows.end(), row, row + width);
    }
    return rows;
}

uint8_t PaethPredictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// The row filtered with the filter: each byte less its prediction from the byte to the left
// (a), above (b) and above-left (c), three bytes to a pixel.
void FilterRow(uint8_t filter, std::span<const uint8_t> row, std::span<const uint8_t> above,
               std::span<uint8_t> out) {
    constexpr size_t kPixelBytes = 3;
    for (size_t i = 0; i < row.size(); ++i) {
        const int a = i >= kPixelBytes ? row[i - kPixelBytes] : 0;
        const int b = above[i];
        const int c = i >= kPixelBytes ? above[i - kPixelBytes] : 0;
        int prediction = 0;
        switch (filter) {
            case kFilterSub: prediction = a; break;
            case kFilterUp: prediction = b; break;
            case kFilterAverage: prediction = (a + b) / 2; break;
            case kFilterPaeth: prediction = PaethPredictor(a, b, c); break;
            default: break;
        }
        out[i] = static_cast<uint8_t>(row[i] - prediction);
    }
}

// The usual heuristic for choosing a filter: the smallest sum of the bytes read as signed.
size_t SignedMagnitude(std::span<const uint8_t> bytes) {
    size_t sum = 0;
    for (const uint8_t byte : bytes) sum += static_cast<size_t>(std::abs(static_cast<int8_t>(byte)));
    return sum;
}

// Each row of an RGB picture is R, G, B of every pixel, behind the filter that suits it best.
std::vector<uint8_t> RgbRows(const CSurface& surface) {
    const size_t rowBytes = 3 * static_cast<size_t>(surface.Width());
    std::vector<uint8_t> rows;
    rows.reserve(static_cast<size_t>(surface.Height()) * (1 + rowBytes));
    std::vector<uint8_t> above(rowBytes, 0);
    std::vector<uint8_t> row(rowBytes);
    std::vector<uint8_t> filtered(rowBytes);
    std::vector<uint8_t> best(rowBytes);
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            const ColorRef colour = surface.GetPixel(x, y);
            row[3 * size_t(x)] = RedOf(colour);
            row[3 * size_t(x) + 1] = GreenOf(colour);
            row[3 * size_t(x) + 2] = BlueOf(colour);
        }
        uint8_t bestFilter = kFilterNone;
        size_t bestSum = SIZE_MAX;
        for (uint8_t filter = kFilterNone; filter < kFilterCount; ++filter) {
            FilterRow(filter, row, above, filtered);
            const size_t sum = SignedMagnitude(filtered);
            if (sum < bestSum) {
                bestSum = sum;
                bestFilter = filter;
                best.swap(filtered);
            }
        }
        rows.push_back(bestFilter);
        rows.insert(rows.end(), best.begin(), best.end());
        above.swap(row);
    }
    return rows;
}

std::vector<uint8_t> ZlibStream(std::span<const uint8_t> data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> stream(size);
    const int result = compress2(stream.data(), &size, data.data(),
                                 static_cast<uLong>(data.size()), kCompressionLevel);
    // The buffer holds compressBound bytes, so only memory can run out.
    if (result != Z_OK) throw std::bad_alloc();
    stream.resize(size);
    return stream;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> EncodePng(const CSurface& surface) {
    const bool palette = surface.Format() == PixelFormat::indexed8;
    std::vector<uint8_t> png(kSignature.begin(), kSignature.end());
    std::vector<uint8_t> header;
    PutBigEndian32(header, static_cast<uint32_t>(surface.Width()));
    PutBigEndian32(header, static_cast<uint32_t>(surface.Height()));
    // Deflate, adaptive filtering, not interlaced.
    header.insert(header.end(), {kBitDepth, palette ? kColourTypePalette : kColourTypeRgb, 0, 0, 0});
    PutChunk(png, "IHDR", header);
    if (palette) {
        std::vector<uint8_t> entries;
        for (const ColorRef colour : surface.Palette()) {
            entries.insert(entries.end(), {RedOf(colour), GreenOf(colour), BlueOf(colour)});
        }
        PutChunk(png, "PLTE", entries);
    }
    PutChunk(png, "IDAT", ZlibStream(palette ? PaletteRows(surface) : RgbRows(surface)));
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePngFile(const CSurface& surface, const std::filesystem::path& path) {
    const std::vector<uint8_t> png = EncodePng(surface);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    file.close();
    return !file.fail();
}
