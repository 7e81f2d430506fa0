/*
 * Runs sendMail against local mail servers of several kinds, each of which stores every message it
 * receives as a numbered JSON file in its own outbox. testServer turns a server kind into host,
 * port, security mode and, for the login kinds, credentials. testMessage builds a fixed message
 * whose subject and body hold non-ASCII text, a lone dot line and mixed line ends. messageCount
 * and lastMessage read the outbox, so tests compare counts before and after a send to prove that
 * exactly one message arrived, or that a refused request delivered nothing. The cases cover
 * single-part and multipart content, rejected header injection and bad hosts, error kinds with
 * reasons, and a server's refusal line reported without waiting out the timeout.
 */
#include "NetTestSupport.h"

#include "platform/net/SmtpClient.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Net;
using LocalServers::Mail;

namespace {

MailServer testServer(Mail kind)
{
    MailServer server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = LocalServers::mailPort(kind);
    server.connection = testConnection();
    // Every kind is listed. The plaintext, stalling and refusing kinds all run without TLS, while
    // the two TLS kinds get their own mode.
    switch (kind) {
    case Mail::Plain:
    case Mail::PlainWithLogin:
    case Mail::Stalling:
    case Mail::StallingAfterData:
    case Mail::RefusingRecipient:
    case Mail::RefusingSenderSilentOnQuit:
        server.security = MailSecurity::None;
        break;
    case Mail::StartTls:
        server.security = MailSecurity::StartTls;
        break;
    case Mail::ImplicitTls:
        server.security = MailSecurity::ImplicitTls;
        break;
    }
    // The stalling servers take no login.
    if (kind == Mail::StartTls || kind == Mail::ImplicitTls || kind == Mail::PlainWithLogin) {
        server.userName = LocalServers::mailUser;
        server.password = LocalServers::mailPassword;
    }
    return server;
}

MailMessage testMessage()
{
    MailMessage message;
    message.fromAddress = QStringLiteral("koch@example.org");
    message.fromName = QStringLiteral("Tarvos Kulinaro");
    message.recipient = QStringLiteral("gast@example.org");
    message.subject = QStringLiteral("Rezept: Käsespätzle mit Röstzwiebeln – für 4 Personen, schnell gemacht");
    // The body mixes CRLF, a bare LF and a bare CR, and holds a line made of a single dot, which
    // SMTP reads as the end of the data. The text must still arrive whole, so the dot has to be
    // escaped on the way.
    message.body = QStringLiteral("Zutaten:\r\n500 g Spätzle\n.\nEine Zeile mit einem Punkt davor und Grüße\r");
    message.mailer = QStringLiteral("Tarvos Kulinaro");
    // A fixed UTC time makes the Date header exactly predictable, down to its "+0000" offset.
    message.date = QDateTime(QDate(2024, 3, 12), QTime(13, 45, 30), Qt::UTC);
    return message;
}

int messageCount(Mail kind)
{
    // Only .json files count. lastMessage relies on the newest file being named by this count, so
    // three stored messages make the newest "3.json".
    return int(QDir(LocalServers::outbox(kind)).entryList({QStringLiteral("*.json")}, QDir::Files).size());
}

QJsonObject lastMessage(Mail kind)
{
    QFile file(LocalServers::outbox(kind) + QStringLiteral("/%1.json").arg(messageCount(kind)));
    // An unreadable file gives an empty object, so the field checks that follow fail instead of
    // crashing.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Line ends as LF, for comparing texts whatever line ends they came with.
QString lines(QString text)
{
    // CRLF is replaced before lone CR, because the reverse order would turn each CRLF into two
    // LFs. For example, "a\r\nb\r" becomes "a\nb\n".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A missing final newline is added, so a text the server ends with a line break still equals
    // one sent without it.
    return text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n');
}

}

TEST(SendMail, SendsASinglePartTextOverEverySecurity)
{
    const MailMessage message = testMessage();
    for (Mail kind : {Mail::Plain, Mail::StartTls, Mail::ImplicitTls}) {
        // The trace labels each failure with the numeric server kind, since all three security
        // modes share one loop.
        SCOPED_TRACE(int(kind));
        const int before = messageCount(kind);
        const NetResult result = sendMail(testServer(kind), message);
        ASSERT_TRUE(result.ok()) << result.message.toStdString();
        // Exactly one new file shows the send was delivered once. Without that check, lastMessage
        // could read an older message.
        ASSERT_EQ(messageCount(kind), before + 1);
        const QJsonObject received = lastMessage(kind);
        EXPECT_EQ(received[QStringLiteral("mail_from")].toString(), message.fromAddress);
        EXPECT_EQ(received[QStringLiteral("rcpt_tos")].toArray().first().toString(), message.recipient);
        EXPECT_FALSE(received[QStringLiteral("multipart")].toBool());
        EXPECT_EQ(received[QStringLiteral("content_type")].toString(), QStringLiteral("text/plain"));
        EXPECT_EQ(received[QStringLiteral("mime_version")].toString(), QStringLiteral("1.0"));
        EXPECT_EQ(received[QStringLiteral("subject")].toString(), message.subject);
        EXPECT_EQ(received[QStringLiteral("from")].toString(), QStringLiteral("Tarvos Kulinaro <koch@example.org>"));
        EXPECT_EQ(received[QStringLiteral("to")].toString(), message.recipient);
        EXPECT_EQ(received[QStringLiteral("x_mailer")].toString(), QStringLiteral("Tarvos Kulinaro"));
        EXPECT_EQ(received[QStringLiteral("date")].toString(), QStringLiteral("Tue, 12 Mar 2024 13:45:30 +0000"));
        EXPECT_EQ(lines(received[QStringLiteral("text")].toString()).toStdString(), lines(message.body).toStdString());
    }
}

TEST(SendMail, SendsAnAttachmentAsMultipartWithItsBytesIntact)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("mail"));
    const QString attachment = folder + QStringLiteral("/Käsespätzle.rtf");
    QFile file(attachment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Every byte value is repeated many times, so any byte the transfer encoding altered, such as
    // CR, LF or NUL, would show in the decoded comparison.
    const QByteArray bytes = allByteValues().repeated(40);
    file.write(bytes);
    file.close();

    MailMessage message = testMessage();
    message.attachmentPath = attachment;
    const NetResult result = sendMail(testServer(Mail::StartTls), message);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    const QJsonObject received = lastMessage(Mail::StartTls);
    EXPECT_TRUE(received[QStringLiteral("multipart")].toBool());
    EXPECT_EQ(received[QStringLiteral("content_type")].toString(), QStringLiteral("multipart/mixed"));
    EXPECT_EQ(received[QStringLiteral("mime_version")].toString(), QStringLiteral("1.0"));
    EXPECT_EQ(received[QStringLiteral("date")].toString(), QStringLiteral("Tue, 12 Mar 2024 13:45:30 +0000"));
    EXPECT_EQ(received[QStringLiteral("subject")].toString(), message.subject);
    EXPECT_EQ(lines(received[QStringLiteral("text")].toString()).toStdString(), lines(message.body).toStdString());
    const QJsonArray attachments = received[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(attachments.size(), 1);
    const QJsonObject part = attachments.first().toObject();
    EXPECT_EQ(part[QStringLiteral("filename")].toString(), QStringLiteral("Käsespätzle.rtf"));
    // The server offered no SMTPUTF8: the name travels encoded.
    EXPECT_TRUE(received[QStringLiteral("ascii")].toBool());
    EXPECT_EQ(part[QStringLiteral("content_type")].toString(), QStringLiteral("application/rtf"));
    // The server hands the attachment back in base64, and the decoded bytes must match the file
    // exactly.
    EXPECT_EQ(QByteArray::fromBase64(part[QStringLiteral("data")].toString().toLatin1()), bytes);

    // The next message starts without the attachment of the one before.
    message.attachmentPath.clear();
    // The same message object is sent again with its path cleared, so a single-part result proves
    // nothing carries over from the earlier send.
    ASSERT_TRUE(sendMail(testServer(Mail::StartTls), message).ok());
    EXPECT_FALSE(lastMessage(Mail::StartTls)[QStringLiteral("multipart")].toBool());
}

TEST(SendMail, RefusesLineBreaksInAddressesSubjectAndNames)
{
    const int before = messageCount(Mail::Plain);
    // Each case spoils one field of a fresh message. The recipient list and the empty recipient
    // hold no line break but are refused all the same, because only one recipient is allowed.
    const struct { const char *label; void (*spoil)(MailMessage &); } cases[] = {
        {"recipient", [](MailMessage &m) { m.recipient = QStringLiteral("gast@example.org>\r\nRCPT TO:<x@example.org"); }},
        {"recipient list", [](MailMessage &m) { m.recipient = QStringLiteral("gast@example.org, x@example.org"); }},
        {"recipient empty", [](MailMessage &m) { m.recipient.clear(); }},
        {"subject", [](MailMessage &m) { m.subject = QStringLiteral("Hallo\r\nBcc: x@example.org"); }},
        {"subject LF", [](MailMessage &m) { m.subject = QStringLiteral("Hallo\nBcc: x@example.org"); }},
        {"sender name", [](MailMessage &m) { m.fromName = QStringLiteral("Koch\r\nBcc: x@example.org"); }},
        {"sender address", [](MailMessage &m) { m.fromAddress = QStringLiteral("koch@example.org\r\n"); }},
    };
    for (const auto &c : cases) {
        MailMessage message = testMessage();
        c.spoil(message);
        const NetResult result = sendMail(testServer(Mail::Plain), message);
        EXPECT_EQ(result.error, NetError::InvalidRequest) << c.label;
        EXPECT_FALSE(result.message.isEmpty()) << c.label;
    }
    // The hosts checked are an empty one, one ending in CRLF and one containing a space.
    for (const QString &host : {QString(), QStringLiteral("mail.example.org\r\n"), QStringLiteral("a b")}) {
        MailServer badHost = testServer(Mail::Plain);
        badHost.host = host;
        EXPECT_EQ(sendMail(badHost, testMessage()).error, NetError::InvalidRequest) << host.toStdString();
    }
    // An unchanged count shows that every refusal happened before anything reached the server.
    EXPECT_EQ(messageCount(Mail::Plain), before);
}

TEST(SendMail, FailuresComeBackWithAReason)
{
    MailServer wrongPassword = testServer(Mail::ImplicitTls);
    wrongPassword.password = QStringLiteral("falsch");
    // A server that offers no STARTTLS is not used in the clear instead.
    MailServer noStartTls = testServer(Mail::Plain);
    // Requiring STARTTLS from a server that does not offer it must fail with TlsFailed rather than
    // fall back to plaintext.
    noStartTls.security = MailSecurity::StartTls;
    MailServer untrusted = testServer(Mail::ImplicitTls);
    // Without the test CA file, the test server's certificate cannot be verified.
    untrusted.connection.caFile.clear();
    MailServer refused = testServer(Mail::Plain);
    refused.port = LocalServers::closedPort();
    MailServer silent = testServer(Mail::Plain);
    silent.port = LocalServers::silentPort();
    // A 1-second timeout keeps the silent-server case short.
    silent.connection.timeoutSeconds = 1;
    MailMessage missingAttachment = testMessage();
    missingAttachment.attachmentPath = TestEnvironment::rootFolder() + QStringLiteral("/no-such-file.rtf");

    const int before = messageCount(Mail::Plain) + messageCount(Mail::ImplicitTls);
    // Each send runs as the array is initialised, in the order listed, before any result is
    // checked.
    const struct { const char *label; NetResult result; NetError expected; } cases[] = {
        {"wrong password", sendMail(wrongPassword, testMessage()), NetError::LoginDenied},
        {"no STARTTLS", sendMail(noStartTls, testMessage()), NetError::TlsFailed},
        {"untrusted certificate", sendMail(untrusted, testMessage()), NetError::Certificate},
        {"refused", sendMail(refused, testMessage()), NetError::ConnectFailed},
        {"silent server", sendMail(silent, testMessage()), NetError::Timeout},
        {"missing attachment", sendMail(testServer(Mail::Plain), missingAttachment), NetError::LocalFile},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.result.error, c.expected) << c.label << ": " << c.result.message.toStdString();
        EXPECT_FALSE(c.result.message.isEmpty()) << c.label;
    }
    // The wrong-password and untrusted cases target the ImplicitTls outbox and the rest target
    // Plain, so the sum covers every case.
    EXPECT_EQ(messageCount(Mail::Plain) + messageCount(Mail::ImplicitTls), before);
}

