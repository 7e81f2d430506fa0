#include "BackgroundFileWriter.h"

#include "WorkerThreads.h"

#include <utility>

namespace {

// One piece waits while the worker writes another and the caller fills a third.
constexpr std::size_t MaxQueuedPieces = 1;

}

BackgroundFileWriter::BackgroundFileWriter(const QString &path) : m_file(path) {}

BackgroundFileWriter::~BackgroundFileWriter()
{
    stopWorker(false);
}

bool BackgroundFileWriter::open()
{
    if (!m_file.open())
        return false;
    // Here, so that the worker needs no memory of its own.
    m_written.reserve(MaxQueuedPieces + 1);
    m_worker = StartWorker([this] { run(); });
    return true;
}

QByteArray BackgroundFileWriter::write(QByteArray &&piece)
{
    if (!m_worker.joinable()) {
        writePiece(piece);
        piece.resize(0);
        return std::move(piece);
    }
    QByteArray memory;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queued.size() < MaxQueuedPieces; });
        m_queued.push_back(std::move(piece));
        if (!m_written.empty()) {
            memory = std::move(m_written.back());
            m_written.pop_back();
        }
    }
    m_changed.notify_all();
    return memory;
}

bool BackgroundFileWriter::commit()
{
    stopWorker(true);
    if (m_failed) {
        m_file.cancel();
        return false;
    }
    return m_file.commit();
}

void BackgroundFileWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queued.empty(); });
        if (m_queued.empty())
            return;
        QByteArray piece = std::move(m_queued.front());
        m_queued.pop_front();
        m_changed.notify_all();
        lock.unlock();
        writePiece(piece);
        piece.resize(0);
        lock.lock();
        if (m_written.size() < m_written.capacity())
            m_written.push_back(std::move(piece));
    }
}

void BackgroundFileWriter::writePiece(const QByteArray &piece)
{
    // After a failed piece the file ignores the rest, and commit() fails.
    // Nothing may escape a worker: a piece the file cannot take, for want of
    // memory or otherwise, fails the write.
    if (m_failed)
        return;
    try {
        m_file.write(piece);
    } catch (...) {
        m_failed = true;
    }
}

void BackgroundFileWriter::stopWorker(bool writeQueued)
{
    if (!m_worker.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        if (!writeQueued)
            m_queued.clear();
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}
