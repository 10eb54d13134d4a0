// Autosave: while the drawing has unsaved changes, a copy of it goes every few minutes to a
// recovery file in the user's state folder. The user-interface thread only serializes the
// drawing to memory; a writer thread of its own writes, syncs and renames the file, so that
// the user goes on drawing meanwhile.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/recovery_file.h"

class CProfileStore;
class CVelmarCADDoc;
class ITimers;
class IUserPrompts;

inline constexpr std::u16string_view kProfileAutosaveMinutes = u"AutosaveMinutes";
inline constexpr int kDefaultAutosaveMinutes = 5;
// A day: a larger figure in a profile is taken as this.
inline constexpr int kMaxAutosaveMinutes = 1440;

// The profile's minutes between autosaves, 0 (off) to kMaxAutosaveMinutes; a missing or
// unreadable value is the default, a negative one 0.
int ReadAutosaveMinutes(const CProfileStore& profile);

// Writes, renames and removes recovery files on a thread of its own, in the order asked. A
// write replaces a write of the same file still waiting (only the newest copy matters); one
// of the very bytes the file holds already is left out.
class CRecoveryWriter {
public:
    CRecoveryWriter() = default;
    // Waits for everything asked, then ends the thread.
    ~CRecoveryWriter();
    CRecoveryWriter(const CRecoveryWriter&) = delete;
    CRecoveryWriter& operator=(const CRecoveryWriter&) = delete;

    void Write(const std::filesystem::path& file, CRecoveryHeader header, CDrawingParts drawing);
    void Remove(const std::filesystem::path& file);
    // Moves from to to (a recovered drawing's file becomes this process's).
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    // Waits until everything asked so far has ended.
    void Wait();
    // Whether something asked has not ended yet.
    bool Busy();
    // The failures since the last call, each as its cause ("No space left on device").
    std::vector<std::string> TakeFailures();

private:
    struct CJob {
        enum class Kind { write, remove, rename } kind;
        std::filesystem::path file;
        std::filesystem::path to;
        CRecoveryHeader header;
        CDrawingParts drawing;
    };
    void Post(CJob job);
    void Loop();
    // Runs on the writer thread; a failure is recorded.
    void Run(CJob& job);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<CJob> m_jobs;
    bool m_running = false;  // a job taken from the queue has not ended
    bool m_stop = false;
    std::vector<std::string> m_failures;
    // The checksum of what each file holds now (writer thread only).
    std::map<std::filesystem::path, uint64_t> m_written;
    std::thread m_thread;
};

class CAutosave {
public:
    // Timer ids of the program's own.
    static constexpr unsigned kAutosaveTimer = 62300;
    // Collects the writer's results while it has work, to report a failure.
    static constexpr unsigned kResultTimer = 62301;
    static constexpr int kResultMilliseconds = 250;

    // minutes 0: no timer, and so no autosave unless SaveNow asks; folder: the recovery
    // folder (RecoveryFolder()), made if missing.
    CAutosave(std::filesystem::path folder, int minutes, ITimers& timers, IUserPrompts& prompts);
    // Waits for a write in flight; the session's lock goes with it.
    ~CAutosave();
    CAutosave(const CAutosave&) = delete;
    CAutosave& operator=(const CAutosave&) = delete;

    // The drawing autosaved from now on; null: none.
    void Watch(CVelmarCADDoc* document) { m_document = document; }
    // The drawing may have changed: while it has unsaved changes the timer runs, else it stops.
    // Cheap: the window calls it after every command and paint.
    void NoteChange();
    // One autosave now (what the timer does): the drawing serialized on this thread, written
    // on the writer's. Nothing happens without unsaved changes unless always.
    void SaveNow(bool always = false);
    // The drawing was saved (Save, Save As) or closed cleanly: its recovery file goes, after
    // any write in flight. Closing also gives the next drawing a file of its own.
    void DrawingSaved();
    void DrawingClosed();
    // The drawing read from recoveryFile goes on as this process's: the file becomes its own.
    void Adopt(const std::filesystem::path& recoveryFile);
    // Waits until every write and removal asked has ended, then reports a failure.
    void Flush();

    bool Enabled() const { return m_session.Valid(); }
    bool IsTimerRunning() const { return m_timerRunning; }
    int Minutes() const { return m_minutes; }
    const std::filesystem::path& Folder() const { return m_session.Folder(); }
    // The recovery file of the drawing now.
    std::filesystem::path CurrentFile() const { return m_session.FileFor(m_drawingNumber); }

private:
    void StartTimer();
    void StopTimer();
    void WatchResults();
    // Reports the writer's failures, the first of the session only.
    void CollectResults();
    void Report(const std::string& cause);

    CRecoverySession m_session;
    int m_minutes;
    ITimers& m_timers;
    IUserPrompts& m_prompts;
    CVelmarCADDoc* m_document = nullptr;
    unsigned m_drawingNumber = 0;
    bool m_timerRunning = false;
    bool m_resultTimerRunning = false;
    bool m_failureReported = false;
    // Whether the drawing now may have a recovery file (written, or adopted).
    bool m_hasFile = false;
    // Last, so that it ends (waiting for its work) before the session lets the lock go.
    CRecoveryWriter m_writer;
};
