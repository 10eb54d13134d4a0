// Recovery files: their header, the state folder, the lock that marks a running process's
// files and the scan of the folder at start-up.
#include "app/recovery_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include "platform/utf16.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kLockExtension = ".lock";
// A path or title longer than this is no header of ours.
constexpr uint32_t kMaxTextBytes = 1u << 16;

}  // namespace

uint64_t RecoveryChecksum(const CDrawingParts& parts) {
    uint64_t hash = 14695981039346656037ull;
    for (const std::vector<uint8_t>& part : parts)
        for (const uint8_t byte : part) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

namespace {

void PutLittleEndian(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
    PutLittleEndian(out, text.size(), 4);
    out.insert(out.end(), text.begin(), text.end());
}

// Reads the header's fields in order from a file's bytes; every read checks what is left.
class CHeaderReader {
public:
    explicit CHeaderReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    bool Number(uint64_t& value, int bytes) {
        if (m_bytes.size() - m_at < static_cast<size_t>(bytes)) return false;
        value = 0;
        for (int i = 0; i < bytes; ++i) value |= uint64_t{m_bytes[m_at + i]} << (8 * i);
        m_at += static_cast<size_t>(bytes);
        return true;
    }
    bool Text(std::string& text) {
        uint64_t size = 0;
        if (!Number(size, 4) || size > kMaxTextBytes || m_bytes.size() - m_at < size) return false;
        text.assign(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at),
                    m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at + size));
        m_at += size;
        return true;
    }
    size_t Left() const { return m_bytes.size() - m_at; }
    size_t At() const { return m_at; }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_at = 0;
};

bool IsRecoveryName(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() > std::strlen(kRecoveryExtension) && name.ends_with(kRecoveryExtension) &&
           name.front() != '.';
}

// The token of "<token>-<n>.NorvoRecovery": what comes before the last '-'.
std::string TokenOf(const fs::path& file) {
    const std::string name = file.filename().string();
    const size_t dash = name.rfind('-');
    return dash == std::string::npos ? std::string() : name.substr(0, dash);
}

// Whether a process holds the lock file now. A lock file that cannot be opened belongs to no
// one: there is nothing to hold it by.
bool IsLockHeld(const fs::path& lock) {
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// Removes the lock file of an ended process: held while it is removed, so that no one can
// take it in between (a process takes its lock under another name first, see the session).
void RemoveLockIfEnded(const fs::path& lock) {
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(lock.c_str());
    ::close(fd);
}

int64_t ModifiedMilliseconds(const fs::path& file, bool& exists) {
    struct stat status {};
    exists = ::stat(file.c_str(), &status) == 0;
    if (!exists) return 0;
    return int64_t{status.st_mtim.tv_sec} * 1000 + status.st_mtim.tv_nsec / 1000000;
}

std::string RandomCharacters(size_t count) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::vector<unsigned char> bytes(count);
    if (::getrandom(bytes.data(), count, 0) != static_cast<ssize_t>(count)) {
        // Without the kernel's randomness the clock tells processes apart well enough.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        for (size_t i = 0; i < count; ++i)
            bytes[i] = static_cast<unsigned char>((now.tv_nsec >> (i * 5)) ^ (now.tv_sec >> i));
    }
    std::string text;
    for (const unsigned char byte : bytes) text += kAlphabet[byte % (sizeof kAlphabet - 1)];
    return text;
}

}  // namespace

std::vector<uint8_t> RecoveryHeaderBytes(const CRecoveryHeader& header, const CDrawingParts& parts) {
    std::vector<uint8_t> out(kRecoveryMagic, kRecoveryMagic + kRecoveryMagicSize);
    size_t size = 0;
    for (const std::vector<uint8_t>& part : parts) size += part.size();
    PutLittleEndian(out, static_cast<uint64_t>(header.writtenMilliseconds), 8);
    PutText(out, header.path);
    PutText(out, header.title);
    PutLittleEndian(out, size, 8);
    PutLittleEndian(out, RecoveryChecksum(parts), 8);
    return out;
}

std::vector<uint8_t> RecoveryFileBytes(const CRecoveryHeader& header,
                                       const std::vector<uint8_t>& drawing) {
    const CDrawingParts parts{drawing};
    std::vector<uint8_t> out = RecoveryHeaderBytes(header, parts);
    out.insert(out.end(), drawing.begin(), drawing.end());
    return out;
}

