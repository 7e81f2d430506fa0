#include "NetTestSupport.h"

#include "platform/net/FtpClient.h"
#include "platform/net/SmtpClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>

using namespace Net;

namespace {

// Longer than any of these transfers takes once cancelled, however busy the
// machine: a cancel heard only when the library gives up ends no sooner.
constexpr int LibraryTimeoutSeconds = 30;

QByteArray commandsSince(qint64 offset)
{
    QFile log(LocalServers::dataStallingFtpsCommandLog());
    return log.open(QIODevice::ReadOnly) ? log.readAll().mid(offset) : QByteArray();
}

qint64 commandLogSize()
{
    return QFile(LocalServers::dataStallingFtpsCommandLog()).size();
}

// Notes the longest time the calling thread's event loop went without running a timer.
class EventLoopWatch
{
public:
    EventLoopWatch()
    {
        m_sinceLast.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { note(); });
        m_timer.start(20);
    }
    qint64 longestGapMs()
    {
        note();
        return m_longest;
    }

private:
    void note()
    {
        m_longest = std::max(m_longest, m_sinceLast.restart());
    }
    QTimer m_timer;
    QElapsedTimer m_sinceLast;
    qint64 m_longest = 0;
};

}

// The server takes the data connection and never answers on it, so the
// connection's TLS handshake waits in the library without a progress call.
// Cancelling once the server holds it ends the transfer at once, as a
// cancel, not as a time-out.
TEST(SilentServer, ACancelEndsEveryTransferWhoseTlsDataConnectionNeverAnswers)
{
    const QString stau = LocalServers::ftpRoot() + QStringLiteral("/stau");
    const QString files = LocalServers::ftpRoot() + QStringLiteral("/stau-dateien");
    ASSERT_TRUE(QDir().mkpath(stau));
    ASSERT_TRUE(QDir().mkpath(files));
    QFile remote(files + QStringLiteral("/holen.ref"));
    ASSERT_TRUE(remote.open(QIODevice::WriteOnly));
    remote.write("x");
    remote.close();
    const QString local = TestEnvironment::makeTempFolder(QStringLiteral("ftps-stalled"));
    QFile upload(local + QStringLiteral("/hoch.ref"));
    ASSERT_TRUE(upload.open(QIODevice::WriteOnly));
    upload.write("y");
    upload.close();

    FtpServer server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = LocalServers::dataStallingFtpsPort();
    server.userName = LocalServers::ftpUser;
    server.password = LocalServers::ftpPassword;
    server.tls = true;
    server.connection = testConnection();
    server.connection.timeoutSeconds = LibraryTimeoutSeconds;
    server.connection.totalTimeoutSeconds = 2 * LibraryTimeoutSeconds;

    const std::function<NetResult()> transfers[] = {
        [&] { return ftpUpload(server, {QStringLiteral("stau")}, upload.fileName(), {}).result; },
        [&] { return ftpList(server, {QStringLiteral("stau")}).result; },
        [&] {
            return ftpDownload(server, {QStringLiteral("stau-dateien")}, QStringLiteral("holen.ref"),
                               local + QStringLiteral("/holen.ref"));
        },
    };
    const char *const labels[] = {"STOR", "MLSD", "RETR"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(labels[i]);
        const qint64 logged = commandLogSize();
        TransferControl control;
        // The server notes each data connection it holds.
        control.cancelRequested = [logged] { return commandsSince(logged).contains("HELD\n"); };
        server.connection.control = &control;
        QElapsedTimer clock;
        clock.start();
        const NetResult result = transfers[i]();
        EXPECT_EQ(result.error, NetError::Cancelled) << ::testing::PrintToString(result);
        EXPECT_LT(clock.elapsed(), LibraryTimeoutSeconds * 1000);
        EXPECT_TRUE(commandsSince(logged).contains("HELD\n"));
    }
}

// A mail server that takes the message and then answers nothing, not even
// QUIT: the sending fails once its time-out has passed, and the waiting
// thread's event loop kept running all the while.
TEST(SilentServer, AMailTheServerNeverConfirmsFailsAfterOneTimeOutWithoutHoldingTheCaller)
{
    constexpr int timeoutSeconds = 3;
    MailServer server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = LocalServers::mailPort(LocalServers::Mail::StallingAfterData);
    server.connection = testConnection();
    server.connection.timeoutSeconds = timeoutSeconds;
    server.connection.totalTimeoutSeconds = 10 * timeoutSeconds;
    MailMessage message;
    message.fromAddress = QStringLiteral("koch@example.org");
    message.recipient = QStringLiteral("gast@example.org");
    message.subject = QStringLiteral("Stau");
    message.body = QStringLiteral("Linseneintopf");

    EventLoopWatch watch;
    QElapsedTimer clock;
    clock.start();
    const NetResult result = sendMail(server, message);
    const qint64 took = clock.elapsed();

    EXPECT_EQ(result.error, NetError::Timeout) << ::testing::PrintToString(result);
    // A second wait, for the answer to a goodbye, would take another time-out.
    EXPECT_LT(took, 2 * timeoutSeconds * 1000);
    EXPECT_LT(watch.longestGapMs(), timeoutSeconds * 1000);
}
