#include "CookMLEncoding.h"

#include <QByteArrayView>
#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace {

bool isXmlBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The XML declaration at the start, as far as its encoding goes.
struct TDeclaration {
    QByteArray Encoding;
    // A pseudo-attribute stands twice.
    bool Repeated = false;
};

// The encoding named in the XML declaration at the start; empty when there is
// none, or the declaration cannot be read (the XML reader then refuses it too).
TDeclaration readDeclaration(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (!bytes.startsWith("<?xml") || bytes.size() < 6 || !isXmlBlank(bytes.at(5)))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    if (end < 0)
        return {};
    const QByteArrayView declaration = bytes.sliced(5, end - 5);
    TDeclaration read;
    std::vector<QByteArrayView> names;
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
            return read;
        ++at;
        skipBlanks();
        if (at >= declaration.size() || (declaration.at(at) != '"' && declaration.at(at) != '\''))
            return read;
        const char quote = declaration.at(at++);
        const qsizetype valueEnd = declaration.indexOf(quote, at);
        if (valueEnd < 0)
            return read;
        // A declaration has three pseudo-attributes at most; more are refused as repeated.
        if (std::find(names.begin(), names.end(), name) != names.end() || names.size() >= 3) {
            read.Repeated = true;
            return read;
        }
        names.push_back(name);
        if (name == "encoding")
            read.Encoding = declaration.sliced(at, valueEnd - at).toByteArray();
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

namespace {

QString unreadEncoding(const QString &encoding)
{
    return QStringLiteral("Die CookML-Datei ist in der Zeichenkodierung \"%1\" geschrieben. Gelesen werden nur "
                          "UTF-8, UTF-16 und Kodierungen, die ASCII-Zeichen unverändert lassen; die Datei wird "
                          "nicht eingelesen.")
        .arg(encoding);
}

}

TCookMLDecoding DecodeCookMLBytes(const QByteArray &bytes)
{
    using TKind = TCookMLDecoding::TKind;
    TCookMLDecoding decoding;
    const auto refuse = [&decoding](const QString &reason) {
        decoding.Kind = TKind::Refused;
        decoding.Reason = reason;
        return decoding;
    };
    // A document in UTF-16 or UTF-32 starts with a byte order mark or with "<".
    const auto marked = QStringConverter::encodingForData(bytes, u'<');
    if (marked && *marked != QStringConverter::Utf8) {
        decoding.EncodingName = QString::fromLatin1(QStringConverter::nameForEncoding(*marked));
        if (*marked == QStringConverter::Utf32LE || *marked == QStringConverter::Utf32BE)
            return refuse(unreadEncoding(decoding.EncodingName));
        decoding.Kind = TKind::Text;
        decoding.Text = QStringDecoder(*marked)(bytes);
        return decoding;
    }
    const TDeclaration declaration = readDeclaration(bytes);
    if (declaration.Repeated)
        return refuse(QStringLiteral("Die XML-Deklaration der CookML-Datei nennt eine Angabe mehrfach; die Datei "
                                     "wird nicht eingelesen."));
    const QByteArray &name = declaration.Encoding;
    decoding.EncodingName = QString::fromLatin1(name);
    if (name.isEmpty())
        return decoding;
    const std::optional<QStringConverter::Encoding> builtIn = QStringConverter::encodingForName(name.constData());
    // The declaration was read a byte a character, so the file is in no
    // encoding of two or four bytes a character, whatever it says; after a
    // UTF-8 mark it is UTF-8.
    const bool wide = builtIn && *builtIn != QStringConverter::Utf8 && *builtIn != QStringConverter::Latin1
                      && *builtIn != QStringConverter::System;
    if (wide || (marked && builtIn != QStringConverter::Utf8))
        return refuse(QStringLiteral("Die CookML-Datei nennt die Zeichenkodierung \"%1\", ist aber nicht in ihr "
                                     "geschrieben; die Datei wird nicht eingelesen.")
                          .arg(decoding.EncodingName));
    if (builtIn == QStringConverter::Utf8)
        return decoding;
    if (!QStringDecoder(name.constData()).isValid())
        return refuse(QStringLiteral("Die Zeichenkodierung \"%1\" der CookML-Datei ist unbekannt; die Datei wird "
                                     "nicht eingelesen.")
                          .arg(decoding.EncodingName));
    if (!leavesAsciiAsItIs(name))
        return refuse(unreadEncoding(decoding.EncodingName));
    decoding.Kind = TKind::Text;
    decoding.Text = QStringDecoder(name.constData())(bytes);
    return decoding;
}
