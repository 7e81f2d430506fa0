#pragma once

#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Writes a file as AtomicFile does, piece after piece on a worker thread, so
// that the caller makes the next piece while the system copies the last one.
// Only the worker touches the file between open() and commit(); without a
// worker the caller writes each piece as it hands it over.
class BackgroundFileWriter
{
public:
    explicit BackgroundFileWriter(const QString &path);
    // Without a commit the write is cancelled; the target stays as it was.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter &) = delete;
    BackgroundFileWriter &operator=(const BackgroundFileWriter &) = delete;

    [[nodiscard]] bool open();
    // Queues a piece; waits while two are queued, so little memory is held.
    // Gives back the memory of a piece written meanwhile, to be filled next,
    // or an empty array.
    QByteArray write(QByteArray &&piece);
    // Waits for every queued piece, then puts the file in place; false when
    // any piece failed, the write then cancelled.
    [[nodiscard]] bool commit();
    // The stamp of the file the commit put in place.
    [[nodiscard]] std::optional<FileStamp> committedStamp() const { return m_file.committedStamp(); }

private:
    void run();
    void writePiece(const QByteArray &piece);
    // Waits for the worker to end, after the queued pieces or without them.
    void stopWorker(bool writeQueued);

    AtomicFile m_file;
    std::thread m_worker;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_queued;
    std::vector<QByteArray> m_written;
    bool m_stopping = false;
    // A piece could not be handed to the file: the write is cancelled.
    bool m_failed = false;
};
