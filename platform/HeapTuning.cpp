#include "HeapTuning.h"

// Any C library header tells whether it is glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>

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

// The first touch of a fresh page costs more than filling it: the system
// zeroes it first. A worker touches the room the heap just grew by while the
// program fills it from its start, so that the zeroing runs on another core.
// Touching changes nothing the heap holds; a range the heap gave back
// meanwhile is refused by the system and skipped.
class THeapToucher
{
public:
    static void Touch(std::uintptr_t from, std::uintptr_t to)
    {
        // Never freed: the worker may still run while the program ends.
        static auto *toucher = new THeapToucher;
        toucher->add(from, to);
    }

private:
    THeapToucher() { std::thread([this] { run(); }).detach(); }

    void add(std::uintptr_t from, std::uintptr_t to)
    {
        {
            std::lock_guard lock(m_mutex);
            m_from = m_to > m_from ? std::min(m_from, from) : from;
            m_to = std::max(m_to, to);
        }
        m_wake.notify_one();
    }

    [[noreturn]] void run()
    {
        for (;;) {
            std::uintptr_t from = 0;
            std::uintptr_t to = 0;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_to > m_from; });
                from = std::exchange(m_from, 0);
                to = std::exchange(m_to, 0);
            }
            // Piece by piece, ahead of the program that fills the range from its start.
            for (std::uintptr_t at = from; at < to; at += LargePageSize)
                madvise(reinterpret_cast<void *>(at), std::min(LargePageSize, to - at), MADV_POPULATE_WRITE);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::uintptr_t m_from = 0;
    std::uintptr_t m_to = 0;
};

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
    THeapToucher::Touch(from, top);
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
