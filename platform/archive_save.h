// Saving a file through an archive the way every save of the program does: through a
// temporary file that replaces the target only when complete, failures reported with the
// platform's save texts.
#pragma once

#include <filesystem>
#include <functional>

class CArchive;
class IUserPrompts;

// Calls write with a storing archive over the new file. A failure (of the file, or an
// archive error raised by write) is reported through prompts and leaves any earlier file
// at path as it was; the result is whether the file was written.
bool SaveThroughArchive(const std::filesystem::path& path,
                        const std::function<void(CArchive&)>& write, IUserPrompts& prompts);
