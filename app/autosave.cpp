// Autosave: the timer and the snapshot on the user-interface thread, the recovery files'
// writes on a writer thread.
#include "app/autosave.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "files/native_format.h"
#include "model/velmar_cad_doc.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/host.h"
#include "platform/platform_messages.h"
#include "platform/profile_store.h"
#include "platform/replace_file.h"
#include "platform/timers.h"
#include "platform/utf16.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace fs = std::filesystem;

namespace {

// Keeps a recovery copy of a modified drawing without holding up the user for the disk. NoteChange
// starts a timer that leads to SaveNow, which serializes the document on the calling thread and
// queues the result with the writer, whose one thread runs jobs first in, first out. The mutex
// guards the queue, its flags and the failure list; the map of checksums belongs to the writer
// thread and needs no lock. Failures come back through that list, which a second timer polls until
// the writer is idle, so the message box is opened outside the writer thread.
constexpr std::u16string_view kSection = u"SETTINGS";

// Wall-clock time rather than a steady clock: the number is stored in the recovery header and has
// to keep its meaning after a restart.
int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// A profile value of -3 gives 0, and 5000 gives 1440.
int ReadAutosaveMinutes(const CProfileStore& profile) {
    return std::clamp(
        profile.GetProfileInt(kSection, kProfileAutosaveMinutes, kDefaultAutosaveMinutes), 0,
        kMaxAutosaveMinutes);
}

CRecoveryWriter::~CRecoveryWriter() {
    {
        std::unique_lock lock(m_mutex);
        // True at once if nothing was ever posted, in which case there is no thread to join below
        // either.
        m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

// Only the last waiting job can be replaced. With "write A, remove A" waiting, a new write of A is
// appended; put in place of the first, it would be deleted by the removal behind it.
void CRecoveryWriter::Post(CJob job) {
    {
        const std::lock_guard lock(m_mutex);
        // Only the newest copy of a drawing is worth the disk's time.
        if (job.kind == CJob::Kind::write && !m_jobs.empty() &&
            m_jobs.back().kind == CJob::Kind::write && m_jobs.back().file == job.file) {
            m_jobs.back() = std::move(job);
        } else {
            m_jobs.push_back(std::move(job));
        }
        // The thread starts with the first job, and under the lock, so that two callers cannot
        // both start it.
        if (!m_thread.joinable()) m_thread = std::thread([this] { Loop(); });
    }
    m_wake.notify_one();
}

void CRecoveryWriter::Write(const fs::path& file, CRecoveryHeader header, CDrawingParts drawing) {
    Post({CJob::Kind::write, file, {}, std::move(header), std::move(drawing)});
}

void CRecoveryWriter::Remove(const fs::path& file) {
    Post({CJob::Kind::remove, file, {}, {}, {}});
}

void CRecoveryWriter::Rename(const fs::path& from, const fs::path& to) {
    Post({CJob::Kind::rename, from, to, {}, {}});
}

void CRecoveryWriter::Wait() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_running; });
}

bool CRecoveryWriter::Busy() {
    const std::lock_guard lock(m_mutex);
    return !m_jobs.empty() || m_running;
}

std::vector<std::string> CRecoveryWriter::TakeFailures() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_failures, {});
}

void CRecoveryWriter::Loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        // The queue can be empty here only when m_stop is set, so jobs still waiting at a stop are
        // run first.
        if (m_jobs.empty()) return;
        CJob job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Set under the same lock that took the job out. Otherwise Wait could find the queue empty
        // and return while this job is still running. The lock is then released so that Post does
        // not wait for the disk.
        m_running = true;
        lock.unlock();
        Run(job);
        lock.lock();
        m_running = false;
        if (m_jobs.empty()) m_idle.notify_all();
    }
}

void CRecoveryWriter::Run(CJob& job) {
    std::string failure;
    try {
        switch (job.kind) {
            case CJob::Kind::write: {
                // The checksum is taken of the drawing alone, so a newer time in the header does
                // not cause another write.
                const uint64_t checksum = RecoveryChecksum(job.drawing);
                const auto known = m_written.find(job.file);
                if (known != m_written.end() && known->second == checksum) return;
                const std::vector<uint8_t> header = RecoveryHeaderBytes(job.header, job.drawing);
                // The temporary-file rule of every save: a copy is whole or not there.
                ReplaceFile(job.file, [&](CFile& file) {
                    file.Write(header.data(), header.size());
                    for (const std::vector<uint8_t>& part : job.drawing)
                        file.Write(part.data(), part.size());
                });
                ::chmod(job.file.c_str(), 0600);
                // Recorded only once ReplaceFile has returned. If it throws, the entry stays as it
                // was and the same drawing is not skipped at the next try.
                m_written[job.file] = checksum;
                return;
            }
            case CJob::Kind::remove: {
                m_written.erase(job.file);
                std::error_code error;
                // A file that is already gone is no failure: fs::remove then returns false and
                // leaves error clear.
                fs::remove(job.file, error);
                if (error) failure = error.message();
                break;
            }
            case CJob::Kind::rename: {
                // After a move neither name holds what its checksum described, so both are
                // forgotten and the next write to either is made in full.
                m_written.erase(job.file);
                m_written.erase(job.to);
                std::error_code error;
                fs::rename(job.file, job.to, error);
                if (error) failure = error.message();
                break;
            }
        }
    } catch (const CFileException& e) {
        failure = FileFailureCause(e, CFileFailure::Operation::write);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) return;
    const std::lock_guard lock(m_mutex);
    m_failures.push_back(std::move(failure));
}

