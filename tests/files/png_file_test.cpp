// The PNG writer: its checksum against published check values, the chunks of small pictures
// laid out by hand, and the rows that zlib gives back, unfiltered here by the format's rules.
#include "files/png_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/surface.h"
#include "tests/platform/temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Goes character by character, so the text must hold the very bytes wanted, with no terminator
// added.
Bytes BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// PNG stores integers with the most significant byte first: 0, 0, 0, 200 gives 200. The access is
// unchecked, so four bytes must exist from the given position on.
uint32_t BigEndian32(const Bytes& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The chunks of a PNG file in order, each checked against its CRC.
struct CChunk {
    std::string type;
    Bytes data;
};
// Mismatches are recorded with EXPECT and the walk goes on, so one run reports every bad CRC. At
// least the 8 signature bytes must be there.
std::vector<CChunk> ChunksOf(const Bytes& png) {
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 8),
              (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    std::vector<CChunk> chunks;
    // 12 bytes is the smallest chunk: length, type and CRC around no data, as in IEND.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = BigEndian32(png, at);
        // The CRC covers type and data but not the length field, so both are cut out together. For
        // IHDR with 13 data bytes the body is 17 bytes.
        const Bytes body(png.begin() + at + 4, png.begin() + at + 8 + length);
        EXPECT_EQ(BigEndian32(png, at + 8 + length), Crc32(body));
        chunks.push_back({std::string(body.begin(), body.begin() + 4), Bytes(body.begin() + 4, body.end())});
        // IHDR starts at 8 and holds 13 data bytes, so the next chunk starts at 33.
        at += 12 + length;
    }
    return chunks;
}

// The image stream inflated; expectedSize is the size its rows must have.
Bytes Inflate(const Bytes& stream, size_t expectedSize) {
    // The spare byte lets a stream that is one byte too long still inflate, so the caller's
    // comparison sees its real size.
    Bytes rows(expectedSize + 1);
    // In and out: the room available before the call, the bytes written after it.
    uLongf size = rows.size();
    EXPECT_EQ(uncompress(rows.data(), &size, stream.data(), stream.size()), Z_OK);
    rows.resize(size);
    return rows;
}

