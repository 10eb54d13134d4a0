// Messages of the platform's exceptions for logs and debugging; the user sees the
// texts of platform_messages.h instead.
#include "platform/exceptions.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Builds the what() text of archive and file exceptions from a cause and optional detail, and maps
// errno values to file causes. A failed system call passes through ThrowFromErrno, which has
// CauseFromErrno pick the cause and hands the system's own wording on as detail. The exceptions
// also store the cause and their other data separately, so a handler need not parse the text.
std::string ArchiveCauseText(CArchiveException::Cause cause) {
    switch (cause) {
        case CArchiveException::badClass:
            return "archive: unexpected object";
        case CArchiveException::badIndex:
            return "archive: bad format";
        case CArchiveException::endOfFile:
            return "archive: read past the end";
        case CArchiveException::tooLarge:
            return "archive: more than the program's memory budget";
        case CArchiveException::generic:
            break;
    }
    return "archive: error";
}

std::string FileCauseText(CFileException::Cause cause) {
    switch (cause) {
        case CFileException::fileNotFound:
            return "file not found";
        case CFileException::accessDenied:
            return "access denied";
        case CFileException::diskFull:
            return "disk full";
        case CFileException::endOfFile:
            return "read past the end";
        // Listed without a default label so that compilers can warn about a cause added later but
        // not handled here.
        case CFileException::generic:
            break;
    }
    return "file error";
}

// Empty parts are left out. For fileNotFound, path "/a/b" and what "open: gone" the result is
// "file not found (open: gone): /a/b".
std::string FileMessage(CFileException::Cause cause, const std::filesystem::path& path,
                        std::string what) {
    std::string message = FileCauseText(cause);
    if (!what.empty()) message += " (" + what + ")";
    if (!path.empty()) message += ": " + path.string();
    return message;
}

}  // namespace

// The base is initialised before the members, so what is still intact for the message and is moved
// from only at the end.
CArchiveException::CArchiveException(Cause cause, std::string what)
    : std::runtime_error(what.empty() ? ArchiveCauseText(cause)
                                      : ArchiveCauseText(cause) + " (" + what + ")"),
      m_cause(cause),
      m_detail(std::move(what)) {}

CFileException::CFileException(Cause cause, std::filesystem::path path, std::string what,
                               int osError)
    : std::runtime_error(FileMessage(cause, path, std::move(what))),
      m_cause(cause),
      m_path(std::move(path)),
      m_osError(osError) {}

// ENOTDIR counts as not found because a parent in the path is no folder, so nothing can exist
// below it.
CFileException::Cause CFileException::CauseFromErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return fileNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return accessDenied;
        case ENOSPC:
        case EDQUOT:
            return diskFull;
        default:
            return generic;
    }
}

void ThrowFromErrno(const std::filesystem::path& path, const char* operation) {
    // Taken first, since building the strings below may itself change errno.
    const int error = errno;
    throw CFileException(CFileException::CauseFromErrno(error), path,
                         std::string(operation) + ": " + std::strerror(error), error);
}
