/*
 * Starts threads and grows buffers so that a lack of threads gives a thread that cannot be joined,
 * while a lack of memory throws std::bad_alloc. The WorkerFaults settings can make either failure
 * happen on purpose.
 */
#include "WorkerThreads.h"

#include <new>
#include <system_error>

std::thread StartWorker(std::function<void()> work)
{
    try {
        if (WorkerFaults::StartsFail)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(work));
    } catch (const std::system_error &) {
        return {};
    } catch (const std::bad_alloc &) {
        return {};
    }
}

namespace {

void failOnPurpose(const QByteArray &bytes, qsizetype size)
{
    const qsizetype failFrom = WorkerFaults::AllocationsFailFrom;
    // Fails only growth that needs new memory: with failFrom 1000 and capacity 2000, a size of
    // 1500 does not throw.
    if (failFrom > 0 && size >= failFrom && size > bytes.capacity())
        throw std::bad_alloc();
}

}

void ResizeOnWorker(QByteArray &bytes, qsizetype size)
{
    failOnPurpose(bytes, size);
    bytes.resize(size);
}

void ReserveBuffer(QByteArray &bytes, qsizetype size)
{
    failOnPurpose(bytes, size);
    bytes.reserve(size);
}
