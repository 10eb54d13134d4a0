// Files under the archive: the memory file and the disk file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <vector>

#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "tests/platform/temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The same position rules hold for both kinds of file.
void ExpectSeekAndRead(CFile& file) {
    // The file holds the bytes 10, 11, ..., 19.
    ASSERT_EQ(file.GetLength(), 10u);
    // The three origins in turn: 3 from the start, 3 + 2 = 5 from the current position, and 10 - 4
    // = 6 from the end.
    EXPECT_EQ(file.Seek(3, CFile::SeekFrom::begin), 3u);
    EXPECT_EQ(file.Seek(2, CFile::SeekFrom::current), 5u);
    EXPECT_EQ(file.Seek(-4, CFile::SeekFrom::end), 6u);
    uint8_t buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 2), 2u);
    EXPECT_EQ(buffer[0], 16);
    EXPECT_EQ(buffer[1], 17);
    // Past the end: only what is left, then nothing.
    EXPECT_EQ(file.Read(buffer, 8), 2u);
    // The two bytes left, 18 and 19, went to the front of the buffer. A short read is reported by
    // its count, not by an exception.
    EXPECT_EQ(buffer[1], 19);
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.Seek(-10, CFile::SeekFrom::current), 0u);
    // A target before the start is refused, whereas -10 from position 10 just reaches 0.
    EXPECT_THROW(file.Seek(-1, CFile::SeekFrom::begin), CFileException);
}

Bytes TenBytes() {
    // The byte at offset n is 10 + n, so a value read shows where it came from.
    return {10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
}

TEST(MemFile, SeekAndReadPastTheEnd) {
    CMemFile file(TenBytes());
    ExpectSeekAndRead(file);
}

TEST(MemFile, WritesOverwriteGrowAndFillGapsWithZeros) {
    CMemFile file(Bytes{1, 2, 3});
    file.Seek(1, CFile::SeekFrom::begin);
    file.Write("\x09", 1);
    // Two past the end of three bytes is position 5. The seek alone is allowed there; the write of
    // 7 then fills offsets 3 and 4 with zeros and leaves the position at 6.
    file.Seek(2, CFile::SeekFrom::end);
    file.Write("\x07", 1);
    EXPECT_EQ(file.bytes(), (Bytes{1, 9, 3, 0, 0, 7}));
    EXPECT_EQ(file.GetPosition(), 6u);
}

// Writes the ten bytes to a file in folder and answers its path.
std::filesystem::path WriteTenBytes(const CTempFolder& folder) {
    const auto path = folder / "ten.bin";
    CDiskFile file(path, CDiskFile::Mode::write);
    const Bytes bytes = TenBytes();
    file.Write(bytes.data(), bytes.size());
    file.Close();
    return path;
}

TEST(DiskFile, WriteThenSeekAndRead) {
    const CTempFolder folder;
    const auto path = WriteTenBytes(folder);
    CDiskFile file(path, CDiskFile::Mode::read);
    // Runs the same checks as the memory file, so the two kinds cannot drift apart.
    ExpectSeekAndRead(file);
    EXPECT_THROW(file.Write("x", 1), CFileException);

    // Opening for writing truncates.
    { CDiskFile again(path, CDiskFile::Mode::write); }
    EXPECT_EQ(CDiskFile(path, CDiskFile::Mode::read).GetLength(), 0u);
}

// Reads at offsets leave every position alone, the file's and each view's, and give only
// what the file holds past the offset.
void ExpectReadsAtOffsets(CFile& file) {
    // The file holds the bytes 10, 11, ..., 19.
    file.Seek(4, CFile::SeekFrom::begin);
    uint8_t buffer[8] = {};
    // Starts at a value no read here can give, so a ReadAt that forgot to set the count would be
    // noticed.
    size_t got = 99;
    ASSERT_TRUE(file.ReadAt(7, buffer, 8, got));
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(buffer[0], 17);
    EXPECT_EQ(buffer[2], 19);
    // An offset past the end is no failure: the call succeeds with a count of 0.
    ASSERT_TRUE(file.ReadAt(12, buffer, 8, got));
    EXPECT_EQ(got, 0u);
    // Views that start at offsets 2 and 8 of the same file. Their reads are interleaved: first
    // takes 12, 13, 14, second takes 18, 19, and first must then go on with 15. A position shared
    // between them would break that.
    CFileView first(file, 2);
    CFileView second(file, 8);
    EXPECT_EQ(first.Read(buffer, 3), 3u);
    EXPECT_EQ(buffer[0], 12);
    EXPECT_EQ(second.Read(buffer, 8), 2u);
    EXPECT_EQ(buffer[0], 18);
    EXPECT_EQ(first.Read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], 15);
    // The length is that of the whole file, not of the part after the view's start.
    EXPECT_EQ(first.GetLength(), 10u);
    // Still where the Seek above put it, after the direct reads and those of both views.
    EXPECT_EQ(file.GetPosition(), 4u);
    // A view is for reading only, even over a memory file that could itself be written.
    EXPECT_THROW(first.Write("x", 1), CFileException);
    // first stands at 6 after its four bytes, so -7 would lead to -1.
    EXPECT_THROW(first.Seek(-7, CFile::SeekFrom::current), CFileException);
}

