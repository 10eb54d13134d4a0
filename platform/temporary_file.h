// The temporary file of a save: made beside the file it is to replace under a hidden unique
// name, and removed again unless it took that file's place, on every failure and also when a
// signal ends the process while the file is being written.
#pragma once

#include <filesystem>

// While one exists, SIGHUP, SIGINT and SIGTERM (and SIGXFSZ outside a save) remove every
// temporary file of the process before the signal takes its default action; where a handler
// of the signal was installed before, that handler runs instead, untouched. SIGXFSZ raised
// by a write of the thread that owns a temporary file only makes that write fail (EFBIG), so
// that the save reports the failure.
class CTemporaryFile {
public:
    // Creates an empty file in the folder of target, named "." + target's file name (cut so
    // that the name stays within NAME_MAX) + "." + five random characters and one that checks
    // them, with the usual permissions of new files. First removes the temporary files of the
    // same target that a killed save left there (that name pattern, a regular file of this
    // user, untouched for a minute). Throws CFileException.
    explicit CTemporaryFile(const std::filesystem::path& target);
    // Removes the file unless it was renamed.
    ~CTemporaryFile();
    CTemporaryFile(const CTemporaryFile&) = delete;
    CTemporaryFile& operator=(const CTemporaryFile&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The open, write-only descriptor of the file; the caller closes it.
    int TakeDescriptor();
    // Renames the file over target. Throws CFileException; the file stays until destruction.
    void RenameOver(const std::filesystem::path& target);

private:
    std::filesystem::path m_path;
    int m_fd = -1;
    int m_slot = -1;
    bool m_renamed = false;
};
