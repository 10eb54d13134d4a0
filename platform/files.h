// Files and folders: the program's and the user's folders, folder listings, moving
// and deleting files. Queries and changes report failure by their return value
// (false, an empty path, an empty list), as the platform's file functions do; only
// ReadFileBytes throws CFileException, since its callers need the bytes or a reason.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

// $HOME, else the home folder of the user's account; empty when neither is known.
std::filesystem::path HomeFolder();
// The folder of the running executable (fonts and the linetype file lie beside it).
std::filesystem::path ProgramFolder();
// The user's XDG documents folder: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR line of
// user-dirs.dirs in the configuration folder ($XDG_CONFIG_HOME, else $HOME/.config) when it
// names a folder that exists, else $HOME/Documents when it exists, else $HOME.
std::filesystem::path DocumentsFolder();
// The documents folder that the text of a user-dirs.dirs file names: its XDG_DOCUMENTS_DIR line,
// "$HOME/..." or an absolute path in double quotes, with "$HOME" standing for home; empty when
// the file names none, or a path that is neither.
std::filesystem::path DocumentsFolderOfUserDirs(std::string_view text,
                                                const std::filesystem::path& home);

// The entries of folder that are not folders and whose names end in extension
// (".NorvoDWG"; letter case ignored, empty for all), as full paths sorted by name
// without regard to case.
std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& folder,
                                             std::u16string_view extension);
// The sub-folders of folder, as full paths sorted like ListFiles.
std::vector<std::filesystem::path> ListFolders(const std::filesystem::path& folder);

// path when its extension is "." extension (letter case ignored), else path with it added.
std::filesystem::path WithExtension(const std::filesystem::path& path,
                                    std::u16string_view extension);

// What keeps a name that reaches the program (a file chooser's answer, a script, the command
// line) from naming a file to read or write, before any extension is added to it: no name at
// all; a folder (a name ending in a separator, ".", "..", or an existing folder); something
// that exists but is no regular file, such as a device or a FIFO (symbolic links followed).
// A name that does not exist yet is none of these.
enum class FileNameFault { none, empty, folder, notAFile };
FileNameFault CheckFileName(const std::filesystem::path& name);

// True for a file that is not a folder (symbolic links followed).
bool FileExists(const std::filesystem::path& path);
bool FolderExists(const std::filesystem::path& path);
// Renames a file within its file system; refuses to replace an existing entry at to.
bool MoveFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Deletes a file; folders are not deleted.
bool DeleteFile(const std::filesystem::path& path);

// The content of a file, at most limit bytes of it: a caller that refuses long files asks
// for one byte past its bound, so an endless device (/dev/zero) cannot exhaust memory.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path, size_t limit = SIZE_MAX);
