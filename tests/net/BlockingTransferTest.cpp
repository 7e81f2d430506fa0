#include "NetTestSupport.h"

#include "platform/WorkerThreads.h"
#include "platform/net/BlockingTransfer.h"
#include "platform/net/HttpClient.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <future>

using namespace Net;

namespace {

// Cancels the transfer from its first paint, so the transfer ends only if
// the window painted while it ran.
class PaintingWindow : public QWidget
{
public:
    explicit PaintingWindow(TransferControl &control) : m_control(control) { resize(50, 50); }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        if (isTransferRunning())
            m_control.cancel();
    }

private:
    TransferControl &m_control;
};

// The test server answers "/slow" after this long: a cancel heard only with the
// answer ends no sooner, however busy the machine, while a cancel heard at once
// ends far earlier.
constexpr qint64 SlowAnswerMs = 10000;

QString plain(const char *path)
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(LocalServers::httpPort()).arg(QLatin1String(path));
}

// A slow transfer that a window's first paint cancels, and another one started meanwhile.
void expectWindowsPaintNestingIsRefusedAndCancelStops()
{
    TransferControl control;
    HttpOptions options;
    options.connection = testConnection();
    options.connection.control = &control;
    PaintingWindow window(control);
    window.show();
    QCoreApplication::processEvents();
    window.paints = 0;

    NetResult nested;
    bool timerRan = false;
    QTimer::singleShot(100, [&] {
        timerRan = true;
        EXPECT_TRUE(isTransferRunning());
        nested = httpGet(plain("/text"), HttpOptions()).result;
        window.update();
    });
    QElapsedTimer clock;
    clock.start();
    const HttpResponse response = httpGet(plain("/slow"), options);

    EXPECT_TRUE(timerRan);
    EXPECT_GE(window.paints, 1);
    EXPECT_EQ(nested.error, NetError::Busy);
    EXPECT_EQ(response.result.error, NetError::Cancelled);
    EXPECT_LT(clock.elapsed(), SlowAnswerMs);
    EXPECT_FALSE(isTransferRunning());
    // Once the first transfer is over, the next one runs.
    EXPECT_TRUE(httpGet(plain("/text"), HttpOptions()).result.ok());
}

}

TEST(BlockingTransfer, KeepsWindowsPaintingRefusesNestingAndCancels)
{
    expectWindowsPaintNestingIsRefusedAndCancelStops();
}

TEST(BlockingTransfer, ReportsProgressOnTheCallingThread)
{
    TransferControl control;
    qint64 lastDone = -1;
    qint64 lastTotal = -1;
    bool onCallingThread = true;
    control.onProgress = [&](qint64 done, qint64 total) {
        onCallingThread = onCallingThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        lastDone = done;
        lastTotal = total;
    };
    HttpOptions options;
    options.connection = testConnection();
    options.connection.control = &control;
    const HttpResponse response = httpGet(plain("/bytes/300000"), options);
    ASSERT_TRUE(response.result.ok());
    EXPECT_EQ(response.body.size(), 300000);
    EXPECT_TRUE(onCallingThread);
    EXPECT_EQ(lastDone, 300000);
    EXPECT_EQ(lastTotal, 300000);
}

// While a transfer waits, the user's close of a window, which the window
// system sends, is refused; a close the program makes itself, as a window
// closing on its timer does, goes through.
TEST(BlockingTransfer, OnlyTheProgramsOwnCloseGoesThroughWhileATransferWaits)
{
    QWidget usersWindow;
    QWidget programsWindow;
    usersWindow.show();
    programsWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&usersWindow));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&programsWindow));
    TransferControl control;
    control.acceptsInput = [](const QObject *) { return false; };
    std::promise<void> closed;
    std::future<void> closing = closed.get_future();
    QTimer::singleShot(0, [&] {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QCoreApplication::sendEvent(usersWindow.windowHandle(), &close);
        programsWindow.close();
        closed.set_value();
    });
    ASSERT_TRUE(runBlocking([&](const WorkerProgress &) { closing.wait(); }, &control));
    EXPECT_TRUE(usersWindow.isVisible());
    EXPECT_FALSE(programsWindow.isVisible());
}

TEST(BlockingTransfer, RunsDirectlyOffTheApplicationThread)
{
    bool ran = false;
    bool waitingInside = false;
    QThread *thread = QThread::create([&] {
        ran = runBlocking([&](const WorkerProgress &) { waitingInside = isTransferRunning(); }, nullptr);
    });
    thread->start();
    ASSERT_TRUE(thread->wait(5000));
    delete thread;
    EXPECT_TRUE(ran);
    EXPECT_TRUE(waitingInside);
}

// On a system out of threads the transfer runs on the calling thread, which
// still paints windows, refuses a nested transfer, reports progress and
// stops at the Abbruch.
TEST(BlockingTransfer, WithoutAThreadTheCallerTransfersAndStaysCancellable)
{
    WorkerFaults::StartsFail = true;
    const auto threadsAgain = qScopeGuard([] { WorkerFaults::StartsFail = false; });

    bool onCallingThread = false;
    ASSERT_TRUE(runBlocking(
        [&](const WorkerProgress &) {
            onCallingThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        },
        nullptr));
    EXPECT_TRUE(onCallingThread);

    expectWindowsPaintNestingIsRefusedAndCancelStops();

    TransferControl control;
    qint64 lastDone = -1;
    control.onProgress = [&](qint64 done, qint64) { lastDone = done; };
    HttpOptions options;
    options.connection = testConnection();
    options.connection.control = &control;
    const HttpResponse response = httpGet(plain("/bytes/300000"), options);
    ASSERT_TRUE(response.result.ok());
    EXPECT_EQ(response.body.size(), 300000);
    EXPECT_EQ(lastDone, 300000);

    bool abbruch = false;
    control.cancelRequested = [&] { return abbruch; };
    QTimer::singleShot(300, [&] { abbruch = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(httpGet(plain("/slow"), options).result.error, NetError::Cancelled);
    EXPECT_LT(clock.elapsed(), SlowAnswerMs);
}
