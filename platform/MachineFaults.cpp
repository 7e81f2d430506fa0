#include "MachineFaults.h"

#include <QMutex>
#include <QMutexLocker>

#include <new>

namespace {

// Files may be committed on a worker thread.
QMutex &faultsMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &failingEnding()
{
    static QString ending;
    return ending;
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

void MessageFaults::CheckMessage()
{
    int refused = NextRefused.load();
    while (refused > 0) {
        if (NextRefused.compare_exchange_weak(refused, refused - 1))
            throw std::bad_alloc();
    }
}
