// Files and folders on std::filesystem and POSIX.
#include "platform/files.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/file.h"
#include "platform/utf16.h"

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both give an empty path, so callers need a single empty()
// test.
fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? fs::path(value) : fs::path();
}

// Names compare without regard to case, then exactly, so the order is total.
void SortByName(std::vector<fs::path>& paths) {
    std::sort(paths.begin(), paths.end(), [](const fs::path& a, const fs::path& b) {
        const std::string nameA = a.filename().string();
        const std::string nameB = b.filename().string();
        const std::u16string upperA = ToUpper(FromUtf8(nameA));
        const std::u16string upperB = ToUpper(FromUtf8(nameB));
        // The exact comparison decides between names that differ in case alone: "A.txt" comes
        // before "a.txt", whatever order the folder yields them in.
        return upperA != upperB ? upperA < upperB : nameA < nameB;
    });
}

bool EndsWithNoCase(std::u16string_view name, std::u16string_view suffix) {
    // The length test comes first because the subtraction would wrap around for a name shorter
    // than the suffix.
    return name.size() >= suffix.size() &&
           EqualsNoCase(name.substr(name.size() - suffix.size()), suffix);
}

// Collects the entries that keep accepts, given the path and whether it is a folder, then sorts
// them. A listing that fails at the start or midway gives an empty list, not a partial one.
template <typename Keep>
std::vector<fs::path> ListEntries(const fs::path& folder, Keep keep) {
    std::vector<fs::path> paths;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        // Kept apart from error, so that an entry whose type can't be read is skipped without
        // ending the whole listing.
        std::error_code typeError;
        const bool isFolder = it->is_directory(typeError);
        if (!typeError && keep(it->path(), isFolder)) paths.push_back(it->path());
    }
    if (error) return {};
    SortByName(paths);
    return paths;
}

}  // namespace

fs::path HomeFolder() {
    fs::path home = FromEnvironment("HOME");
    if (!home.empty()) return home;
    // The account record lies in storage that a later lookup may overwrite, so the folder name is
    // copied into a path before returning.
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? fs::path(account->pw_dir) : fs::path();
}

fs::path ProgramFolder() {
    std::error_code error;
    // On Linux this link leads to the running executable, whatever the working directory or the
    // way the program was started.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable.parent_path();
}

// Consumes text line by line. A line that doesn't fit is skipped and leaves an earlier result in
// place. With home /home/a, the line XDG_DOCUMENTS_DIR="$HOME/Docs" gives /home/a/Docs.
fs::path DocumentsFolderOfUserDirs(std::string_view text, const fs::path& home) {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=";
    fs::path found;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Drops the line together with its newline; a last line without one takes all the
        // remaining text, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.starts_with(kKey)) continue;
        line.remove_prefix(kKey.size());
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        // The size test keeps a lone quote from passing as both the opening and the closing one.
        if (line.size() < 2 || line.front() != '"' || line.back() != '"') continue;
        const std::string_view value = line.substr(1, line.size() - 2);
        // The file's own forms: relative to the home folder, or absolute; the last line counts.
        if (value == "$HOME" || value.starts_with("$HOME/")) {
            if (home.empty()) continue;
            // Skips the six characters of "$HOME/". The bound is for a bare "$HOME", which has
            // five: substr throws when it starts past the end.
            const std::string_view rest = value.substr(std::min<size_t>(value.size(), 6));
            found = rest.empty() ? home : home / rest;
        } else if (value.starts_with('/')) {
            found = value;
        }
    }
    return found;
}

