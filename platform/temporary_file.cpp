// Temporary files of saves, and the signal handler that removes them when the process ends.
// The handler reaches only a fixed table of paths with lock-free states, so that it calls
// nothing but async-signal-safe functions on data no other thread changes under it.
#include "platform/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/exceptions.h"

namespace fs = std::filesystem;

namespace {

// free: unused. creating: the path is written or the file is being created; the handler
// waits a moment for it. active: the file exists and the handler removes it. removing: the
// handler owns the slot; the process is ending.
enum SlotState : int { kFree, kCreating, kActive, kRemoving };

// Saves run one at a time on the user-interface thread; a few more may run elsewhere.
constexpr int kSlotCount = 8;
struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free);
Slot g_slots[kSlotCount];

// The temporary files the current thread owns: a file-size signal then belongs to a save.
thread_local int t_ownedTemporaries = 0;

constexpr int kCleanedSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGXFSZ};
constexpr int kSignalCount = sizeof kCleanedSignals / sizeof kCleanedSignals[0];
struct sigaction g_previous[kSignalCount];

// Claims a free slot for path in the creating state; -1 when none is free or the path does
// not fit (that file then goes without removal on signals).
int ClaimSlot(const fs::path& path) {
    const std::string& text = path.native();
    if (text.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kSlotCount; ++i) {
        int expected = kFree;
        if (g_slots[i].state.compare_exchange_strong(expected, kCreating)) {
            std::memcpy(g_slots[i].path, text.c_str(), text.size() + 1);
            return i;
        }
    }
    return -1;
}

void SetSlot(int slot, int state) {
    if (slot < 0) return;
    int expected = g_slots[slot].state.load();
    // A slot the handler has taken stays with it.
    while (expected != kRemoving && !g_slots[slot].state.compare_exchange_weak(expected, state)) {
    }
}

void RemoveTemporaries() {
    for (Slot& slot : g_slots) {
        // Another thread is between claiming the slot and creating its file.
        for (int wait = 0; wait < 100 && slot.state.load() == kCreating; ++wait) {
            const timespec millisecond{0, 1000000};
            ::nanosleep(&millisecond, nullptr);
        }
        int expected = kActive;
        if (slot.state.compare_exchange_strong(expected, kRemoving)) ::unlink(slot.path);
    }
}

int SignalIndex(int signal) {
    for (int i = 0; i < kSignalCount; ++i) {
        if (kCleanedSignals[i] == signal) return i;
    }
    return -1;
}

bool IsHandler(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) ||
           (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

bool IsIgnored(const struct sigaction& action) {
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
}

void OnSignal(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    const int index = SignalIndex(signal);
    if (signal == SIGXFSZ && t_ownedTemporaries > 0) {
        // The write that went past the limit fails with EFBIG and its save reports it.
    } else if (index >= 0 && IsHandler(g_previous[index])) {
        const struct sigaction& previous = g_previous[index];
        if (previous.sa_flags & SA_SIGINFO) {
            previous.sa_sigaction(signal, info, context);
        } else {
            previous.sa_handler(signal);
        }
    } else {
        RemoveTemporaries();
        // End the process as the signal would have: blocked while this runs, the raised
        // signal arrives with the default action as the handler returns.
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        ::sigaction(signal, &fallback, nullptr);
        ::raise(signal);
    }
    errno = savedErrno;
}

sigset_t CleanedSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kCleanedSignals) sigaddset(&set, signal);
    return set;
}

// A child made by fork owns none of the files its parent may still be writing.
void ForgetTemporariesInChild() {
    for (Slot& slot : g_slots) slot.state.store(kFree);
}

// A signal that is ignored stays ignored: it ends nothing.
void InstallHandlers() {
    pthread_atfork(nullptr, nullptr, ForgetTemporariesInChild);
    struct sigaction action {};
    action.sa_sigaction = OnSignal;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    action.sa_mask = CleanedSignals();
    for (int i = 0; i < kSignalCount; ++i) {
        if (::sigaction(kCleanedSignals[i], nullptr, &g_previous[i]) != 0) continue;
        if (IsIgnored(g_previous[i])) continue;
        ::sigaction(kCleanedSignals[i], &action, nullptr);
    }
}

void InstallHandlersOnce() {
    static const bool installed = (InstallHandlers(), true);
    (void)installed;
}

// Between creating a file and recording it, the thread must not run the handler.
class CSignalsBlocked {
public:
    CSignalsBlocked() {
        const sigset_t set = CleanedSignals();
        pthread_sigmask(SIG_BLOCK, &set, &m_saved);
    }
    ~CSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_saved, nullptr); }
    CSignalsBlocked(const CSignalsBlocked&) = delete;
    CSignalsBlocked& operator=(const CSignalsBlocked&) = delete;

