#pragma once

#include "model/FileHeader.h"
#include "model/FileResult.h"
#include "platform/BinaryReader.h"

#include <QFileInfo>
#include <QString>

#include <new>
#include <utility>

// Every read of one of the program's documents (food table, unit table, meal
// plan, shopping list, tips, diet calendar) passes this door: a refused
// allocation anywhere in it, as it opens the file, makes its buffer or parses
// it, counts the file as unread (read error), never as read in part. The read
// fills only what is its own or fresh; the caller takes that on success.
// outOfMemory, when given, says whether the read stopped for want of memory:
// the file is then not damaged.
template <typename Read>
[[nodiscard]] TFileResult ReadWhole(Read &&read, bool *outOfMemory = nullptr) noexcept
{
    if (outOfMemory)
        *outOfMemory = false;
    try {
        return std::forward<Read>(read)();
    } catch (const std::bad_alloc &) {
        if (outOfMemory)
            *outOfMemory = true;
        return TFileResult::ReadError;
    }
}

// A file's bytes inside a read through the door: a buffer refused its memory
// stops the read as any other refusal does; nullopt as BinaryReader::readFile.
[[nodiscard]] inline std::optional<QByteArray> ReadFileBytes(const QString &fileName, qint64 maxBytes)
{
    bool bufferRefused = false;
    std::optional<QByteArray> bytes = BinaryReader::readFile(fileName, maxBytes, &bufferRefused);
    if (bufferRefused)
        throw std::bad_alloc();
    return bytes;
}

// A document file of the kind, read whole through the door: missing (3), not
// readable (4), of another kind, or what parse(reader, version) gives for the
// rest of it once its header was read.
template <typename Parse>
[[nodiscard]] TFileResult ReadDocumentFile(const QString &fileName, qint64 maxBytes, QLatin1StringView kind,
                                           Parse &&parse, bool *outOfMemory = nullptr) noexcept
{
    return ReadWhole(
        [&] {
            if (!QFileInfo::exists(fileName))
                return TFileResult::Missing;
            const std::optional<QByteArray> bytes = ReadFileBytes(fileName, maxBytes);
            if (!bytes)
                return TFileResult::ReadError;
            BinaryReader reader(*bytes);
            QString version;
            const TFileResult header = ReadFileHeader(reader, kind, version);
            if (header != TFileResult::Success)
                return header;
            return std::forward<Parse>(parse)(reader, version);
        },
        outOfMemory);
}
