/*
 * Sends one mail over SMTP or SMTPS through a libcurl session. sendMail first checks server and
 * message with checkRequest and reads the attachment, so those failures return before any
 * connection is made. It then sets the URL, TLS mode, login, envelope sender and recipient.
 * Without an attachment it builds the whole message itself and feeds it to libcurl through
 * readUpload; with one, the header lines go in a list and libcurl's MIME API builds a text part
 * and a file part. The lists, the MIME tree and the upload buffer are held until perform()
 * returns.
 */
#include "platform/net/SmtpClient.h"

#include "platform/net/CurlSession.h"
#include "platform/net/MailText.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

#include <memory>

namespace Net {

namespace {

// The limit is 64 MiB and is compared with the file size before the file is read into memory.
constexpr qint64 maxAttachmentBytes = 64 * 1024 * 1024;

NetResult invalidMail(const QString &message)
{
    return NetResult::failure(NetError::InvalidRequest, message);
}

// Returns the first failure found, checking the server before the addresses and the header texts;
// an empty result lets the request proceed.
NetResult checkRequest(const MailServer &server, const MailMessage &message)
{
    if (!isValidHost(server.host) || server.port < 0 || server.port > 65535)
        return invalidMail(QStringLiteral("Es ist kein E-Mail-Server angegeben."));
    if (hasLineBreakOrControl(server.userName) || hasLineBreakOrControl(server.password))
        return invalidMail(QStringLiteral("Der Benutzername oder das Passwort für den E-Mail-Server ist ungültig."));
    if (!MailText::isUsableAddress(message.recipient))
        return invalidMail(QStringLiteral("Die Empfängeradresse \"%1\" ist ungültig.").arg(message.recipient));
    if (!MailText::isUsableAddress(message.fromAddress))
        return invalidMail(QStringLiteral("Die Absenderadresse \"%1\" ist ungültig.").arg(message.fromAddress));
    if (hasLineBreakOrControl(message.subject) || hasLineBreakOrControl(message.fromName)
        || hasLineBreakOrControl(message.mailer))
        return invalidMail(QStringLiteral("Der Betreff oder der Absendername enthält unzulässige Zeichen."));
    return {};
}

QByteArray serverAddress(const MailServer &server)
{
    QUrl url;
    // ImplicitTls takes the smtps scheme; StartTls and None connect plainly, and the upgrade is
    // requested through CURLOPT_USE_SSL in sendMail.
    url.setScheme(server.security == MailSecurity::ImplicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(server.host);
    // For port 0 the URL carries no port, and libcurl uses the scheme's default.
    if (server.port > 0)
        url.setPort(server.port);
    // The path names this machine in the greeting.
    QString name = QSysInfo::machineHostName();
    // A missing or unusable host name falls back to localhost, so the greeting never carries a
    // line break.
    if (name.isEmpty() || hasLineBreakOrControl(name))
        name = QStringLiteral("localhost");
    return url.toEncoded() + '/' + encodePathSegment(name);
}

QList<QByteArray> headerLines(const MailMessage &message)
{
    const QDateTime date = message.date.isValid() ? message.date : QDateTime::currentDateTime();
    // The lines go out in this order: Date, From, To, Subject, then X-Mailer. To has no display
    // name, only the bracketed recipient.
    QList<QByteArray> lines{
        "Date: " + MailText::formatDate(date),
        "From: " + MailText::formatMailbox(message.fromName, message.fromAddress),
        "To: " + MailText::formatMailbox(QString(), message.recipient),
        "Subject: " + MailText::encodeHeaderText(message.subject),
    };
    if (!message.mailer.isEmpty())
        lines.append("X-Mailer: " + MailText::encodeHeaderText(message.mailer));
    return lines;
}

const char *attachmentType(const QString &fileName)
{
    // The suffix is compared in lower case, so "Foto.JPG" gives image/jpeg; any unknown suffix
    // gets application/octet-stream.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("rtf"))
        return "application/rtf";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("txt"))
        return "text/plain";
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        return "text/html";
    return "application/octet-stream";
}

struct Upload
{
    QByteArray bytes;
    qsizetype position = 0;
};

// This is libcurl's read callback. It copies at most size*count bytes from the current position
// and advances it; returning 0 once all bytes are sent ends the upload.
size_t readUpload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    const qsizetype length = std::min<qsizetype>(qsizetype(size * count), upload->bytes.size() - upload->position);
    memcpy(buffer, upload->bytes.constData() + upload->position, size_t(length));
    upload->position += length;
    return size_t(length);
}

// Lets unique_ptr free the MIME tree with curl_mime_free when sendMail returns.
struct MimeDeleter
{
    void operator()(curl_mime *mime) const { curl_mime_free(mime); }
};

}