// The refusal names what was refused, with the server's own line, however the
// server answers the goodbye after it; one silent on it holds nobody.
TEST(SendMail, ARefusedRecipientOrSenderIsToldWithTheServersLine)
{
    // Set as each server's timeout, so the elapsed time below can show the client did not wait a
    // whole timeout anywhere.
    constexpr int libraryTimeoutSeconds = 30;
    const struct { Mail kind; const char *expected; } cases[] = {
        {Mail::RefusingRecipient,
         "Der Server hat den Empfänger abgelehnt. Antwort des Servers: \"553 5.1.1 Empfaenger abgelehnt\""},
        {Mail::RefusingSenderSilentOnQuit,
         "Der Server hat den Absender abgelehnt. Antwort des Servers: \"550 5.7.1 Absender abgelehnt\""},
    };
    for (const auto &c : cases) {
        MailServer server = testServer(c.kind);
        server.connection.timeoutSeconds = libraryTimeoutSeconds;
        QElapsedTimer clock;
        clock.start();
        const NetResult result = sendMail(server, testMessage());
        // Generous: only a wait for the answer to QUIT comes near it.
        EXPECT_LT(clock.elapsed(), libraryTimeoutSeconds * 1000 / 2) << c.expected;
        EXPECT_EQ(result.error, NetError::ServerError) << c.expected;
        EXPECT_EQ(result.message, QString::fromUtf8(c.expected));
        // These servers refuse before the data is sent, so their outboxes stay empty.
        EXPECT_EQ(messageCount(c.kind), 0) << c.expected;
    }
}
