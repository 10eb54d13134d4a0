// The file names that reach the program from its user (file choosers, scripts, the command
// line): refused with a message when they cannot name a file, before anything is added to them.
#pragma once

#include <filesystem>

#include "platform/host.h"

// True when name can name a file to open or to write (CheckFileName, platform/files.h);
// otherwise the refusal is reported through prompts: the string table's text in a box, and the
// name with a short cause for a host without boxes ("cannot write sub/: is a directory").
bool AcceptFileName(const std::filesystem::path& name, CFileFailure::Operation operation,
                    IUserPrompts& prompts);
