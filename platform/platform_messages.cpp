// The platform's texts for archive and file failures, chosen by cause.
#include "platform/platform_messages.h"

#include "platform/utf16.h"

namespace {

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

}  // namespace

std::u16string ArchiveErrorText(CArchiveException::Cause cause, std::u16string_view fileName) {
    for (const ArchiveCauseText& entry : kArchiveTexts) {
        if (entry.cause == cause) return FormatPositional(entry.text, {std::u16string(fileName)});
    }
    return std::u16string(kFailedToOpenDocument);
}

std::u16string FileSaveErrorText(CFileException::Cause cause, std::u16string_view fileName,
                                 std::u16string_view defaultText) {
    for (const FileCauseText& entry : kFileSaveTexts) {
        if (entry.cause == cause) return FormatPositional(entry.text, {std::u16string(fileName)});
    }
    return std::u16string(defaultText);
}
