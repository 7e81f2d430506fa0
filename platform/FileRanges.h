#pragma once

#include "platform/FileStamp.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <optional>

// Pieces of a file read with ordinary reads, so that a large file is read only
// where it is looked at. A file another program shortens meanwhile gives a short
// read, which is an error here: a memory map would end the process instead.
class FileRanges
{
public:
    explicit FileRanges(const QString &path);

    [[nodiscard]] bool isOpen() const { return m_file.isOpen(); }
    // The file's size when it was opened.
    [[nodiscard]] qint64 size() const { return m_size; }
    // The stamp of the file that was opened.
    [[nodiscard]] std::optional<FileStamp> stamp() const;
    // The count bytes at offset; nullopt unless all of them could be read.
    [[nodiscard]] std::optional<QByteArray> read(qint64 offset, qint64 count);
    // The little-endian Int32 at offset.
    [[nodiscard]] std::optional<std::int32_t> readInt32(qint64 offset);
    // Closes the file on a worker: the last close of a file replaced meanwhile
    // frees all its pages, which takes long for a large file.
    void closeInBackground();

private:
    QFile m_file;
    qint64 m_size = 0;
};