CRecoveryContent ReadRecoveryFile(const fs::path& path) {
    CRecoveryContent content;
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            content.status = CRecoveryContent::Status::damaged;
            return content;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            content.status = CRecoveryContent::Status::damaged;
            return content;
        }
    }
    if (bytes.size() < kRecoveryMagicSize ||
        std::memcmp(bytes.data(), kRecoveryMagic, kRecoveryMagicSize) != 0) {
        content.status = CRecoveryContent::Status::foreign;
        return content;
    }
    content.status = CRecoveryContent::Status::damaged;
    CHeaderReader fields(bytes);
    uint64_t magic = 0, written = 0, size = 0, checksum = 0;
    fields.Number(magic, static_cast<int>(kRecoveryMagicSize));
    CRecoveryHeader header;
    if (!fields.Number(written, 8) || !fields.Text(header.path) || !fields.Text(header.title) ||
        !fields.Number(size, 8) || !fields.Number(checksum, 8) || fields.Left() != size)
        return content;
    CDrawingParts drawing(1);
    drawing[0].assign(bytes.begin() + static_cast<std::ptrdiff_t>(fields.At()), bytes.end());
    if (RecoveryChecksum(drawing) != checksum) return content;
    header.writtenMilliseconds = static_cast<int64_t>(written);
    content.status = CRecoveryContent::Status::readable;
    content.header = std::move(header);
    content.drawing = std::move(drawing[0]);
    return content;
}

fs::path RecoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    fs::path base;
    if (state && *state && fs::path(state).is_absolute()) {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return {};
        base = fs::path(home) / ".local" / "state";
    }
    return base / "norvocad" / "recovery";
}

bool MakeRecoveryFolder(const fs::path& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    // Each missing folder is made for the user alone; existing ones above stay as they are.
    fs::path made;
    for (const fs::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    // A folder made looser by hand is drawn in again: drawings are private.
    if (status.st_uid == ::geteuid() && (status.st_mode & 077) != 0)
        ::chmod(folder.c_str(), 0700);
    return true;
}

CRecoverySession::CRecoverySession(fs::path folder) : m_folder(std::move(folder)) {
    if (!MakeRecoveryFolder(m_folder)) return;
    m_token = std::to_string(::getpid()) + "." + RandomCharacters(8);
    // Locked under a hidden name before it takes its own, so that a lock file under the
    // token's name is held from the start, or its process has ended.
    const fs::path hidden = m_folder / ("." + m_token + kLockExtension);
    const int fd = ::open(hidden.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::rename(hidden.c_str(), (m_folder / (m_token + kLockExtension)).c_str()) != 0) {
        ::unlink(hidden.c_str());
        ::close(fd);
        return;
    }
    m_lockFd = fd;
}

CRecoverySession::~CRecoverySession() {
    if (m_lockFd < 0) return;
    ::unlink((m_folder / (m_token + kLockExtension)).c_str());
    ::close(m_lockFd);
}

fs::path CRecoverySession::FileFor(unsigned n) const {
    return m_folder / (m_token + "-" + std::to_string(n) + kRecoveryExtension);
}

std::vector<CRecoveryEntry> ScanRecoveryFolder(const fs::path& folder) {
    std::vector<CRecoveryEntry> entries;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return entries;
    std::vector<fs::path> locks;
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;
        const fs::path file = it->path();
        const std::string name = file.filename().string();
        if (name.ends_with(kLockExtension) && name.front() != '.') {
            locks.push_back(file);
            continue;
        }
        if (!IsRecoveryName(file) || !it->is_regular_file(error)) continue;
        const std::string token = TokenOf(file);
        // A running process's drawing, this one's or another window's.
        if (!token.empty() && IsLockHeld(folder / (token + kLockExtension))) continue;
        CRecoveryContent content = ReadRecoveryFile(file);
        CRecoveryEntry entry;
        entry.file = file;
        entry.readable = content.status == CRecoveryContent::Status::readable;
        if (entry.readable) {
            entry.header = std::move(content.header);
            if (!entry.header.path.empty()) {
                bool exists = false;
                const int64_t saved = ModifiedMilliseconds(entry.header.path, exists);
                // Saved since: the file holds what the copy does, or later work. The file's
                // time comes from a coarser clock that lags behind: a save in the copy's own
                // millisecond may have come before it, so the copy is offered then.
                if (exists && saved > entry.header.writtenMilliseconds) continue;
            }
        }
        entries.push_back(std::move(entry));
    }
    for (const fs::path& lock : locks) RemoveLockIfEnded(lock);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const CRecoveryEntry& a, const CRecoveryEntry& b) {
                         if (a.readable != b.readable) return a.readable;
                         if (a.header.writtenMilliseconds != b.header.writtenMilliseconds)
                             return a.header.writtenMilliseconds > b.header.writtenMilliseconds;
                         return a.file < b.file;
                     });
    return entries;
}

std::u16string RecoveryTimeText(int64_t writtenMilliseconds) {
    const time_t seconds = static_cast<time_t>(writtenMilliseconds / 1000);
    tm local{};
    if (!::localtime_r(&seconds, &local)) return u"?";
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return u"?";
    return FromUtf8(text);
}
