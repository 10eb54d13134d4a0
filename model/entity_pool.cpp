// The slab allocator of entities and list nodes, and the choice between it and the heap.
#include "model/entity_pool.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Asks the system to map the whole pages of a new chunk at once: one call instead of a fault
// for each page as blocks are handed out, which saves a tenth to a sixth of the time to
// read a large drawing. Only a hint: where it is missing or refused, pages fault in one by one.
void PrefaultPages(std::byte* start, size_t size) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    static const auto kPageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + kPageSize - 1) & ~(kPageSize - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + size) & ~(kPageSize - 1);
    if (first < end) ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)size;
#endif
}

// The pool of the calling thread's CEntityPoolScope; null for the process's.
thread_local CEntityPool* t_scopePool = nullptr;

}  // namespace

CEntityPool::~CEntityPool() {
    for (CSizeClass& sizeClass : m_classes) ReleaseChunks(sizeClass);
}

void* CEntityPool::Allocate(size_t size) {
    if (size > kMaxPooledSize) return ::operator new(size);
    if (size == 0) size = 1;
    CSizeClass& sizeClass = m_classes[ClassIndex(size)];
    if (CFreeBlock* block = sizeClass.freeBlocks) {
        sizeClass.freeBlocks = block->next;
        ++sizeClass.blocksInUse;
        return block;
    }
    const size_t blockSize = (ClassIndex(size) + 1) * kSizeStep;
    if (static_cast<size_t>(sizeClass.unusedEnd - sizeClass.unused) < blockSize)
        return AllocateFromNewChunk(sizeClass, blockSize);
    void* block = sizeClass.unused;
    sizeClass.unused += blockSize;
    ++sizeClass.blocksInUse;
    return block;
}

void* CEntityPool::AllocateFromNewChunk(CSizeClass& sizeClass, size_t blockSize) {
    // Room in the vector first, so that a failure leaves no chunk unrecorded.
    sizeClass.chunks.reserve(sizeClass.chunks.size() + 1);
    std::byte* chunk = m_supply ? m_supply->Take() : nullptr;
    if (chunk == nullptr) chunk = static_cast<std::byte*>(::operator new(kChunkSize));
    sizeClass.chunks.push_back(chunk);
    // Pages of a pool drawing from a supply fault in as they are used: the call that maps
    // them at once would keep the other threads' calls waiting.
    if (!m_supply) PrefaultPages(chunk, kChunkSize);
    sizeClass.unused = chunk + blockSize;
    sizeClass.unusedEnd = chunk + kChunkSize;
    ++sizeClass.blocksInUse;
    return chunk;
}

void CEntityPool::Free(void* block, size_t size) {
    if (block == nullptr) return;
    if (size > kMaxPooledSize) {
        ::operator delete(block);
        return;
    }
    if (size == 0) size = 1;
    CSizeClass& sizeClass = m_classes[ClassIndex(size)];
    if (--sizeClass.blocksInUse == 0) {
        // The last one: a closed drawing gives its memory back to the heap.
        ReleaseChunks(sizeClass);
        return;
    }
    sizeClass.freeBlocks = new (block) CFreeBlock{sizeClass.freeBlocks};
}

void CEntityPool::ReleaseChunks(CSizeClass& sizeClass) {
    for (std::byte* chunk : sizeClass.chunks) ::operator delete(chunk);
    sizeClass.chunks.clear();
    sizeClass.chunks.shrink_to_fit();
    sizeClass.freeBlocks = nullptr;
    sizeClass.unused = sizeClass.unusedEnd = nullptr;
    sizeClass.blocksInUse = 0;
}

void CEntityPool::Adopt(CEntityPool& other) {
    for (size_t index = 0; index < m_classes.size(); ++index) {
        CSizeClass& mine = m_classes[index];
        CSizeClass& theirs = other.m_classes[index];
        if (theirs.chunks.empty()) continue;
        // Room first: nothing below may fail halfway, with a chunk in both pools.
        mine.chunks.reserve(mine.chunks.size() + theirs.chunks.size());
        mine.chunks.insert(mine.chunks.end(), theirs.chunks.begin(), theirs.chunks.end());
        mine.blocksInUse += theirs.blocksInUse;
        while (CFreeBlock* block = theirs.freeBlocks) {
            theirs.freeBlocks = block->next;
            mine.freeBlocks = new (block) CFreeBlock{mine.freeBlocks};
        }
        const size_t blockSize = (index + 1) * kSizeStep;
        for (std::byte* at = theirs.unused; at && at + blockSize <= theirs.unusedEnd;
             at += blockSize)
            mine.freeBlocks = new (at) CFreeBlock{mine.freeBlocks};
        theirs.chunks.clear();
        theirs.unused = theirs.unusedEnd = nullptr;
        theirs.blocksInUse = 0;
    }
}

size_t CEntityPool::BlocksInUse(size_t size) const {
    if (size > kMaxPooledSize) return 0;
    return m_classes[ClassIndex(size == 0 ? 1 : size)].blocksInUse;
}

size_t CEntityPool::ChunkCount() const {
    size_t count = 0;
    for (const CSizeClass& sizeClass : m_classes) count += sizeClass.chunks.size();
    return count;
}

bool EntitiesArePooled() {
    return kPooled;
}

CEntityPool& EntityPool() {
    static CEntityPool* const pool = new CEntityPool;
    return *pool;
}

CChunkSupply::CChunkSupply(size_t chunks) {
    m_chunks.reserve(chunks);
    try {
        for (size_t i = 0; i < chunks; ++i)
            m_chunks.push_back(static_cast<std::byte*>(::operator new(CEntityPool::kChunkSize)));
    } catch (...) {
        for (std::byte* chunk : m_chunks) ::operator delete(chunk);
        throw;
    }
}

CChunkSupply::~CChunkSupply() {
    for (std::byte* chunk : m_chunks) ::operator delete(chunk);
}

std::byte* CChunkSupply::Take() {
    const std::lock_guard lock(m_mutex);
    if (m_chunks.empty()) return nullptr;
    std::byte* chunk = m_chunks.back();
    m_chunks.pop_back();
    return chunk;
}

CEntityPool& CurrentEntityPool() {
    CEntityPool* pool = t_scopePool;
    return pool ? *pool : EntityPool();
}

CEntityPoolScope::CEntityPoolScope(CEntityPool& pool) : m_previous(t_scopePool) {
    t_scopePool = &pool;
}

CEntityPoolScope::~CEntityPoolScope() {
    t_scopePool = m_previous;
}

void* AllocateEntityMemory(size_t size) {
    if constexpr (kPooled) {
        return CurrentEntityPool().Allocate(size);
    } else {
        return ::operator new(size);
    }
}

void FreeEntityMemory(void* block, size_t size) {
    if constexpr (kPooled) {
        CurrentEntityPool().Free(block, size);
    } else {
        ::operator delete(block);
    }
}
