// Sending a document by e-mail.
#include "store/Data.h"

#include "store/BusyCursor.h"
#include "store/TransferProgress.h"
#include "util/PromptService.h"
#include "util/StoredPasswords.h"

#include <QFileInfo>

namespace {

const QString mailCaption = QStringLiteral("E-Mail versenden");
const QString mailPrompt = QStringLiteral("E-Mail-Passwort:");
const QString programSender = QStringLiteral("Tarvos Kulinaro");

}

// True only when the mail went out. On false, m_mailCancelled separates a cancel from an error,
// and m_netErrorText holds the message; it stays empty for an empty body and for a wrongly typed
// password.
bool TData::SendMail(const QString &recipient, const QString &subject, const QString &attachment,
                     const QString &body)
{
    // The busy cursor lasts the whole call, prompts included.
    const TBusyCursor busy;
    // Both outcome fields are reset before any early return, so no earlier result shows through.
    m_netErrorText.clear();
    m_mailCancelled = false;
    TMailSettings &mail = Settings.EMail;
    // An empty body fails without error text and without counting as a cancel.
    if (body.isEmpty())
        return false;
    if (mail.Servername.isEmpty()) {
        m_netErrorText = QStringLiteral("Es ist kein E-Mail-Server angegeben.");
        return false;
    }

    m_smtpClient.host = mail.Servername;
    m_smtpClient.port = mail.Serverport;
    m_smtpClient.userName = mail.Username;
    // A login is protected either way: TLS from the first byte, else STARTTLS is required.
    if (mail.UseTLS)
        m_smtpClient.security = Net::MailSecurity::ImplicitTls;
    else if (!mail.Username.isEmpty())
        m_smtpClient.security = Net::MailSecurity::StartTls;
    else
        m_smtpClient.security = Net::MailSecurity::None;

    if (mail.Request_Password) {
        // Asked at every sending and never kept.
        QString typed;
        // Dismissing the prompt counts as a cancel, not as an error.
        if (PromptService().InputText(mailCaption, mailPrompt, typed, true) != TModalResult::mrOk) {
            m_mailCancelled = true;
            return false;
        }
        m_smtpClient.password = typed;
    } else if (!mail.Username.isEmpty()) {
        // When knownPassword fails this counts as a cancel; on success mail.Password is sent.
        if (!knownPassword(MailPasswordKey, mail.Password, mailCaption, mailPrompt)) {
            m_mailCancelled = true;
            return false;
        }
        m_smtpClient.password = mail.Password;
    } else {
        // Without a user name no login is made, and an earlier password is not sent along.
        m_smtpClient.password.clear();
    }

    Net::MailMessage message;
    message.fromName = programSender;
    message.fromAddress = mail.Sender_Adress;
    message.recipient = recipient;
    message.subject = subject;
    message.body = body;
    message.mailer = programSender;
    const QFileInfo file(attachment);
    // A path that is not an existing regular file is dropped, and the mail goes out without an
    // attachment.
    if (!attachment.isEmpty() && file.isFile())
        message.attachmentPath = file.absoluteFilePath();

    Net::NetResult sent;
    {
        // The inner scope ends the progress before the result is handled, so any message box comes
        // after it.
        const TTransferProgress progress(m_smtpClient.connection, mailCaption,
                                         QStringLiteral("E-Mail an %1 senden..").arg(recipient));
        sent = Net::sendMail(m_smtpClient, message);
    }
    if (sent.ok())
        return true;
    if (sent.error == Net::NetError::Cancelled) {
        m_mailCancelled = true;
        return false;
    }
    // A typed password that is refused is reported at once, and m_netErrorText stays empty.
    if (mail.Request_Password && sent.error == Net::NetError::LoginDenied) {
        PromptService().ShowError(QStringLiteral("Das eingegebene Passwort war leider falsch."));
        return false;
    }
    // A refused stored password goes to forgetRefusedPassword; the server's message is still kept
    // below.
    if (sent.error == Net::NetError::LoginDenied)
        forgetRefusedPassword(MailPasswordKey, m_smtpClient.password);
    m_netErrorText = sent.message;
    return false;
}
