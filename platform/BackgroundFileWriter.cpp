#include "BackgroundFileWriter.h"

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
    m_worker = std::thread([this] { run(); });
    return true;
}

QByteArray BackgroundFileWriter::write(QByteArray &&piece)
{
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
        // After a failed piece the file ignores the rest, and commit() fails.
        m_file.write(piece);
        piece.resize(0);
        lock.lock();
        if (m_written.size() < MaxQueuedPieces + 1)
            m_written.push_back(std::move(piece));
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
