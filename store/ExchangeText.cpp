#include "ExchangeText.h"

#include "platform/BinaryWriter.h"
#include "platform/Cp1252.h"
#include "platform/Cp437.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Valid UTF-8 is checked before anything is decoded, so that a Windows file is
// not decoded twice.
QString decodeExchangeText(QByteArrayView bytes)
{
    QString text;
    if (bytes.isValidUtf8()) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes);
    } else {
        text = looksLikeDosText(bytes) ? Cp437::decode(bytes) : Cp1252::decode(bytes);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// Calls take(start, length) for every line of the text. Tabs become blanks in
// the same pass: a large text is read once.
template<typename Take>
void splitLines(QString &text, Take take)
{
    QChar *chars = text.data();
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = chars[i];
        if (c == u'\t')
            chars[i] = u' ';
        if (c != u'\r' && c != u'\n')
            continue;
        take(start, i - start);
        // CR LF is one line end.
        if (c == u'\r' && i + 1 < size && chars[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        take(start, size - start);
}

}

QStringList ExchangeBytesToLines(QByteArrayView bytes)
{
    QString text = decodeExchangeText(bytes);
    QStringList lines;
    splitLines(text, [&](qsizetype start, qsizetype length) { lines.append(text.mid(start, length)); });
    return lines;
}

TExchangeLines::TExchangeLines(QByteArrayView bytes)
    : m_text(decodeExchangeText(bytes))
{
    splitLines(m_text, [&](qsizetype start, qsizetype length) {
        m_lines.append(QString::fromRawData(m_text.constData() + start, length));
    });
}

TExchangeLineSource::TExchangeLineSource(QByteArrayView bytes)
    : m_bytes(bytes)
{
    if (bytes.isValidUtf8()) {
        m_encoding = TEncoding::Utf8;
        if (m_bytes.startsWith("\xEF\xBB\xBF"))
            m_bytes = m_bytes.sliced(3);
    } else if (looksLikeDosText(bytes)) {
        m_encoding = TEncoding::Dos;
    }
    m_count = ExchangeLineCount(m_bytes);
}

TExchangeLineSource::TExchangeLineSource(const QStringList &lines)
    : m_given(&lines)
{
}

qsizetype TExchangeLineSource::Count() const
{
    return m_given ? m_given->size() : m_count;
}

const QString &TExchangeLineSource::Line(qsizetype index)
{
    return m_given ? m_given->at(index) : decoded(index, m_line);
}

const QString &TExchangeLineSource::Peek(qsizetype index)
{
    return m_given ? m_given->at(index) : decoded(index, m_peeked);
}

qsizetype TExchangeLineSource::endOf(qsizetype start) const
{
    const char *data = m_bytes.data();
    const qsizetype size = m_bytes.size();
    qsizetype end = start;
    while (end < size && data[end] != '\r' && data[end] != '\n')
        ++end;
    return end;
}

// From the nearest line decoded before, else from the first line.
qsizetype TExchangeLineSource::startOf(qsizetype index) const
{
    qsizetype at = 0;
    qsizetype start = 0;
    for (const TDecoded *known : {&m_line, &m_peeked}) {
        if (known->Index > at && known->Index <= index) {
            at = known->Index;
            start = known->Start;
        }
    }
    const char *data = m_bytes.data();
    const qsizetype size = m_bytes.size();
    for (; at < index; ++at) {
        start = endOf(start);
        // CR LF is one line end.
        if (start + 1 < size && data[start] == '\r' && data[start + 1] == '\n')
            ++start;
        ++start;
    }
    return start;
}

// Decoded into the buffer's own memory, which a file's lines reuse.
const QString &TExchangeLineSource::decoded(qsizetype index, TDecoded &buffer)
{
    if (buffer.Index == index)
        return buffer.Text;
    const qsizetype start = startOf(index);
    const qsizetype end = endOf(start);
    const QByteArrayView bytes = m_bytes.sliced(start, end - start);
    QString &text = buffer.Text;
    switch (m_encoding) {
    case TEncoding::Utf8: {
        text.resize(bytes.size());
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text.truncate(utf8.appendToBuffer(text.data(), bytes) - text.constData());
        break;
    }
    case TEncoding::Dos:
        text = Cp437::decode(bytes);
        break;
    case TEncoding::Windows: {
        text.resize(bytes.size());
        QChar *out = text.data();
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            *out++ = byte < 0x80 ? QChar(char16_t(byte)) : Cp1252::decodeByte(byte);
        }
        break;
    }
    }
    QChar *chars = text.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (chars[i] == u'\t')
            chars[i] = u' ';
    }
    buffer.Index = index;
    buffer.Start = start;
    return text;
}

qsizetype ExchangeLineCount(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return 0;
    // Every CR and LF ends a line, but the LF of a CR LF.
    qsizetype count = std::count(bytes.begin(), bytes.end(), '\n');
    const char *end = bytes.data() + bytes.size();
    for (const char *c = bytes.data(); (c = static_cast<const char *>(std::memchr(c, '\r', end - c))); ++c) {
        if (c + 1 == end || c[1] != '\n')
            ++count;
    }
    const char last = bytes.back();
    return last == '\r' || last == '\n' ? count : count + 1;
}

QByteArray ExchangeLinesToBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += Cp1252::encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool SaveExchangeLines(const QString &fileName, const QStringList &lines)
{
    return BinaryWriter::saveFile(fileName, ExchangeLinesToBytes(lines));
}

QString ExchangeAmountText(double amount)
{
    // Beyond this an amount is no longer a quantity anybody writes.
    constexpr double Largest = 1e9;
    if (!(amount > 0.000001) || amount >= Largest)
        return {};
    const double whole = std::floor(amount + 0.000001);
    const double eighths = (amount - whole) * 8;
    const double nearest = std::round(eighths);
    if (std::abs(eighths - nearest) < 0.00001) {
        const int part = int(nearest);
        if (part == 0 || part == 8)
            return QString::number(qint64(whole) + part / 8);
        int numerator = part;
        int denominator = 8;
        while (numerator % 2 == 0) {
            numerator /= 2;
            denominator /= 2;
        }
        const QString fraction = QString::number(numerator) + QLatin1Char('/') + QString::number(denominator);
        return whole > 0 ? QString::number(qint64(whole)) + QLatin1Char(' ') + fraction : fraction;
    }
    QString text = QString::number(amount, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}
