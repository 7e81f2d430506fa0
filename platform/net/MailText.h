#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The header and body texts of a mail, as RFC 5322 and MIME want them.
namespace Net::MailText {

// The text as it is when it is plain printable ASCII, else as UTF-8 encoded
// words (RFC 2047), folded so that no line grows too long.
[[nodiscard]] QByteArray encodeHeaderText(const QString &text);

// The value of an attachment's Content-Disposition header: the name quoted
// when it is plain printable ASCII, else as UTF-8 in RFC 2231's extended
// form, which also a server without SMTPUTF8 carries.
[[nodiscard]] QByteArray attachmentDisposition(const QString &fileName);

// "Name" <address>, or <address> alone without a name.
[[nodiscard]] QByteArray formatMailbox(const QString &name, const QString &address);

// The date as "Sat, 12 Dec 2026 14:22:54 +0100", in English whatever the locale.
[[nodiscard]] QByteArray formatDate(const QDateTime &dateTime);

// Every line break (CR, LF or CR LF) becomes CR LF.
[[nodiscard]] QByteArray withCrLf(const QByteArray &text);

// Quoted-printable (RFC 2045) of text with CR LF line breaks; lines at most 76 characters.
[[nodiscard]] QByteArray quotedPrintable(const QByteArray &text);

// True when the address can stand between angle brackets in a protocol line:
// something@something, no blank, no bracket, no control character.
[[nodiscard]] bool isUsableAddress(const QString &address);

}
