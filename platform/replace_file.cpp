#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/exceptions.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowFromErrno(const fs::path& path, const char* operation) {
    const int error = errno;
    throw CFileException(CFileException::CauseFromErrno(error), path,
                         std::string(operation) + ": " + std::strerror(error), error);
}

// A new empty file beside path with a name no other file has.
fs::path CreateTemporaryBeside(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string name = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(name.data());
    if (fd < 0) ThrowFromErrno(path, "create temporary file");
    // mkstemp makes the file private; give it the mode the target has or a new file would get.
    struct stat target {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &target) == 0) {
        mode = target.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    ::close(fd);
    return name;
}

// Makes the rename itself durable; a folder that cannot be synced only loses durability.
void SyncFolder(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void ReplaceFile(const fs::path& path, const std::function<void(CFile&)>& write) {
    const fs::path temporary = CreateTemporaryBeside(path);
    try {
        CDiskFile file(temporary, CDiskFile::Mode::write);
        write(file);
        file.Flush();
        file.Close();
        if (::rename(temporary.c_str(), path.c_str()) != 0) ThrowFromErrno(path, "rename");
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
    SyncFolder(path);
}
