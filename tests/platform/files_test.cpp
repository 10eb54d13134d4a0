// Files and folders: listings, existence, moving, deleting and reading whole files.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/exceptions.h"
#include "tests/platform/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the file helpers against real files, with a new CTempFolder for each test that touches the
// disk. A test sets the scene with WriteText or std::filesystem, calls the helper, then checks
// both its result and what is left on disk. Names cuts a listing down to bare file names, so that
// its order can be compared with a literal list. Paths that do not exist are expected to give
// false or an empty list, except in ReadFileBytes, which throws.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Names(const std::vector<fs::path>& paths) {
    std::vector<std::string> names;
    for (const fs::path& path : paths) names.push_back(path.filename().string());
    return names;
}

TEST(Files, ListingsSortWithoutRegardToCase) {
    const CTempFolder folder;
    // The names are made out of order and in mixed case. "NorvoDWG" has no dot, so it must be
    // absent from the filtered listing and present in the full one.
    for (const char* name :
         {"b.NorvoDWG", "A.norvodwg", "a2.NORVODWG", "c.txt", "x.txt", "X.txt", "NorvoDWG"}) {
        WriteText(folder / name, name);
    }
    // D.NorvoDWG is a folder with the filtered extension: it belongs in ListFolders and must not
    // turn up among the files.
    for (const char* name : {"beta", "Alpha", "D.NorvoDWG"}) fs::create_directory(folder / name);

    EXPECT_EQ(Names(ListFiles(folder.path(), u".NorvoDWG")),
              (std::vector<std::string>{"A.norvodwg", "a2.NORVODWG", "b.NorvoDWG"}));
    // Names equal but for case fall back to the exact order, so the listing is stable.
    EXPECT_EQ(Names(ListFiles(folder.path(), u"")),
              (std::vector<std::string>{"A.norvodwg", "a2.NORVODWG", "b.NorvoDWG", "c.txt",
                                        "NorvoDWG", "X.txt", "x.txt"}));
    EXPECT_EQ(Names(ListFolders(folder.path())),
              (std::vector<std::string>{"Alpha", "beta", "D.NorvoDWG"}));
    EXPECT_EQ(ListFiles(folder.path(), u".NorvoDWG").front(), folder / "A.norvodwg");

    // A folder that does not exist and a path that names a file both give an empty list, not an
    // exception.
    EXPECT_TRUE(ListFiles(folder / "missing", u"").empty());
    EXPECT_TRUE(ListFolders(folder / "c.txt").empty());
}

TEST(Files, ExistenceTellsFilesFromFolders) {
    const CTempFolder folder;
    WriteText(folder / "f", "x");
    EXPECT_TRUE(FileExists(folder / "f"));
    EXPECT_FALSE(FileExists(folder.path()));
    EXPECT_FALSE(FileExists(folder / "missing"));
    EXPECT_TRUE(FolderExists(folder.path()));
    EXPECT_FALSE(FolderExists(folder / "f"));
}

// Names that reach the program from its user are looked at before an extension is added:
// "sub/" would otherwise become the hidden "sub/.NorvoDWG", a device "/dev/null.NorvoDWG".
TEST(Files, CheckFileNameRefusesNamesThatNameNoFile) {
    const CTempFolder folder;
    WriteText(folder / "plan.NorvoDWG", "x");
    fs::create_directory(folder / "sub");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    fs::create_symlink(folder / "plan.NorvoDWG", folder / "link");
    fs::create_symlink("/dev/null", folder / "device");
    fs::create_symlink(folder / "gone", folder / "dangling");
    struct Case {
        fs::path name;
        FileNameFault fault;
    };
    const Case cases[] = {
        {"", FileNameFault::empty},
        {folder / "sub/", FileNameFault::folder},
        {folder / "new/", FileNameFault::folder},
        {folder / "sub", FileNameFault::folder},
        {folder / "sub" / ".", FileNameFault::folder},
        {"..", FileNameFault::folder},
        {"/dev/null", FileNameFault::notAFile},
        {folder / "pipe", FileNameFault::notAFile},
        {folder / "device", FileNameFault::notAFile},
        // A file, a link to one, a new name, a link to a new name, a name inside a missing
        // folder: the open or the save finds what is wrong with them.
        {folder / "plan.NorvoDWG", FileNameFault::none},
        {folder / "link", FileNameFault::none},
        {folder / "new.NorvoDWG", FileNameFault::none},
        {folder / "dangling", FileNameFault::none},
        {folder / "missing" / "plan", FileNameFault::none},
        {"plan", FileNameFault::none},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckFileName(c.name), c.fault) << c.name;
}

