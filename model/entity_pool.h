// The memory of entities and entity list nodes: blocks of one size carved from 64 KiB
// chunks, so that reading a drawing of a million entities costs no million heap calls.
#pragma once

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

// Sizes are rounded up to steps of 8 bytes; each step keeps its own chunks and a list of the
// blocks freed, which are handed out again first. A chunk starts on the heap's alignment (16)
// and holds blocks of one size only, so a block of a size divisible by 16 is aligned to 16:
// every type whose size and alignment fit is served correctly (types aligned beyond 16 never
// reach the pool, see CDrawEntity). Blocks larger than kMaxPooledSize come from the heap.
// When the last block of a size is freed, that size's chunks go back to the heap.
//
// Not thread-safe: entities and list nodes are made and deleted on the thread that edits and
// reads drawings; render threads only read them. A thread that reads part of a drawing for
// that thread makes its entities in a pool of its own (CEntityPoolScope), which the reading
// thread then adopts.
class CEntityPool {
public:
    static constexpr size_t kChunkSize = 64 * 1024;
    static constexpr size_t kSizeStep = 8;
    static constexpr size_t kMaxPooledSize = 256;

    CEntityPool() = default;
    // Frees every chunk, blocks still in use or not.
    ~CEntityPool();
    CEntityPool(const CEntityPool&) = delete;
    CEntityPool& operator=(const CEntityPool&) = delete;

    // size must be the same in the Free of the block.
    void* Allocate(size_t size);
    void Free(void* block, size_t size);

    // Takes the chunks of pools made on other threads from supply while set (null: from the
    // heap, as before); see CChunkSupply.
    void DrawChunksFrom(class CChunkSupply* supply) { m_supply = supply; }
    // Takes over every chunk of other with its blocks, in use or free, which this pool frees
    // from now on; other ends empty. The blocks other had not handed out yet become free
    // blocks here.
    void Adopt(CEntityPool& other);

    // Blocks of the size class of size in use, and chunks held for all sizes.
    size_t BlocksInUse(size_t size) const;
    size_t ChunkCount() const;

private:
    struct CFreeBlock {
        CFreeBlock* next;
    };
    struct CSizeClass {
        CFreeBlock* freeBlocks = nullptr;
        // The part of the newest chunk not yet handed out.
        std::byte* unused = nullptr;
        std::byte* unusedEnd = nullptr;
        size_t blocksInUse = 0;
        std::vector<std::byte*> chunks;
    };

    static size_t ClassIndex(size_t size) { return (size + kSizeStep - 1) / kSizeStep - 1; }
    void* AllocateFromNewChunk(CSizeClass& sizeClass, size_t blockSize);
    static void ReleaseChunks(CSizeClass& sizeClass);

    std::array<CSizeClass, kMaxPooledSize / kSizeStep> m_classes;
    CChunkSupply* m_supply = nullptr;
};

// Chunks for the pools of threads that make entities at the same time, taken from the heap
// beforehand by one thread: a chunk that each thread took from the heap as it went would
// grow a heap of that thread, a change of the address space that keeps every other thread's
// page faults waiting. Chunks are heap blocks like any other, freed wherever the pools
// that took them free their chunks; those never taken go back to the heap with the supply.
// Take is thread-safe.
class CChunkSupply {
public:
    explicit CChunkSupply(size_t chunks);
    ~CChunkSupply();
    CChunkSupply(const CChunkSupply&) = delete;
    CChunkSupply& operator=(const CChunkSupply&) = delete;

    // A chunk of CEntityPool::kChunkSize bytes; null once none is left.
    std::byte* Take();

private:
    std::mutex m_mutex;
    std::vector<std::byte*> m_chunks;
};

// The operator new and delete of entities and list nodes: the process's pool, or the plain
// heap in builds with AddressSanitizer, which then sees every entity as its own allocation
// and so reports each leak and each use after free. size is the object's size, the same in
// both calls.
void* AllocateEntityMemory(size_t size);
void FreeEntityMemory(void* block, size_t size);
// While it lives, AllocateEntityMemory and FreeEntityMemory on the constructing thread go to
// pool instead of EntityPool(); scopes nest.
class CEntityPoolScope {
public:
    explicit CEntityPoolScope(CEntityPool& pool);
    ~CEntityPoolScope();
    CEntityPoolScope(const CEntityPoolScope&) = delete;
    CEntityPoolScope& operator=(const CEntityPoolScope&) = delete;

private:
    CEntityPool* m_previous;
};
// The pool AllocateEntityMemory takes blocks from on the calling thread: its scope's, or
// EntityPool().
CEntityPool& CurrentEntityPool();
// Whether AllocateEntityMemory takes its blocks from EntityPool().
bool EntitiesArePooled();
// The pool behind AllocateEntityMemory; made at first use and never destroyed, so that
// entities outliving every other static object can still be deleted.
CEntityPool& EntityPool();
