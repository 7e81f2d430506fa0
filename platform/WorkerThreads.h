#pragma once

#include "platform/MachineFaults.h"

#include <QByteArray>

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