CAutosave::CAutosave(fs::path folder, int minutes, ITimers& timers, IUserPrompts& prompts)
    : m_session(std::move(folder)),
      m_minutes(std::clamp(minutes, 0, kMaxAutosaveMinutes)),
      m_timers(timers),
      m_prompts(prompts) {}

CAutosave::~CAutosave() {
    // Both timers' callbacks capture this, so they are stopped before the members go.
    StopTimer();
    if (m_resultTimerRunning) m_timers.KillTimer(kResultTimer);
    m_writer.Wait();
}

// Later changes do not restart a running timer, so steady drawing cannot put the copy off: with 5
// minutes, changes noted at 0:00 and 4:00 lead to a copy at 5:00.
void CAutosave::NoteChange() {
    if (!m_document || !m_session.Valid() || m_minutes == 0) return;
    if (m_document->IsModified()) {
        if (!m_timerRunning) StartTimer();
    } else if (m_timerRunning) {
        StopTimer();
    }
}

void CAutosave::StartTimer() {
    m_timerRunning = true;
    // The largest product, 1440 * 60 * 1000 = 86400000, fits an int.
    m_timers.SetTimer(kAutosaveTimer, m_minutes * 60 * 1000, [this] {
        // Stopped first: it starts again with the next change, so that a drawing left alone
        // is written once and then costs nothing.
        StopTimer();
        SaveNow();
    });
}

void CAutosave::StopTimer() {
    if (!m_timerRunning) return;
    m_timerRunning = false;
    m_timers.KillTimer(kAutosaveTimer);
}

// The always flag lifts only the test for unsaved changes; a watched document and a valid session
// are still required.
void CAutosave::SaveNow(bool always) {
    if (!m_document || !m_session.Valid() || (!always && !m_document->IsModified())) return;
    CRecoveryHeader header;
    // A name relative to the folder the program runs in still finds the drawing from another.
    std::error_code error;
    const fs::path& path = m_document->GetPathName();
    // A drawing without a name keeps its empty path, and a failed lookup falls back to the path as
    // given.
    const fs::path absolute = path.empty() ? path : fs::absolute(path, error);
    header.path = (error ? path : absolute).string();
    header.title = ToUtf8(m_document->GetTitle());
    header.writtenMilliseconds = NowMilliseconds();
    // The one step on this thread: the copy the writer works from while drawing goes on.
    CDrawingParts parts;
    try {
        parts = NativeDrawingParts(*m_document);
    } catch (const CArchiveException& e) {
        // What Save could not store either; the drawing stays as it is.
        Report(e.detail().empty() ? std::string("it cannot be stored") : e.detail());
        return;
    }
    m_writer.Write(CurrentFile(), std::move(header), std::move(parts));
    // Set when the write is queued, not when it ends, so that a save right afterwards queues the
    // removal behind it.
    m_hasFile = true;
    WatchResults();
}

void CAutosave::DrawingSaved() {
    StopTimer();
    if (!m_hasFile) return;
    m_hasFile = false;
    m_writer.Remove(CurrentFile());
    WatchResults();
}

void CAutosave::DrawingClosed() {
    // The removal is asked before the number goes up, because CurrentFile() is built from that
    // number.
    DrawingSaved();
    ++m_drawingNumber;
}

void CAutosave::Adopt(const fs::path& recoveryFile) {
    if (!m_session.Valid()) return;
    m_writer.Rename(recoveryFile, CurrentFile());
    m_hasFile = true;
    WatchResults();
}

void CAutosave::Flush() {
    m_writer.Wait();
    CollectResults();
}

void CAutosave::WatchResults() {
    if (m_resultTimerRunning) return;
    m_resultTimerRunning = true;
    m_timers.SetTimer(kResultTimer, kResultMilliseconds, [this] { CollectResults(); });
}

void CAutosave::CollectResults() {
    // Busy is asked before the failures are taken. Run records a failure before Loop clears
    // m_running, so "not busy" means the list is complete. In the other order a failure could
    // arrive in between and stay uncollected with the timer stopped.
    const bool busy = m_writer.Busy();
    const std::vector<std::string> failures = m_writer.TakeFailures();
    if (!busy && m_resultTimerRunning) {
        // Nothing left to wait for: no timer while idle.
        m_resultTimerRunning = false;
        m_timers.KillTimer(kResultTimer);
    }
    if (!failures.empty()) Report(failures.front());
}

void CAutosave::Report(const std::string& cause) {
    // Once a session: a full disk stays full, and a box every few minutes would stop the work
    // the copy is for. Later copies go on trying quietly.
    if (m_failureReported) return;
    // Set before the box opens, so that another failure collected while it is up returns early.
    m_failureReported = true;
    m_prompts.MessageBox(FormatPositional(LoadString(IDS_MSG_AUTOSAVE_FAILED),
                                          {FromUtf8(Folder().string()), FromUtf8(cause)}),
                         MessageIcon::exclamation, MessageButtons::ok);
}
