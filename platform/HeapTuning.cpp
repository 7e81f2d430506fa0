#include "HeapTuning.h"

// Any C library header tells whether it is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace {

// Room the heap takes beyond a request when it grows: large pages need whole
// aligned 2 MiB ranges inside it.
constexpr int HeapGrowthRoom = 32 * 1024 * 1024;

// An untuned heap is left alone; up to where the heap was offered large pages.
std::atomic<bool> tuned{false};
std::atomic<std::uintptr_t> advisedUntil{0};

constexpr std::uintptr_t LargePageSize = 2 * 1024 * 1024;

std::uintptr_t heapTop()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

}

void TuneHeapForLargeCollections()
{
    mallopt(M_MXFAST, 0);
    mallopt(M_TOP_PAD, HeapGrowthRoom);
    advisedUntil = heapTop();
    tuned = true;
}

void AdviseLargePagesForHeap()
{
    if (!tuned.load(std::memory_order_relaxed))
        return;
    const std::uintptr_t top = heapTop();
    const std::uintptr_t until = advisedUntil.exchange(top, std::memory_order_relaxed);
    // After the heap gave room back, what it grows over later is offered then.
    if (top <= until)
        return;
    const std::uintptr_t pageMask = ~(std::uintptr_t(sysconf(_SC_PAGESIZE)) - 1);
    const std::uintptr_t from = until & pageMask;
    madvise(reinterpret_cast<void *>(from), top - from, MADV_HUGEPAGE);
}

void AdviseLargePages(void *data, std::size_t size)
{
    if (size < LargePageSize)
        return;
    const std::uintptr_t pageMask = ~(std::uintptr_t(sysconf(_SC_PAGESIZE)) - 1);
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + ~pageMask) & pageMask;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & pageMask;
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
}

#else

void TuneHeapForLargeCollections()
{
}

void AdviseLargePagesForHeap()
{
}

void AdviseLargePages(void *, std::size_t)
{
}

#endif
