#include "model/ItemPool.h"

#include <array>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define KULINARO_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KULINARO_POOL_OFF 1
#endif
#endif

namespace ItemPool {

namespace {

constexpr std::size_t Granule = alignof(std::max_align_t);
constexpr std::size_t ClassCount = MaxBlockSize / Granule;
constexpr std::size_t SlabBytes = 64 * 1024;

struct TFreeBlock {
    TFreeBlock *Next;
};

std::size_t classOf(std::size_t size)
{
    return (size + Granule - 1) / Granule - 1;
}

// One free list per block size; the lock only guards a list shared by the
// rare threads that make items.
struct TPool {
    std::mutex Lock;
    std::array<TFreeBlock *, ClassCount> Free{};
};

TPool &pool()
{
    // Never destroyed: items of static lists may be freed after it would be.
    static auto *shared = new TPool;
    return *shared;
}

TFreeBlock *newSlab(std::size_t blockSize)
{
    // Reachable from the pool's lists for as long as the process runs.
    auto *slab = static_cast<std::byte *>(::operator new(SlabBytes, std::align_val_t(Granule)));
    const std::size_t count = SlabBytes / blockSize;
    for (std::size_t i = 0; i + 1 < count; ++i)
        reinterpret_cast<TFreeBlock *>(slab + i * blockSize)->Next =
            reinterpret_cast<TFreeBlock *>(slab + (i + 1) * blockSize);
    reinterpret_cast<TFreeBlock *>(slab + (count - 1) * blockSize)->Next = nullptr;
    return reinterpret_cast<TFreeBlock *>(slab);
}

}

#ifdef KULINARO_POOL_OFF

void *Take(std::size_t size)
{
    return ::operator new(size);
}

void Give(void *block, std::size_t size) noexcept
{
    ::operator delete(block);
}

#else

void *Take(std::size_t size)
{
    if (size == 0 || size > MaxBlockSize)
        return ::operator new(size);
    const std::size_t kind = classOf(size);
    TPool &shared = pool();
    const std::lock_guard lock(shared.Lock);
    TFreeBlock *&free = shared.Free[kind];
    if (!free)
        free = newSlab((kind + 1) * Granule);
    TFreeBlock *block = free;
    free = block->Next;
    return block;
}

void Give(void *block, std::size_t size) noexcept
{
    if (!block)
        return;
    if (size == 0 || size > MaxBlockSize) {
        ::operator delete(block);
        return;
    }
    TPool &shared = pool();
    const std::lock_guard lock(shared.Lock);
    auto *freed = static_cast<TFreeBlock *>(block);
    freed->Next = shared.Free[classOf(size)];
    shared.Free[classOf(size)] = freed;
}

#endif

}
