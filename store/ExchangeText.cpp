#include "ExchangeText.h"

#include "model/Ingredient.h"
#include "platform/BinaryWriter.h"
#include "platform/Cp1252.h"
#include "platform/Cp437.h"
#include "store/ExchangeImport.h"
#include "util/AmountText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

namespace {

// ü, ä, ö in the DOS code page and in Windows-1252, over the pieces of a text.
class TUmlautSurvey
{
public:
    // Block by block without a branch per byte (vector compares), up to the
    // first Windows umlaut.
    void Add(QByteArrayView bytes)
    {
        constexpr qsizetype Block = 256;
        const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
        for (qsizetype from = 0; from < bytes.size() && !m_windows; from += Block) {
            const qsizetype to = std::min(bytes.size(), from + Block);
            bool dos = false;
            bool windows = false;
            for (qsizetype i = from; i < to; ++i) {
                dos |= (b[i] == 0x81) | (b[i] == 0x84) | (b[i] == 0x94);
                windows |= (b[i] == 0xE4) | (b[i] == 0xF6) | (b[i] == 0xFC);
            }
            m_dos |= dos;
            m_windows |= windows;
        }
    }
    [[nodiscard]] bool LooksLikeDos() const { return m_dos && !m_windows; }

private:
    bool m_dos = false;
    bool m_windows = false;
};

bool looksLikeDosText(QByteArrayView bytes)
{
    TUmlautSurvey survey;
    survey.Add(bytes);
    return survey.LooksLikeDos();
}

// Whether the pieces of a text are valid UTF-8 together. No sequence spans an
// ASCII byte, so each piece is checked up to its last one and the rest carried on.
class TUtf8Survey
{
public:
    void Add(QByteArrayView bytes)
    {
        if (!m_valid)
            return;
        const auto isAscii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
        const auto first = std::find_if(bytes.begin(), bytes.end(), isAscii);
        if (first == bytes.end()) {
            m_carry.append(bytes);
            return;
        }
        const qsizetype from = first - bytes.begin() + 1;
        const qsizetype to = bytes.size() - (std::find_if(bytes.rbegin(), bytes.rend(), isAscii) - bytes.rbegin());
        m_carry.append(bytes.first(from));
        m_valid = QByteArrayView(m_carry).isValidUtf8() && bytes.sliced(from, to - from).isValidUtf8();
        m_carry = bytes.sliced(to).toByteArray();
    }
    [[nodiscard]] bool Valid() const { return m_valid && QByteArrayView(m_carry).isValidUtf8(); }

private:
    QByteArray m_carry;
    bool m_valid = true;
};

// Line ends among the bytes before the last, whose follower is not at hand:
// every LF, and every CR no LF follows. Counted in byte lanes over blocks that
// cannot overflow them, which the compiler turns into vector compares; a count
// into a wide total is several times slower on a large file, and so is a block
// size that is no multiple of the vector loop's step.
qsizetype innerLineEnds(QByteArrayView bytes)
{
    constexpr qsizetype Block = 192;
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype inner = bytes.size() - 1;
    qsizetype count = 0;
    for (qsizetype from = 0; from < inner; from += Block) {
        const qsizetype to = std::min(inner, from + Block);
        std::uint8_t ends = 0;
        for (qsizetype i = from; i < to; ++i)
            ends += std::uint8_t((b[i] == '\n') | ((b[i] == '\r') & (b[i + 1] != '\n')));
        count += ends;
    }
    return count;
}

// The lines of a text over its pieces: every CR and LF ends a line, but the
// LF of a CR LF; a last line without an end counts too.
class TLineCounter
{
public:
    void Add(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return;
        if (m_pendingCr && bytes.front() != '\n')
            ++m_count;
        m_count += innerLineEnds(bytes) + (bytes.back() == '\n' ? 1 : 0);
        m_pendingCr = bytes.back() == '\r';
        m_openLine = bytes.back() != '\r' && bytes.back() != '\n';
    }
    [[nodiscard]] qsizetype Count() const { return m_count + (m_pendingCr || m_openLine ? 1 : 0); }

private:
    qsizetype m_count = 0;
    bool m_pendingCr = false;
    bool m_openLine = false;
};

// Eight bytes at a time in a machine word: a short line is passed in a few
// steps, where a loop over vector blocks would test its tail byte by byte.
using TByteWord = std::uint64_t;
constexpr TByteWord EveryByte = 0x0101010101010101;
constexpr TByteWord HighBits = 0x8080808080808080;
constexpr TByteWord LowBits = 0x7F7F7F7F7F7F7F7F;

TByteWord loadByteWord(const char *bytes)
{
    TByteWord word = 0;
    std::memcpy(&word, bytes, sizeof(word));
    return word;
}

// The high bit of each byte of the word that is that byte, and no other bit.
TByteWord bytesEqualTo(TByteWord word, unsigned char byte)
{
    const TByteWord x = word ^ (EveryByte * byte);
    return ~(((x & LowBits) + LowBits) | x | LowBits);
}

// The position in memory of the first byte marked by bytesEqualTo.
qsizetype firstMarkedByte(TByteWord marks)
{
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(marks) / 8;
    else
        return std::countl_zero(marks) / 8;
}

// The first CR or LF from the byte at from on, else to.
const char *findLineEnd(const char *from, const char *to)
{
    for (; to - from >= qsizetype(sizeof(TByteWord)); from += sizeof(TByteWord)) {
        const TByteWord word = loadByteWord(from);
        if (const TByteWord ends = bytesEqualTo(word, '\r') | bytesEqualTo(word, '\n'))
            return from + firstMarkedByte(ends);
    }
    while (from < to && *from != '\r' && *from != '\n')
        ++from;
    return from;
}

// Whether any byte is below a blank or from DEL on: the bytes whose character
// is no printable Latin-1 one, or may be a tab or control. Windows-1252 differs
// from Latin-1 only up to 0x9F, so in it the bytes above are no matter.
bool hasBytesToDecode(QByteArrayView bytes, bool windows)
{
    // Below a blank and from 0x80 to 0x9F are the bytes whose top three bits
    // are 000 and 100.
    constexpr TByteWord TopBits = EveryByte * 0xE0;
    const TByteWord anyHigh = windows ? 0 : HighBits;
    const char *from = bytes.data();
    const char *to = from + bytes.size();
    for (; to - from >= qsizetype(sizeof(TByteWord)); from += sizeof(TByteWord)) {
        const TByteWord word = loadByteWord(from);
        const TByteWord top = word & TopBits;
        if (bytesEqualTo(top, 0) | bytesEqualTo(top, 0x80) | bytesEqualTo(word, 0x7F) | (word & anyHigh))
            return true;
    }
    const unsigned char highest = windows ? 0x9F : 0xFF;
    bool found = false;
    for (; from < to; ++from) {
        const auto byte = static_cast<unsigned char>(*from);
        found |= (byte < 0x20) | ((byte >= 0x7F) & (byte <= highest));
    }
    return found;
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

QString ExchangeBytesToText(QByteArrayView bytes)
{
    return decodeExchangeText(bytes);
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
    , m_empty(bytes.isEmpty())
{
    const bool utf8 = bytes.isValidUtf8();
    takeEncoding(utf8, !utf8 && looksLikeDosText(bytes));
    if (m_encoding == TEncoding::Utf8 && m_bytes.startsWith("\xEF\xBB\xBF"))
        m_bytes = m_bytes.sliced(3);
    m_textSize = m_bytes.size();
    m_count = ExchangeLineCount(m_bytes);
}

TExchangeLineSource::TExchangeLineSource(const QStringList &lines)
    : m_given(&lines)
{
}

TExchangeLineSource::TExchangeLineSource(QIODevice &file, qsizetype pieceSize)
    : m_file(&file)
    , m_pieceSize(std::max<qsizetype>(pieceSize, 1))
{
    TUtf8Survey utf8;
    TUmlautSurvey umlauts;
    TLineCounter lines;
    QByteArray piece(m_pieceSize, Qt::Uninitialized);
    // The read stops at the size the file had when opened: one that gives
    // more, grown meanwhile or without end as some system files, is refused.
    const qint64 opened = file.size();
    qint64 size = 0;
    bool byteOrderMark = false;
    for (;;) {
        const qint64 read = file.read(piece.data(), std::min<qint64>(m_pieceSize, opened - size + 1));
        if (read < 0 || size + read > opened) {
            m_failed = true;
            return;
        }
        if (read == 0)
            break;
        const QByteArrayView bytes(piece.constData(), read);
        if (size < 3) {
            m_piece.append(bytes.first(std::min<qint64>(read, 3 - size)));
            byteOrderMark = m_piece == "\xEF\xBB\xBF";
        }
        utf8.Add(bytes);
        umlauts.Add(bytes);
        lines.Add(bytes);
        size += read;
    }
    m_piece.clear();
    m_empty = size == 0;
    takeEncoding(utf8.Valid(), umlauts.LooksLikeDos());
    m_textStart = m_encoding == TEncoding::Utf8 && byteOrderMark ? 3 : 0;
    m_textSize = size - m_textStart;
    // The mark holds no line end, but alone it is no line either.
    m_count = m_textSize == 0 ? 0 : lines.Count();
    if (!file.seek(m_textStart))
        m_failed = true;
}

void TExchangeLineSource::takeEncoding(bool utf8, bool dos)
{
    m_encoding = utf8 ? TEncoding::Utf8 : dos ? TEncoding::Dos : TEncoding::Windows;
}

const QString &TExchangeLineSource::Line(qsizetype index)
{
    return m_given ? given(index, m_line) : decoded(index, m_line);
}

const QString &TExchangeLineSource::Peek(qsizetype index)
{
    return m_given ? given(index, m_peeked) : decoded(index, m_peeked);
}

const QString &TExchangeLineSource::given(qsizetype index, TDecoded &buffer)
{
    const QString &line = m_given->at(index);
    if (!HasControlCharacters(line))
        return line;
    buffer.Text = WithoutControlCharacters(line);
    return buffer.Text;
}

bool TExchangeLineSource::loadMore(qsizetype keep)
{
    const qsizetype loaded = m_base + m_bytes.size();
    if (!m_file || m_failed || loaded >= m_textSize)
        return false;
    // The lines decoded last are where the next walks start.
    for (const TDecoded *known : {&m_line, &m_peeked}) {
        if (known->Index >= 0 && known->Start >= m_base)
            keep = std::min(keep, known->Start);
    }
    const qsizetype kept = loaded - keep;
    std::memmove(m_piece.data(), m_piece.constData() + (keep - m_base), std::size_t(kept));
    const qsizetype wanted = std::min(m_pieceSize, m_textSize - loaded);
    // Exactly the room needed: resize alone would double it.
    if (m_piece.capacity() < kept + wanted)
        m_piece.reserve(kept + wanted);
    m_piece.resize(kept + wanted);
    qsizetype filled = 0;
    while (filled < wanted) {
        const qint64 read = m_file->read(m_piece.data() + kept + filled, wanted - filled);
        if (read <= 0)
            break;
        filled += qsizetype(read);
    }
    m_piece.truncate(kept + filled);
    m_base = keep;
    m_bytes = m_piece;
    // A file cut short after its first reading ends here.
    if (filled < wanted) {
        m_failed = true;
        m_textSize = m_base + m_bytes.size();
    }
    return filled > 0;
}

void TExchangeLineSource::rewind()
{
    m_piece.clear();
    m_bytes = m_piece;
    m_base = 0;
    if (!m_file->seek(m_textStart)) {
        m_failed = true;
        m_textSize = 0;
    }
}

char TExchangeLineSource::byteAt(qsizetype pos, qsizetype keep)
{
    while (pos >= m_base + m_bytes.size()) {
        if (!loadMore(keep))
            return 0;
    }
    return m_bytes[pos - m_base];
}

// A line is held no longer than it takes to hold more characters than a
// reader takes (TExchangeImport::TakesLine), whatever the encoding: a longer
// one ends there, and the reader stops at its length.
constexpr qsizetype MaxHeldLineBytes = 3 * TExchangeImport::MaxLineLength + 4;

qsizetype TExchangeLineSource::endOf(qsizetype start)
{
    const qsizetype longest = start + MaxHeldLineBytes;
    qsizetype end = start;
    for (;;) {
        const qsizetype loaded = std::min(m_base + m_bytes.size(), longest);
        if (end < loaded) {
            const char *bytes = m_bytes.data();
            end = m_base + (findLineEnd(bytes + (end - m_base), bytes + (loaded - m_base)) - bytes);
        }
        if (end < loaded || end == longest || !loadMore(start))
            return end;
    }
}

qsizetype TExchangeLineSource::nextStart(qsizetype end, qsizetype keep)
{
    // CR LF is one line end.
    if (byteAt(end, keep) == '\r' && byteAt(end + 1, keep) == '\n')
        return end + 2;
    return end + 1;
}

// From the nearest line decoded before, else from the first line.
qsizetype TExchangeLineSource::startOf(qsizetype index)
{
    qsizetype at = 0;
    qsizetype start = 0;
    for (const TDecoded *known : {&m_line, &m_peeked}) {
        if (known->Index == index) {
            at = index;
            start = known->Start;
            break;
        }
        if (known->Index >= at && known->Index < index) {
            at = known->Index + 1;
            start = known->Next;
        }
    }
    if (start < m_base)
        rewind();
    for (; at < index; ++at) {
        const qsizetype end = endOf(start);
        start = nextStart(end, end);
    }
    return start;
}

// Decoded into the buffer's own memory, which a file's lines reuse. A line of
// printable ASCII, in Windows-1252 of printable Latin-1, is its bytes widened;
// only other lines are decoded a character at a time.
const QString &TExchangeLineSource::decoded(qsizetype index, TDecoded &buffer)
{
    if (buffer.Index == index)
        return buffer.Text;
    const qsizetype start = startOf(index);
    const qsizetype end = endOf(start);
    const qsizetype next = nextStart(end, start);
    // Past the end of a file that failed to read, the lines are empty.
    const QByteArrayView bytes = start < m_base + m_bytes.size() ? m_bytes.sliced(start - m_base, end - start)
                                                                  : QByteArrayView();
    QString &text = buffer.Text;
    if (!hasBytesToDecode(bytes, m_encoding == TEncoding::Windows)) {
        text = QLatin1StringView(bytes);
    } else {
        decodeAndClean(bytes, text);
    }
    buffer.Index = index;
    buffer.Start = start;
    buffer.Next = next;
    return text;
}

void TExchangeLineSource::decodeAndClean(QByteArrayView bytes, QString &text) const
{
    switch (m_encoding) {
    case TEncoding::Utf8: {
        text.resize(bytes.size());
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text.truncate(utf8.appendToBuffer(text.data(), bytes) - text.constData());
        break;
    }
    case TEncoding::Dos:
        text.resize(bytes.size());
        std::transform(bytes.begin(), bytes.end(), text.begin(),
                       [](char c) { return Cp437::decodeByte(static_cast<unsigned char>(c)); });
        break;
    case TEncoding::Windows:
        text = QLatin1StringView(bytes);
        for (QChar &c : text) {
            if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
                c = Cp1252::decodeByte(static_cast<unsigned char>(c.unicode()));
        }
        break;
    }
    std::replace(text.begin(), text.end(), QChar(u'\t'), QChar(u' '));
    if (HasControlCharacters(text))
        text = WithoutControlCharacters(text);
}

qsizetype ExchangeLineCount(QByteArrayView bytes)
{
    TLineCounter lines;
    lines.Add(bytes);
    return lines.Count();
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
    // Out of memory the file stays as it was, as on a failed write.
    try {
        return BinaryWriter::saveFile(fileName, ExchangeLinesToBytes(lines));
    } catch (const std::bad_alloc &) {
        return false;
    }
}

namespace {

constexpr qsizetype AmountColumnWidth = 7;

// An amount as the exchange texts write it; decimals from 1.000.000.000 on,
// where eighths are not written.
QString exchangeAmountText(double amount)
{
    const QString mixed = AmountToStr(amount, {.Digits = 2, .Fractions = TAmountFractions::Mixed,
                                               .Decimals = TAmountDecimals::Trimmed});
    if (!mixed.isEmpty() || !IsAmount(amount))
        return mixed;
    return AmountToStr(amount, {.Digits = 2, .Fractions = TAmountFractions::None,
                                .Decimals = TAmountDecimals::Trimmed});
}

// The fullest text of the amount that fits the column; empty where none does.
QString amountColumnText(double amount)
{
    QString text = exchangeAmountText(amount);
    if (text.size() > AmountColumnWidth && text.startsWith(QStringLiteral("0,")))
        text.remove(0, 1);
    for (int digits = 2; text.size() > AmountColumnWidth && digits >= 0; --digits) {
        text = AmountToStr(amount, {.Digits = digits, .Fractions = TAmountFractions::None,
                                    .Decimals = TAmountDecimals::Trimmed});
    }
    return text.size() <= AmountColumnWidth ? text : QString();
}

}

TExchangeIngredientColumns ExchangeIngredientColumns(const TIngredient &ingredient, qsizetype unitWidth)
{
    TExchangeIngredientColumns columns{.Unit = ingredient.Unit(), .Item = ingredient.Name()};
    if (!ingredient.Form().isEmpty())
        columns.Item += QStringLiteral(" (") + ingredient.Form() + QLatin1Char(')');
    const QString amount = amountColumnText(ingredient.Amount());
    const QString lead = amount.isEmpty() ? exchangeAmountText(ingredient.Amount()) : QString();
    if (columns.Unit.size() > unitWidth || (!lead.isEmpty() && !columns.Unit.isEmpty())) {
        columns.Item = columns.Unit + QLatin1Char(' ') + columns.Item;
        columns.Unit.clear();
    }
    if (!lead.isEmpty())
        columns.Item = lead + QLatin1Char(' ') + columns.Item;
    columns.Amount = amount.rightJustified(AmountColumnWidth);
    return columns;
}
