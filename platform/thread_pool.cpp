// The process's worker threads and their parallel-for.
#include "platform/thread_pool.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

// The pool whose task the current thread is running, so that a nested call runs inline
// instead of waiting for workers that are all busy with its own job.
thread_local const CThreadPool* t_runningPool = nullptr;

class CRunningPoolScope {
public:
    // Keeping the outer value lets a task of one pool call another pool and still be marked as
    // running the first afterwards.
    explicit CRunningPoolScope(const CThreadPool* pool) : m_outer(t_runningPool) {
        t_runningPool = pool;
    }
    ~CRunningPoolScope() { t_runningPool = m_outer; }
    CRunningPoolScope(const CRunningPoolScope&) = delete;
    CRunningPoolScope& operator=(const CRunningPoolScope&) = delete;

private:
    const CThreadPool* m_outer;
};

}  // namespace

// Lives on the stack of ParallelFor, so that call may not return before every worker that took a
// seat has left RunTasks.
struct CThreadPool::CJob {
    const std::function<void(size_t)>* task;
    size_t count;
    std::atomic<size_t> next{0};
    // Workers that may still join, and workers inside RunTasks; under the pool's mutex.
    unsigned seats = 0;
    unsigned running = 0;
    std::mutex errorMutex;
    std::exception_ptr error;
};

CThreadPool::CThreadPool(unsigned threads) {
    const unsigned workers = std::max(threads, 1u) - 1;
    m_workers.reserve(workers);
    for (unsigned i = 0; i < workers; ++i) m_workers.emplace_back([this] { WorkerLoop(); });
}

CThreadPool::~CThreadPool() {
    {
        // Set under the mutex, or a worker between testing its wait condition and falling asleep
        // could miss the wake-up, and join would hang.
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

void CThreadPool::RunTasks(CJob& job) {
    // Each fetch_add hands an index to one thread only; with count 3 and two threads, 0, 1 and 2
    // are run and the claims of 3 and 4 end the two loops.
    for (size_t i = job.next.fetch_add(1); i < job.count; i = job.next.fetch_add(1)) {
        try {
            (*job.task)(i);
        } catch (...) {
            const std::lock_guard lock(job.errorMutex);
            if (!job.error) job.error = std::current_exception();
            // Later claims now fail, while tasks already running in other threads still finish.
            job.next.store(job.count);
        }
    }
}

void CThreadPool::WorkerLoop() {
    const CRunningPoolScope scope(this);
    unsigned long seen = 0;
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [&] {
            // The generation test keeps a worker that has finished its share from taking a second
            // seat of the same job; the first job has generation 1, which differs from the initial
            // seen.
            return m_stop || (m_job != nullptr && m_job->seats > 0 && m_generation != seen);
        });
        if (m_stop) return;
        seen = m_generation;
        CJob& job = *m_job;
        --job.seats;
        ++job.running;
        lock.unlock();
        RunTasks(job);
        lock.lock();
        // The caller cannot leave its wait until this mutex is released, so job is still valid
        // here, but it must not be touched afterwards.
        if (--job.running == 0) m_done.notify_all();
    }
}

void CThreadPool::ParallelFor(size_t count, const std::function<void(size_t)>& task,
                              unsigned maxThreads) {
    if (count == 0) return;
    CJob job;
    job.task = &task;
    job.count = count;
    const size_t threads = maxThreads == 0 ? ThreadCount() : std::min(maxThreads, ThreadCount());
    // count is at least 1 here, so nothing wraps; 8 threads and 3 tasks give 2 helpers beside the
    // caller.
    const size_t helpers = std::min(threads, count) - 1;
    // A nested call must not reach m_callMutex, which the outer call holds until its tasks end.
    if (helpers == 0 || t_runningPool == this) {
        RunTasks(job);
    } else {
        const std::lock_guard call(m_callMutex);
        {
            const std::lock_guard lock(m_mutex);
            job.seats = static_cast<unsigned>(helpers);
            m_job = &job;
            ++m_generation;
        }
        m_wake.notify_all();
        {
            const CRunningPoolScope scope(this);
            RunTasks(job);
        }
        std::unique_lock lock(m_mutex);
        // Workers that have not woken yet stay out: every task has been claimed.
        job.seats = 0;
        m_done.wait(lock, [&] { return job.running == 0; });
        m_job = nullptr;
    }
    if (job.error) std::rethrow_exception(job.error);
}

unsigned ProcessThreadCount(const char* setting) {
    const unsigned hardware = std::max(std::thread::hardware_concurrency(), 1u);
    if (setting == nullptr || *setting == '\0') return hardware;
    unsigned value = 0;
    const char* end = setting + std::strlen(setting);
    // No leading blank or sign is accepted and overflow is an error, so " 8", "-1" and "8x" all
    // give the hardware count.
    const auto [stop, error] = std::from_chars(setting, end, value);
    if (error != std::errc() || stop != end || value < 1 || value > kMaxProcessThreads) {
        return hardware;
    }
    return value;
}

CThreadPool& ProcessThreadPool() {
    static CThreadPool pool(ProcessThreadCount(std::getenv(kThreadCountVariable)));
    return pool;
}
