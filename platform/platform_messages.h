// The platform's own texts for failed opens and saves, shown in message boxes, and the
// short causes that a host without boxes prints instead.
#pragma once

#include <string>
#include <string_view>

#include "platform/exceptions.h"
#include "platform/host.h"

inline constexpr std::u16string_view kFailedToOpenDocument = u"Failed to open document.";
inline constexpr std::u16string_view kFailedToSaveDocument = u"Failed to save document.";
inline constexpr std::u16string_view kInvalidFileName = u"Invalid filename.";

// The report of an archive failure while a document is read; fileName takes the
// place of %1.
std::u16string ArchiveErrorText(CArchiveException::Cause cause, std::u16string_view fileName);

// The report of a file failure while a document is written: the text of the cause
// where the platform has one, otherwise defaultText (kInvalidFileName when the file
// cannot be created, kFailedToSaveDocument when writing fails).
std::u16string FileSaveErrorText(CFileException::Cause cause, std::u16string_view fileName,
                                 std::u16string_view defaultText);

// The cause of a failed file call in a few words: the system's reason where it gave one
// ("no such file", "permission denied", "is a directory"), else the exception's cause.
std::string FileFailureCause(const CFileException& e, CFileFailure::Operation operation);

// The cause of an archive failure while a file is read: "damaged" with what the reader
// found ("damaged (ends too early)"), or the reader's own words for a generic failure
// ("not a drawing file").
std::string ArchiveFailureCause(const CArchiveException& e);
