// CDiskFile: a file on disk through a POSIX file descriptor.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/exceptions.h"
#include "platform/file.h"

namespace {

[[noreturn]] void ThrowFromErrno(const std::filesystem::path& path, const char* operation) {
    const int error = errno;
    throw CFileException(CFileException::CauseFromErrno(error), path,
                         std::string(operation) + ": " + std::strerror(error), error);
}

int OpenFlags(CDiskFile::Mode mode) {
    switch (mode) {
        case CDiskFile::Mode::read:
            return O_RDONLY;
        case CDiskFile::Mode::write:
            return O_WRONLY | O_CREAT | O_TRUNC;
        case CDiskFile::Mode::readWrite:
            break;
    }
    return O_RDWR;
}

}  // namespace

CDiskFile::CDiskFile(const std::filesystem::path& path, Mode mode) : m_path(path) {
    do {
        m_fd = ::open(path.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) ThrowFromErrno(m_path, "open");
    // open() accepts a folder for reading; a folder is never a file to read.
    struct stat status {};
    if (::fstat(m_fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        throw CFileException(CFileException::accessDenied, m_path, "open: is a folder", EISDIR);
    }
}

CDiskFile::~CDiskFile() {
    if (m_fd >= 0) ::close(m_fd);
}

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

void CDiskFile::Write(const void* buffer, size_t count) {
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t put = ::write(m_fd, bytes + done, count - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            ThrowFromErrno(m_path, "write");
        }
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
    if (::fsync(m_fd) != 0) ThrowFromErrno(m_path, "fsync");
}

void CDiskFile::Close() {
    if (m_fd < 0) return;
    const int fd = m_fd;
    m_fd = -1;
    // The descriptor is gone even when close fails, so it is never closed twice.
    if (::close(fd) != 0) ThrowFromErrno(m_path, "close");
}
