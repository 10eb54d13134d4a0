// PNG writing: signature, IHDR, one IDAT of stored deflate blocks, IEND.
#include "platform/png_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>

#include "platform/surface.h"

namespace {

// Encodes a surface as an uncompressed PNG in memory and can write those bytes to a file. The
// pixels are first flattened into rows, then wrapped in a zlib stream of stored deflate blocks,
// and that stream is framed as a chunk between the header and the end marker. Two checksums cover
// different layers: a CRC-32 closes each chunk, and an Adler-32 over the plain rows closes the
// zlib stream. The helpers build byte vectors, so the picture exists in several copies while it is
// encoded.
constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourTypeRgb = 2;
constexpr uint8_t kFilterNone = 0;
// zlib header: deflate with a 32 KiB window, no dictionary, check bits making it a multiple of 31.
constexpr uint8_t kZlibMethod = 0x78;
constexpr uint8_t kZlibFlags = 0x01;
// The most a stored deflate block holds.
constexpr size_t kMaxStoredBlock = 65535;

// Entry n is what eight single-bit steps with the reflected CRC-32 polynomial make of byte n, so
// Crc32 needs one lookup per byte. For n = 128, seven shifts give 1 and the eighth step gives
// 0xEDB88320.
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

void PutLittleEndian16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

// Length, type, data and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
    PutBigEndian32(out, static_cast<uint32_t>(data.size()));
    // An index rather than a pointer marks where the CRC begins, since the inserts may move the
    // vector's storage.
    const size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian32(out, Crc32(std::span(out).subspan(typeStart)));
}

// Each row is a filter byte (none) followed by R, G, B of every pixel.
std::vector<uint8_t> ImageRows(const CSurface& surface) {
    std::vector<uint8_t> rows;
    // A row takes one filter byte and three bytes per pixel, so a width of 100 makes 301 bytes.
    // Multiplying as size_t avoids int overflow on large surfaces.
    rows.reserve(static_cast<size_t>(surface.Height()) * (1 + 3 * size_t(surface.Width())));
    for (int y = 0; y < surface.Height(); ++y) {
        rows.push_back(kFilterNone);
        for (int x = 0; x < surface.Width(); ++x) {
            const ColorRef colour = surface.GetPixel(x, y);
            rows.push_back(RedOf(colour));
            rows.push_back(GreenOf(colour));
            rows.push_back(BlueOf(colour));
        }
    }
    return rows;
}

std::vector<uint8_t> StoredZlibStream(std::span<const uint8_t> data) {
    std::vector<uint8_t> stream = {kZlibMethod, kZlibFlags};
    size_t offset = 0;
    // The body runs at least once, so that empty data still yields the final block a deflate
    // stream must have. 70000 bytes give a block of 65535 with flag 0, then one of 4465 with flag
    // 1.
    do {
        const size_t length = std::min(kMaxStoredBlock, data.size() - offset);
        const bool final = offset + length == data.size();
        stream.push_back(final ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        PutLittleEndian16(stream, static_cast<uint16_t>(length));
        // A stored block repeats its length as a one's complement, by which a decoder checks the
        // header: 0x1171 is followed by 0xEE8E.
        PutLittleEndian16(stream, static_cast<uint16_t>(~length));
        stream.insert(stream.end(), data.begin() + offset, data.begin() + offset + length);
        offset += length;
    } while (offset < data.size());
    // The checksum covers the data without the block headers, and it is big-endian, unlike the
    // block lengths.
    PutBigEndian32(stream, Adler32(data));
    return stream;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
    // The table is built on the first call, and the language makes that initialisation happen once
    // even with several threads.
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    // Starting from all ones makes leading zero bytes count. Together with the final inversion,
    // empty input gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

uint32_t Adler32(std::span<const uint8_t> bytes) {
    constexpr uint32_t kModulus = 65521;
    // 5552 bytes is the longest run whose sums cannot overflow 32 bits before reduction.
    constexpr size_t kRun = 5552;
    // The first sum starts at 1, so empty input gives 1. The single byte 0x61 makes both sums 98,
    // and the result is 0x00620062.
    uint32_t a = 1;
    uint32_t b = 0;
    for (size_t start = 0; start < bytes.size(); start += kRun) {
        const size_t end = std::min(bytes.size(), start + kRun);
        for (size_t i = start; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= kModulus;
        b %= kModulus;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> EncodePng(const CSurface& surface) {
    std::vector<uint8_t> png(kSignature.begin(), kSignature.end());
    std::vector<uint8_t> header;
    PutBigEndian32(header, static_cast<uint32_t>(surface.Width()));
    PutBigEndian32(header, static_cast<uint32_t>(surface.Height()));
    header.insert(header.end(), {kBitDepth, kColourTypeRgb, 0, 0, 0});  // deflate, adaptive, none
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlibStream(ImageRows(surface)));
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePngFile(const CSurface& surface, const std::filesystem::path& path) {
    const std::vector<uint8_t> png = EncodePng(surface);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes, so a write error that shows up only then still turns the
    // result false; the destructor would swallow it.
    file.close();
    return !file.fail();
}
