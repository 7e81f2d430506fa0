#include "platform/net/BlockingTransfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>

namespace Net {

namespace {

thread_local bool t_waiting = false;

// Progress is handed to the waiting thread at most this often.
constexpr qint64 progressIntervalMs = 100;

class WaitingFlag
{
public:
    WaitingFlag() { t_waiting = true; }
    ~WaitingFlag() { t_waiting = false; }
    WaitingFlag(const WaitingFlag &) = delete;
    WaitingFlag &operator=(const WaitingFlag &) = delete;
};

}

bool isTransferRunning()
{
    return t_waiting;
}

bool runBlocking(const std::function<void(const WorkerProgress &)> &work, TransferControl *control)
{
    if (t_waiting)
        return false;
    WaitingFlag waiting;

    auto *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        work([control](qint64 done, qint64 total) {
            if (control && control->onProgress)
                control->onProgress(done, total);
        });
        return true;
    }

    QEventLoop loop;
    QObject receiver;
    std::atomic<bool> finished{false};

    std::mutex progressMutex;
    QElapsedTimer sinceLastProgress;
    sinceLastProgress.start();
    qint64 lastDone = -1;
    qint64 lastTotal = -1;

    const WorkerProgress progress = [&](qint64 done, qint64 total) {
        if (!control || !control->onProgress)
            return;
        std::lock_guard lock(progressMutex);
        if ((done == lastDone && total == lastTotal)
            || (lastDone >= 0 && sinceLastProgress.elapsed() < progressIntervalMs && done != total))
            return;
        lastDone = done;
        lastTotal = total;
        sinceLastProgress.restart();
        QMetaObject::invokeMethod(
            &receiver, [control, done, total] { control->onProgress(done, total); },
            Qt::QueuedConnection);
    };

    std::thread worker([&] {
        work(progress);
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    // Progress posted after the loop ended still reaches the caller, in order.
    QCoreApplication::sendPostedEvents(&receiver);
    return true;
}

}
