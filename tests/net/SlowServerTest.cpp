/*
 * Runs FTP downloads against a local server that sends data very slowly. It checks that a total
 * time limit or a cancel request each end the transfer with the matching error, and that the
 * existing local file keeps its contents. Before each test, the fixture writes a 100-byte remote
 * file and a local target holding "alt", then points an FtpServer at the slow port in passive
 * mode. The cancel helper drives a TransferControl from a button click and lets input through to
 * the progress box only. It runs once with worker threads and once with thread starts forced to
 * fail. A last test checks that an option the network library refuses is reported as a set-up
 * error.
 */
#include "NetTestSupport.h"
#include "ResourceLimit.h"

#include "platform/WorkerThreads.h"
#include "platform/net/CurlSession.h"
#include "platform/net/FtpClient.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace Net;

namespace {

// A file of 100 bytes takes the trickling server about two minutes.
struct SlowServer : ::testing::Test {
    FtpServer server;
    QString local = TestEnvironment::makeTempFolder(QStringLiteral("ftp-slow")) + QStringLiteral("/x.ref");

    void SetUp() override
    {
        QFile remote(LocalServers::ftpRoot() + QStringLiteral("/langsam.ref"));
        ASSERT_TRUE(remote.open(QIODevice::WriteOnly));
        // 100 bytes at the trickling rate outlast both the 2-second and the 60-second limits, so
        // any end before that comes from the limit or the cancel.
        remote.write(QByteArray(100, 'x'));
        remote.close();
        QFile old(local);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The "alt" marker lets each test prove that a timed-out or cancelled download neither
        // truncated nor replaced the existing target.
        old.write("alt");
        old.close();
        server.host = QStringLiteral("127.0.0.1");
        server.port = LocalServers::tricklingFtpPort();
        server.userName = LocalServers::ftpUser;
        server.password = LocalServers::ftpPassword;
        server.passive = true;
        server.connection = testConnection();
    }

    QByteArray localBytes() const
    {
        QFile file(local);
        // A missing file yields an empty array, so a deleted target fails the "alt" comparison
        // instead of passing it.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Abbrechen in a progress box stops a transfer while a click on another window gets lost.
    void expectAbbrechenStopsAndNoOtherInputGetsThrough()
    {
        QWidget box;
        auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), &box);
        QPushButton other(QStringLiteral("Anderes"));
        box.show();
        other.show();
        bool cancelClicked = false;
        bool otherClicked = false;
        QObject::connect(cancel, &QPushButton::clicked, [&] { cancelClicked = true; });
        QObject::connect(&other, &QPushButton::clicked, [&] { otherClicked = true; });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

        TransferControl control;
        control.cancelRequested = [&] { return cancelClicked; };
        // Input is accepted only when the receiver is the box's native window, the box itself or a
        // widget inside it, so the click on the separate "Anderes" button is swallowed while the
        // transfer runs.
        control.acceptsInput = [&box](const QObject *receiver) {
            const auto *widget = qobject_cast<const QWidget *>(receiver);
            return receiver == box.windowHandle() || (widget && (widget == &box || box.isAncestorOf(widget)));
        };
        // 60 seconds is well inside the roughly two minutes the file needs, yet far past the
        // 1.5-second click, so the cancel ends the transfer and not the limit.
        server.connection.totalTimeoutSeconds = 60;
        server.connection.control = &control;
        // The clicks can only land if events are processed while ftpDownload is still running. The
        // other window is clicked first, so its click is dropped even when it arrives before the
        // cancel.
        QTimer::singleShot(1500, [&] {
            QTest::mouseClick(&other, Qt::LeftButton);
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        const NetResult result = ftpDownload(server, {}, QStringLiteral("langsam.ref"), local);

        EXPECT_TRUE(cancelClicked);
        EXPECT_FALSE(otherClicked);
        EXPECT_EQ(result.error, NetError::Cancelled);
        EXPECT_EQ(localBytes(), "alt");
    }
};

}

TEST_F(SlowServer, TheTotalTimeLimitEndsATransferThatTrickles)
{
    server.connection.totalTimeoutSeconds = 2;
    // The download runs in a child process capped at 20 seconds of wall time, and the child's exit
    // code carries the NetError. The 2-second total limit must end it long before the cap would
    // kill the child.
    const ChildUsage usage = RunWithResourceLimits({.wallSeconds = 20}, [&] {
        return int(ftpDownload(server, {}, QStringLiteral("langsam.ref"), local).error);
    });
    EXPECT_EQ(usage.ExitCode, int(NetError::Timeout)) << "-1: the transfer outlived the child";

    // A second run in this process checks the message text and the untouched target, which the
    // child's exit code cannot report.
    const NetResult result = ftpDownload(server, {}, QStringLiteral("langsam.ref"), local);
    EXPECT_EQ(result.error, NetError::Timeout);
    // "Zeitüberschreitung:" is 19 characters, so only the fixed prefix is compared and the detail
    // after the colon may vary.
    EXPECT_EQ(result.message.left(19), QStringLiteral("Zeitüberschreitung:"));
    EXPECT_EQ(localBytes(), "alt");
}

TEST_F(SlowServer, AbbrechenInTheProgressBoxStopsTheTransferAndNoOtherInputGetsThrough)
{
    expectAbbrechenStopsAndNoOtherInputGetsThrough();
}

// On a system out of threads the transfer runs on the calling thread, and the
// progress box works as ever.
TEST_F(SlowServer, WithoutAThreadAbbrechenStillStopsTheTransferAndNoOtherInputGetsThrough)
{
    WorkerFaults::StartsFail = true;
    // The guard resets the flag even when an ASSERT in the helper returns early, so later tests
    // get threads again.
    const auto threadsAgain = qScopeGuard([] { WorkerFaults::StartsFail = false; });
    expectAbbrechenStopsAndNoOtherInputGetsThrough();
}

TEST(CurlSession, AnOptionTheLibraryRefusesIsASetUpErrorBeforeConnecting)
{
    CurlSession session(Service::Ftp, testConnection());
    const QByteArray address = QStringLiteral("ftp://127.0.0.1:%1/").arg(LocalServers::silentPort()).toUtf8();
    session.set(CURLOPT_URL, address.constData());
    // "gibtsnicht" is no protocol the library knows, so setting this option fails. The silent port
    // means a result that came from connecting would not carry this set-up message.
    session.set(CURLOPT_PROTOCOLS_STR, "ftp,gibtsnicht");
    const NetResult result = session.perform();
    EXPECT_EQ(result.error, NetError::Other);
    EXPECT_EQ(result.message, QStringLiteral("Die Übertragung konnte nicht sicher vorbereitet werden: Die "
                                             "Netzwerkbibliothek hat eine Einstellung abgelehnt."));
}
