#include "MachineFaults.h"

#include <QMutex>
#include <QMutexLocker>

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
