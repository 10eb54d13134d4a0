// The process's thread pool: every task runs once, on the threads asked for, exceptions come
// back to the caller, and calls from inside a task or from two threads at once end.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/thread_pool.h"

namespace {

// Tasks given to ParallelFor count their runs or record their thread, and the tallies are checked
// after the call returns, so the tests rely on it waiting for its tasks. The first four tests
// build their own pool. The last two cover the pool shared by the process and the parsing of its
// thread setting.
TEST(ThreadPoolTest, EveryTaskRunsOnceOnAtMostTheThreadsAskedFor) {
    CThreadPool pool(4);
    EXPECT_EQ(pool.ThreadCount(), 4u);
    // 0 sets no limit and 9 exceeds the pool, so both are bounded by its 4 threads.
    for (const unsigned maxThreads : {0u, 1u, 2u, 9u}) {
        SCOPED_TRACE(maxThreads);
        std::vector<std::atomic<int>> runs(1000);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        pool.ParallelFor(
            runs.size(),
            [&](size_t i) {
                ++runs[i];
                // The counters are atomic but the set is not, so inserts need the lock.
                const std::lock_guard lock(mutex);
                threads.insert(std::this_thread::get_id());
            },
            maxThreads);
        for (const std::atomic<int>& count : runs) ASSERT_EQ(count.load(), 1);
        // Only an upper bound holds, since a few threads may finish all the tasks before the
        // others start.
        EXPECT_LE(threads.size(), maxThreads == 0 ? 4u : std::min(maxThreads, 4u));
        if (maxThreads == 1) {
            EXPECT_EQ(threads, std::set{std::this_thread::get_id()});
        }
    }
}

TEST(ThreadPoolTest, APoolOfOneRunsEverythingOnTheCaller) {
    CThreadPool pool(1);
    std::vector<std::thread::id> threads(50);
    // Each task writes its own element, so no lock is needed; a skipped task leaves a default id,
    // which fails the comparison.
    pool.ParallelFor(threads.size(), [&](size_t i) { threads[i] = std::this_thread::get_id(); });
    for (const std::thread::id& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(ThreadPoolTest, TheFirstExceptionComesBackAndThePoolGoesOn) {
    CThreadPool pool(4);
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.ParallelFor(100,
                                  [&](size_t i) {
                                      ++ran;
                                      if (i == 3) throw std::runtime_error("task 3");
                                  }),
                 std::runtime_error);
    // Only the task that threw is certain to have counted itself.
    EXPECT_GE(ran.load(), 1);
    std::atomic<int> after{0};
    pool.ParallelFor(100, [&](size_t) { ++after; });
    EXPECT_EQ(after.load(), 100);
}

TEST(ThreadPoolTest, NestedAndConcurrentCallsEnd) {
    CThreadPool pool(4);
    std::atomic<int> inner{0};
    // Outer tasks can occupy all four threads, so an inner call that waited for a free one would
    // hang here.
    pool.ParallelFor(8, [&](size_t) { pool.ParallelFor(10, [&](size_t) { ++inner; }); });
    EXPECT_EQ(inner.load(), 80);

    std::atomic<int> total{0};
    const auto call = [&] {
        for (int round = 0; round < 20; ++round) pool.ParallelFor(16, [&](size_t) { ++total; });
    };
    std::thread other(call);
    call();
    other.join();
    // The join comes first because the other thread adds to the total until it ends: 2 callers, 20
    // rounds, 16 tasks, 640 in all.
    EXPECT_EQ(total.load(), 2 * 20 * 16);
}

TEST(ThreadPoolTest, TheProcessPoolHasTheThreadsTheEnvironmentAsksFor) {
    CThreadPool& pool = ProcessThreadPool();
    EXPECT_EQ(&pool, &ProcessThreadPool());
    EXPECT_EQ(pool.ThreadCount(), ProcessThreadCount(std::getenv(kThreadCountVariable)));
}

TEST(ThreadPoolTest, TheThreadSettingIsAWholeNumberOrEveryHardwareThread) {
    // hardware_concurrency() may return 0 when the count is unknown.
    const unsigned hardware = std::max(std::thread::hardware_concurrency(), 1u);
    const struct {
        const char* setting;
        unsigned threads;
    } cases[] = {{nullptr, hardware}, {"", hardware},   {"1", 1},           {"3", 3},
                 {"1024", 1024},      {"0", hardware},  {"1025", hardware}, {"-2", hardware},
                 {"4x", hardware},    {" 4", hardware}, {"many", hardware}};
    for (const auto& c : cases) {
        EXPECT_EQ(ProcessThreadCount(c.setting), c.threads) << (c.setting ? c.setting : "null");
    }
}

}  // namespace
