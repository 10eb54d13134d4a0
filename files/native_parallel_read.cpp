// The records of a long entity list read in parts on the thread pool: a scan locates where the
// parts begin, each part is read by a thread of its own into a list and a pool of entity memory
// of its own, and the parts join the list in file order.
#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "files/native_context.h"
#include "files/native_entity_read.h"
#include "files/native_format.h"
#include "model/entity_list.h"
#include "model/entity_pool.h"
#include "model/entity_record.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/thread_pool.h"

namespace {

// Records of a part when no test sets them: a few parts for each thread, so that a slow part
// does not keep the others waiting, and not so few records that a part's set-up shows.
constexpr size_t kFewestPartRecords = 1024;
constexpr size_t kPartsPerThread = 4;
// Entities take about 1.6 times the bytes of their records (a line of 62 bytes 104, a polyline
// of three segments 776 for 517); the chunks taken beforehand allow 1.75 times, and those left
// over go back to the heap untouched (taking them costs time, an allowance too large wastes
// it). Each part's pool starts a chunk for each size it makes, about eight, half of which on the
// whole stays unused: four chunks a pool come on top.
constexpr uint64_t kEntityQuartersPerRecordByte = 7;
constexpr size_t kStartedChunksPerPool = 4;

std::atomic<size_t> g_partRecords{0};

// One part as its thread left it.
struct CReadPart {
    CEntityList entities;
    // Where the reading of the part ended, to be checked against where the next part begins.
    uint64_t end = 0;
    bool anyReference = false;
    std::exception_ptr failure;
};

// The pools of entity memory of the threads reading parts: a part takes one that no other part
// is using, so there are no more pools than threads, and the reading thread adopts them all.
class CPartPools {
public:
    explicit CPartPools(CChunkSupply* supply) : m_supply(supply) {}
    // Adopted by the destroying thread's pool whatever happened, so that the entities of the
    // parts are always freed through a pool that holds their memory.
    ~CPartPools() { AdoptAllInto(CurrentEntityPool()); }
    CPartPools(const CPartPools&) = delete;
    CPartPools& operator=(const CPartPools&) = delete;

    CEntityPool& Take() {
        const std::lock_guard lock(m_mutex);
        if (m_idle.empty()) {
            m_all.push_back(std::make_unique<CEntityPool>());
            m_all.back()->DrawChunksFrom(m_supply);
            return *m_all.back();
        }
        CEntityPool& pool = *m_idle.back();
        m_idle.pop_back();
        return pool;
    }
    void Give(CEntityPool& pool) {
        const std::lock_guard lock(m_mutex);
        m_idle.push_back(&pool);
    }
    void AdoptAllInto(CEntityPool& target) {
        for (const auto& pool : m_all) target.Adopt(*pool);
    }

private:
    CChunkSupply* m_supply;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<CEntityPool>> m_all;
    std::vector<CEntityPool*> m_idle;
};

// Reads count records from begin with a context that names the file's index arrays; a failure
// is kept, and the entities read before it go.
void ReadPart(const CFile& file, uint64_t begin, size_t count, const CNativeFileContext& fileContext,
              CPartPools& pools, CReadPart& part) {
    CEntityPool& pool = pools.Take();
    {
        const CEntityPoolScope scope(pool);
        try {
            CFileView view(file, begin);
            CArchive archive(view, CArchive::Mode::load);
            CNativeFileContext context(fileContext.version);
            context.tables = &fileContext;
            context.openLists = fileContext.openLists;
            const CNativeFileBinding binding(archive, context);
            for (size_t i = 0; i < count; ++i)
                part.entities.AddTail(ReadEntityRecord(archive, context));
            part.end = archive.ReadPosition();
            part.anyReference = context.anyReference;
        } catch (...) {
            part.failure = std::current_exception();
            part.entities.DeleteAll();
        }
    }
    pools.Give(pool);
}

// The file offsets where parts of partRecords records begin, as far as the scan gets, and
// where the last part it passed over whole ends.
std::vector<uint64_t> LocateParts(const CFile& file, uint64_t begin, size_t count,
                                  size_t partRecords, int depth) {
    std::vector<uint64_t> bounds{begin};
    try {
        CFileView view(file, begin);
        CArchive archive(view, CArchive::Mode::load);
        for (size_t i = 0; i < count;) {
            SkipEntityRecord(archive, depth);
            if (++i % partRecords == 0 || i == count) bounds.push_back(archive.ReadPosition());
        }
    } catch (...) {
        // The reader reads on from the last part located, and says what is wrong.
    }
    return bounds;
}

size_t PartRecords(size_t count, unsigned threads) {
    if (const size_t set = g_partRecords.load(std::memory_order_relaxed)) return set;
    if (threads < 2) return count;
    const size_t parts = size_t{threads} * kPartsPerThread;
    return std::max(kFewestPartRecords, (count + parts - 1) / parts);
}

}  // namespace

void SetEntityReadPartRecords(size_t records) {
    g_partRecords.store(records, std::memory_order_relaxed);
}

size_t ReadEntityRecordsInParallel(CArchive& archive, CNativeFileContext& context, size_t count,
                                   CEntityList& list) {
    CThreadPool& threads = ProcessThreadPool();
    const size_t partRecords = PartRecords(count, threads.ThreadCount());
    const CFile& file = archive.GetFile();
    size_t probe = 0;
    if (count < 2 * partRecords || !file.ReadAt(0, nullptr, 0, probe)) return 0;
    const uint64_t begin = archive.ReadPosition();
    const std::vector<uint64_t> bounds =
        LocateParts(file, begin, count, partRecords, context.openLists);
    const size_t partCount = bounds.size() - 1;
    if (partCount < 2) return 0;

    std::optional<CChunkSupply> supply;
    if (EntitiesArePooled()) {
        supply.emplace((bounds.back() - begin) * kEntityQuartersPerRecordByte / 4 / CEntityPool::kChunkSize +
                       threads.ThreadCount() * kStartedChunksPerPool);
    }
    // The pools go first, adopted before any part's entities are freed.
    std::vector<CReadPart> parts(partCount);
    CPartPools pools(supply ? &*supply : nullptr);
    threads.ParallelFor(partCount, [&](size_t i) {
        const size_t records = std::min(partRecords, count - i * partRecords);
        ReadPart(file, bounds[i], records, context, pools, parts[i]);
    });
    // From here the entities of every part are freed through this thread's pool.
    pools.AdoptAllInto(CurrentEntityPool());

    size_t partsRead = 0;
    for (size_t i = 0; i < partCount; ++i, ++partsRead) {
        CReadPart& part = parts[i];
        // Every part before began and ended where reading one by one would have: the first
        // failure is the one that reading would have met.
        if (part.failure) std::rethrow_exception(part.failure);
        // A part that ended elsewhere than the scan said: the reader reads on from its start.
        if (part.end != bounds[i + 1]) break;
        context.anyReference |= part.anyReference;
        list.SpliceFrom(part.entities);
    }
    archive.Skip(bounds[partsRead] - begin);
    return std::min(count, partsRead * partRecords);
}
