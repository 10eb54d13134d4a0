// CDiskFile: a file on disk through a POSIX file descriptor.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/file.h"

namespace {

int OpenFlags(CDiskFile::Mode mode) {
    switch (mode) {
        case CDiskFile::Mode::read:
            return O_RDONLY;
        // An existing file is emptied by the open itself, before the first write.
        case CDiskFile::Mode::write:
            return O_WRONLY | O_CREAT | O_TRUNC;
        case CDiskFile::Mode::readWrite:
            // Read-write has no O_CREAT, so the file must already exist, and its contents are
            // kept.
            break;
    }
    return O_RDWR;
}

}  // namespace

CDiskFile::CDiskFile(const std::filesystem::path& path, Mode mode) : m_path(path) {
    // Without O_NONBLOCK a FIFO would block the open until someone opens its other end.
    do {
        // The mode 0666 is narrowed by the process's umask, and O_CLOEXEC keeps the descriptor out
        // of programs started later. An open interrupted by a signal is tried again.
        m_fd = ::open(path.c_str(), OpenFlags(mode) | O_NONBLOCK | O_CLOEXEC, 0666);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) ThrowFromErrno(m_path, "open");
    // Only a regular file is a file: a folder, FIFO or device is refused on the descriptor
    // that was opened, so nothing can be swapped in between.
    struct stat status {};
    // From here on failures go through FailOpen, since the destructor does not run for an object
    // whose constructor throws.
    if (::fstat(m_fd, &status) != 0) FailOpen("stat");
    if (!S_ISREG(status.st_mode)) {
        // EISDIR and EACCES both stand for access denied.
        errno = S_ISDIR(status.st_mode) ? EISDIR : EACCES;
        FailOpen(S_ISDIR(status.st_mode) ? "open a folder" : "open what is not a regular file");
    }
    const int flags = ::fcntl(m_fd, F_GETFL);
    // O_NONBLOCK was wanted only for the open; the other status flags are put back unchanged.
    if (flags < 0 || ::fcntl(m_fd, F_SETFL, flags & ~O_NONBLOCK) != 0) FailOpen("fcntl");
}

// Takes over a descriptor that is already open: the destructor or Close will close it, so the
// caller must not.
CDiskFile::CDiskFile(int fd, const std::filesystem::path& path) : m_path(path), m_fd(fd) {}

void CDiskFile::FailOpen(const char* operation) {
    // Saved because close may change errno, which ThrowFromErrno needs for the original cause.
    const int error = errno;
    ::close(m_fd);
    m_fd = -1;
    errno = error;
    ThrowFromErrno(m_path, operation);
}

CDiskFile::~CDiskFile() {
    // A close error is dropped here; a caller that needs to know about it calls Close first.
    if (m_fd >= 0) ::close(m_fd);
}

// Repeats until count bytes have arrived or the file ends, because one read may return fewer. A
// result below count therefore means end of file; errors throw.
size_t CDiskFile::Read(void* buffer, size_t count) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(m_fd, bytes + done, count - done);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ThrowFromErrno(m_path, "read");
        }
        done += static_cast<size_t>(got);
    }
    return done;
}

// Reads with pread, which leaves the file position alone, so it can be mixed with Read and Seek.
// The end of the file shows as got below count, not as a false result.
bool CDiskFile::ReadAt(uint64_t offset, void* buffer, size_t count, size_t& got) const {
    auto* bytes = static_cast<uint8_t*>(buffer);
    got = 0;
    while (got < count) {
        const ssize_t read =
            ::pread(m_fd, bytes + got, count - got, static_cast<off_t>(offset + got));
        if (read == 0) break;
        if (read < 0) {
            if (errno == EINTR) continue;
            ThrowFromErrno(m_path, "read");
        }
        got += static_cast<size_t>(read);
    }
    return true;
}

void CDiskFile::Write(const void* buffer, size_t count) {
    // Set before writing, so that bytes written ahead of a failure still count as unsynced.
    m_unsynced = true;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(m_fd, bytes + done, count - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            ThrowFromErrno(m_path, "write");
        }
        // The system may take only part of the block, so the next round continues after the bytes
        // already accepted.
        done += static_cast<size_t>(put);
    }
}

uint64_t CDiskFile::Seek(int64_t offset, SeekFrom from) {
    const int whence = from == SeekFrom::begin     ? SEEK_SET
                       : from == SeekFrom::current ? SEEK_CUR
                                                   : SEEK_END;
    const off_t position = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (position < 0) ThrowFromErrno(m_path, "seek");
    return static_cast<uint64_t>(position);
}

uint64_t CDiskFile::GetPosition() const {
    const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
    if (position < 0) ThrowFromErrno(m_path, "seek");
    return static_cast<uint64_t>(position);
}

uint64_t CDiskFile::GetLength() const {
    struct stat status {};
    if (::fstat(m_fd, &status) != 0) ThrowFromErrno(m_path, "stat");
    return static_cast<uint64_t>(status.st_size);
}

void CDiskFile::Flush() {
    if (!m_unsynced) return;
    if (::fsync(m_fd) != 0) ThrowFromErrno(m_path, "fsync");
    // Cleared only after fsync succeeds; after a failure the next Flush tries again instead of
    // returning early.
    m_unsynced = false;
}

void CDiskFile::Close() {
    if (m_fd < 0) return;
    const int fd = m_fd;
    // Forgotten before the close, so neither a second Close nor the destructor can close a number
    // the system may have reused.
    m_fd = -1;
    // The descriptor is gone even when close fails, so it is never closed twice.
    if (::close(fd) != 0) ThrowFromErrno(m_path, "close");
}
