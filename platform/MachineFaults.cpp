/*
 * Keeps the fault settings for tests in function-local statics guarded by one mutex, so a fault
 * set on the test's thread is seen by a worker that commits or reads files. File faults match a
 * name by its ending, and an empty ending matches no file. The text refusal is a countdown in an
 * atomic: FailTextOfReadsEndingWith chooses it, Opened arms it for a matching file, and CheckText
 * counts it down. For that reason the setting has to come before the read opens its file. Encoding
 * and decoding each keep their own refused size.
 */
#include "MachineFaults.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <new>

namespace {

// Files may be committed on a worker thread.
QMutex &faultsMutex()
{
    // Function-local statics are built on first use, so a fault set during static startup still
    // finds the mutex.
    static QMutex mutex;
    return mutex;
}

QString &failingEnding()
{
    static QString ending;
    return ending;
}

// The size of the pictures a coder is refused memory for; empty for none.
class TRefusedSize
{
public:
    void Set(QSize size)
    {
        const QMutexLocker locker(&faultsMutex());
        m_size = size;
    }
    bool Refuses(QSize size) const
    {
        const QMutexLocker locker(&faultsMutex());
        // An empty size, width or height not above zero, refuses nothing, so RefuseSize(QSize())
        // turns the fault off.
        return !m_size.isEmpty() && size == m_size;
    }

private:
    QSize m_size;
};

TRefusedSize &refusedEncoding()
{
    static TRefusedSize refused;
    return refused;
}

TRefusedSize &refusedDecoding()
{
    static TRefusedSize refused;
    return refused;
}

struct TFailingEndings {
    QString Reads;
    QString Writes;
};

TFailingEndings &memoryFailingEndings()
{
    static TFailingEndings endings;
    return endings;
}

struct TRefusedText {
    QString Ending;
    int Text = 0;
    QString OpeningEnding;
};

TRefusedText &refusedText()
{
    static TRefusedText refused;
    return refused;
}

// Texts the open read has still to take before the refused one; 0 for none.
std::atomic<int> textsBeforeRefusal{0};

// Without the isEmpty test an empty ending would match every file, since every string ends with
// it.
bool endsWith(const QString &fileName, const QString &ending)
{
    return !ending.isEmpty() && fileName.endsWith(ending);
}

}

void SyncFaults::FailFilesEndingWith(const QString &ending)
{
    const QMutexLocker locker(&faultsMutex());
    failingEnding() = ending;
}

bool SyncFaults::Fails(const QString &fileName)
{
    const QMutexLocker locker(&faultsMutex());
    return !failingEnding().isEmpty() && fileName.endsWith(failingEnding());
}

void FileMemoryFaults::FailReadsEndingWith(const QString &ending)
{
    const QMutexLocker locker(&faultsMutex());
    memoryFailingEndings().Reads = ending;
}

void FileMemoryFaults::FailWritesEndingWith(const QString &ending)
{
    const QMutexLocker locker(&faultsMutex());
    memoryFailingEndings().Writes = ending;
}

void FileMemoryFaults::CheckRead(const QString &fileName)
{
    const QMutexLocker locker(&faultsMutex());
    if (endsWith(fileName, memoryFailingEndings().Reads))
        throw std::bad_alloc();
}

void FileMemoryFaults::CheckWrite(const QString &fileName)
{
    const QMutexLocker locker(&faultsMutex());
    if (endsWith(fileName, memoryFailingEndings().Writes))
        throw std::bad_alloc();
}

void ReadMemoryFaults::FailTextOfReadsEndingWith(const QString &ending, int text)
{
    const QMutexLocker locker(&faultsMutex());
    refusedText().Ending = ending;
    refusedText().Text = text;
    // Disarms any read already open, so the new setting only counts from the next Opened.
    textsBeforeRefusal = 0;
}

void ReadMemoryFaults::FailOpeningOfReadsEndingWith(const QString &ending)
{
    const QMutexLocker locker(&faultsMutex());
    refusedText().OpeningEnding = ending;
}

void ReadMemoryFaults::Opening(const QString &fileName)
{
    const QMutexLocker locker(&faultsMutex());
    if (endsWith(fileName, refusedText().OpeningEnding))
        throw std::bad_alloc();
}

void ReadMemoryFaults::Opened(const QString &fileName)
{
    const QMutexLocker locker(&faultsMutex());
    // A file that does not match sets 0, disarming a count left over from an earlier read.
    // Example: with text 3, the counter starts at 3, and the third CheckText call is the one that
    // throws.
    textsBeforeRefusal = endsWith(fileName, refusedText().Ending) ? refusedText().Text : 0;
}

void ReadMemoryFaults::CheckText()
{
    // A failed compare_exchange_weak reloads before and the loop retries, so two threads can never
    // both take the same count and throw twice.
    int before = textsBeforeRefusal.load();
    while (before > 0) {
        if (textsBeforeRefusal.compare_exchange_weak(before, before - 1)) {
            // Only the call that takes the last count throws; earlier calls just use one up.
            if (before == 1)
                throw std::bad_alloc();
            return;
        }
    }
}

void MessageFaults::CheckMessage()
{
    // Each call while NextRefused is above zero takes one and throws, so a value of 2 makes the
    // next two messages fail.
    int refused = NextRefused.load();
    while (refused > 0) {
        if (NextRefused.compare_exchange_weak(refused, refused - 1))
            throw std::bad_alloc();
    }
}

void ImageReaderFaults::RefuseSize(QSize size)
{
    // Decoding has its own TRefusedSize, so refusing a size here leaves encoding of that size
    // untouched.
    refusedDecoding().Set(size);
}

bool ImageReaderFaults::Refuses(QSize size)
{
    return refusedDecoding().Refuses(size);
}

void ImageWriterFaults::RefuseSize(QSize size)
{
    refusedEncoding().Set(size);
}

bool ImageWriterFaults::Refuses(QSize size)
{
    return refusedEncoding().Refuses(size);
}