fs::path DocumentsFolder() {
    fs::path documents = FromEnvironment("XDG_DOCUMENTS_DIR");
    if (!documents.empty()) return documents;
    const fs::path home = HomeFolder();
    std::error_code error;
    fs::path config = FromEnvironment("XDG_CONFIG_HOME");
    // Without a home folder config stays empty; joining ".config" to an empty path would look in
    // the working directory.
    if (config.empty() && !home.empty()) config = home / ".config";
    // A regular file only: a pipe in its place would keep the program from starting.
    if (!config.empty() && fs::is_regular_file(config / "user-dirs.dirs", error)) {
        std::ifstream dirs(config / "user-dirs.dirs");
        // If the file can't be opened the text is empty, no folder is found in it, and the search
        // goes on to Documents below.
        const std::string text{std::istreambuf_iterator<char>(dirs), {}};
        documents = DocumentsFolderOfUserDirs(text, home);
        if (!documents.empty() && fs::is_directory(documents, error)) return documents;
    }
    if (!home.empty() && fs::is_directory(home / "Documents", error)) return home / "Documents";
    return home;
}

std::vector<fs::path> ListFiles(const fs::path& folder, std::u16string_view extension) {
    // Rejects folders alone, so a device or FIFO with a matching name is listed too.
    return ListEntries(folder, [extension](const fs::path& path, bool isFolder) {
        return !isFolder && EndsWithNoCase(FromUtf8(path.filename().string()), extension);
    });
}

std::vector<fs::path> ListFolders(const fs::path& folder) {
    return ListEntries(folder, [](const fs::path&, bool isFolder) { return isFolder; });
}

FileNameFault CheckFileName(const fs::path& name) {
    if (name.empty()) return FileNameFault::empty;
    const fs::path last = name.filename();
    // Judged by spelling before the disk is asked, so "plans/" counts as a folder even when
    // nothing of that name exists.
    if (last.empty() || last == "." || last == "..") return FileNameFault::folder;
    std::error_code error;
    const fs::file_status status = fs::status(name, error);
    // Missing, or not to be looked at: the open or the save says what it finds.
    if (error || !fs::exists(status)) return FileNameFault::none;
    if (fs::is_directory(status)) return FileNameFault::folder;
    return fs::is_regular_file(status) ? FileNameFault::none : FileNameFault::notAFile;
}

bool FileExists(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Wider than a regular file: a device or FIFO counts as existing here, while CheckFileName
    // reports it as notAFile.
    return !error && fs::exists(status) && !fs::is_directory(status);
}

fs::path WithExtension(const fs::path& path, std::u16string_view extension) {
    if (EqualsNoCase(FromUtf8(path.extension().string()), u"." + std::u16string(extension)))
        return path;
    fs::path result = path;
    // Appends instead of replacing, so that a dot inside the name survives: "plan.v2" with "dwg"
    // becomes "plan.v2.dwg", while "plan.DWG" is returned unchanged above.
    result += "." + ToUtf8(extension);
    return result;
}

bool FolderExists(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool MoveFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // POSIX rename would silently replace the target; the platform's move refuses.
    if (fs::exists(fs::symlink_status(to, error))) return false;
    fs::rename(from, to, error);
    return !error;
}

bool DeleteFile(const fs::path& path) {
    std::error_code error;
    // fs::remove would delete an empty folder, hence the test. Links aren't followed, so a link to
    // a folder can be deleted and its target stays.
    if (fs::is_directory(fs::symlink_status(path, error))) return false;
    return fs::remove(path, error) && !error;
}

std::vector<uint8_t> ReadFileBytes(const fs::path& path, size_t limit) {
    CDiskFile file(path, CDiskFile::Mode::read);
    std::vector<uint8_t> bytes;
    constexpr size_t kChunk = 64 * 1024;
    while (bytes.size() < limit) {
        const size_t done = bytes.size();
        // The last request is cut to what the limit leaves: with a limit of 100000 the loop asks
        // for 65536 bytes, then 34464.
        const size_t want = std::min(kChunk, limit - done);
        bytes.resize(done + want);
        const size_t got = file.Read(bytes.data() + done, want);
        bytes.resize(done + got);
        // Read comes up short only at the end of the file. A file of exactly 65536 bytes therefore
        // takes a second read, which gets nothing.
        if (got < want) break;
    }
    return bytes;
}
