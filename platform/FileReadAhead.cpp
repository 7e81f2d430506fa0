/*
 * A worker thread reads the file sequentially into pieces and queues them; next hands them out in
 * order, and giveBack returns their buffers for reuse. The queue, spares and flags are guarded by
 * one mutex, and one condition variable wakes both sides. When StartWorker gives no joinable
 * thread, next reads each piece itself. The end or a failure is recorded once by finish and
 * reported by every later next.
 */
#include "FileReadAhead.h"

#include "WorkerThreads.h"

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace {

// The caller's piece and one ahead: little memory, and the worker never idles
// while the caller is slower.
constexpr std::size_t PiecesAhead = 1;

}

FileReadAhead::FileReadAhead(std::shared_ptr<QFile> file, qint64 pieceSize)
    : m_file(std::move(file)), m_pieceSize(pieceSize)
{
    // Started in the body, once every member exists, because run reads them at once.
    m_worker = StartWorker([this] { run(); });
}

FileReadAhead::~FileReadAhead()
{
    if (!m_worker.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock so the worker cannot miss the wake-up between checking its condition
        // and waiting.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

std::optional<QByteArray> FileReadAhead::next()
{
    // Without a worker, readOne either queues a piece or sets m_finished, so the wait below
    // returns at once.
    if (!m_worker.joinable() && !m_finished)
        readOne();
    QByteArray piece;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty() || m_finished; });
        // The end and a failure stay for every later call.
        if (m_ready.empty())
            return m_failed ? std::nullopt : std::optional(QByteArray());
        piece = std::move(m_ready.front());
        m_ready.pop_front();
    }
    // Wakes the worker, whose queue now has room for another piece.
    m_changed.notify_all();
    return piece;
}

void FileReadAhead::giveBack(QByteArray &&memory)
{
    // A smaller buffer would have to grow anyway, so it is dropped.
    if (memory.capacity() < m_pieceSize)
        return;
    std::lock_guard lock(m_mutex);
    // At most PiecesAhead + 1 spares are kept, bounding the memory held.
    if (m_spare.size() <= PiecesAhead)
        m_spare.push_back(std::move(memory));
}

void FileReadAhead::run()
{
    // Nothing may escape a worker: a piece that cannot be had, for want of
    // memory or otherwise, is a failed read for the caller.
    try {
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                // With PiecesAhead 1 the worker reads only when the queue is empty, so at most one
                // piece waits while the caller works on another.
                m_changed.wait(lock, [this] { return m_stopping || m_ready.size() < PiecesAhead; });
                if (m_stopping)
                    return;
            }
            if (!readOne())
                return;
        }
    } catch (...) {
        finish(true);
    }
}

bool FileReadAhead::readOne()
{
    QByteArray piece;
    {
        std::lock_guard lock(m_mutex);
        if (!m_spare.empty()) {
            piece = std::move(m_spare.back());
            m_spare.pop_back();
        }
    }
    ResizeOnWorker(piece, m_pieceSize);
    const int handle = m_file->handle();
    qint64 filled = 0;
    bool failed = false;
    while (filled < m_pieceSize) {
        const ssize_t read = ::read(handle, piece.data() + filled, std::size_t(m_pieceSize - filled));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0) {
            // Zero bytes is the end of the file, no failure; a short last piece is still queued.
            failed = read < 0;
            break;
        }
        filled += read;
    }
    // A failure drops the bytes already read into this piece.
    if (failed || filled == 0) {
        finish(failed);
        return false;
    }
    piece.resize(filled);
    {
        std::lock_guard lock(m_mutex);
        m_ready.push_back(std::move(piece));
    }
    m_changed.notify_all();
    return true;
}

void FileReadAhead::finish(bool failed)
{
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_failed = failed;
    }
    m_changed.notify_all();
}
