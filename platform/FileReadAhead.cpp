#include "FileReadAhead.h"

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace {

// The caller's piece and one ahead: little memory, and the worker never idles
// while the caller is slower.
constexpr std::size_t PiecesAhead = 1;

}

FileReadAhead::FileReadAhead(std::shared_ptr<QFile> file, qint64 pieceSize)
    : m_file(std::move(file)), m_pieceSize(pieceSize), m_worker([this] { run(); })
{
}

FileReadAhead::~FileReadAhead()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

std::optional<QByteArray> FileReadAhead::next()
{
    std::optional<QByteArray> piece;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_ready.empty(); });
        piece = std::move(m_ready.front());
        // The end and a failure stay for every later call.
        if (!piece || piece->isEmpty())
            return piece;
        m_ready.pop_front();
    }
    m_changed.notify_all();
    return piece;
}

void FileReadAhead::giveBack(QByteArray &&memory)
{
    if (memory.capacity() < m_pieceSize)
        return;
    std::lock_guard lock(m_mutex);
    if (m_spare.size() <= PiecesAhead)
        m_spare.push_back(std::move(memory));
}

void FileReadAhead::run()
{
    const int handle = m_file->handle();
    for (;;) {
        QByteArray piece;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopping || m_ready.size() < PiecesAhead; });
            if (m_stopping)
                return;
            if (!m_spare.empty()) {
                piece = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        piece.resize(m_pieceSize);
        qint64 filled = 0;
        bool failed = false;
        while (filled < m_pieceSize) {
            const ssize_t read = ::read(handle, piece.data() + filled, std::size_t(m_pieceSize - filled));
            if (read < 0 && errno == EINTR)
                continue;
            if (read <= 0) {
                failed = read < 0;
                break;
            }
            filled += read;
        }
        piece.resize(filled);
        const bool last = failed || filled == 0;
        {
            std::lock_guard lock(m_mutex);
            if (failed)
                m_ready.emplace_back(std::nullopt);
            else
                m_ready.emplace_back(std::move(piece));
        }
        m_changed.notify_all();
        if (last)
            return;
    }
}
