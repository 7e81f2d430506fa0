/*
 * Turns raw product-page lines into what the page readers use. Comparison keys are trimmed of
 * bytes up to the blank, then lower-cased byte by byte or after UTF-8 decoding. Values are cut
 * from tags or quotes by ExtractHTMLValue and then decoded. Numbers are read through the Western
 * code page.
 */
#include "store/ProductPageText.h"

#include "platform/Cp1252.h"
#include "util/NutrientTextParser.h"
#include "util/TextRoutines.h"

#include <QStringDecoder>

namespace {

bool isBlankOrControl(char16_t character)
{
    return character <= u' ';
}

// Lower-cases by a fixed byte map rather than a locale: ASCII letters and most of 0xC0–0xDE move
// up by 0x20, so 0x41 'A' becomes 0x61 'a'. Three letters in 0x8A–0x8E move up by 0x10, 0x9F
// becomes 0xFF, and every other byte passes unchanged.
char lowerWesternByte(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    if ((value >= 'A' && value <= 'Z') || (value >= 0xC0 && value <= 0xDE && value != 0xD7))
        return char(value + 0x20);
    switch (value) {
    case 0x8A: // Š
    case 0x8C: // Œ
    case 0x8E: // Ž
        return char(value + 0x10);
    case 0x9F: // Ÿ
        return char(0xFF);
    default:
        return byte;
    }
}

bool isUtf8(QByteArrayView bytes)
{
    // Stateless, so a multi-byte sequence cut off at the end of the view counts as an error
    // instead of waiting for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}

QString extract(QByteArrayView line, QByteArrayView word, char quote, TPageValueCoding coding)
{
    QString value;
    if (coding == TPageValueCoding::Utf8) {
        ExtractHTMLValue(line, word, quote, value, true);
    } else if (isUtf8(line)) {
        ExtractHTMLValue(line, word, quote, value, true);
        value = DecodeHtmlEntities(value);
    } else {
        ExtractHTMLValue(line, word, quote, value, false);
    }
    return value;
}

}

QByteArray PageKeyLine(QByteArrayView raw)
{
    qsizetype first = 0;
    qsizetype end = raw.size();
    // The cast to unsigned char keeps bytes of 0x80 and above from counting as blanks.
    while (first < end && isBlankOrControl(static_cast<unsigned char>(raw[first])))
        ++first;
    while (end > first && isBlankOrControl(static_cast<unsigned char>(raw[end - 1])))
        --end;
    QByteArray key = raw.sliced(first, end - first).toByteArray();
    for (char &byte : key)
        byte = lowerWesternByte(byte);
    return key;
}

QString PageKeyLineUtf8(QByteArrayView raw)
{
    const QString text = QString::fromUtf8(raw);
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && isBlankOrControl(text[first].unicode()))
        ++first;
    while (end > first && isBlankOrControl(text[end - 1].unicode()))
        --end;
    return text.sliced(first, end - first).toLower();
}

QString PageTagText(QByteArrayView line, TPageValueCoding coding)
{
    return extract(line, {}, '"', coding);
}

QString PageQuotedValue(QByteArrayView line, QByteArrayView word, char quote, TPageValueCoding coding)
{
    return extract(line, word, quote, coding);
}

double PageNumber(QByteArrayView text, std::uint8_t decimals)
{
    return TextToFloat(Cp1252::decode(text), decimals);
}
