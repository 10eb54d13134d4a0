// Saving over a file without risking it: the new content goes to a temporary file in the
// same folder, and only a completely written and flushed file takes the target's place.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/file.h"

// Calls write with the temporary file, flushes it to the storage device and renames it
// over path. When anything fails (write throws, or flushing or renaming fails) the
// temporary file is removed, the file at path stays as it was and the exception goes
// on to the caller (CFileException for the file operations). A replaced file keeps its
// permissions; a new one gets the usual permissions of new files.
void ReplaceFile(const std::filesystem::path& path, const std::function<void(CFile&)>& write);
