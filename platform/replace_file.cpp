// Saving over a file through a temporary file beside the file it replaces.
#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "platform/exceptions.h"
#include "platform/temporary_file.h"

namespace fs = std::filesystem;

namespace {

// The kernel's own limit on a chain of symbolic links.
constexpr int kMaxLinks = 40;

// The file that path names: symbolic links followed to their end, a relative one from the
// folder of the link. A name that does not exist (also at the end of a link) is the file to
// create.
fs::path ResolveLinks(const fs::path& path) {
    fs::path resolved = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat status {};
        if (::lstat(resolved.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return resolved;
        std::error_code error;
        const fs::path link = fs::read_symlink(resolved, error);
        if (error) {
            errno = error.value();
            ThrowFromErrno(path, "read link");
        }
        resolved = link.is_absolute() ? link : resolved.parent_path() / link;
    }
    errno = ELOOP;
    ThrowFromErrno(path, "follow links");
}

// The status of the file that target replaces, or none for a new file. Refuses what is no
// regular file and what the user may not write: rename would replace either regardless.
std::optional<struct stat> ReplacedFile(const fs::path& target, const fs::path& path) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        if (errno == ENOENT) return std::nullopt;
        ThrowFromErrno(path, "stat");
    }
    if (!S_ISREG(status.st_mode)) {
        // EISDIR and EACCES both stand for access denied.
        errno = S_ISDIR(status.st_mode) ? EISDIR : EACCES;
        ThrowFromErrno(path, "replace what is not a regular file");
    }
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) ThrowFromErrno(path, "write");
    return status;
}

// Gives the new file the group (where the user may) and then the mode of the replaced one.
void KeepAccess(int fd, const struct stat& replaced, const fs::path& path) {
    if (replaced.st_gid != ::getegid() && ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid)) {
        // Not a member of that group: the file takes the user's group.
    }
    if (::fchmod(fd, replaced.st_mode & 07777) != 0) ThrowFromErrno(path, "keep the mode");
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
    // Without a file name ("", "plan/") the temporary file would have none to be renamed to.
    if (path.filename().empty()) {
        errno = EINVAL;
        ThrowFromErrno(path, "name a file");
    }
    const fs::path target = ResolveLinks(path);
    const std::optional<struct stat> replaced = ReplacedFile(target, path);
    CTemporaryFile temporary(target);
    {
        const int fd = temporary.TakeDescriptor();
        CDiskFile file(fd, temporary.path());
        if (replaced) KeepAccess(fd, *replaced, path);
        write(file);
        file.Flush();
        file.Close();
    }
    temporary.RenameOver(target);
    SyncFolder(target);
}
