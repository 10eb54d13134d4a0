// The archive: exact bytes of each primitive and of the string form, every form the
// reader accepts, and refusal of short or lying input.
#include "platform/archive.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/exceptions.h"
#include "platform/file.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs write on a storing archive over an empty memory file and returns what arrived there. The
// inner block is needed: the archive buffers, and its bytes reach the file when it is destroyed,
// so file.bytes() read inside the block could still be empty.
Bytes Stored(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    {
        CArchive archive(file, CArchive::Mode::store);
        write(archive);
    }
    return file.bytes();
}

// Joins a hand-written header to a generated body, so the long string cases spell out only the
// bytes that matter.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// n bytes of ASCII text "abc...zabc..." and the same text as UTF-16.
Bytes AsciiBytes(size_t n) {
    Bytes bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>('a' + i % 26);
    return bytes;
}
Bytes Utf16Bytes(size_t n) {
    Bytes bytes;
    // Low byte first, then a zero high byte: 'a' becomes 0x61 0x00.
    for (uint8_t c : AsciiBytes(n)) bytes.insert(bytes.end(), {c, 0});
    return bytes;
}
std::u16string AsciiText(size_t n) {
    std::u16string text;
    for (uint8_t c : AsciiBytes(n)) text += static_cast<char16_t>(c);
    return text;
}

// Reads one string from the start of the bytes. Anything left behind it goes unnoticed, so these
// cases check the returned text, not how many bytes were consumed.
std::u16string ReadStringFrom(const Bytes& bytes) {
    CMemFile file(bytes);
    CArchive archive(file, CArchive::Mode::load);
    return archive.ReadString();
}

// Expects read to fail with the cause endOfFile. A plain EXPECT_THROW would check the type but not
// the cause, and the same exception type also reports other faults such as a bad class or index.
void ExpectEndOfFile(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes);
    CArchive archive(file, CArchive::Mode::load);
    try {
        read(archive);
        ADD_FAILURE() << "read " << bytes.size() << " bytes without an error";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.cause(), CArchiveException::endOfFile) << bytes.size() << " bytes";
    }
}

TEST(Archive, PrimitivesAreLittleEndian) {
    struct Case {
        const char* name;
        std::function<void(CArchive&)> write;
        Bytes expected;
    };
    // Negative integers are stored in two's complement: -2 as a word is 0xFFFE, so FE comes first.
    // A double is its 64 IEEE bits, low byte first: 1.0 is 0x3FF0000000000000, which puts F0 3F at
    // the end.
    const Case cases[] = {
        {"byte", [](CArchive& a) { a.WriteByte(0xAB); }, {0xAB}},
        {"word", [](CArchive& a) { a.WriteWord(0x1234); }, {0x34, 0x12}},
        {"short -2", [](CArchive& a) { a.WriteShort(-2); }, {0xFE, 0xFF}},
        {"dword", [](CArchive& a) { a.WriteDword(0x12345678); }, {0x78, 0x56, 0x34, 0x12}},
        {"int -1", [](CArchive& a) { a.WriteInt(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"double 1", [](CArchive& a) { a.WriteDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        // -2.5 = -1.25 * 2^1: sign set, exponent 0x400, fraction 0x4000000000000.
        {"double -2.5", [](CArchive& a) { a.WriteDouble(-2.5); }, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}},
        {"bytes", [](CArchive& a) { a.WriteBytes("NR", 2); }, {'N', 'R'}},
    };
    for (const Case& c : cases) EXPECT_EQ(Stored(c.write), c.expected) << c.name;
}

TEST(Archive, StringIsWrittenInTheUtf16Form) {
    struct Case {
        const char* name;
        std::u16string text;
        Bytes expected;
    };
    // The form opens with FF FE FF, then counts UTF-16 units, not bytes. Up to 254 the count is
    // one byte; from 255 an FF byte leads to a word; from 0xFFFE the word is FFFF and a dword
    // follows. The word form stops at 0xFFFD because FF followed by the word 0xFFFE has the same
    // bytes as the opening mark. The cases sit on both sides of these two limits.
    const Case cases[] = {
        {"empty", u"", {0xFF, 0xFE, 0xFF, 0x00}},
        {"AB", u"AB", {0xFF, 0xFE, 0xFF, 0x02, 'A', 0, 'B', 0}},
        {"euro sign", u"\u20AC", {0xFF, 0xFE, 0xFF, 0x01, 0xAC, 0x20}},
        // A character outside the BMP counts as its two surrogates.
        {"surrogates", u"\U0001F600", {0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}},
        {"254 units", AsciiText(254), Concat({{0xFF, 0xFE, 0xFF, 0xFE}, Utf16Bytes(254)})},
        {"255 units", AsciiText(255),
         Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}, Utf16Bytes(255)})},
        {"0xFFFD units", AsciiText(0xFFFD),
         Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}, Utf16Bytes(0xFFFD)})},
        {"0xFFFE units", AsciiText(0xFFFE),
         Concat(
             {{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}, Utf16Bytes(0xFFFE)})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Stored([&](CArchive& a) { a.WriteString(c.text); }), c.expected) << c.name;
        // The reader gets the expected bytes, not the writer's output, so a mistake shared by both
        // cannot cancel itself out.
        EXPECT_EQ(ReadStringFrom(c.expected), c.text) << c.name;
    }
}