// The rows of an 8-bit RGB picture with their filters undone, as the format defines them.
Bytes Unfilter(const Bytes& rows, size_t width, size_t height) {
    const size_t rowBytes = 3 * width;
    Bytes pixels(rowBytes * height);
    for (size_t y = 0; y < height; ++y) {
        // Each stored row has its filter byte in front, so rows lie rowBytes + 1 apart here but
        // rowBytes apart in pixels.
        const uint8_t filter = rows[y * (rowBytes + 1)];
        EXPECT_LE(filter, 4) << "row " << y;
        for (size_t i = 0; i < rowBytes; ++i) {
            // The neighbours are the same channel to the left, above, and above left, and count as
            // 0 outside the picture. They are read from the restored pixels, so rows and bytes
            // must be handled in ascending order.
            const int a = i >= 3 ? pixels[y * rowBytes + i - 3] : 0;
            const int b = y > 0 ? pixels[(y - 1) * rowBytes + i] : 0;
            const int c = i >= 3 && y > 0 ? pixels[(y - 1) * rowBytes + i - 3] : 0;
            int prediction = 0;
            if (filter == 1) prediction = a;
            if (filter == 2) prediction = b;
            // Added as int, so the sum does not wrap: 200 and 100 average to 150.
            if (filter == 3) prediction = (a + b) / 2;
            if (filter == 4) {
                // The Paeth filter takes the neighbour closest to a + b - c. With a = 10, b = 20,
                // c = 12, p is 18 and the distances are 8, 2 and 6, so b is used. Ties go to a,
                // then b; another order would restore other pixels.
                const int p = a + b - c;
                const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                prediction = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            // The cast keeps the sum modulo 256, as filtering does: 250 stored with prediction 10
            // gives 4.
            pixels[y * rowBytes + i] =
                static_cast<uint8_t>(rows[y * (rowBytes + 1) + 1 + i] + prediction);
        }
    }
    return pixels;
}

TEST(PngFile, ChecksumMatchesItsCheckValues) {
    EXPECT_EQ(Crc32(BytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(BytesOf("IEND")), 0xAE426082u);
    EXPECT_EQ(Crc32({}), 0u);
}

TEST(PngFile, TwoPixelRgbPictureChunkByChunk) {
    CSurface surface = *CSurface::Create(2, 1, PixelFormat::rgb32);
    // Colours hold red in the low byte, and a rectangle's right and bottom edges are excluded, so
    // this fills one pixel.
    surface.FillSolidRect({0, 0, 1, 1}, 0x0000FF);  // red
    surface.FillSolidRect({1, 0, 2, 1}, 0xFF0000);  // blue
    const std::vector<CChunk> chunks = ChunksOf(EncodePng(surface));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    // Width 2, height 1, 8 bits per channel, colour type 2 for RGB, then default compression,
    // filtering and no interlacing.
    EXPECT_EQ(chunks[0].data, (Bytes{0, 0, 0, 2, 0, 0, 0, 1, 8, 2, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    // No filter leaves a smaller sum than none: the row as it is.
    EXPECT_EQ(Inflate(chunks[1].data, 7), (Bytes{0, 0xFF, 0, 0, 0, 0, 0xFF}));
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
}

TEST(PngFile, IndexedPictureIsAPaletteImageOfItsIndices) {
    // Zeroed, so the entries not set below are black; entry 1 checks that.
    CPalette palette{};
    palette[0] = 0x123456;
    palette[7] = 0xABCDEF;
    palette[255] = 0x010203;
    CSurface surface = *CSurface::Create(200, 120, PixelFormat::indexed8, palette);
    surface.FillSolidRect({0, 0, 200, 120}, 0x123456);
    surface.FillSolidRect({10, 20, 30, 40}, 0xABCDEF);
    surface.FillSolidRect({199, 119, 200, 120}, 0x010203);
    const Bytes png = EncodePng(surface);
    const std::vector<CChunk> chunks = ChunksOf(png);
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[0].data, (Bytes{0, 0, 0, 200, 0, 0, 0, 120, 8, 3, 0, 0, 0}));
    ASSERT_EQ(chunks[1].type, "PLTE");
    ASSERT_EQ(chunks[1].data.size(), 768u);
    const std::map<size_t, Bytes> entries = {
        {0, {0x56, 0x34, 0x12}}, {7, {0xEF, 0xCD, 0xAB}}, {255, {0x03, 0x02, 0x01}}, {1, {0, 0, 0}}};
    for (const auto& [index, rgb] : entries) {
        EXPECT_EQ(Bytes(chunks[1].data.begin() + 3 * index, chunks[1].data.begin() + 3 * index + 3),
                  rgb)
            << "entry " << index;
    }
    ASSERT_EQ(chunks[2].type, "IDAT");
    const Bytes rows = Inflate(chunks[2].data, 120 * 201);
    ASSERT_EQ(rows.size(), 120 * 201u);
    for (size_t y = 0; y < 120; ++y) {
        // Filter 0 lets the loop below compare the stored bytes directly with palette indices,
        // without Unfilter.
        EXPECT_EQ(rows[y * 201], 0) << "row " << y << " is filtered";
        for (size_t x = 0; x < 200; ++x) {
            const bool square = x >= 10 && x < 30 && y >= 20 && y < 40;
            const uint8_t expected = square ? 7 : (x == 199 && y == 119 ? 255 : 0);
            ASSERT_EQ(rows[y * 201 + 1 + x], expected) << x << ", " << y;
        }
    }
    // A picture of three flat areas compresses to a small part of its rows.
    EXPECT_LT(png.size(), rows.size() / 20);
}

TEST(PngFile, RgbRowsComeBackThroughTheirFilters) {
    // Gradients, edges and noise-like values, so that rows choose different filters.
    constexpr int kWidth = 37, kHeight = 23;
    CSurface surface = *CSurface::Create(kWidth, kHeight, PixelFormat::rgb32);
    Bytes expected;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t r = static_cast<uint8_t>(x * 7 + y);
            // Constant in the first ten rows, then products that wrap: x = 36, y = 22 gives 10296,
            // stored as 56.
            const uint8_t g = static_cast<uint8_t>(y < 10 ? 200 : x * y * 13);
            const uint8_t b = static_cast<uint8_t>((x * 31 + y * 17) % 251);
            surface.FillSolidRect({x, y, x + 1, y + 1}, Rgb(r, g, b));
            expected.insert(expected.end(), {r, g, b});
        }
    }
    const std::vector<CChunk> chunks = ChunksOf(EncodePng(surface));
    ASSERT_EQ(chunks.size(), 3u);
    const Bytes rows = Inflate(chunks[1].data, kHeight * (1 + 3 * kWidth));
    ASSERT_EQ(rows.size(), size_t{kHeight} * (1 + 3 * kWidth));
    EXPECT_EQ(Unfilter(rows, kWidth, kHeight), expected);
    std::map<uint8_t, int> filters;
    // Counts rows per filter byte, so the map's size is the number of different filters used.
    for (int y = 0; y < kHeight; ++y) ++filters[rows[size_t(y) * (1 + 3 * kWidth)]];
    EXPECT_GE(filters.size(), 2u) << "every row took the same filter";
}

TEST(PngFile, WritesTheFileAndRefusesAFolder) {
    CSurface surface = *CSurface::Create(3, 2, PixelFormat::rgb32);
    const CTempFolder folder;
    const std::filesystem::path path = folder / "picture.png";
    ASSERT_TRUE(WritePngFile(surface, path));
    std::ifstream file(path, std::ios::binary);
    // The parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const Bytes written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, EncodePng(surface));
    // The path names an existing folder, which cannot be opened as a file to write.
    EXPECT_FALSE(WritePngFile(surface, folder.path()));
}

}  // namespace
