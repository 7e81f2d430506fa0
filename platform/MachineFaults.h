#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <new>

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

// Memory is refused part-way through the read of a file, as where one of the
// reader's allocations fails once the first records were taken.
struct ReadMemoryFaults {
    // Each read of a file whose name ends so gets no memory for its text
    // number text (from 1); empty for none.
    static void FailTextOfReadsEndingWith(const QString &ending, int text);
    // Each read of a file whose name ends so gets no memory as it opens the
    // file, before a byte is read; empty for none.
    static void FailOpeningOfReadsEndingWith(const QString &ending);
    // A file is about to be opened for reading: throws std::bad_alloc when its
    // opening is refused.
    static void Opening(const QString &fileName);
    // A file is opened for reading: the refusal counts its texts when it is one.
    static void Opened(const QString &fileName);
    // Throws std::bad_alloc for the text refused.
    static void CheckText();
};

// Message boxes are refused memory, as when memory stays short after a
// command was refused it.
struct MessageFaults {
    // So many of the next messages fail with std::bad_alloc.
    static inline std::atomic<int> NextRefused{0};
    // Throws std::bad_alloc for a refused message.
    static void CheckMessage();
};

// A command is refused memory as it starts, as where its first allocation
// fails: a window's action, or a dialog's OK, Abbruch or Schließen.
struct CommandFaults {
    // The next command started fails with std::bad_alloc; later ones run.
    static inline std::atomic<bool> NextRefused{false};
    static void CheckStart()
    {
        if (NextRefused.exchange(false))
            throw std::bad_alloc();
    }
};

// An editor's save is refused memory at one of its steps, as where that
// step's first allocation fails.
struct SaveFaults {
    enum class TStep {
        None,
        // The editor reads its form into its working copy.
        ReadForm,
        // It writes its window settings.
        WindowSettings,
        // Its dialog closes.
        Close,
        // The edited copy is copied into the record, at its start and half-way.
        CopyStart,
        CopyMiddle,
    };
    // The next save that reaches the step fails there with std::bad_alloc; later ones run.
    static inline std::atomic<TStep> NextRefused{TStep::None};
    static void Check(TStep step)
    {
        TStep refused = step;
        if (NextRefused.compare_exchange_strong(refused, TStep::None))
            throw std::bad_alloc();
    }
};

// A dialog's OK is refused memory as it checks the typed numbers, as where the
// check's first allocation fails.
struct TypedCheckFaults {
    // The next check fails so; later ones get their memory.
    static inline std::atomic<bool> NextRefused{false};
    static void CheckStart()
    {
        if (NextRefused.exchange(false))
            throw std::bad_alloc();
    }
};

// A walk that takes items over into the program's lists (the recipe import,
// the diet calendar's take-over, the text import's fields) is refused memory
// part-way, as where one of its allocations fails once it took some.
struct TakeOverFaults {
    // The next walk is refused right after it took this many items; 0 for none.
    static inline std::atomic<int> RefusedAfter{0};
    // The walk took an item: throws std::bad_alloc when it is the last one allowed.
    static void CheckTaken()
    {
        int left = RefusedAfter.load();
        if (left <= 0)
            return;
        RefusedAfter = --left;
        if (left == 0)
            throw std::bad_alloc();
    }
};

// A refusal found in a field or cell is refused memory as it is noted for
// telling, where the call that tells it after the event is posted.
struct RefusalNoticeFaults {
    // The next refusal noted fails so with std::bad_alloc; later ones get their memory.
    static inline std::atomic<bool> NextRefused{false};
    static void CheckNoted()
    {
        if (NextRefused.exchange(false))
            throw std::bad_alloc();
    }
};

// A picture kept as the bytes its file holds is refused memory as it is
// decoded for showing, where its bytes are copied for the decoder.
struct PictureDecodeFaults {
    // The next such picture decoded fails so with std::bad_alloc; later ones get their memory.
    static inline std::atomic<bool> NextRefused{false};
    static void CheckDecode()
    {
        if (NextRefused.exchange(false))
            throw std::bad_alloc();
    }
};

// A window shown in front is refused memory once it went up, as where Qt's own
// code raising or activating it finds none.
struct ShowInFrontFaults {
    // The next window shown in front fails so with std::bad_alloc; later ones show.
    static inline std::atomic<bool> NextRefused{false};
    static void CheckShown()
    {
        if (NextRefused.exchange(false))
            throw std::bad_alloc();
    }
};

// Qt's image reader is refused memory while it decodes a picture.
struct ImageReaderFaults {
    // Pictures of this size get no memory for their decoding, which their
    // decoder tells only by its result, as libjpeg and libpng do; an empty
    // size for none.
    static void RefuseSize(QSize size);
    [[nodiscard]] static bool Refuses(QSize size);
};

// Qt's image writer is refused memory while it encodes a picture.
struct ImageWriterFaults {
    // The next picture encoded fails so; later ones get their memory again.
    static inline std::atomic<bool> NextAllocationFails{false};
    // Pictures of this size are refused by their encoder, which throws nothing
    // and tells it only by the writer's result, as libpng does when it gets no
    // memory; an empty size for none.
    static void RefuseSize(QSize size);
    [[nodiscard]] static bool Refuses(QSize size);
};