TEST(MemFile, ReadsAtOffsetsAndViewsKeepTheirOwnPositions) {
    CMemFile file(TenBytes());
    ExpectReadsAtOffsets(file);
}

TEST(DiskFile, ReadsAtOffsetsAndViewsKeepTheirOwnPositions) {
    const CTempFolder folder;
    CDiskFile file(WriteTenBytes(folder), CDiskFile::Mode::read);
    ExpectReadsAtOffsets(file);
}

TEST(DiskFile, OpenFailuresCarryCauseAndPath) {
    const CTempFolder folder;
    // Opened plainly, a FIFO would wait for a writer forever.
    ASSERT_EQ(::mkfifo((folder / "pipe.NorvoDWG").c_str(), 0644), 0);
    struct Case {
        const char* name;
        std::filesystem::path path;
        CDiskFile::Mode mode;
        CFileException::Cause cause;
    };
    // The cause tells a path that is not there from one that exists but is no regular file. A
    // missing parent folder counts as fileNotFound even when writing. The system itself would let
    // /dev/null be opened for writing, so that refusal has to come from CDiskFile.
    const Case cases[] = {
        {"missing file", folder / "missing.NorvoDWG", CDiskFile::Mode::read,
         CFileException::fileNotFound},
        {"missing folder", folder / "no" / "such.NorvoDWG", CDiskFile::Mode::write,
         CFileException::fileNotFound},
        {"folder read as a file", folder.path(), CDiskFile::Mode::read,
         CFileException::accessDenied},
        {"folder written as a file", folder.path(), CDiskFile::Mode::write,
         CFileException::accessDenied},
        {"FIFO read as a file", folder / "pipe.NorvoDWG", CDiskFile::Mode::read,
         CFileException::accessDenied},
        {"device written as a file", "/dev/null", CDiskFile::Mode::write,
         CFileException::accessDenied},
    };
    for (const Case& c : cases) {
        try {
            CDiskFile file(c.path, c.mode);
            ADD_FAILURE() << c.name << " opened";
        } catch (const CFileException& error) {
            EXPECT_EQ(error.cause(), c.cause) << c.name;
            // The exception carries the path, so a caller can name the file in its report.
            EXPECT_EQ(error.path(), c.path) << c.name;
        }
    }
}

TEST(DiskFile, TruncatedFileEndsAnArchiveWithEndOfFile) {
    const CTempFolder folder;
    const auto path = folder / "short.NorvoDWG";
    {
        CDiskFile file(path, CDiskFile::Mode::write);
        // Declared after the file, so it is destroyed first, while the file it writes to is still
        // open.
        CArchive out(file, CArchive::Mode::store);
        out.WriteString(u"LAYER");
        out.WriteWord(1);  // half of a dword
        out.Flush();
    }
    CDiskFile file(path, CDiskFile::Mode::read);
    CArchive in(file, CArchive::Mode::load);
    EXPECT_EQ(in.ReadString(), u"LAYER");
    // The string took 4 header bytes and 10 of text, which leaves the lone word. ReadDword needs
    // four bytes, finds two, and must report the end instead of returning half a value.
    EXPECT_EQ(in.RemainingBytes(), 2u);
    try {
        in.ReadDword();
        ADD_FAILURE() << "read past the end";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.cause(), CArchiveException::endOfFile);
    }
}

}  // namespace
