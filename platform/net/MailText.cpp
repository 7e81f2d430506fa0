/*
 * Turns mail fields into the bytes that SMTP header and body lines accept: header text is passed
 * as is or as base64 encoded words, mailbox names are quoted or encoded, dates use a fixed English
 * form, and bodies get CR LF breaks and quoted-printable escapes. formatMailbox falls back to
 * encodeHeaderText for names that are not plain. quotedPrintable relies on the CR LF breaks that
 * withCrLf produces. No function keeps state between calls.
 */
#include "platform/net/MailText.h"

#include <QLocale>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Net::MailText {

namespace {

// UTF-8 bytes per encoded word, so that each word stays within 75 characters.
constexpr qsizetype bytesPerWord = 45;
// Content may only fill one less than this, which leaves room for the '=' of a soft break.
constexpr qsizetype maxQuotedLine = 76;

// Returns true only when every character lies in 0x20 to 0x7e, so a tab or any non-ASCII character
// makes it false; an empty text counts as plain.
bool isPlainAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// Continuation bytes have the bit pattern 10xxxxxx, and a character's lead byte never does.
bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

}

QByteArray attachmentDisposition(const QString &fileName)
{
    const QByteArray utf8 = fileName.toUtf8();
    // Plain means printable ASCII without quote or backslash, so the name can stand inside the
    // quoted string unescaped.
    const bool plain = std::all_of(utf8.cbegin(), utf8.cend(), [](char c) {
        return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
    });
    if (plain)
        return "attachment; filename=\"" + utf8 + '"';
    // attribute-char of RFC 2231; everything else percent-encoded.
    QByteArray encoded;
    for (const char c : utf8) {
        const auto byte = uchar(c);
        // The c != '\0' guard keeps a NUL byte from matching the terminator of the character set.
        // Example: "Größe.rtf" gives filename*=UTF-8''Gr%C3%B6%C3%9Fe.rtf.
        if (std::isalnum(byte) || (c != '\0' && std::strchr("!#$&+-.^_`|~", c)))
            encoded += c;
        else
            encoded += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
    }
    return "attachment; filename*=UTF-8''" + encoded;
}

QByteArray encodeHeaderText(const QString &text)
{
    // Text holding "=?" is encoded as well, so that a reader cannot take it for an encoded word.
    if (isPlainAscii(text) && !text.contains(QLatin1String("=?")))
        return text.toLatin1();
    const QByteArray utf8 = text.toUtf8();
    QByteArray encoded;
    qsizetype start = 0;
    while (start < utf8.size()) {
        // 45 bytes give 60 base64 characters, and the markers add 12, for 72 in all. A 100-byte
        // text yields words of 45, 45 and 10 bytes unless a character boundary pulls an end back.
        qsizetype end = std::min(start + bytesPerWord, utf8.size());
        // Never cut a character in two.
        while (end < utf8.size() && end > start + 1 && isUtf8Continuation(utf8[end]))
            --end;
        // Each word after the first starts on a folded line, where CR LF plus a space continues
        // the header.
        if (!encoded.isEmpty())
            encoded += "\r\n ";
        encoded += "=?UTF-8?B?" + utf8.mid(start, end - start).toBase64() + "?=";
        start = end;
    }
    return encoded;
}

QByteArray formatMailbox(const QString &name, const QString &address)
{
    const QByteArray bracketed = '<' + address.toUtf8() + '>';
    if (name.isEmpty())
        return bracketed;
    // This is the same plainness test as in encodeHeaderText, so only printable ASCII names are
    // quoted; other names become encoded words without quotes.
    if (isPlainAscii(name) && !name.contains(QLatin1String("=?"))) {
        QByteArray quoted = name.toLatin1();
        // The backslash is doubled first; if quotes were escaped first, the backslashes added for
        // them would be doubled again.
        quoted.replace('\\', "\\\\").replace('"', "\\\"");
        return '"' + quoted + "\" " + bracketed;
    }
    return encodeHeaderText(name) + ' ' + bracketed;
}

QByteArray formatDate(const QDateTime &dateTime)
{
    const QLocale c = QLocale::c();
    // Example: an offset of -16200 seconds gives 270 minutes and the zone "-0430". The C locale
    // keeps day and month names in English.
    const int offset = dateTime.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    return (c.toString(dateTime, QStringLiteral("ddd, d MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

QByteArray withCrLf(const QByteArray &text)
{
    QByteArray result;
    // This reserves a sixteenth extra for inserted CRs; if there are more breaks, the array simply
    // grows.
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR followed by LF counts as one break, so the LF is skipped and not doubled:
        // "a\r\nb\rc\nd" becomes "a\r\nb\r\nc\r\nd".
        if (c == '\r') {
            result += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

QByteArray quotedPrintable(const QByteArray &text)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray result;
    qsizetype lineLength = 0;
    auto append = [&](const QByteArray &chunk) {
        // A soft line break keeps every line within the limit.
        if (lineLength + chunk.size() > maxQuotedLine - 1) {
            result += "=\r\n";
            lineLength = 0;
        }
        result += chunk;
        lineLength += chunk.size();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Only a CR LF pair is a hard break; a lone CR or LF falls through and is escaped as =0D
        // or =0A.
        if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            result += "\r\n";
            lineLength = 0;
            ++i;
            continue;
        }
        // A space or tab just before a break, or at the very end, is escaped, because trailing
        // white space may be stripped in transit.
        const bool atLineEnd = i + 1 == text.size() || text[i + 1] == '\r';
        const bool plain = (byte >= 33 && byte <= 126 && byte != '=')
                           || ((byte == ' ' || byte == '\t') && !atLineEnd);
        // A dot at the start of a line is encoded, so no line can end the message early.
        if (plain && !(byte == '.' && lineLength == 0))
            append(QByteArray(1, char(byte)));
        else
        {
            const char escaped[] = {'=', hex[byte >> 4], hex[byte & 0x0f]};
            append(QByteArray(escaped, 3));
        }
    }
    return result;
}

bool isUsableAddress(const QString &address)
{
    // The last '@' splits the local part from the domain. It must be neither first nor last, so
    // "a@b" passes while "@b" and "a@" fail.
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at <= 0 || at == address.size() - 1)
        return false;
    for (const QChar c : address) {
        // Space, control characters, DEL and the separators < > , ; are refused, since any of them
        // would break the bracketed form.
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == QLatin1Char('<') || c == QLatin1Char('>')
            || c == QLatin1Char(',') || c == QLatin1Char(';'))
            return false;
    }
    return true;
}

}
