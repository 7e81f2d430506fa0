#pragma once

#include "platform/net/NetTypes.h"

#include <QDateTime>
#include <QString>

namespace Net {

enum class MailSecurity {
    None,
    StartTls,    // plain connect, then STARTTLS; refused when the server does not offer it
    ImplicitTls, // TLS from the first byte
};

struct MailServer
{
    QString host;
    int port = 25;
    QString userName; // empty: no login
    QString password;
    MailSecurity security = MailSecurity::None;
    ConnectionOptions connection;
};

struct MailMessage
{
    QString fromAddress;
    QString fromName;
    QString recipient;
    QString subject;
    QString body;           // sent as UTF-8 text
    QString attachmentPath; // empty: a single-part message
    QString mailer;         // X-Mailer header, when not empty
    QDateTime date;         // now when invalid
};

// Sends one message to one recipient. With an attachment the message is
// multipart/mixed: the text, then the file as base64. Addresses, subject and
// names holding line breaks or control characters are refused before connecting.
[[nodiscard]] NetResult sendMail(const MailServer &server, const MailMessage &message);

}
