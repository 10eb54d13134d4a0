// Saving over a file: the old file survives every failure, and nothing is left behind.
#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/exceptions.h"
#include "tests/platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

auto Writes(const std::string& text) {
    return [text](CFile& file) { file.Write(text.data(), text.size()); };
}

long EntriesIn(const CTempFolder& folder) {
    return std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator());
}

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
    const CTempFolder folder;
    const fs::path path = folder / "plan.NorvoDWG";
    ReplaceFile(path, Writes("first"));
    EXPECT_EQ(ReadText(path), "first");

    fs::permissions(path, fs::perms(0640));
    ReplaceFile(path, Writes("second"));
    EXPECT_EQ(ReadText(path), "second");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    EXPECT_EQ(EntriesIn(folder), 1);
}

TEST(ReplaceFile, AFailedWriteLeavesTheOldFileAsItWas) {
    const CTempFolder folder;
    const fs::path path = folder / "plan.NorvoDWG";
    WriteText(path, "the user's drawing");
    EXPECT_THROW(ReplaceFile(path,
                             [](CFile& file) {
                                 file.Write("half", 4);
                                 throw CArchiveException(CArchiveException::generic);
                             }),
                 CArchiveException);
    EXPECT_EQ(ReadText(path), "the user's drawing");
    EXPECT_EQ(EntriesIn(folder), 1) << "the temporary file was left behind";
}

TEST(ReplaceFile, FailuresOfTheFileSystemAreFileExceptions) {
    const CTempFolder folder;
    // No folder to put the file in.
    try {
        ReplaceFile(folder / "missing" / "plan.NorvoDWG", Writes("x"));
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.cause(), CFileException::fileNotFound);
    }
    // The name is taken by a folder, which a file cannot replace.
    fs::create_directories(folder / "plan.NorvoDWG" / "inside");
    EXPECT_THROW(ReplaceFile(folder / "plan.NorvoDWG", Writes("x")), CFileException);
    EXPECT_TRUE(fs::is_directory(folder / "plan.NorvoDWG" / "inside"));
    EXPECT_EQ(EntriesIn(folder), 1);
}

}  // namespace