NetResult sendMail(const MailServer &server, const MailMessage &message)
{
    if (NetResult check = checkRequest(server, message); !check.ok())
        return check;

    QByteArray attachment;
    // The attachment is read before the session is built, so an unreadable or oversized file fails
    // without connecting.
    if (!message.attachmentPath.isEmpty()) {
        QFile file(message.attachmentPath);
        if (!file.open(QIODevice::ReadOnly))
            return NetResult::failure(NetError::LocalFile,
                                      QStringLiteral("Der Anhang \"%1\" konnte nicht gelesen werden.")
                                          .arg(message.attachmentPath));
        if (file.size() > maxAttachmentBytes)
            return NetResult::failure(NetError::TooLarge, QStringLiteral("Der Anhang ist zu groß."));
        attachment = file.readAll();
    }

    CurlSession session(Service::Smtp, server.connection);
    CURL *curl = session.handle();
    // Without a handle nothing can be set; the result is whatever perform() reports for this
    // session.
    if (!curl)
        return session.perform();

    const QByteArray url = serverAddress(server);
    const QByteArray from = '<' + message.fromAddress.toUtf8() + '>';
    const QByteArray recipient = '<' + message.recipient.toUtf8() + '>';
    session.set(CURLOPT_URL, url.constData());
    // Restricts this handle to the SMTP and SMTPS protocols.
    session.set(CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // StartTls demands TLS for the whole connection; ImplicitTls needs no upgrade because smtps
    // starts with TLS.
    session.set(CURLOPT_USE_SSL,
                     long(server.security == MailSecurity::StartTls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    if (!server.userName.isEmpty()) {
        const QByteArray user = server.userName.toUtf8();
        const QByteArray password = server.password.toUtf8();
        session.set(CURLOPT_USERNAME, user.constData());
        session.set(CURLOPT_PASSWORD, password.constData());
    }
    session.set(CURLOPT_MAIL_FROM, from.constData());
    // The recipient list must stay alive through perform(), since libcurl uses the list it is
    // given; the unique_ptr frees it on every return path.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
        curl_slist_append(nullptr, recipient.constData()), &curl_slist_free_all);
    session.set(CURLOPT_MAIL_RCPT, recipients.get());

    // Line breaks become CR LF before encoding, which quotedPrintable needs in order to tell hard
    // breaks from bytes to escape.
    const QByteArray body = MailText::withCrLf(message.body.toUtf8());
    const QList<QByteArray> headers = headerLines(message);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(nullptr, &curl_slist_free_all);
    std::unique_ptr<curl_mime, MimeDeleter> mime;
    // Declared at this scope so the callback's data lives until perform() returns.
    Upload upload;

    if (message.attachmentPath.isEmpty()) {
        for (const QByteArray &line : headers)
            upload.bytes += line + "\r\n";
        // The blank line ends the header block, and the quoted-printable body follows.
        upload.bytes += "MIME-Version: 1.0\r\n"
                        "Content-Type: text/plain; charset=UTF-8\r\n"
                        "Content-Transfer-Encoding: quoted-printable\r\n"
                        "\r\n";
        upload.bytes += MailText::quotedPrintable(body);
        session.set(CURLOPT_UPLOAD, 1L);
        session.set(CURLOPT_READFUNCTION, &readUpload);
        session.set(CURLOPT_READDATA, &upload);
        session.set(CURLOPT_INFILESIZE_LARGE, curl_off_t(upload.bytes.size()));
    } else {
        curl_slist *list = nullptr;
        for (const QByteArray &line : headers)
            list = curl_slist_append(list, line.constData());
        // headerList owns the list from here on; CURLOPT_HTTPHEADER supplies these lines as the
        // mail's top-level headers.
        headerList.reset(list);
        // Parts appear in the order of the curl_mime_addpart calls: the text first, then the file.
        mime.reset(curl_mime_init(curl));
        curl_mimepart *text = curl_mime_addpart(mime.get());
        curl_mime_data(text, body.constData(), size_t(body.size()));
        curl_mime_type(text, "text/plain; charset=UTF-8");
        curl_mime_encoder(text, "quoted-printable");
        curl_mimepart *file = curl_mime_addpart(mime.get());
        curl_mime_data(file, attachment.constData(), size_t(attachment.size()));
        curl_mime_type(file, attachmentType(message.attachmentPath));
        // The library would put the name into the header as raw UTF-8.
        const QByteArray disposition =
            "Content-Disposition: " + MailText::attachmentDisposition(QFileInfo(message.attachmentPath).fileName());
        // The final 1 hands the one-line list to the part, which frees it together with the MIME
        // tree.
        curl_mime_headers(file, curl_slist_append(nullptr, disposition.constData()), 1);
        curl_mime_encoder(file, "base64");
        session.set(CURLOPT_HTTPHEADER, headerList.get());
        session.set(CURLOPT_MIMEPOST, mime.get());
    }
    return session.perform();
}

}