TEST(Archive, ReadsEverySingleByteForm) {
    struct Case {
        const char* name;
        Bytes input;
        std::u16string expected;
    };
    // Without the FF FE FF mark the text has one byte per character, read as code page 1252: 0x80
    // is the euro sign U+20AC and 0x9F is U+0178. The length grows as in the UTF-16 form: 300 is
    // 0x012C, stored as FF 2C 01, and 65536 is FF FF FF 00 00 01 00. A length form wider than the
    // text needs is accepted too, as with "xy".
    const Case cases[] = {
        {"empty", {0x00}, u""},
        {"byte length", {0x03, 'a', 'b', 'c'}, u"abc"},
        {"code page 1252", {0x03, 0x80, 0xE9, 0x9F}, u"\u20AC\u00E9\u0178"},
        {"254 with a byte length", Concat({{0xFE}, AsciiBytes(254)}), AsciiText(254)},
        {"word length", Concat({{0xFF, 0x2C, 0x01}, AsciiBytes(300)}), AsciiText(300)},
        {"short text with a word length", {0xFF, 0x02, 0x00, 'x', 'y'}, u"xy"},
        {"word length 0xFFFD", Concat({{0xFF, 0xFD, 0xFF}, AsciiBytes(0xFFFD)}), AsciiText(0xFFFD)},
        {"dword length", Concat({{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, AsciiBytes(65536)}),
         AsciiText(65536)},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadStringFrom(c.input), c.expected) << c.name;
}

TEST(Archive, ReadsEveryUtf16LengthForm) {
    struct Case {
        const char* name;
        Bytes input;
        std::u16string expected;
    };
    // These repeat the length forms behind the UTF-16 mark. The count is in units, so 2C 01
    // announces 300 units and 600 bytes of text. The letter U+0441 is stored as 41 04, and a
    // single 'q' may carry a word length that the writer would not choose.
    const Case cases[] = {
        {"byte length", {0xFF, 0xFE, 0xFF, 0x01, 0x41, 0x04}, u"\u0441"},
        {"short text with a word length", {0xFF, 0xFE, 0xFF, 0xFF, 0x01, 0x00, 'q', 0}, u"q"},
        {"word length", Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}, Utf16Bytes(300)}),
         AsciiText(300)},
        {"dword length",
         Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, Utf16Bytes(65536)}),
         AsciiText(65536)},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadStringFrom(c.input), c.expected) << c.name;
}

