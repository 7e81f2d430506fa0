#pragma once

#include <QByteArray>
#include <QFile>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Reads a file on from its position in pieces on a worker, one piece ahead of
// the caller, so that the caller works through a piece while the system copies
// the next. Only the worker reads the file once this exists; without a worker
// the caller reads each piece as it asks for it.
class FileReadAhead
{
public:
    FileReadAhead(std::shared_ptr<QFile> file, qint64 pieceSize);
    ~FileReadAhead();
    FileReadAhead(const FileReadAhead &) = delete;
    FileReadAhead &operator=(const FileReadAhead &) = delete;

    // The next piece, empty at the end of the file, nullopt after a failed read.
    [[nodiscard]] std::optional<QByteArray> next();
    // Memory of a piece done with, for a later piece.
    void giveBack(QByteArray &&memory);

private:
    void run();
    // Reads the next piece and queues it; false once the file ended or failed.
    bool readOne();
    void finish(bool failed);

    std::shared_ptr<QFile> m_file;
    const qint64 m_pieceSize;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_ready;
    std::vector<QByteArray> m_spare;
    bool m_stopping = false;
    // After the queued pieces: the end of the file, or a failure.
    bool m_finished = false;
    bool m_failed = false;
    std::thread m_worker;
};