private:
    sigset_t m_saved;
};

// The unique part: five random characters and one that checks them with the stem, so that a
// file of the user's that happens to look alike (".plan.NorvoDWG.backup") is rarely taken for one
// of ours.
constexpr size_t kRandomLength = 5;
constexpr size_t kUniqueLength = kRandomLength + 1;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kAlphabetSize = sizeof kAlphabet - 1;

// A temporary file that no save has written for this long was left by a save that was killed
// (SIGKILL, a power cut), which no handler can clean up after.
constexpr time_t kStaleSeconds = 60;

// "." + the file name cut at a character boundary + "."; the unique part follows.
std::string HiddenStem(const std::string& fileName) {
    constexpr size_t kBudget = NAME_MAX - 2 - kUniqueLength;
    size_t cut = std::min(fileName.size(), kBudget);
    while (cut > 0 && cut < fileName.size() && (fileName[cut] & 0xC0) == 0x80) --cut;
    return "." + fileName.substr(0, cut) + ".";
}

// The check character of the random characters after stem (FNV-1a over both).
char CheckCharacter(std::string_view stem, std::string_view random) {
    uint32_t hash = 2166136261u;
    for (const std::string_view part : {stem, random}) {
        for (const char c : part) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return kAlphabet[hash % kAlphabetSize];
}

std::string UniquePart(const fs::path& target, const std::string& stem) {
    unsigned char bytes[kRandomLength];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        ThrowFromErrno(target, "create temporary file");
    }
    std::string unique;
    for (const unsigned char byte : bytes) unique += kAlphabet[byte % kAlphabetSize];
    return unique + CheckCharacter(stem, unique);
}

// Whether name is stem and a unique part this program makes.
bool IsOurTemporaryName(std::string_view name, std::string_view stem) {
    if (name.size() != stem.size() + kUniqueLength || !name.starts_with(stem)) return false;
    const std::string_view unique = name.substr(stem.size());
    const auto inAlphabet = [](char c) {
        return std::string_view(kAlphabet, kAlphabetSize).find(c) != std::string_view::npos;
    };
    return std::all_of(unique.begin(), unique.end(), inAlphabet) &&
           unique.back() == CheckCharacter(stem, unique.substr(0, kRandomLength));
}

// Removes the temporary files of target in folder that saves killed before they could remove
// them: our name pattern for that target, a regular file of this user with no other link, not
// written for kStaleSeconds (a save that runs, here or in another process, writes its file all
// along). What cannot be looked at is left alone.
void RemoveStaleTemporaries(const fs::path& folder, const std::string& stem) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!IsOurTemporaryName(name, stem)) continue;
        struct stat status {};
        if (::fstatat(dirFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid() || status.st_nlink != 1 ||
            status.st_mtim.tv_sec > now.tv_sec - kStaleSeconds)
            continue;
        ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace

CTemporaryFile::CTemporaryFile(const fs::path& target) {
    InstallHandlersOnce();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string stem = HiddenStem(target.filename().string());
    RemoveStaleTemporaries(folder, stem);
    const CSignalsBlocked blocked;
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Nothing may throw between creating the file and owning it.
        m_path = folder / (stem + UniquePart(target, stem));
        const int slot = ClaimSlot(m_path);
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            SetSlot(slot, kActive);
            m_fd = fd;
            m_slot = slot;
            ++t_ownedTemporaries;
            return;
        }
        const int error = errno;
        SetSlot(slot, kFree);
        if (error != EEXIST) {
            errno = error;
            ThrowFromErrno(target, "create temporary file");
        }
    }
    errno = EEXIST;
    ThrowFromErrno(target, "create temporary file");
}

CTemporaryFile::~CTemporaryFile() {
    if (m_fd >= 0) ::close(m_fd);
    // Removed before its slot is freed: a signal in between then finds nothing to remove,
    // rather than a file that no one removes.
    if (!m_renamed) ::unlink(m_path.c_str());
    SetSlot(m_slot, kFree);
    --t_ownedTemporaries;
}

int CTemporaryFile::TakeDescriptor() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void CTemporaryFile::RenameOver(const fs::path& target) {
    if (::rename(m_path.c_str(), target.c_str()) != 0) ThrowFromErrno(target, "rename");
    m_renamed = true;
    SetSlot(m_slot, kFree);
    m_slot = -1;
}