TEST(Archive, RoundTripAcrossBufferBoundaries) {
    // Includes values that a careless conversion would lose: negative zero, the subnormal 1e-310
    // and an infinity.
    const double doubles[] = {0.0, -0.0, 1e-310, 1e308, -std::numeric_limits<double>::infinity(),
                              0.1};
    // 70000 units need the dword length and fill 140000 bytes. The short text after it shows that
    // the reader stops exactly at the end of the long one.
    const std::u16string texts[] = {u"", u"Layer \u00C4\u20AC\U0001F600", AsciiText(255),
                                    AsciiText(70000), AsciiText(3)};
    CMemFile file;
    {
        CArchive out(file, CArchive::Mode::store);
        // One round writes 1 + 2 + 4 = 7 bytes, 140000 in all. Seven shares no factor with a power
        // of two, so buffer ends of such a size fall at changing places, also inside a value. The
        // largest product, 19999 * 70001 = 1399949999, still fits an int.
        for (int i = 0; i < 20000; ++i) {
            out.WriteByte(static_cast<uint8_t>(i));
            out.WriteShort(static_cast<int16_t>(-i));
            out.WriteInt(i * -70001);
        }
        for (double d : doubles) out.WriteDouble(d);
        for (const std::u16string& text : texts) out.WriteString(text);
        out.Flush();
    }
    // Storing left the file position at the end; without this the loading archive would find
    // nothing to read.
    file.Seek(0, CFile::SeekFrom::begin);
    CArchive in(file, CArchive::Mode::load);
    for (int i = 0; i < 20000; ++i) {
        // ASSERT stops at the first mismatch, since after one wrong read the thousands that follow
        // would be wrong as well.
        ASSERT_EQ(in.ReadByte(), static_cast<uint8_t>(i));
        ASSERT_EQ(in.ReadShort(), static_cast<int16_t>(-i));
        ASSERT_EQ(in.ReadInt(), i * -70001);
    }
    for (double d : doubles) {
        // Compares bits, because -0.0 == 0.0 would hide a lost sign.
        EXPECT_EQ(std::bit_cast<uint64_t>(in.ReadDouble()), std::bit_cast<uint64_t>(d));
    }
    for (const std::u16string& text : texts) EXPECT_EQ(in.ReadString(), text);
    EXPECT_EQ(in.RemainingBytes(), 0u);
    EXPECT_THROW(in.ReadByte(), CArchiveException);
}

// Skips within the read-ahead and past it land where reading would, and a skip past the end
// is the end of the file.
TEST(Archive, SkipsLandWhereReadingWould) {
    CMemFile file;
    {
        CArchive out(file, CArchive::Mode::store);
        // The dword at index i holds i, so a value read back tells where the reader stands.
        for (uint32_t i = 0; i < 100000; ++i) out.WriteDword(i);
        out.Flush();
    }
    file.Seek(0, CFile::SeekFrom::begin);
    CArchive in(file, CArchive::Mode::load);
    uint32_t index = 0;
    // Short skips are mixed with long ones, and a read follows a skip, so the index moves on by
    // skipped + 1. After 0, 1 and 3 the values read are 0, 2 and 6; the skip of 16000 then lands
    // on 16007, at byte 64028. The last value read is 56019.
    for (const uint32_t skipped : {0u, 1u, 3u, 16000u, 2u, 40000u, 7u}) {
        SCOPED_TRACE(skipped);
        in.Skip(uint64_t{skipped} * 4);
        index += skipped;
        // The position counts what the caller has consumed, not how far the archive has read
        // ahead.
        EXPECT_EQ(in.ReadPosition(), uint64_t{index} * 4);
        EXPECT_EQ(in.ReadDword(), index);
        ++index;
    }
    // index is now 56020, so 43980 dwords or 175920 bytes remain, whether still in the file or
    // already buffered.
    EXPECT_EQ(in.RemainingBytes(), (100000u - index) * 4u);
    EXPECT_THROW(in.Skip(in.RemainingBytes() + 1), CArchiveException);
}

