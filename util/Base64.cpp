/*
 * Encodes bytes as Base64 text and decodes such text leniently. A table built at compile time maps
 * each byte to its six-bit value, with "=" mapped to fillMark and every other byte to
 * outsideAlphabet. The decoder collects four non-blank characters at a time and emits one to three
 * bytes, depending on fill marks. The stream functions wrap the text functions.
 */
#include "util/Base64.h"

#include <QIODevice>

#include <array>

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr unsigned char fillMark = 254;
constexpr unsigned char outsideAlphabet = 255;

constexpr std::array<unsigned char, 256> makeDecodeTable()
{
    // Every entry is first set to outsideAlphabet, so only the 64 alphabet characters and "=" get
    // other values.
    std::array<unsigned char, 256> table{};
    for (auto &entry : table)
        entry = outsideAlphabet;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<unsigned char>(i);
    table['='] = fillMark;
    return table;
}

constexpr std::array<unsigned char, 256> decodeTable = makeDecodeTable();

bool isSkipped(QChar character)
{
    return character == u' ' || character == u'\t' || character == u'\r' || character == u'\n'
        || character == u'\f' || character == u'\v';
}

unsigned char decodeCharacter(QChar character)
{
    // Characters above 255 are outside the table and count as outside the alphabet.
    return character.unicode() < 256 ? decodeTable[character.unicode()] : outsideAlphabet;
}

// The fill mark carries no bits; anything else outside the alphabet enters with its low six bits.
unsigned bitsOf(unsigned char code)
{
    // outsideAlphabet masks to 63, so a stray character adds bits rather than stopping the decode.
    return code == fillMark ? 0u : unsigned(code & 0x3F);
}

}

QString Base64EncodeText(const QByteArray &Data)
{
    QString text;
    // Four characters per started group of three bytes: 5 bytes reserve 8 characters.
    text.reserve((Data.size() + 2) / 3 * 4);
    const auto *bytes = reinterpret_cast<const unsigned char *>(Data.constData());
    const qsizetype size = Data.size();
    qsizetype i = 0;
    // Only whole groups of three run here. With 5 bytes the loop runs once and leaves 2 bytes for
    // the tail.
    for (; i + 2 < size; i += 3) {
        const unsigned group = (unsigned(bytes[i]) << 16) | (unsigned(bytes[i + 1]) << 8) | bytes[i + 2];
        text += QLatin1Char(alphabet[(group >> 18) & 0x3F]);
        text += QLatin1Char(alphabet[(group >> 12) & 0x3F]);
        text += QLatin1Char(alphabet[(group >> 6) & 0x3F]);
        text += QLatin1Char(alphabet[group & 0x3F]);
    }
    // One leftover byte fills twelve bits over two characters, padded with two fill marks; two
    // leftover bytes need three characters and one mark.
    if (size - i == 1) {
        const unsigned group = unsigned(bytes[i]) << 16;
        text += QLatin1Char(alphabet[(group >> 18) & 0x3F]);
        text += QLatin1Char(alphabet[(group >> 12) & 0x3F]);
        text += QLatin1String("==");
    } else if (size - i == 2) {
        const unsigned group = (unsigned(bytes[i]) << 16) | (unsigned(bytes[i + 1]) << 8);
        text += QLatin1Char(alphabet[(group >> 18) & 0x3F]);
        text += QLatin1Char(alphabet[(group >> 12) & 0x3F]);
        text += QLatin1Char(alphabet[(group >> 6) & 0x3F]);
        text += QLatin1Char('=');
    }
    return text;
}

QByteArray Base64DecodeText(QStringView Text)
{
    QByteArray data;
    data.reserve(Text.size() / 4 * 3 + 2);
    std::array<unsigned char, 4> group{};
    int filled = 0;
    for (const QChar character : Text) {
        if (isSkipped(character))
            continue;
        // Fill marks and characters outside the alphabet take a place in the group just like valid
        // ones.
        group[filled++] = decodeCharacter(character);
        if (filled < 4)
            continue;
        filled = 0;
        const unsigned bits = (bitsOf(group[0]) << 18) | (bitsOf(group[1]) << 12)
                            | (bitsOf(group[2]) << 6) | bitsOf(group[3]);
        data += char((bits >> 16) & 0xFF);
        if (group[2] != fillMark)
            data += char((bits >> 8) & 0xFF);
        if (group[3] != fillMark)
            data += char(bits & 0xFF);
    }
    // A tail without fill, as some writers leave it: two characters hold one byte, three hold two.
    if (filled >= 2) {
        const unsigned bits = (bitsOf(group[0]) << 18) | (bitsOf(group[1]) << 12)
                            | (filled == 3 ? bitsOf(group[2]) << 6 : 0u);
        data += char((bits >> 16) & 0xFF);
        if (filled == 3 && group[2] != fillMark)
            data += char((bits >> 8) & 0xFF);
    }
    return data;
}

void Base64EncodeStream(QIODevice &Stream, QString &Text)
{
    // A sequential device cannot seek, so it is read from wherever it stands.
    if (!Stream.isSequential())
        Stream.seek(0);
    Text = Base64EncodeText(Stream.readAll());
}

bool Base64DecodeToStream(QStringView Text, QIODevice &Stream)
{
    const QByteArray data = Base64DecodeText(Text);
    // A failed write returns -1 and so also gives false.
    return Stream.write(data) == data.size();
}
