// Sending a document by e-mail.
#include "store/Data.h"

#include "util/PromptService.h"
#include "util/StoredPasswords.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

const QString mailCaption = QStringLiteral("E-Mail versenden");
const QString mailPrompt = QStringLiteral("E-Mail-Passwort:");
const QString programSender = QStringLiteral("Tarvos Kulinaro");

// The hourglass while the sending blocks.
class WaitCursor
{
public:
    WaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            m_shown = false;
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown = true;
};

// The sending shows a progress box whose Abbruch button stops it; while it
// waits, only the box takes input. A box the caller shows is used instead.
Net::NetResult sendWithProgressBox(Net::MailServer &server, const Net::MailMessage &message)
{
    TPromptService &prompts = PromptService();
    const bool ownBox = !prompts.Progress();
    if (ownBox)
        prompts.ShowProgress(mailCaption, 100);
    if (TProgressBox *box = prompts.Progress())
        box->SetText(QStringLiteral("E-Mail an %1 senden..").arg(message.recipient));
    Net::TransferControl control;
    // The box may close before the sending ends: ask for it each time.
    control.cancelRequested = [] {
        const TProgressBox *box = PromptService().Progress();
        return box && box->Cancelled();
    };
    control.acceptsInput = [](const QObject *receiver) {
        const TProgressBox *box = PromptService().Progress();
        return !box || box->AcceptsInput(receiver);
    };
    control.onProgress = [ownBox](qint64 done, qint64 total) {
        TProgressBox *box = PromptService().Progress();
        if (ownBox && box && total > 0)
            box->SetPosition(int(100 * done / total));
    };
    server.connection.control = &control;
    const Net::NetResult sent = Net::sendMail(server, message);
    server.connection.control = nullptr;
    if (ownBox)
        prompts.CloseProgress();
    return sent;
}

}

bool TData::SendMail(const QString &recipient, const QString &subject, const QString &attachment,
                     const QString &body)
{
    const WaitCursor wait;
    m_netErrorText.clear();
    m_mailCancelled = false;
    TMailSettings &mail = Settings.EMail;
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
        if (PromptService().InputText(mailCaption, mailPrompt, typed, true) != TModalResult::mrOk) {
            m_mailCancelled = true;
            return false;
        }
        m_smtpClient.password = typed;
    } else if (!mail.Username.isEmpty()) {
        if (!knownPassword(MailPasswordKey, mail.Password, mailCaption, mailPrompt)) {
            m_mailCancelled = true;
            return false;
        }
        m_smtpClient.password = mail.Password;
    } else {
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
    if (!attachment.isEmpty() && file.isFile())
        message.attachmentPath = file.absoluteFilePath();

    const Net::NetResult sent = sendWithProgressBox(m_smtpClient, message);
    if (sent.ok())
        return true;
    if (sent.error == Net::NetError::Cancelled) {
        m_mailCancelled = true;
        return false;
    }
    if (mail.Request_Password && sent.error == Net::NetError::LoginDenied) {
        PromptService().ShowError(QStringLiteral("Das eingegebene Passwort war leider falsch."));
        return false;
    }
    if (sent.error == Net::NetError::LoginDenied)
        forgetRefusedPassword(MailPasswordKey, m_smtpClient.password);
    m_netErrorText = sent.message;
    return false;
}
