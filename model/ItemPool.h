#pragma once

#include <cstddef>

// Equal blocks for the many small items of a large collection, cut from slabs:
// no heap header per block, and one call for hundreds of blocks. A freed block
// is used again first; a slab whose blocks are all free goes back for any pool
// to take. A block stays where it is while it lives. Only for items of the
// main thread.
class TItemPool
{
public:
    static constexpr std::size_t SlabSize = 64 * 1024;
    static constexpr std::size_t BlockAlignment = alignof(void *);

    explicit TItemPool(std::size_t blockSize);
    // Gives every slab back, blocks still in use included.
    ~TItemPool();
    TItemPool(const TItemPool &) = delete;
    TItemPool &operator=(const TItemPool &) = delete;

    [[nodiscard]] void *Allocate();
    void Free(void *block);

    [[nodiscard]] std::size_t BlockSize() const { return m_blockSize; }
    [[nodiscard]] std::size_t BlocksPerSlab() const;
    [[nodiscard]] std::size_t LiveBlocks() const { return m_liveBlocks; }
    [[nodiscard]] std::size_t SlabCount() const { return m_slabCount; }
    // The slabs of all pools together.
    [[nodiscard]] static std::size_t SlabsInUse();

private:
    struct TSlab;

    TSlab *newSlab();
    void freeSlab(TSlab *slab);
    void open(TSlab *slab);
    void close(TSlab *slab);

    std::size_t m_blockSize;
    TSlab *m_slabs = nullptr;
    // The slabs with a free block, the one to take from first at the front.
    TSlab *m_open = nullptr;
    std::size_t m_liveBlocks = 0;
    std::size_t m_slabCount = 0;
};

// Under the address sanitizer every item is a heap block of its own, so that
// the sanitizer sees each item's use after free and each lost item. A fuzz run
// turns the pools on before any item is made (UsePoolsUnderSanitizer), so that
// the pools the release build uses are checked too: their free blocks are
// then poisoned, and a use of one is reported.
#if defined(__SANITIZE_ADDRESS__)
#define KULINARO_ITEM_POOLS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KULINARO_ITEM_POOLS_SANITIZED 1
#endif
#endif

#ifdef KULINARO_ITEM_POOLS_SANITIZED
inline bool ItemPoolsUnderSanitizer = false;
inline bool ItemPoolsInUse()
{
    return ItemPoolsUnderSanitizer;
}
inline void UsePoolsUnderSanitizer()
{
    ItemPoolsUnderSanitizer = true;
}
#else
constexpr bool ItemPoolsInUse()
{
    return true;
}
inline void UsePoolsUnderSanitizer() {}
#endif

// The pool of an item class; never destroyed, since items may outlive any static.
template<typename Item>
TItemPool &ItemPoolOf()
{
    static TItemPool *const pool = new TItemPool(sizeof(Item));
    return *pool;
}

// What an item class's operator new and delete call.
template<typename Item>
void *NewPooledItem(std::size_t size)
{
    static_assert(alignof(Item) <= TItemPool::BlockAlignment);
    if (!ItemPoolsInUse() || size != sizeof(Item))
        return ::operator new(size);
    return ItemPoolOf<Item>().Allocate();
}

template<typename Item>
void DeletePooledItem(void *block, std::size_t size)
{
    if (!ItemPoolsInUse() || size != sizeof(Item))
        ::operator delete(block);
    else if (block)
        ItemPoolOf<Item>().Free(block);
}
