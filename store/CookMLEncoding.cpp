#include "CookMLEncoding.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>

namespace {

bool isXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The encoding named in the XML declaration at the start; empty when there is
// none, or the declaration cannot be read (the XML reader then refuses it too).
QByteArray declaredEncoding(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (!bytes.startsWith("<?xml") || bytes.size() < 6 || !isXmlBlank(bytes.at(5)))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArrayView declaration = bytes.sliced(5, end - 5);
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < declaration.size() && isXmlBlank(declaration.at(at)))
            ++at;
    };
    for (;;) {
        skipBlanks();
        const qsizetype nameStart = at;
        while (at < declaration.size() && declaration.at(at) != '=' && !isXmlBlank(declaration.at(at)))
            ++at;
        const QByteArrayView name = declaration.sliced(nameStart, at - nameStart);
        skipBlanks();
        if (name.isEmpty() || at >= declaration.size() || declaration.at(at) != '=')
            return {};
        ++at;
        skipBlanks();
        if (at >= declaration.size() || (declaration.at(at) != '"' && declaration.at(at) != '\''))
            return {};
        const char quote = declaration.at(at++);
        const qsizetype valueEnd = declaration.indexOf(quote, at);
        if (valueEnd < 0)
            return {};
        if (name == "encoding")
            return declaration.sliced(at, valueEnd - at).toByteArray();
        at = valueEnd + 1;
    }
}

bool decodesToItself(const QByteArray &encoding, QByteArrayView probe)
{
    QStringDecoder decoder(encoding.constData());
    const QString text = decoder(probe);
    return !decoder.hasError() && text == QLatin1StringView(probe);
}

// Whether every ASCII byte reads as itself, alone and beside the others: then
// no markup can hide. UTF-7 shifts at "+", HZ at "~", ISO-2022 at ESC.
bool leavesAsciiAsItIs(const QByteArray &encoding)
{
    QByteArray ascii;
    for (int code = 0; code < 0x80; ++code) {
        const char c = char(code);
        ascii += c;
        if (!decodesToItself(encoding, QByteArrayView(&c, 1)))
            return false;
    }
    QByteArray reversed = ascii;
    std::reverse(reversed.begin(), reversed.end());
    return decodesToItself(encoding, ascii) && decodesToItself(encoding, reversed);
}

}

TCookMLDecoding DecodeCookMLBytes(const QByteArray &bytes)
{
    using TKind = TCookMLDecoding::TKind;
    TCookMLDecoding decoding;
    // A document in UTF-16 or UTF-32 starts with a byte order mark or with "<".
    if (const auto marked = QStringConverter::encodingForData(bytes, u'<'); marked && *marked != QStringConverter::Utf8) {
        decoding.EncodingName = QString::fromLatin1(QStringConverter::nameForEncoding(*marked));
        if (*marked == QStringConverter::Utf32LE || *marked == QStringConverter::Utf32BE) {
            decoding.Kind = TKind::Refused;
            return decoding;
        }
        decoding.Kind = TKind::Text;
        decoding.Text = QStringDecoder(*marked)(bytes);
        return decoding;
    }
    const QByteArray name = declaredEncoding(bytes);
    decoding.EncodingName = QString::fromLatin1(name);
    const std::optional<QStringConverter::Encoding> builtIn = QStringConverter::encodingForName(name.constData());
    if (name.isEmpty() || builtIn == QStringConverter::Utf8 || !QStringDecoder(name.constData()).isValid())
        return decoding;
    const bool utf16 = builtIn == QStringConverter::Utf16 || builtIn == QStringConverter::Utf16LE
                       || builtIn == QStringConverter::Utf16BE;
    if (!utf16 && !leavesAsciiAsItIs(name)) {
        decoding.Kind = TKind::Refused;
        return decoding;
    }
    decoding.Kind = TKind::Text;
    decoding.Text = QStringDecoder(name.constData())(bytes);
    return decoding;
}
