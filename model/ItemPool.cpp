#include "model/ItemPool.h"

#include "platform/HeapTuning.h"

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

// A slab is aligned to its size, so that a block finds its slab by its address.
struct TItemPool::TSlab {
    TSlab *Previous = nullptr;
    TSlab *Next = nullptr;
    TSlab *PreviousOpen = nullptr;
    TSlab *NextOpen = nullptr;
    // Freed blocks, each holding the address of the next.
    void *FreeBlocks = nullptr;
    // The blocks from here to the end were never handed out.
    char *Unused = nullptr;
    std::size_t LiveBlocks = 0;
    bool Open = false;
};

namespace {

constexpr std::size_t SlabHeaderSize = 64;

// Slabs come from mappings of their own, aligned large pages, not from the
// heap: aligned heap blocks would leave gaps in it as large as the slabs.
constexpr std::size_t MappingSize = 2 * 1024 * 1024;

class TSlabSource
{
public:
    void *Take()
    {
        if (m_free.empty())
            map();
        void *slab = m_free.back();
        m_free.pop_back();
        --m_freeInMapping[mappingOf(slab)];
        ++m_handedOut;
        return slab;
    }

    // A slab is kept for the next one asked for. A mapping whose slabs are all
    // back is offered to the system, which takes its pages when it needs them:
    // a call per mapping, not per slab, and a collection opened again soon
    // finds its pages still there.
    void Give(void *slab)
    {
        --m_handedOut;
        m_free.push_back(slab);
        const std::uintptr_t mapping = mappingOf(slab);
        if (++m_freeInMapping[mapping] == SlabsPerMapping)
            madvise(reinterpret_cast<void *>(mapping), MappingSize, MADV_FREE);
    }

    [[nodiscard]] std::size_t HandedOut() const { return m_handedOut; }

private:
    static constexpr std::size_t SlabsPerMapping = MappingSize / TItemPool::SlabSize;

    static std::uintptr_t mappingOf(void *slab)
    {
        return reinterpret_cast<std::uintptr_t>(slab) & ~std::uintptr_t(MappingSize - 1);
    }

    // Each mapping is made one ahead of need and touched by a worker meanwhile,
    // so that the system zeroes its pages beside the program's work.
    void map()
    {
        if (!m_ahead)
            m_ahead = mapAligned();
        const std::uintptr_t begin = std::exchange(m_ahead, mapAligned());
        TouchInBackground(reinterpret_cast<void *>(m_ahead), MappingSize);
        // The lowest slab is taken first.
        for (std::size_t offset = MappingSize; offset > 0; offset -= TItemPool::SlabSize)
            m_free.push_back(reinterpret_cast<void *>(begin + offset - TItemPool::SlabSize));
        m_freeInMapping[begin] = SlabsPerMapping;
    }

