#pragma once

#include <QByteArray>

#include <atomic>
#include <functional>
#include <thread>

// Starts work on a worker thread. When the system has no thread to give, the
// thread returned is not joinable and the work never runs: the caller then
// does it itself.
[[nodiscard]] std::thread StartWorker(std::function<void()> work);

// Gives a worker's memory the size; throws std::bad_alloc as any allocation
// does when the machine has none to give.
void ResizeOnWorker(QByteArray &bytes, qsizetype size);

// Gives a write buffer room for size bytes; throws std::bad_alloc as any
// allocation does when the machine has none to give.
void ReserveBuffer(QByteArray &bytes, qsizetype size);

// Machine faults tests let happen on purpose; none in the program.
struct WorkerFaults {
    // Thread starts fail as on a system out of threads.
    static inline std::atomic<bool> StartsFail{false};
    // Workers' allocations and write buffers of at least this many bytes fail; 0 for none.
    static inline std::atomic<qsizetype> AllocationsFailFrom{0};
};
