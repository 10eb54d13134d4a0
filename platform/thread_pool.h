// One pool of worker threads for the process: a parallel-for that the calling thread joins in
// on, so that a picture can use every core without starting threads for each pass.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CThreadPool {
public:
    // threads counts the calling thread: a pool of 1 has no workers and runs every task on
    // the caller. 0 is taken as 1.
    explicit CThreadPool(unsigned threads);
    // Stops and joins the workers; no ParallelFor may be running.
    ~CThreadPool();
    CThreadPool(const CThreadPool&) = delete;
    CThreadPool& operator=(const CThreadPool&) = delete;

    // The threads a ParallelFor can use, the caller included.
    unsigned ThreadCount() const { return static_cast<unsigned>(m_workers.size()) + 1; }

    // Runs task(i) for every i in [0, count) on at most maxThreads threads (0: all of them),
    // the caller among them, and returns when every task has ended. Tasks are claimed in
    // increasing order. When a task throws, the tasks not yet begun are left out and the
    // first exception is thrown here. A call from inside a task of this pool, or while
    // another thread's call is running, does not wait for the workers: the first runs its
    // tasks on the caller alone, the second waits its turn.
    void ParallelFor(size_t count, const std::function<void(size_t)>& task,
                     unsigned maxThreads = 0);
    // visit(chunk, i) for every i in [0, count), one task per chunk of chunkSize consecutive
    // indexes, so that a pass over many small items costs one task call per chunk.
    template <class Visit>
    void ForEachInChunks(size_t count, size_t chunkSize, const Visit& visit,
                         unsigned maxThreads = 0) {
        ParallelFor((count + chunkSize - 1) / chunkSize,
                    [&](size_t chunk) {
                        const size_t end = std::min(count, (chunk + 1) * chunkSize);
                        for (size_t i = chunk * chunkSize; i < end; ++i) visit(chunk, i);
                    },
                    maxThreads);
    }

private:
    struct CJob;
    void WorkerLoop();
    static void RunTasks(CJob& job);

    std::vector<std::thread> m_workers;
    // One ParallelFor at a time uses the workers.
    std::mutex m_callMutex;
    // Guards m_job, m_generation, m_stop and the seats and running counts of the job.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    CJob* m_job = nullptr;
    unsigned long m_generation = 0;
    bool m_stop = false;
};

// The environment variable that sets the threads of the process's pool (a whole number from
// 1 to kMaxProcessThreads), for measuring and for sharing a machine.
inline constexpr const char* kThreadCountVariable = "NORVOCAD_THREADS";
inline constexpr unsigned kMaxProcessThreads = 1024;
// The threads that setting (the variable's value, or null) asks for; the machine's hardware
// threads when it is missing or not such a number.
unsigned ProcessThreadCount(const char* setting);
// The pool of the process, started on first use with ProcessThreadCount of the environment,
// and joined at exit.
CThreadPool& ProcessThreadPool();
