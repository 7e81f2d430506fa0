#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

// Where the entries of a ZIP archive lie in its file, as its central
// directory says: each entry's local header, name, extra field and
// compressed data. libzip reads each entry from where the directory points,
// so several entries may point at the same bytes and unpack them again and
// again; only the file's layout shows that.
struct TZipEntrySpan {
    quint64 Begin = 0;
    // Past the entry's compressed data.
    quint64 End = 0;
    quint64 CompressedSize = 0;
};

// The spans in directory order; nullopt when the end record, the directory
// or a local header cannot be read or points outside the file.
[[nodiscard]] std::optional<std::vector<TZipEntrySpan>> ReadZipEntrySpans(const QString &archiveName);
// True when two spans share a byte.
[[nodiscard]] bool ZipEntrySpansOverlap(std::vector<TZipEntrySpan> spans);
