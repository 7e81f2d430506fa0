/*
 * Converts between Cp1252 bytes and Qt characters. Decoding looks up bytes 0x80 to 0x9F in a
 * 32-entry table and passes every other byte through as its Latin-1 code point. Encoding reverses
 * this with a linear search of the same table, so only code points the table holds map into that
 * byte range.
 */
#include "Cp1252.h"

#include <array>

namespace {

// Bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr bool isUndefinedByte(unsigned char byte)
{
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

int encodeCode(char16_t code)
{
    // Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Any other code point found
    // at table index i becomes byte 0x80 + i, and one not found gives -1.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return code;
    for (size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == code)
            return int(0x80 + i);
    }
    return -1;
}

}

namespace Cp1252 {

QChar decodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(HighControls[byte - 0x80]);
    return QChar(char16_t(byte));
}

QString decode(QByteArrayView bytes)
{
    // The text has exactly one character per byte, so it is allocated once, uninitialised, and
    // every slot is filled in the loop.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = decodeByte(static_cast<unsigned char>(bytes[i]));
    return text;
}

char encodeChar(QChar character)
{
    const int code = encodeCode(character.unicode());
    return code < 0 ? '?' : static_cast<char>(code);
}

QByteArray encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = encodeChar(text[i]);
    return bytes;
}

bool canEncode(QChar character)
{
    return encodeCode(character.unicode()) >= 0;
}

bool isDefined(QByteArrayView bytes)
{
    // Only the five bytes isUndefinedByte lists fail the check, so empty input gives true.
    for (char byte : bytes) {
        if (isUndefinedByte(static_cast<unsigned char>(byte)))
            return false;
    }
    return true;
}

}