TEST(Archive, EveryShortReadIsEndOfFile) {
    struct Case {
        const char* name;
        Bytes full;
        std::function<void(CArchive&)> read;
    };
    const auto string = [](CArchive& a) { a.ReadString(); };
    // Whole, valid inputs with the call that reads them; the loop below shortens them. The string
    // forms appear with byte, word and dword lengths, because a cut can fall in the mark, in the
    // length or in the text.
    const Case cases[] = {
        {"byte", {0x01}, [](CArchive& a) { a.ReadByte(); }},
        {"word", {0x01, 0x02}, [](CArchive& a) { a.ReadWord(); }},
        {"dword", {1, 2, 3, 4}, [](CArchive& a) { a.ReadDword(); }},
        {"double", {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, [](CArchive& a) { a.ReadDouble(); }},
        {"bytes", AsciiBytes(5000),
         [](CArchive& a) {
             Bytes into(5000);
             a.ReadBytes(into.data(), into.size());
         }},
        {"single-byte, byte length", {0x03, 'a', 'b', 'c'}, string},
        {"single-byte, word length", Concat({{0xFF, 0x2C, 0x01}, AsciiBytes(300)}), string},
        {"single-byte, dword length",
         Concat({{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, AsciiBytes(65536)}), string},
        {"UTF-16, byte length", {0xFF, 0xFE, 0xFF, 0x02, 'A', 0, 'B', 0}, string},
        {"UTF-16, word length", Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}, Utf16Bytes(300)}),
         string},
        {"UTF-16, dword length",
         Concat({{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}, Utf16Bytes(65536)}),
         string},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every cut inside the header and the first bytes, and one byte short of the end.
        for (size_t size = 0; size < c.full.size(); ++size) {
            // For the 5000 bytes this tries the sizes 0 to 16 and 4999. The longest header here
            // has ten bytes, so the cuts inside it are covered without running through the
            // 65536-character cases byte by byte.
            if (size > 16 && size + 1 < c.full.size()) continue;
            ExpectEndOfFile(Bytes(c.full.begin(), c.full.begin() + size), c.read);
        }
    }
}

// Lengths far beyond the file must be refused before the text is allocated; were the
// archive to allocate first, these would ask for gigabytes.
TEST(Archive, LengthBeyondTheFileIsRefusedBeforeAllocation) {
    // The first two inputs claim 0xFFFFFFFF and 0x7FFFFFFF single-byte characters with two bytes
    // present. The third claims 0xFFFFFFFF UTF-16 units. The last claims 0x80000000 units, and
    // twice that is 2^32, which would wrap to 0 bytes in 32-bit arithmetic and look as if it
    // fitted.
    const Bytes cases[] = {
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 'b'},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'},
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0},
        {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80},
    };
    for (const Bytes& input : cases) {
        ExpectEndOfFile(input, [](CArchive& a) { a.ReadString(); });
    }
}

TEST(Archive, BufferedBytesReachTheFileWhenTheArchiveEnds) {
    CMemFile file;
    {
        CArchive out(file, CArchive::Mode::store);
        out.WriteDword(7);
        EXPECT_EQ(file.GetLength(), 0u);  // still buffered
    }
    EXPECT_EQ(file.bytes(), (Bytes{7, 0, 0, 0}));

    // A loading archive reads ahead; ending it gives the unread bytes back to the file.
    CMemFile source(AsciiBytes(100));
    {
        CArchive in(source, CArchive::Mode::load);
        EXPECT_EQ(in.ReadByte(), 'a');
        // Counts the unread bytes wherever they are: 100 less the one read, although the archive
        // may already have taken them from the file.
        EXPECT_EQ(in.RemainingBytes(), 99u);
    }
    // Whoever reads the file next goes on right after the last byte the archive handed out.
    EXPECT_EQ(source.GetPosition(), 1u);
}

TEST(Archive, WrongDirectionIsRefused) {
    CMemFile file(Bytes{1, 2, 3, 4});
    CArchive in(file, CArchive::Mode::load);
    EXPECT_THROW(in.WriteByte(1), CArchiveException);
    CArchive out(file, CArchive::Mode::store);
    EXPECT_THROW(out.ReadByte(), CArchiveException);
    // A storing archive has nothing to read, so it answers 0 although the file holds four bytes.
    EXPECT_EQ(out.RemainingBytes(), 0u);
}

}  // namespace
