// Recovery files: the drawing as the autosave last wrote it, in the user's state folder, under
// a header that names the drawing, the time and a checksum; the folder, the running process's
// claim on its own files and the scan that finds the files a crashed run left.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The header before the drawing's bytes (all numbers little-endian): the magic, the time of
// writing in milliseconds since 1970 (UTC), the drawing's path (UTF-8, empty for a drawing
// never saved) and title (UTF-8), the number of drawing bytes and their FNV-1a checksum.
inline constexpr char kRecoveryMagic[] = "NRVRCV01";
inline constexpr size_t kRecoveryMagicSize = 8;
inline constexpr const char* kRecoveryExtension = ".NorvoRecovery";

struct CRecoveryHeader {
    std::string path;   // UTF-8; empty: never saved
    std::string title;  // UTF-8: the file name, or the untitled drawing's name
    int64_t writtenMilliseconds = 0;
};

// The drawing's bytes in parts that follow each other, as the copy in memory holds them.
using CDrawingParts = std::vector<std::vector<uint8_t>>;

// The header of a file whose drawing bytes are parts.
std::vector<uint8_t> RecoveryHeaderBytes(const CRecoveryHeader& header, const CDrawingParts& parts);
// The header and the drawing's bytes as one file's content.
std::vector<uint8_t> RecoveryFileBytes(const CRecoveryHeader& header,
                                       const std::vector<uint8_t>& drawing);

// What reading a recovery file found.
struct CRecoveryContent {
    enum class Status { readable, foreign, damaged };
    Status status = Status::foreign;
    CRecoveryHeader header;
    std::vector<uint8_t> drawing;  // readable only
};
// Never throws: a file that cannot be read is damaged, one without the magic foreign.
CRecoveryContent ReadRecoveryFile(const std::filesystem::path& path);

// $XDG_STATE_HOME/norvocad/recovery when that is an absolute path, else
// $HOME/.local/state/norvocad/recovery; empty when neither can be known.
std::filesystem::path RecoveryFolder();
// Creates the folder (and those above it that are missing) for this user alone; false when it
// cannot be made or is no folder.
bool MakeRecoveryFolder(const std::filesystem::path& folder);

// The running process's claim on its recovery files: a lock file "<token>.lock" held (flock)
// while the process runs, which the kernel lets go when it ends, also by SIGKILL. A file
// "<token>-<n>.NorvoRecovery" belongs to a running process exactly while its lock is held.
class CRecoverySession {
public:
    // Makes the folder and takes a new token (the process id and random characters); without
    // a folder the session has no files (Valid() false).
    explicit CRecoverySession(std::filesystem::path folder);
    // Lets the lock go and removes the lock file: the process ended cleanly.
    ~CRecoverySession();
    CRecoverySession(const CRecoverySession&) = delete;
    CRecoverySession& operator=(const CRecoverySession&) = delete;

    bool Valid() const { return m_lockFd >= 0; }
    const std::filesystem::path& Folder() const { return m_folder; }
    const std::string& Token() const { return m_token; }
    // The recovery file of this process's drawing number n.
    std::filesystem::path FileFor(unsigned n) const;

private:
    std::filesystem::path m_folder;
    std::string m_token;
    int m_lockFd = -1;
};

// One file of the folder as the start-up offers it.
struct CRecoveryEntry {
    std::filesystem::path file;
    bool readable = false;
    CRecoveryHeader header;  // readable only
};

// The recovery files that no running process owns and that hold work newer than their
// drawing's last save (a drawing never saved, or one whose file is gone, always counts), the
// newest first; damaged and foreign files in the folder (a name ending in kRecoveryExtension)
// are listed unreadable. Lock files of ended processes are removed. Never throws.
std::vector<CRecoveryEntry> ScanRecoveryFolder(const std::filesystem::path& folder);

// The time of writing as the dialog shows it, in local time: "2027-01-03 11:38".
std::u16string RecoveryTimeText(int64_t writtenMilliseconds);

// The checksum the header keeps of the drawing's bytes (FNV-1a, 64 bits), over the parts in
// order.
uint64_t RecoveryChecksum(const CDrawingParts& parts);
