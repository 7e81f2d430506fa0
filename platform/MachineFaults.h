#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>

// Machine faults tests let happen on purpose; none in the program.
struct WorkerFaults {
    // Thread starts fail as on a system out of threads.
    static inline std::atomic<bool> StartsFail{false};
    // Workers' allocations and write buffers of at least this many bytes fail; 0 for none.
    static inline std::atomic<qsizetype> AllocationsFailFrom{0};
};

// Syncs to the disk fail as on a failing disk, a network share gone or a
// stick pulled (EIO).
struct SyncFaults {
    // The sync of each file whose name ends so fails; empty for none.
    static void FailFilesEndingWith(const QString &ending);
    [[nodiscard]] static bool Fails(const QString &fileName);
};

// Memory is refused for the bytes of a file read or written whole, as on a
// machine out of memory.
struct FileMemoryFaults {
    // Reads, or writes, of each file whose name ends so; empty for none.
    static void FailReadsEndingWith(const QString &ending);
    static void FailWritesEndingWith(const QString &ending);
    // Throw std::bad_alloc for such a file.
    static void CheckRead(const QString &fileName);
    static void CheckWrite(const QString &fileName);
};

// Qt's image writer is refused memory while it encodes a picture.
struct ImageWriterFaults {
    // The next picture encoded fails so; later ones get their memory again.
    static inline std::atomic<bool> NextAllocationFails{false};
};
