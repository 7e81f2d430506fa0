#include "platform/net/BlockingTransfer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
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

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Lets user input through only to what the transfer's control accepts, so
// that its progress box can be cancelled while nothing else starts.
class InputGate : public QObject
{
public:
    explicit InputGate(const TransferControl &control) : m_control(control)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputGate() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        return isUserInput(event->type()) && !m_control.acceptsInput(receiver);
    }

private:
    const TransferControl &m_control;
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
    QTimer cancelPoll;
    if (control && control->cancelRequested) {
        QObject::connect(&cancelPoll, &QTimer::timeout, &receiver, [control] {
            if (control->cancelRequested())
                control->cancel();
        });
        cancelPoll.start(int(progressIntervalMs));
    }
    std::unique_ptr<InputGate> gate;
    if (control && control->acceptsInput)
        gate = std::make_unique<InputGate>(*control);
    if (!finished)
        loop.exec(gate ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    worker.join();
    // Progress posted after the loop ended still reaches the caller, in order.
    QCoreApplication::sendPostedEvents(&receiver);
    return true;
}

}