TEST(Files, MoveFileRefusesToReplace) {
    const CTempFolder folder;
    WriteText(folder / "a", "first");
    WriteText(folder / "b", "second");
    // The two texts differ in length, 5 and 6 bytes, so the sizes below show that neither file was
    // overwritten or swapped.
    EXPECT_FALSE(MoveFile(folder / "a", folder / "b"));
    EXPECT_EQ(ReadFileBytes(folder / "a").size(), 5u);
    EXPECT_EQ(ReadFileBytes(folder / "b").size(), 6u);

    EXPECT_TRUE(MoveFile(folder / "a", folder / "c"));
    EXPECT_FALSE(FileExists(folder / "a"));
    EXPECT_EQ(ReadFileBytes(folder / "c").size(), 5u);
    EXPECT_FALSE(MoveFile(folder / "missing", folder / "d"));
}

TEST(Files, DeleteFileLeavesFolders) {
    const CTempFolder folder;
    WriteText(folder / "f", "x");
    fs::create_directory(folder / "sub");
    EXPECT_TRUE(DeleteFile(folder / "f"));
    EXPECT_FALSE(FileExists(folder / "f"));
    EXPECT_FALSE(DeleteFile(folder / "f"));
    // The folder is empty, which std::filesystem::remove would delete, so a plain call to it would
    // not pass here.
    EXPECT_FALSE(DeleteFile(folder / "sub"));
    EXPECT_TRUE(FolderExists(folder / "sub"));
}

TEST(Files, WithExtensionAddsOnlyAMissingOne) {
    EXPECT_EQ(WithExtension("/d/a", u"NorvoDWG"), fs::path("/d/a.NorvoDWG"));
    // The extension is compared without regard to case, and the path keeps its own spelling.
    EXPECT_EQ(WithExtension("/d/a.norvodwg", u"NorvoDWG"), fs::path("/d/a.norvodwg"));
    // Another extension is kept and the new one added after it, unlike
    // fs::path::replace_extension.
    EXPECT_EQ(WithExtension("/d/a.dxf", u"NorvoDWG"), fs::path("/d/a.dxf.NorvoDWG"));
}

// A bounded read stops at its limit, even in a file far larger than memory (a sparse one).
TEST(Files, ReadFileBytesStopsAtTheLimit) {
    const CTempFolder folder;
    WriteText(folder / "text", "abcdef");
    const std::vector<uint8_t> start = ReadFileBytes(folder / "text", 4);
    EXPECT_EQ(std::string(start.begin(), start.end()), "abcd");
    EXPECT_EQ(ReadFileBytes(folder / "text", 100).size(), 6u);
    WriteText(folder / "huge", "");
    fs::resize_file(folder / "huge", uintmax_t{1} << 40);
    // The limit is odd, so it cannot fall on the end of a chunk of even size.
    EXPECT_EQ(ReadFileBytes(folder / "huge", 100001).size(), 100001u);
}

TEST(Files, ReadFileBytesReadsEverything) {
    const CTempFolder folder;
    // Longer than one read chunk, so the pieces must join.
    std::string text(70000, '\0');
    // A period of 251 shows chunks that are swapped or repeated: the byte at 65536 is 25, not 0 as
    // at the start.
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i % 251);
    WriteText(folder / "big", text);
    WriteText(folder / "empty", "");
    const std::vector<uint8_t> bytes = ReadFileBytes(folder / "big");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    EXPECT_TRUE(ReadFileBytes(folder / "empty").empty());
    try {
        ReadFileBytes(folder / "missing");
        ADD_FAILURE() << "read a missing file";
    } catch (const CFileException& error) {
        EXPECT_EQ(error.cause(), CFileException::fileNotFound);
        EXPECT_EQ(error.path(), folder / "missing");
    }
}

TEST(Files, TheDocumentsFolderIsTheOneUserDirsNames) {
    const fs::path home = "/home/ada";
    const std::pair<std::string, fs::path> cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "/home/ada/Dokumente"},
        {"# written by xdg-user-dirs-update\n  XDG_DOCUMENTS_DIR=\"/srv/papers\"\r\n", "/srv/papers"},
        // The home folder itself means that there is no folder of its own.
        {"XDG_DOCUMENTS_DIR=\"$HOME\"", "/home/ada"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"", "/home/ada"},
        // The last line counts, as the shell that reads the file would have it.
        {"XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"", "/home/ada/B"},
        // Nothing, or nothing that names a path.
        {"", ""},
        {"XDG_DOCUMENTS_DIR=$HOME/Documents", ""},
        {"XDG_DOCUMENTS_DIR=\"Documents\"", ""},
        {"#XDG_DOCUMENTS_DIR=\"$HOME/Documents\"", ""},
        {"XDG_DOCUMENTS_DIR=\"", ""},
    };
    for (const auto& [text, folder] : cases) {
        EXPECT_EQ(DocumentsFolderOfUserDirs(text, home), folder) << text;
    }
    EXPECT_EQ(DocumentsFolderOfUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Documents\"", {}), fs::path());
}

TEST(Files, ProgramFolderHoldsThisProgram) {
    // This ties the test to the name of its own executable, so renaming the build target means
    // changing this line.
    EXPECT_TRUE(FileExists(ProgramFolder() / "norvocad_platform_tests"));
}

}  // namespace
