// The slab allocator of entities and list nodes, and the choice between it and the heap.
#include "model/entity_pool.h"

#include <new>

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
    auto* chunk = static_cast<std::byte*>(::operator new(kChunkSize));
    sizeClass.chunks.push_back(chunk);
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

void* AllocateEntityMemory(size_t size) {
    if constexpr (kPooled) {
        return EntityPool().Allocate(size);
    } else {
        return ::operator new(size);
    }
}

void FreeEntityMemory(void* block, size_t size) {
    if constexpr (kPooled) {
        EntityPool().Free(block, size);
    } else {
        ::operator delete(block);
    }
}
