// The entity pool: blocks apart and aligned, freed blocks reused, chunks given back, and every
// entity class returning its memory to the size it came from.
#include "model/entity_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "model/element_codes.h"
#include "model/element_registry.h"
#include "model/entity_list.h"
#include "model/line_entity.h"
#include "model/polyline_entity.h"

namespace {

// Blocks of each size, more than two chunks' worth, each filled to its last byte: no two
// overlap, each is aligned as a type of its size needs, and a freed block is the next one
// handed out. Freeing the last block of a size gives that size's chunks back.
TEST(EntityPoolTest, BlocksStayApartAlignedAndComeBack) {
    for (const size_t size : {size_t{1}, size_t{24}, size_t{80}, size_t{104}, size_t{168},
                              CEntityPool::kMaxPooledSize}) {
        SCOPED_TRACE(size);
        CEntityPool pool;
        const size_t count = 2 * CEntityPool::kChunkSize / size + 3;
        std::vector<std::pair<uintptr_t, unsigned char*>> blocks;
        for (size_t i = 0; i < count; ++i) {
            auto* block = static_cast<unsigned char*>(pool.Allocate(size));
            std::memset(block, static_cast<int>(i & 0xFF), size);
            blocks.emplace_back(reinterpret_cast<uintptr_t>(block), block);
        }
        EXPECT_EQ(pool.BlocksInUse(size), count);
        EXPECT_GE(pool.ChunkCount(), 3u);
        for (size_t i = 0; i < count; ++i) {
            ASSERT_EQ(blocks[i].second[0], i & 0xFF) << "block " << i << " was overwritten";
            ASSERT_EQ(blocks[i].second[size - 1], i & 0xFF) << "block " << i << " was overwritten";
        }
        const size_t alignment = size % 16 == 0 ? 16 : (size % 8 == 0 ? 8 : 1);
        for (const auto& block : blocks) ASSERT_EQ(block.first % alignment, 0u);
        std::vector<std::pair<uintptr_t, unsigned char*>> sorted = blocks;
        std::sort(sorted.begin(), sorted.end());
        for (size_t i = 1; i < sorted.size(); ++i)
            ASSERT_GE(sorted[i].first, sorted[i - 1].first + size);

        unsigned char* freed = blocks[count / 2].second;
        pool.Free(freed, size);
        EXPECT_EQ(pool.Allocate(size), freed);
        for (const auto& block : blocks) pool.Free(block.second, size);
        EXPECT_EQ(pool.BlocksInUse(size), 0u);
        EXPECT_EQ(pool.ChunkCount(), 0u);
    }
}

// Blocks made on another thread in a pool of its own, from chunks of a supply, are freed
// through the pool that adopts them: in use, free and not yet handed out alike.
TEST(EntityPoolTest, AdoptedBlocksAreFreedThroughTheAdoptingPool) {
    if (!EntitiesArePooled()) GTEST_SKIP() << "entities use the plain heap in sanitizer builds";
    constexpr size_t kSize = 80;
    const size_t count = CEntityPool::kChunkSize / kSize + 5;
    CEntityPool home;
    void* homeBlock = home.Allocate(kSize);
    CEntityPool part;
    std::vector<void*> blocks;
    {
        CChunkSupply supply(1);
        part.DrawChunksFrom(&supply);
        std::thread([&] {
            const CEntityPoolScope scope(part);
            for (size_t i = 0; i < count; ++i) blocks.push_back(AllocateEntityMemory(kSize));
            FreeEntityMemory(blocks.back(), kSize);
            blocks.pop_back();
        }).join();
        EXPECT_EQ(supply.Take(), nullptr);
    }
    EXPECT_EQ(part.ChunkCount(), 2u);
    home.Adopt(part);
    EXPECT_EQ(part.ChunkCount(), 0u);
    EXPECT_EQ(part.BlocksInUse(kSize), 0u);
    EXPECT_EQ(home.ChunkCount(), 3u);
    EXPECT_EQ(home.BlocksInUse(kSize), blocks.size() + 1);
    // The adopted chunks' free blocks, and those they had not handed out, come before a new
    // chunk: more than the home chunk has left.
    std::vector<void*> more;
    for (size_t i = 0; i < 2 * (CEntityPool::kChunkSize / kSize) - 20; ++i)
        more.push_back(home.Allocate(kSize));
    EXPECT_EQ(home.ChunkCount(), 3u);
    for (void* block : more) home.Free(block, kSize);
    for (void* block : blocks) home.Free(block, kSize);
    home.Free(homeBlock, kSize);
    EXPECT_EQ(home.ChunkCount(), 0u);
}

TEST(EntityPoolTest, LargeBlocksComeFromTheHeap) {
    CEntityPool pool;
    void* block = pool.Allocate(CEntityPool::kMaxPooledSize + 1);
    std::memset(block, 0xAB, CEntityPool::kMaxPooledSize + 1);
    EXPECT_EQ(pool.ChunkCount(), 0u);
    pool.Free(block, CEntityPool::kMaxPooledSize + 1);
}

// What every size class holds, to see that making and deleting something leaves it as it was.
std::vector<size_t> BlocksInUseBySize() {
    std::vector<size_t> blocks;
    for (size_t size = CEntityPool::kSizeStep; size <= CEntityPool::kMaxPooledSize;
         size += CEntityPool::kSizeStep)
        blocks.push_back(EntityPool().BlocksInUse(size));
    return blocks;
}

// A class whose deletion handed the pool another size than its new did would leave one size
// with a block too many and another with one too few.
TEST(EntityPoolTest, EveryEntityClassFreesTheSizeItTook) {
    if (!EntitiesArePooled()) GTEST_SKIP() << "entities use the plain heap in sanitizer builds";
    const std::vector<size_t> before = BlocksInUseBySize();
    // Every kind the factory makes, so that a new kind is covered by its row.
    for (const CElementKind& kind : ElementKinds()) {
        if (!kind.make) continue;
        SCOPED_TRACE(kind.code);
        std::unique_ptr<CDrawEntity> entity = CreateEntity(kind.code);
        ASSERT_NE(entity, nullptr);
        EXPECT_NE(BlocksInUseBySize(), before);
        entity.reset();
        EXPECT_EQ(BlocksInUseBySize(), before);
    }
    {
        CEntityList list;
        auto polyline = std::make_unique<CPolylineEntity>();
        polyline->children.AddTail(CreateEntity(kElementLineSegment));
        list.AddTail(std::move(polyline));
        list.AddHead(new CLineEntity);
        EXPECT_EQ(EntityPool().BlocksInUse(sizeof(CEntityNode)),
                  before[sizeof(CEntityNode) / CEntityPool::kSizeStep - 1] + 3);
    }
    EXPECT_EQ(BlocksInUseBySize(), before);
}

}  // namespace
