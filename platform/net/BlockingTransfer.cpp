#include "platform/net/BlockingTransfer.h"

#include "platform/CommandMessages.h"
#include "platform/WorkerThreads.h"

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

bool isUserInput(const QObject *receiver, const QEvent &event)
{
    switch (event.type()) {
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
        return true;
    case QEvent::Close:
        // The user's close reaches the widget as a spontaneous event, the
        // program's own (a window closing on its timer) as a sent one; the
        // window system's window gets both alike and passes them on.
        return event.spontaneous() && receiver->isWidgetType();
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
        if (!isUserInput(receiver, *event) || m_control.acceptsInput(receiver))
            return false;
        // A close only filtered out still goes ahead; one not taken is refused.
        if (event->type() == QEvent::Close)
            event->ignore();
        return true;
    }

private:
    const TransferControl &m_control;
};

// Lets progress through at most every progressIntervalMs, and always its end.
class ProgressThrottle
{
public:
    ProgressThrottle() { m_sinceLast.start(); }

    bool due(qint64 done, qint64 total)
    {
        if ((done == m_lastDone && total == m_lastTotal)
            || (m_lastDone >= 0 && m_sinceLast.elapsed() < progressIntervalMs && done != total))
            return false;
        m_lastDone = done;
        m_lastTotal = total;
        m_sinceLast.restart();
        return true;
    }

private:
    QElapsedTimer m_sinceLast;
    qint64 m_lastDone = -1;
    qint64 m_lastTotal = -1;
};

void pollCancel(TransferControl &control)
{
    if (control.cancelRequested && control.cancelRequested())
        control.cancel();
}

// Without a thread to give, the transfer runs on the waiting thread: whenever
// it reports, windows paint and the Abbruch is asked, as the local event loop
// does. The transfer's own time limits hold as ever.
void runWhileWaiting(const std::function<void(const WorkerProgress &)> &work, TransferControl *control,
                     QEventLoop::ProcessEventsFlags events)
{
    ProgressThrottle throttle;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    work([&](qint64 done, qint64 total) {
        if (control && control->onProgress && throttle.due(done, total))
            control->onProgress(done, total);
        if (sinceEvents.elapsed() < progressIntervalMs)
            return;
        sinceEvents.restart();
        QCoreApplication::processEvents(events);
        if (control)
            pollCancel(*control);
    });
}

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
    ProgressThrottle throttle;
    const WorkerProgress progress = [&](qint64 done, qint64 total) {
        if (!control || !control->onProgress)
            return;
        std::lock_guard lock(progressMutex);
        if (!throttle.due(done, total))
            return;
        QMetaObject::invokeMethod(
            &receiver, [control, done, total] { control->onProgress(done, total); },
            Qt::QueuedConnection);
    };

    std::unique_ptr<InputGate> gate;
    if (control && control->acceptsInput)
        gate = std::make_unique<InputGate>(*control);
    const QEventLoop::ProcessEventsFlags events = gate ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    std::thread worker = StartWorker([&] {
        work(progress);
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (!worker.joinable()) {
        // The messages let run are the waiting command's, as in the loop below.
        RunCommandWait([&] { runWhileWaiting(work, control, events); });
        return true;
    }
    QTimer cancelPoll;
    if (control && control->cancelRequested) {
        QObject::connect(&cancelPoll, &QTimer::timeout, &receiver, [control] { pollCancel(*control); });
        cancelPoll.start(int(progressIntervalMs));
    }
    // The wait is the waiting command's: a message refused memory meanwhile
    // stops it once the transfer ended.
    try {
        if (!finished)
            RunCommandWait([&] { loop.exec(events); });
    } catch (...) {
        worker.join();
        throw;
    }
    worker.join();
    // Progress posted after the loop ended still reaches the caller, in order.
    QCoreApplication::sendPostedEvents(&receiver);
    return true;
}

}