    static std::uintptr_t mapAligned()
    {
        void *mapped = mmap(nullptr, 2 * MappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t begin = (start + MappingSize - 1) / MappingSize * MappingSize;
        if (begin > start)
            munmap(mapped, begin - start);
        munmap(reinterpret_cast<void *>(begin + MappingSize), start + MappingSize - begin);
        madvise(reinterpret_cast<void *>(begin), MappingSize, MADV_HUGEPAGE);
        return begin;
    }

    std::vector<void *> m_free;
    std::unordered_map<std::uintptr_t, std::size_t> m_freeInMapping;
    std::size_t m_handedOut = 0;
    std::uintptr_t m_ahead = 0;
};

// The slab lists are linked through the slabs, one pair of links for each list.
template<typename Node>
void pushFront(Node *&head, Node *node, Node *Node::*previous, Node *Node::*next)
{
    node->*previous = nullptr;
    node->*next = head;
    if (head)
        head->*previous = node;
    head = node;
}

template<typename Node>
void unlinkNode(Node *&head, Node *node, Node *Node::*previous, Node *Node::*next)
{
    if (node->*previous)
        (node->*previous)->*next = node->*next;
    else
        head = node->*next;
    if (node->*next)
        (node->*next)->*previous = node->*previous;
    node->*previous = node->*next = nullptr;
}

// Never destroyed: pooled items may outlive any static.
TSlabSource &slabSource()
{
    static TSlabSource *const source = new TSlabSource;
    return *source;
}

std::size_t roundedBlockSize(std::size_t size)
{
    constexpr std::size_t alignment = TItemPool::BlockAlignment;
    const std::size_t atLeast = size < sizeof(void *) ? sizeof(void *) : size;
    return (atLeast + alignment - 1) / alignment * alignment;
}

}

TItemPool::TItemPool(std::size_t blockSize)
    : m_blockSize(roundedBlockSize(blockSize))
{
}

TItemPool::~TItemPool()
{
    while (m_slabs)
        freeSlab(m_slabs);
}

std::size_t TItemPool::SlabsInUse()
{
    return slabSource().HandedOut();
}

std::size_t TItemPool::BlocksPerSlab() const
{
    return (SlabSize - SlabHeaderSize) / m_blockSize;
}

void *TItemPool::Allocate()
{
    TSlab *slab = m_open ? m_open : newSlab();
    void *block;
    if (slab->FreeBlocks) {
        block = slab->FreeBlocks;
        ASAN_UNPOISON_MEMORY_REGION(block, m_blockSize);
        slab->FreeBlocks = *static_cast<void **>(block);
    } else {
        block = slab->Unused;
        slab->Unused += m_blockSize;
        ASAN_UNPOISON_MEMORY_REGION(block, m_blockSize);
    }
    ++slab->LiveBlocks;
    ++m_liveBlocks;
    const char *end = reinterpret_cast<const char *>(slab) + SlabSize;
    if (!slab->FreeBlocks && std::size_t(end - slab->Unused) < m_blockSize)
        close(slab);
    return block;
}

void TItemPool::Free(void *block)
{
    auto *slab = reinterpret_cast<TSlab *>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t(SlabSize - 1));
    *static_cast<void **>(block) = slab->FreeBlocks;
    ASAN_POISON_MEMORY_REGION(block, m_blockSize);
    slab->FreeBlocks = block;
    --slab->LiveBlocks;
    --m_liveBlocks;
    if (slab->LiveBlocks == 0)
        freeSlab(slab);
    else if (!slab->Open)
        open(slab);
}

TItemPool::TSlab *TItemPool::newSlab()
{
    static_assert(sizeof(TSlab) <= SlabHeaderSize);
    void *memory = slabSource().Take();
    ASAN_UNPOISON_MEMORY_REGION(memory, SlabHeaderSize);
    auto *slab = new (memory) TSlab;
    slab->Unused = static_cast<char *>(memory) + SlabHeaderSize;
    // Blocks not yet handed out are no item's either.
    ASAN_POISON_MEMORY_REGION(slab->Unused, SlabSize - SlabHeaderSize);
    pushFront(m_slabs, slab, &TSlab::Previous, &TSlab::Next);
    ++m_slabCount;
    open(slab);
    return slab;
}

void TItemPool::freeSlab(TSlab *slab)
{
    if (slab->Open)
        close(slab);
    unlinkNode(m_slabs, slab, &TSlab::Previous, &TSlab::Next);
    m_liveBlocks -= slab->LiveBlocks;
    --m_slabCount;
    slab->~TSlab();
    ASAN_POISON_MEMORY_REGION(slab, SlabSize);
    slabSource().Give(slab);
}

void TItemPool::open(TSlab *slab)
{
    slab->Open = true;
    pushFront(m_open, slab, &TSlab::PreviousOpen, &TSlab::NextOpen);
}

void TItemPool::close(TSlab *slab)
{
    slab->Open = false;
    unlinkNode(m_open, slab, &TSlab::PreviousOpen, &TSlab::NextOpen);
}
