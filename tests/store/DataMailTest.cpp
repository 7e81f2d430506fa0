/*
 * Tests sending mail through the data module against local mail servers of several kinds. Each
 * server writes received messages as numbered JSON files into its outbox and logs logins to a
 * file. The helpers count and read those files, point the mail settings at one server kind, and
 * drop progress boxes from the recorded prompts. The tests check message structure, TLS and login
 * rules, empty input, password prompting and keyring passwords. They also cover a cancelled
 * sending on a stalling server and asking again after a refused password.
 */
#include "ConnectionFixture.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using LocalServers::Mail;

namespace {

int messageCount(Mail kind)
{
    // Counts only the .json files, so the login log does not count as a message.
    return int(QDir(LocalServers::outbox(kind)).entryList({QStringLiteral("*.json")}, QDir::Files).size());
}

QJsonObject lastMessage(Mail kind)
{
    // Reads "<count>.json", which relies on messages being numbered from 1; with three files it
    // reads "3.json".
    QFile file(LocalServers::outbox(kind) + QStringLiteral("/%1.json").arg(messageCount(kind)));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

QByteArray loginLog(Mail kind)
{
    QFile file(LocalServers::outbox(kind) + QStringLiteral("/logins.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void useServer(Mail kind)
{
    TMailSettings &mail = Settings.EMail;
    mail.Servername = QStringLiteral("127.0.0.1");
    mail.Serverport = LocalServers::mailPort(kind);
    mail.Sender_Adress = QStringLiteral("koch@example.org");
    mail.UseTLS = kind == Mail::ImplicitTls;
    // Only the Plain and Stalling servers are used without a login, and TLS from the start is used
    // only for ImplicitTls.
    const bool login = kind != Mail::Plain && kind != Mail::Stalling;
    mail.Username = login ? LocalServers::mailUser : QString();
    mail.Password = login ? LocalServers::mailPassword : QString();
}

// What the user was asked or told, without the sending's progress box.
QList<TPromptRecord> questions(const TScriptedPromptService &prompt)
{
    QList<TPromptRecord> asked = prompt.Asked();
    // Progress boxes are dropped, so the counts below concern only questions and messages.
    asked.removeIf([](const TPromptRecord &record) { return record.What == TPromptKind::Progress; });
    return asked;
}

const QString recipient = QStringLiteral("gast@example.org");

}

TEST_F(ConnectionTest, AMailWithAnAttachmentIsMultipartAndTheNextOneIsNot)
{
    const QString attachment = TestEnvironment::makeTempFolder(QStringLiteral("mail")) + QStringLiteral("/p.rtf");
    const QByteArray rtf = "{\\rtf1\\ansi Hallo\\par}\r\n";
    QFile file(attachment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size());
    file.close();
    useServer(Mail::Plain);

    ASSERT_TRUE(data.SendMail(recipient, QStringLiteral("Rezept"), attachment, QStringLiteral("Hallo\nWelt")))
        << data.NetErrorText().toStdString();
    QJsonObject received = lastMessage(Mail::Plain);
    EXPECT_EQ(received[QStringLiteral("content_type")].toString(), QStringLiteral("multipart/mixed"));
    EXPECT_EQ(received[QStringLiteral("from")].toString(), QStringLiteral("Tarvos Kulinaro <koch@example.org>"));
    EXPECT_EQ(received[QStringLiteral("x_mailer")].toString(), QStringLiteral("Tarvos Kulinaro"));
    EXPECT_EQ(received[QStringLiteral("rcpt_tos")].toArray().first().toString(), recipient);
    // Line breaks are sent as CRLF: "Hallo\nWelt" arrives as "Hallo\r\nWelt".
    EXPECT_EQ(received[QStringLiteral("text")].toString(), QStringLiteral("Hallo\r\nWelt"));
    const QJsonArray attachments = received[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_EQ(attachments.first()[QStringLiteral("filename")].toString(), QStringLiteral("p.rtf"));
    // The attachment's base64 data must decode to exactly the file's bytes.
    EXPECT_EQ(QByteArray::fromBase64(attachments.first()[QStringLiteral("data")].toString().toLatin1()), rtf);

    // Without the attachment, or with the name of a file that does not exist, a single-part text.
    for (const QString &none : {QString(), attachment + QStringLiteral(".fehlt")}) {
        ASSERT_TRUE(data.SendMail(recipient, QStringLiteral("Rezept"), none, QStringLiteral("Hallo\nWelt")));
        received = lastMessage(Mail::Plain);
        EXPECT_FALSE(received[QStringLiteral("multipart")].toBool());
        EXPECT_EQ(received[QStringLiteral("content_type")].toString(), QStringLiteral("text/plain"));
    }
}

TEST_F(ConnectionTest, MailGoesOverStartTlsOrTlsAndALoginNeverInTheClear)
{
    // Both TLS variants deliver exactly one message each.
    for (const Mail kind : {Mail::StartTls, Mail::ImplicitTls}) {
        SCOPED_TRACE(int(kind));
        useServer(kind);
        const int before = messageCount(kind);
        EXPECT_TRUE(data.SendMail(recipient, QStringLiteral("Rezept"), QString(), QStringLiteral("Hallo")))
            << data.NetErrorText().toStdString();
        EXPECT_EQ(messageCount(kind), before + 1);
    }

    // "UseTLS" off with a user name: a server that offers no STARTTLS never sees the login.
    useServer(Mail::PlainWithLogin);
    // With TLS off and a user name set, a server without STARTTLS refuses the sending with a
    // reason, and it neither receives a message nor logs a login.
    EXPECT_FALSE(data.SendMail(recipient, QStringLiteral("Rezept"), QString(), QStringLiteral("Hallo")));
    EXPECT_FALSE(data.NetErrorText().isEmpty());
    EXPECT_EQ(messageCount(Mail::PlainWithLogin), 0);
    EXPECT_TRUE(loginLog(Mail::PlainWithLogin).isEmpty());
    // The server does log a login that is sent to it.
    Net::MailServer careless = data.SMTPClient();
    // Sending directly with security None shows that the server logs the user name plus a newline,
    // so the empty log above means no login was sent.
    careless.security = Net::MailSecurity::None;
    Net::MailMessage message{.fromAddress = QStringLiteral("koch@example.org"), .recipient = recipient,
                             .body = QStringLiteral("Hallo")};
    EXPECT_TRUE(Net::sendMail(careless, message).ok());
    EXPECT_EQ(loginLog(Mail::PlainWithLogin), LocalServers::mailUser.toUtf8() + '\n');
}

TEST_F(ConnectionTest, NoMailServerOrAnEmptyTextSendsNothing)
{
    useServer(Mail::Plain);
    const int before = messageCount(Mail::Plain);
    // An empty text, and then an empty server name, each send nothing and ask nothing.
    EXPECT_FALSE(data.SendMail(recipient, QStringLiteral("Rezept"), QString(), QString()));
    Settings.EMail.Servername.clear();
    EXPECT_FALSE(data.SendMail(recipient, QStringLiteral("Rezept"), QString(), QStringLiteral("Hallo")));
    EXPECT_EQ(messageCount(Mail::Plain), before);
    EXPECT_TRUE(m_prompt.Asked().isEmpty());
}

TEST_F(ConnectionTest, ARequestedMailPasswordIsTypedForEverySending)
{
    useServer(Mail::ImplicitTls);
    Settings.EMail.Request_Password = true;
    Settings.EMail.Password.clear();
    const int before = messageCount(Mail::ImplicitTls);
    const auto send = [&] {
        return data.SendMail(recipient, QStringLiteral("Rezept"), QString(), QStringLiteral("Hallo"));
    };

    m_prompt.Answer(TModalResult::mrOk, LocalServers::mailPassword);
    EXPECT_TRUE(send()) << data.NetErrorText().toStdString();
    // Each sending asks once, masked and with an empty default; a wrong password is followed by an
    // error message.
    ASSERT_EQ(questions(m_prompt).size(), 1);
    const TPromptRecord asked = questions(m_prompt).first();
    EXPECT_EQ(asked.Caption, QStringLiteral("E-Mail versenden"));
    EXPECT_EQ(asked.Text, QStringLiteral("E-Mail-Passwort:"));
    EXPECT_TRUE(asked.Password);
    EXPECT_TRUE(asked.Value.isEmpty());

    m_prompt.Clear();
    m_prompt.Answer(TModalResult::mrOk, QStringLiteral("falsch"));
    EXPECT_FALSE(send());
    ASSERT_EQ(questions(m_prompt).size(), 2);
    EXPECT_EQ(questions(m_prompt).last().Kind, TMsgKind::Error);
    EXPECT_EQ(questions(m_prompt).last().Text, QStringLiteral("Das eingegebene Passwort war leider falsch."));

    m_prompt.Clear();
    m_prompt.Answer(TModalResult::mrCancel);
    EXPECT_FALSE(send());
    // A cancelled prompt asks once, leaves no error text and sends nothing, so only the first
    // sending arrived; the typed password is never put into the settings.
    EXPECT_EQ(questions(m_prompt).size(), 1);
    EXPECT_TRUE(data.NetErrorText().isEmpty());
    EXPECT_EQ(messageCount(Mail::ImplicitTls), before + 1);
    EXPECT_TRUE(Settings.EMail.Password.isEmpty());
}

TEST_F(ConnectionTest, AStoredMailPasswordComesFromTheKeyring)
{
    useServer(Mail::StartTls);
    Settings.EMail.Password.clear();
    // With the settings' password empty, the one stored under "E-Mail/Password" is used without
    // asking.
    m_secrets.write(QStringLiteral("E-Mail/Password"), LocalServers::mailPassword);
    EXPECT_TRUE(data.SendMail(recipient, QStringLiteral("Rezept"), QString(), QStringLiteral("Hallo")))
        << data.NetErrorText().toStdString();
    EXPECT_TRUE(questions(m_prompt).isEmpty());
}

TEST_F(ConnectionTest, AbbruchInTheProgressBoxStopsASendingTheServerStalls)
{
    useServer(Mail::Stalling);
    m_prompt.CancelProgressAt(0);
    EXPECT_FALSE(data.SendMail(recipient, QStringLiteral("Rezept"), QString(), QStringLiteral("Hallo")));
    // The user's own cancel is no failure with a reason.
    EXPECT_TRUE(data.MailCancelled());
    EXPECT_TRUE(data.NetErrorText().isEmpty());
    EXPECT_EQ(messageCount(Mail::Stalling), 0);
    ASSERT_EQ(m_prompt.Asked().size(), 1);
    EXPECT_EQ(m_prompt.Asked().first().What, TPromptKind::Progress);
    EXPECT_EQ(m_prompt.Asked().first().Caption, QStringLiteral("E-Mail versenden"));
    EXPECT_EQ(m_prompt.ProgressClosed(), 1);
    EXPECT_EQ(data.SMTPClient().connection.control, nullptr);

    // The next sending goes as usual.
    m_prompt.CancelProgressAt(-1);
    useServer(Mail::Plain);
    const int before = messageCount(Mail::Plain);
    EXPECT_TRUE(data.SendMail(recipient, QStringLiteral("Rezept"), QString(), QStringLiteral("Hallo")))
        << data.NetErrorText().toStdString();
    EXPECT_EQ(messageCount(Mail::Plain), before + 1);
    EXPECT_EQ(m_prompt.ProgressClosed(), 2);
    EXPECT_FALSE(data.MailCancelled());
}

TEST_F(ConnectionTest, APasswordTheServerRefusedIsAskedForAtTheNextSending)
{
    useServer(Mail::StartTls);
    const QString refused = QStringLiteral("Die Anmeldung am Server ist fehlgeschlagen.");
    // Each sending starts with a cleared prompt and scripts an answer only when a password is
    // given.
    const auto send = [&](const QString &typed = QString()) {
        m_prompt.Clear();
        if (!typed.isEmpty())
            m_prompt.Answer(TModalResult::mrOk, typed);
        return data.SendMail(recipient, QStringLiteral("Rezept"), QString(), QStringLiteral("Hallo"));
    };
    const auto asked = [&] {
        const QList<TPromptRecord> records = questions(m_prompt);
        // Each time after a refusal, saying so.
        return records.size() == 1
               && records.first().Text == QStringLiteral("Das eingegebene Passwort war leider falsch.\nE-Mail-Passwort:")
               && records.first().Password;
    };

    // A stored password, in the settings and in the keyring, that the server refuses.
    Settings.EMail.Password = QStringLiteral("alt");
    m_secrets.write(QStringLiteral("E-Mail/Password"), QStringLiteral("alt"));
    // The refused stored password fails the first sending without any question.
    EXPECT_FALSE(send());
    EXPECT_TRUE(questions(m_prompt).isEmpty());
    EXPECT_TRUE(data.NetErrorText().startsWith(refused)) << data.NetErrorText().toStdString();

    // Asked, and a wrong typed one is asked again the time after.
    EXPECT_FALSE(send(QStringLiteral("vertippt")));
    EXPECT_TRUE(asked());
    EXPECT_TRUE(data.NetErrorText().startsWith(refused)) << data.NetErrorText().toStdString();

    // After the previous refusal the right password is still asked for, and then the sending
    // succeeds.
    EXPECT_TRUE(send(LocalServers::mailPassword)) << data.NetErrorText().toStdString();
    EXPECT_TRUE(asked());
    // The password that worked holds for the rest of the run.
    EXPECT_TRUE(send()) << data.NetErrorText().toStdString();
    EXPECT_TRUE(questions(m_prompt).isEmpty());
    // The keyring keeps its password; changing it is the settings' business.
    EXPECT_EQ(m_secrets.read(QStringLiteral("E-Mail/Password")).secret, QStringLiteral("alt"));
}
