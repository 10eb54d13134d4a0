// Saving over a file without risking it: the new content goes to a temporary file in the
// same folder, and only a completely written and flushed file takes the target's place.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/file.h"

// Calls write with the temporary file, flushes it to the storage device and renames it
// over path. When anything fails (write throws, or flushing or renaming fails) the
// temporary file is removed, the file at path stays as it was and the exception goes
// on to the caller (CFileException for the file operations); a signal that ends the
// process during the save removes it too (platform/temporary_file.h).
// A symbolic link is followed to the file it names, which is replaced while the link stays.
// A file the user may not write, or one that is no regular file, is refused (access denied).
// A replaced file keeps its permissions and, where the user may, its group; a new one gets
// the usual permissions of new files. Other hard links of a replaced file keep the earlier
// content, since the new file is a new inode.
void ReplaceFile(const std::filesystem::path& path, const std::function<void(CFile&)>& write);
