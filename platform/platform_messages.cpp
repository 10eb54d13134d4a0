// The platform's texts for archive and file failures, chosen by cause.
#include "platform/platform_messages.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/utf16.h"

namespace {

// Turns archive and file exceptions into words of two kinds: full UTF-16 sentences with a file or
// folder name in place of %1, and short causes in narrow strings. The sentences come from constant
// tables searched by cause, with a general sentence when no row matches. The short causes start
// from errno where the exception carries one; otherwise a missing file, a refused access and a
// full disk are mapped to an errno, so that both routes share the wording of CauseOfErrno.
struct ArchiveCauseText {
    CArchiveException::Cause cause;
    std::u16string_view text;
};

constexpr ArchiveCauseText kArchiveTexts[] = {
    {CArchiveException::badClass, u"%1 contained an unexpected object."},
    {CArchiveException::badIndex, u"%1 has a bad format."},
    {CArchiveException::endOfFile, u"An attempt was made to access %1 past its end."},
    {CArchiveException::tooLarge, u"%1 would need more memory than the program allows."},
};

struct FileCauseText {
    CFileException::Cause cause;
    std::u16string_view text;
};

constexpr FileCauseText kFileSaveTexts[] = {
    {CFileException::accessDenied,
     u"Unable to write to %1, it is read-only or opened by someone else."},
};

std::string CauseOfErrno(int error, CFileFailure::Operation operation) {
    // A file that is created cannot be missing; its folder is.
    if (error == ENOENT)
        return operation == CFileFailure::Operation::open ? "no such file" : "no such directory";
    // The system's reasons that the C library words too long or unclearly for one line.
    switch (error) {
        case EACCES:
        case EPERM:
            return "permission denied";
        case EISDIR:
            return "is a directory";
        case ENOTDIR:
            return "a part of the path is not a directory";
    }
    // Copied at once, since a later strerror call may overwrite the library's buffer. Only the
    // first letter is lowered: "No space left on device" becomes "no space left on device".
    std::string text = std::strerror(error);
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

}  // namespace

std::u16string ArchiveErrorText(CArchiveException::Cause cause, std::u16string_view fileName) {
    for (const ArchiveCauseText& entry : kArchiveTexts) {
        if (entry.cause == cause) return FormatPositional(entry.text, {std::u16string(fileName)});
    }
    return std::u16string(kFailedToOpenDocument);
}

std::u16string FileSaveErrorText(const CFileException& e, const std::filesystem::path& path) {
    const int error = e.osError();
    // Creating a file fails so only when a folder of its path is missing (or is no folder).
    if (error == ENOENT || error == ENOTDIR || (error == 0 && e.cause() == CFileException::fileNotFound)) {
        // The exception's own path comes first because the file that failed may lie in another
        // folder than path, as when path is a symbolic link. A bare name such as "plan" has no
        // parent and reports ".".
        const std::filesystem::path failed = e.path().empty() ? path : e.path();
        const std::filesystem::path folder =
            failed.has_parent_path() ? failed.parent_path() : std::filesystem::path(".");
        return FormatPositional(kFolderDoesNotExist, {FromUtf8(folder.string())});
    }
    if (error == ENAMETOOLONG || error == EILSEQ || error == EINVAL)
        return std::u16string(kInvalidFileName);
    // Only accessDenied has a row, so a full disk, for instance, gets the general text. The name
    // is shown without its folder.
    for (const FileCauseText& entry : kFileSaveTexts) {
        if (entry.cause == e.cause())
            return FormatPositional(entry.text, {FromUtf8(path.filename().string())});
    }
    return std::u16string(kFailedToSaveDocument);
}

std::string FileFailureCause(const CFileException& e, CFileFailure::Operation operation) {
    // errno is the more exact of the two: EISDIR can come with the cause accessDenied and then
    // reads "is a directory", not "permission denied".
    if (e.osError() != 0) return CauseOfErrno(e.osError(), operation);
    switch (e.cause()) {
        case CFileException::fileNotFound:
            return CauseOfErrno(ENOENT, operation);
        case CFileException::accessDenied:
            return CauseOfErrno(EACCES, operation);
        case CFileException::diskFull:
            return CauseOfErrno(ENOSPC, operation);
        case CFileException::endOfFile:
            return "ends too early";
        case CFileException::generic:
            break;
    }
    return "file error";
}

std::string ArchiveFailureCause(const CArchiveException& e) {
    std::string found;
    switch (e.cause()) {
        case CArchiveException::generic:
            if (!e.detail().empty()) return e.detail();
            return "damaged";
        case CArchiveException::badClass:
            found = "unexpected object";
            break;
        case CArchiveException::badIndex:
            found = "bad format";
            break;
        case CArchiveException::endOfFile:
            found = "ends too early";
            break;
        // Not called damaged, since a file over the memory limit need not be broken; any detail is
        // dropped.
        case CArchiveException::tooLarge:
            return "it would need more memory than the program allows";
    }
    // Only the three causes that set found get here. badIndex with the detail "row 9" gives
    // "damaged (bad format: row 9)".
    if (!e.detail().empty()) found += ": " + e.detail();
    return "damaged (" + found + ")";
}
