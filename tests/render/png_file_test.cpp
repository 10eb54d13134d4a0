// The PNG writer: its checksums against their published check values, and the bytes of
// small pictures laid out by hand.
#include "platform/png_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/surface.h"
#include "tests/platform/temp_folder.h"

namespace {

std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

TEST(PngFile, ChecksumsMatchTheirCheckValues) {
    EXPECT_EQ(Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(Bytes("IEND")), 0xAE426082u);
    EXPECT_EQ(Crc32({}), 0u);
    EXPECT_EQ(Adler32(Bytes("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(Adler32({}), 1u);
    // Long runs of 0xFF reduce their sums before they overflow: a = 1 + 255 n, b is the sum
    // of every a, both modulo 65521.
    const std::vector<uint8_t> ones(100000, 0xFF);
    uint64_t a = 1, b = 0;
    for (size_t i = 0; i < ones.size(); ++i) {
        a = (a + 0xFF) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Adler32(ones), static_cast<uint32_t>(b << 16 | a));
}

TEST(PngFile, TwoPixelPictureByteForByte) {
    CSurface surface = *CSurface::Create(2, 1, PixelFormat::rgb32);
    surface.FillSolidRect({0, 0, 1, 1}, 0x0000FF);  // red
    surface.FillSolidRect({1, 0, 2, 1}, 0xFF0000);  // blue
    const std::vector<uint8_t> png = EncodePng(surface);

    std::vector<uint8_t> expected = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto chunk = [&](std::string_view type, const std::vector<uint8_t>& data) {
        for (int shift = 24; shift >= 0; shift -= 8)
            expected.push_back(uint8_t(data.size() >> shift));
        std::vector<uint8_t> body(type.begin(), type.end());
        body.insert(body.end(), data.begin(), data.end());
        expected.insert(expected.end(), body.begin(), body.end());
        const uint32_t crc = Crc32(body);
        for (int shift = 24; shift >= 0; shift -= 8) expected.push_back(uint8_t(crc >> shift));
    };
    chunk("IHDR", {0, 0, 0, 2, 0, 0, 0, 1, 8, 2, 0, 0, 0});
    // zlib header, one final stored block of 7 bytes (filter 0, then R G B twice), and the
    // Adler-32 of those bytes: a = 1 + 255 + 255 = 511, b = 1 + 5 * 256 + 511 = 1792.
    chunk("IDAT", {0x78, 0x01, 0x01, 0x07, 0x00, 0xF8, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0x07, 0x00,
                   0x01, 0xFF});
    chunk("IEND", {});
    EXPECT_EQ(png, expected);
    EXPECT_EQ(std::vector<uint8_t>(png.end() - 12, png.end()),
              (std::vector<uint8_t>{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
}

TEST(PngFile, LargePicturesSpanSeveralStoredBlocks) {
    // 200 x 120 pixels: rows of 1 + 600 bytes, 72120 bytes in all: one block of 65535, one of
    // 6585.
    CSurface surface = *CSurface::Create(200, 120, PixelFormat::indexed8, [] {
        CPalette palette{};
        palette[0] = 0x123456;
        return palette;
    }());
    const std::vector<uint8_t> png = EncodePng(surface);
    const size_t idat = 8 + 25;  // signature, IHDR
    const uint32_t length = BigEndian32(png, idat);
    ASSERT_EQ(std::string_view(reinterpret_cast<const char*>(&png[idat + 4]), 4), "IDAT");
    const std::vector<uint8_t> stream(png.begin() + idat + 8, png.begin() + idat + 8 + length);
    ASSERT_EQ(stream.size(), 2 + 5 + 65535 + 5 + 6585 + 4u);

    std::vector<uint8_t> rows;
    size_t at = 2;
    for (const auto& [final, size] : {std::pair{0, 65535}, std::pair{1, 6585}}) {
        EXPECT_EQ(stream[at], final);
        EXPECT_EQ(stream[at + 1] | stream[at + 2] << 8, size);
        EXPECT_EQ((stream[at + 3] | stream[at + 4] << 8) ^ 0xFFFF, size);
        rows.insert(rows.end(), stream.begin() + at + 5, stream.begin() + at + 5 + size);
        at += 5 + size;
    }
    ASSERT_EQ(rows.size(), 72120u);
    EXPECT_EQ(BigEndian32(stream, at), Adler32(rows));
    // Every row is filter 0 and the palette colour as R, G, B.
    for (size_t row = 0; row < 120; ++row) {
        const size_t start = row * 601;
        EXPECT_EQ(rows[start], 0);
        EXPECT_EQ(rows[start + 1], 0x56);
        EXPECT_EQ(rows[start + 2], 0x34);
        EXPECT_EQ(rows[start + 600], 0x12);
    }
}

TEST(PngFile, WritesTheFileAndRefusesAFolder) {
    CSurface surface = *CSurface::Create(3, 2, PixelFormat::rgb32);
    const CTempFolder folder;
    const std::filesystem::path path = folder / "picture.png";
    ASSERT_TRUE(WritePngFile(surface, path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    EXPECT_EQ(written, EncodePng(surface));
    EXPECT_FALSE(WritePngFile(surface, folder.path()));
}

}  // namespace
