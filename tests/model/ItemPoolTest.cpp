/*
 * Exercises TItemPool, which hands out fixed-size blocks carved from slabs and takes them back one
 * at a time. The tests check that blocks are aligned, distinct, never cross a slab boundary and
 * keep what is written into them. They also check that freed blocks are reused before a new slab
 * is made and that a slab whose blocks are all freed is given back. Finally, the shared SlabsInUse
 * count must drop when a pool is destroyed with blocks still handed out.
 */
#include "model/ItemPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

namespace {

// True when the block's first and last byte fall in the same SlabSize-wide window. A block
// crossing a multiple of SlabSize fails: if SlabSize were 4096, a 100-byte block at 4050 would end
// at 4149 and span two windows.
bool insideOneSlab(const void *block, std::size_t size)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    return begin / TItemPool::SlabSize == (begin + size - 1) / TItemPool::SlabSize;
}

TEST(ItemPool, BlocksAreDistinctAlignedAndKeepTheirContents)
{
    for (const std::size_t size : {std::size_t(1), std::size_t(88), std::size_t(176), std::size_t(1000)}) {
        TItemPool pool(size);
        EXPECT_GE(pool.BlockSize(), size);
        // Two full slabs plus three blocks, so the pool must open exactly a third slab.
        const std::size_t count = pool.BlocksPerSlab() * 2 + 3;
        std::vector<unsigned char *> blocks;
        for (std::size_t i = 0; i < count; ++i) {
            auto *block = static_cast<unsigned char *>(pool.Allocate());
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % TItemPool::BlockAlignment, 0u);
            EXPECT_TRUE(insideOneSlab(block, pool.BlockSize()));
            // Each block is filled with its own byte (index mod 251). If two blocks overlapped, a
            // later fill would overwrite an earlier block's last byte and the check below would
            // fail.
            std::memset(block, int(i % 251), pool.BlockSize());
            blocks.push_back(block);
        }
        EXPECT_EQ(std::set<unsigned char *>(blocks.begin(), blocks.end()).size(), count);
        EXPECT_EQ(pool.LiveBlocks(), count);
        EXPECT_EQ(pool.SlabCount(), 3u);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(blocks[i][pool.BlockSize() - 1], i % 251) << size << " block " << i;
        for (unsigned char *block : blocks)
            pool.Free(block);
    }
}

TEST(ItemPool, FreedBlocksAreUsedAgainAndEmptySlabsGoBack)
{
    TItemPool pool(176);
    const std::size_t perSlab = pool.BlocksPerSlab();
    std::vector<void *> blocks;
    for (std::size_t i = 0; i < perSlab * 3; ++i)
        blocks.push_back(pool.Allocate());
    ASSERT_EQ(pool.SlabCount(), 3u);

    // A freed block of a full slab is handed out before a new slab is made.
    void *middle = blocks[perSlab + 5];
    pool.Free(middle);
    // The freed slot in the second slab comes back first, so no fourth slab is opened.
    EXPECT_EQ(pool.Allocate(), middle);
    EXPECT_EQ(pool.SlabCount(), 3u);

    // Freeing every block of the second slab gives it back; the others stay.
    for (std::size_t i = perSlab; i < perSlab * 2; ++i)
        pool.Free(blocks[i]);
    EXPECT_EQ(pool.SlabCount(), 2u);
    EXPECT_EQ(pool.LiveBlocks(), perSlab * 2);
    for (std::size_t i = 0; i < perSlab; ++i)
        pool.Free(blocks[i]);
    for (std::size_t i = perSlab * 2; i < perSlab * 3; ++i)
        pool.Free(blocks[i]);
    EXPECT_EQ(pool.SlabCount(), 0u);
    EXPECT_EQ(pool.LiveBlocks(), 0u);
}

TEST(ItemPool, FreeingInAnyOrderKeepsTheCount)
{
    TItemPool pool(88);
    std::vector<void *> blocks;
    // 3000 blocks of 88 bytes. Freeing every third one opens 1000 gaps, exactly enough for the
    // next 1000 allocations without a new slab.
    for (int i = 0; i < 3000; ++i)
        blocks.push_back(pool.Allocate());
    // Every third block, then new ones into the gaps, then all the rest.
    std::vector<void *> kept;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i % 3 == 0)
            pool.Free(blocks[i]);
        else
            kept.push_back(blocks[i]);
    }
    const std::size_t slabs = pool.SlabCount();
    for (int i = 0; i < 1000; ++i)
        kept.push_back(pool.Allocate());
    EXPECT_EQ(pool.SlabCount(), slabs);
    EXPECT_EQ(std::set<void *>(kept.begin(), kept.end()).size(), kept.size());
    // Freeing newest-first must still bring the live count and the slab count back to zero.
    std::reverse(kept.begin(), kept.end());
    for (void *block : kept)
        pool.Free(block);
    EXPECT_EQ(pool.LiveBlocks(), 0u);
    EXPECT_EQ(pool.SlabCount(), 0u);
}

TEST(ItemPool, DestroyingThePoolGivesBackSlabsStillInUse)
{
    // SlabsInUse counts slabs across all pools, so the test compares against the count taken
    // before rather than against zero.
    const std::size_t before = TItemPool::SlabsInUse();
    {
        TItemPool pool(64);
        // These blocks are never freed, so the pool's destructor must return their slabs.
        for (int i = 0; i < 5000; ++i)
            (void)pool.Allocate();
        EXPECT_GT(pool.SlabCount(), 1u);
        EXPECT_EQ(TItemPool::SlabsInUse(), before + pool.SlabCount());
    }
    EXPECT_EQ(TItemPool::SlabsInUse(), before);
}

}
