#include "ExchangeText.h"

#include "platform/BinaryWriter.h"
#include "platform/Cp1252.h"
#include "platform/Cp437.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

qsizetype ExchangeLineCount(QByteArrayView bytes)
{
    qsizetype count = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        ++count;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    return start < bytes.size() ? count + 1 : count;
}

QByteArray ExchangeLinesToBytes(const QStringList &lines, TExchangeEncoding encoding)
{
    if (encoding == TExchangeEncoding::Windows1252) {
        QByteArray bytes;
        for (const QString &line : lines) {
            bytes += Cp1252::encode(line);
            bytes += "\r\n";
        }
        return bytes;
    }
    // One buffer of the largest size the text can take, filled line by line.
    QStringEncoder utf8(QStringEncoder::Utf8);
    qsizetype space = 0;
    for (const QString &line : lines)
        space += utf8.requiredSpace(line.size()) + 2;
    QByteArray bytes(space, Qt::Uninitialized);
    char *out = bytes.data();
    for (const QString &line : lines) {
        out = utf8.appendToBuffer(out, line);
        *out++ = '\r';
        *out++ = '\n';
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

bool SaveExchangeLines(const QString &fileName, const QStringList &lines, TExchangeEncoding encoding)
{
    return BinaryWriter::saveFile(fileName, ExchangeLinesToBytes(lines, encoding));
}
