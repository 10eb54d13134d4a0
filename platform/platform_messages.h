// The platform's own texts for failed opens and saves, shown in message boxes, and the
// short causes that a host without boxes prints instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/exceptions.h"
#include "platform/host.h"

inline constexpr std::u16string_view kFailedToOpenDocument = u"Failed to open document.";
inline constexpr std::u16string_view kFailedToSaveDocument = u"Failed to save document.";
inline constexpr std::u16string_view kInvalidFileName = u"Invalid filename.";
// A file that cannot be created because its folder is missing; %1 is the folder.
inline constexpr std::u16string_view kFolderDoesNotExist = u"The folder %1 does not exist.";

// The report of an archive failure while a document is read; fileName takes the
// place of %1.
std::u16string ArchiveErrorText(CArchiveException::Cause cause, std::u16string_view fileName);

// The report of a file failure while a document is written to path: that the folder does
// not exist (the failed file's folder), that the user may not write the file, that the name
// is one the file system refuses (kInvalidFileName), otherwise kFailedToSaveDocument.
std::u16string FileSaveErrorText(const CFileException& e, const std::filesystem::path& path);

// The cause of a failed file call in a few words: the system's reason where it gave one
// ("no such file", "permission denied", "is a directory"), else the exception's cause.
std::string FileFailureCause(const CFileException& e, CFileFailure::Operation operation);

// The cause of an archive failure while a file is read: "damaged" with what the reader
// found ("damaged (ends too early)"), or the reader's own words for a generic failure
// ("not a drawing file").
std::string ArchiveFailureCause(const CArchiveException& e);
