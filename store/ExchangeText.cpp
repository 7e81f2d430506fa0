#include "ExchangeText.h"

#include "platform/BinaryWriter.h"
#include "platform/Cp1252.h"
#include "platform/Cp437.h"

#include <QStringDecoder>

namespace {

// ü, ä, ö in the DOS code page and in Windows-1252.
bool looksLikeDosText(QByteArrayView bytes)
{
    bool dosUmlaut = false;
    for (const char c : bytes) {
        switch (static_cast<unsigned char>(c)) {
        case 0x81:
        case 0x84:
        case 0x94:
            dosUmlaut = true;
            break;
        case 0xE4:
        case 0xF6:
        case 0xFC:
            return false;
        default:
            break;
        }
    }
    return dosUmlaut;
}

QString decodeExchangeText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return looksLikeDosText(bytes) ? Cp437::decode(bytes) : Cp1252::decode(bytes);
}

}

QStringList ExchangeBytesToLines(QByteArrayView bytes)
{
    QString text = decodeExchangeText(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));

    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(text.mid(start));
    return lines;
}

QByteArray ExchangeLinesToBytes(const QStringList &lines, TExchangeEncoding encoding)
{
    QByteArray bytes;
    qsizetype length = 0;
    for (const QString &line : lines)
        length += line.size() + 2;
    bytes.reserve(encoding == TExchangeEncoding::Utf8 ? length + length / 8 : length);
    for (const QString &line : lines) {
        bytes += encoding == TExchangeEncoding::Utf8 ? line.toUtf8() : Cp1252::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool SaveExchangeLines(const QString &fileName, const QStringList &lines, TExchangeEncoding encoding)
{
    return BinaryWriter::saveFile(fileName, ExchangeLinesToBytes(lines, encoding));
}
