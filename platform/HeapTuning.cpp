#include "HeapTuning.h"

#include "WorkerThreads.h"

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
#include <utility>
#include <vector>

namespace {

// Room the heap takes beyond a request when it grows: large pages need whole
// aligned 2 MiB ranges inside it, and the worker touches all of it at once.
constexpr int HeapGrowthRoom = 8 * 1024 * 1024;

// An untuned heap is left alone; up to where the heap was offered large pages.
std::atomic<bool> tuned{false};
std::atomic<std::uintptr_t> advisedUntil{0};

constexpr std::uintptr_t LargePageSize = 2 * 1024 * 1024;

std::uintptr_t heapTop()
{
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// The first touch of a fresh page costs more than filling it: the system
// zeroes it first. A worker touches fresh room while the program fills it
// from its start, so that the zeroing runs on another core. Touching changes
// nothing the memory holds; a range given back meanwhile is refused by the
// system and skipped.
class TToucher
{
public:
    static TToucher &Instance()
    {
        // Never freed: the worker may still run while the program ends.
        static auto *toucher = new TToucher;
        return *toucher;
    }

    void Add(std::uintptr_t from, std::uintptr_t to)
    {
        // Without a worker the zeroing costs the caller what its own first
        // touches would.
        if (!m_started) {
            touch(from, to);
            return;
        }
        {
            std::lock_guard lock(m_mutex);
            m_ranges.emplace_back(from, to);
        }
        m_wake.notify_one();
    }

private:
    TToucher()
    {
        std::thread worker = StartWorker([this] { run(); });
        m_started = worker.joinable();
        if (m_started)
            worker.detach();
    }

    [[noreturn]] void run()
    {
        for (;;) {
            std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_ranges.empty(); });
                ranges.swap(m_ranges);
            }
            for (const auto &[from, to] : ranges)
                touch(from, to);
        }
    }

    // Piece by piece, ahead of the program that fills a range from its start.
    static void touch(std::uintptr_t from, std::uintptr_t to)
    {
        for (std::uintptr_t at = from; at < to; at += LargePageSize)
            madvise(reinterpret_cast<void *>(at), std::min(LargePageSize, to - at), MADV_POPULATE_WRITE);
    }

    bool m_started = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> m_ranges;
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
    TToucher::Instance().Add(from, top);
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

void TouchInBackground(void *data, std::size_t size)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    TToucher::Instance().Add(begin, begin + size);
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

void TouchInBackground(void *, std::size_t)
{
}

#endif
