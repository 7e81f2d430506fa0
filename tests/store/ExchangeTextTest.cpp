/*
 * Tests reading and writing exchange text in both directions. ExchangeBytesToLines decodes UTF-8
 * with or without a byte order mark, DOS or Windows code page bytes into lines, and
 * ExchangeLinesToBytes and SaveExchangeLines write lines back as Windows-1252 with CRLF.
 * TExchangeLineSource gives lines by index from bytes, a string list or a QIODevice read in
 * pieces. Its output is compared with readerLines, the whole-text decoding with controls removed,
 * read forwards, with look-ahead and backwards, across many piece sizes. TFaultyFile is a device
 * that fails at a position or shrinks after reading, used to check ReadFailed.
 */
#include "store/ExchangeText.h"

#include "platform/Cp1252.h"
#include "store/ExchangeImport.h"

#include "TestEnvironment.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// Every encoding test must decode its bytes to exactly these two lines.
const QStringList UmlautLines{QStringLiteral("Käse über Möhren"), QStringLiteral("Grüße: Ä Ö Ü ß")};

// The lines as a reader asks for them: each line, and looking ahead from it
// to the last, the line held staying as it was.
QStringList sourceLines(TExchangeLineSource &source)
{
    // For each index this takes Line(i), copies it, then peeks at every later line. The copy check
    // shows peeking leaves the string Line returned unchanged, and Peek(i) must equal Line(i).
    QStringList lines;
    for (qsizetype i = 0; i < source.Count(); ++i) {
        const QString &line = source.Line(i);
        const QString held = line;
        QStringList ahead;
        for (qsizetype next = i; next < source.Count(); ++next)
            ahead.append(source.Peek(next));
        EXPECT_EQ(line, held);
        EXPECT_EQ(ahead.first(), line);
        lines.append(line);
    }
    return lines;
}

// The lines of the whole text as a reader takes them, without control characters.
QStringList readerLines(QByteArrayView bytes)
{
    // Source lines come out without control characters, so the expected lines strip them from the
    // whole-text decoding.
    QStringList lines = ExchangeBytesToLines(bytes);
    for (QString &line : lines)
        line = WithoutControlCharacters(line);
    return lines;
}

QStringList sourceLines(QByteArrayView bytes)
{
    TExchangeLineSource source(bytes);
    return sourceLines(source);
}

// The lines asked for from the last to the first: each is found again from
// the start, not from the lines read before it.
QStringList sourceLinesBackwards(TExchangeLineSource &source)
{
    // The loop walks from Count() - 1 down to 0 and prepends, so the result is in file order while
    // each line is still fetched last first.
    QStringList lines;
    for (qsizetype i = source.Count() - 1; i >= 0; --i)
        lines.prepend(source.Line(i));
    return lines;
}

QStringList sourceLinesBackwards(QByteArrayView bytes)
{
    TExchangeLineSource source(bytes);
    return sourceLinesBackwards(source);
}

// A file whose reading fails from a position on, or that was cut short after
// it was first read through.
class TFaultyFile : public QIODevice
{
public:
    // A failAt of -1 means reads never fail. The device opens itself read-only so it can go
    // straight into a TExchangeLineSource.
    explicit TFaultyFile(QByteArray bytes, qint64 failAt = -1)
        : m_bytes(std::move(bytes))
        , m_failAt(failAt)
    {
        open(QIODevice::ReadOnly);
    }
    // CutTo shortens the bytes after they have been read, so later reads see a smaller file.
    void CutTo(qsizetype size) { m_bytes.truncate(size); }

protected:
    // Once the position reaches failAt the read returns -1. Otherwise it copies up to maxSize
    // bytes, stopping at failAt or the end of the bytes. After CutTo the position can lie past the
    // end, and the clamp to 0 then reports end of data instead of a negative copy.
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_failAt >= 0 && pos() >= m_failAt)
            return -1;
        const qint64 end = m_failAt >= 0 ? std::min<qint64>(m_failAt, m_bytes.size()) : m_bytes.size();
        const qint64 count = std::max<qint64>(0, std::min(maxSize, end - pos()));
        std::memcpy(data, m_bytes.constData() + pos(), std::size_t(count));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }
    // size reports the current byte count, so a cut is visible to the reader.
    qint64 size() const override { return m_bytes.size(); }

private:
    QByteArray m_bytes;
    qint64 m_failAt;
};

}

TEST(ExchangeBytesToLines, ReadsEveryEncodingOfOneTextAlike)
{
    const QByteArray utf8 = "K\xc3\xa4se \xc3\xbc" "ber M\xc3\xb6hren\r\nGr\xc3\xbc\xc3\x9f" "e: \xc3\x84 \xc3\x96 \xc3\x9c \xc3\x9f";
    const QByteArray dos = "K\x84se \x81" "ber M\x94hren\r\nGr\x81\xe1" "e: \x8e \x99 \x9a \xe1";
    const QByteArray windows = "K\xe4se \xfc" "ber M\xf6hren\r\nGr\xfc\xdf" "e: \xc4 \xd6 \xdc \xdf";
    // The three byte strings are expected to give the same two lines, and UTF-8 is tried once more
    // behind a byte order mark.
    for (const QByteArray &bytes : {utf8, "\xef\xbb\xbf" + utf8, dos, windows})
    {
        EXPECT_EQ(ExchangeBytesToLines(bytes), UmlautLines) << bytes.toHex().toStdString();
        EXPECT_EQ(sourceLines(bytes), UmlautLines) << bytes.toHex().toStdString();
    }
}

// CR, LF and CRLF each end a line, while "\n\r" and "\r\r\n" give two ends with an empty line
// between. A final line end adds no empty line, a lone "\n" is one empty line, empty bytes give no
// lines, and each tab becomes one blank.
TEST(ExchangeBytesToLines, TakesEveryLineEndAndReadsTabsAsBlanks)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb\r", {"a", "", "b"}},
        {"\n", {""}},
        {"1\tEL\tZucker", {"1 EL Zucker"}},
        {"", {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ExchangeBytesToLines(c.bytes), c.lines) << c.bytes.toStdString();
        EXPECT_EQ(TExchangeLines(c.bytes).Lines(), c.lines) << c.bytes.toStdString();
        EXPECT_EQ(ExchangeLineCount(c.bytes), c.lines.size()) << c.bytes.toStdString();
        EXPECT_EQ(sourceLines(c.bytes), c.lines) << c.bytes.toStdString();
        EXPECT_EQ(sourceLinesBackwards(c.bytes), c.lines) << c.bytes.toStdString();
    }
}

TEST(ExchangeBytesToLines, DosBytesBesideWindowsUmlautsReadAsWindowsText)
{
    // 0x84 is a low quotation mark in Windows-1252; "ä" as 0xE4 decides.
    EXPECT_EQ(ExchangeBytesToLines("\x84K\xe4se\x93"), QStringList{QStringLiteral("„Käse“")});
    EXPECT_EQ(sourceLines("\x84K\xe4se\x93"), QStringList{QStringLiteral("„Käse“")});
    // Also where the "ä" stands far after the first such byte, in a file.
    const QByteArray far = "\x84" + QByteArray(700, 'x') + "\r\n\xfc" "ber";
    const QStringList farLines{QStringLiteral("„") + QString(700, u'x'), QStringLiteral("über")};
    EXPECT_EQ(ExchangeBytesToLines(far), farLines);
    QBuffer file;
    file.setData(far);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TExchangeLineSource source(file, 300);
    EXPECT_EQ(sourceLines(source), farLines);
}

TEST(ExchangeLinesToBytes, EndsEveryLineWithCrLfInWindows1252)
{
    EXPECT_EQ(ExchangeLinesToBytes(UmlautLines),
              QByteArray("K\xe4se \xfc" "ber M\xf6hren\r\nGr\xfc\xdf" "e: \xc4 \xd6 \xdc \xdf\r\n"));
    // Every line, the last included, ends in CRLF. "€" becomes one byte, and an empty line is a
    // bare CRLF.
    EXPECT_EQ(ExchangeLinesToBytes({QStringLiteral("€"), QString()}), QByteArray("\x80\r\n\r\n"));
}

TEST(SaveExchangeLines, WritesTheFileAndReportsAFailedWrite)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("exchange"));
    const QString fileName = folder + QStringLiteral("/rezepte.rk");
    ASSERT_TRUE(SaveExchangeLines(fileName, UmlautLines));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(ExchangeBytesToLines(file.readAll()), UmlautLines);
    // A file in a folder that does not exist cannot be written, so the call returns false.
    EXPECT_FALSE(SaveExchangeLines(folder + QStringLiteral("/fehlt/rezepte.rk"), UmlautLines));
}

// Piece sizes from 1 to 4096 put CRLF pairs, byte order marks and multi-byte UTF-8 sequences
// across piece seams. The cases include cut-off trailing UTF-8 and lines longer than a piece.
TEST(ExchangeLineSource, ReadsAFileInPiecesAsItsWholeBytes)
{
    const QByteArray longLine(300, 'x');
    const QByteArray cases[] = {
        "a\rb\nc\r\nd",
        "ab\r\ncd\r\nef\r\n",
        "a\r\r\nb\r",
        "a\n\rb\n\n\r\n",
        "\r\n",
        "1\tEL\tZucker\r\nohne Ende",
        "\xef\xbb\xbf" "K\xc3\xa4se \xc3\xbc" "ber\r\nM\xc3\xb6hren \xe2\x82\xac",
        "\xef\xbb\xbf",
        "K\x84se \x81" "ber M\x94hren\r\n",
        "K\xe4se \xfc" "ber\r\n\xc3",
        "\xc3\xa4\xc3\xb6\xc3\xbc\xc3\x9f\r\n\xc3\xa4\xc3",
        longLine + "\r\n\r\n" + longLine + "\r" + longLine,
        "",
        "Zwiebeln \x84gew\xfcrfelt\x93 f\xfcr 5 \x80 und mehr als sechzehn Zeichen\r\n\x01\x7f\x81\x9f\xa0\r\n\tEnde\x1a",
        "Eine Zeile mit mehr als sechzehn Zeichen\rund noch eine ohne Ende, dazwischen\ttabs\n\n",
    };
    for (const QByteArray &bytes : cases) {
        const QStringList expected = readerLines(bytes);
        for (const qsizetype pieceSize : {1, 2, 3, 5, 64, 4096}) {
            const std::string label = bytes.toHex().toStdString() + " in pieces of " + std::to_string(pieceSize);
            QBuffer file;
            file.setData(bytes);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            TExchangeLineSource source(file, pieceSize);
            EXPECT_EQ(source.Count(), expected.size()) << label;
            // IsEmpty follows the bytes, not the line count: a byte order mark alone is not empty.
            EXPECT_EQ(source.IsEmpty(), bytes.isEmpty()) << label;
            EXPECT_EQ(sourceLines(source), expected) << label;
            EXPECT_EQ(sourceLinesBackwards(source), expected) << label;
            EXPECT_FALSE(source.ReadFailed()) << label;
        }
    }
}

TEST(ExchangeLineSource, ReportsAFileThatFailsOrShrinksWhileRead)
{
    const QByteArray bytes = "erste Zeile\r\nzweite Zeile\r\ndritte Zeile\r\n";
    {
        // Reading breaks at byte 20 during the first pass, and the constructor already reports it.
        TFaultyFile file(bytes, 20);
        TExchangeLineSource source(file, 8);
        EXPECT_TRUE(source.ReadFailed());
    }
    TFaultyFile file(bytes);
    TExchangeLineSource source(file, 8);
    ASSERT_FALSE(source.ReadFailed());
    ASSERT_EQ(source.Count(), 3);
    file.CutTo(20);
    EXPECT_EQ(source.Line(0), QStringLiteral("erste Zeile"));
    EXPECT_EQ(source.Line(2), QString());
    EXPECT_TRUE(source.ReadFailed());
}

TEST(ExchangeLineSource, DecodesEveryByteAsTheWholeTextDoes)
{
    // One line per byte value, at changing places in lines longer than a
    // block of the line end search; "ä" or "ü" keeps the code page chosen.
    const struct {
        const char *name;
        const char *marker;
        std::vector<unsigned char> excluded;
    } codePages[] = {
        {"Windows-1252", "\xe4", {}},
        {"DOS", "\x84", {0xE4, 0xF6, 0xFC}},
    };
    for (const auto &codePage : codePages) {
        QByteArray bytes = QByteArray(codePage.marker) + "\r\n";
        for (int value = 0; value < 256; ++value) {
            const auto byte = static_cast<unsigned char>(value);
            if (byte == '\r' || byte == '\n' || std::count(codePage.excluded.begin(), codePage.excluded.end(), byte))
                continue;
            // Each byte sits after value % 37 "k" characters and is padded with "z", so every line
            // is 41 bytes with the byte at a shifting place.
            bytes += QByteArray(value % 37, 'k') + char(byte) + QByteArray(40 - value % 37, 'z') + "\r\n";
        }
        const QStringList expected = readerLines(bytes);
        // 256 values minus CR and LF minus the excluded bytes, plus the marker line: 255 lines for
        // Windows-1252 and 252 for DOS.
        ASSERT_EQ(expected.size(), 256 - 2 - codePage.excluded.size() + 1) << codePage.name;
        TExchangeLineSource source(bytes);
        QStringList lines;
        for (qsizetype i = 0; i < source.Count(); ++i)
            lines.append(source.Line(i));
        EXPECT_EQ(lines, expected) << codePage.name;
    }
}

// After a marker line that selects Windows-1252, bytes 0x80 to 0x9F become their characters, and
// the five values with no character there disappear. Controls and DEL are dropped, and tabs become
// blanks.
TEST(ExchangeLineSource, ReadsWindowsBytesAsTheirCharactersWithoutControls)
{
    const struct {
        QByteArray bytes;
        QString line;
    } cases[] = {
        {"\x80 \x84\x93 \x9f\xa0\xe4\xff", QStringLiteral("€ „“ Ÿ\u00a0äÿ")},
        {"a\x81\x8d\x8f\x90\x9d" "b", QStringLiteral("ab")},
        {"\x01\x1a\x1f\x7f~\x9c", QStringLiteral("~œ")},
        {"\t1\tEL\t", QStringLiteral(" 1 EL ")},
    };
    for (const auto &c : cases) {
        const QByteArray bytes = "\xe4\r\n" + c.bytes;
        TExchangeLineSource source(bytes);
        ASSERT_EQ(source.Count(), 2) << c.bytes.toHex().toStdString();
        EXPECT_EQ(source.Line(1), c.line) << c.bytes.toHex().toStdString();
    }
    // A source built from a list strips controls too, and Line(0) gives the same text after a
    // Peek.
    const QStringList given{QStringLiteral("Apfel\x14kuchen"), QStringLiteral("\x85" "Ende")};
    TExchangeLineSource source(given);
    EXPECT_EQ(source.Line(0), QStringLiteral("Apfelkuchen"));
    EXPECT_EQ(source.Peek(1), QStringLiteral("Ende"));
    EXPECT_EQ(source.Line(0), QStringLiteral("Apfelkuchen"));
}

TEST(ExchangeLineSource, ReadsLinesAcrossTheSeamsOfFullPieces)
{
    // Lines of every length up to beyond a block, with every line end, over
    // a few pieces of the size a file is read in.
    QByteArray bytes;
    const char *const ends[] = {"\r\n", "\n", "\r"};
    // Lines of 0 to 82 letters, every seventh with an umlaut, euro and tab, cycle through the
    // three line ends until the bytes pass two default pieces plus 1000. A final line has no end.
    for (int i = 0; bytes.size() < 2 * TExchangeLineSource::FilePieceSize + 1000; ++i)
        bytes += QByteArray(i % 83, char('a' + i % 26)) + (i % 7 == 0 ? "\xfc\x80\t" : "") + ends[i % 3];
    bytes += "ohne Ende";
    const QStringList expected = readerLines(bytes);
    QBuffer file;
    file.setData(bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TExchangeLineSource source(file);
    ASSERT_EQ(source.Count(), expected.size());
    for (qsizetype i = 0; i < source.Count(); ++i) {
        ASSERT_EQ(source.Line(i), expected.at(i)) << i;
        // A look ahead over the next lines, as a reader does after a blank line.
        if (i % 1000 == 0) {
            for (qsizetype next = i + 1; next < std::min(source.Count(), i + 40); ++next)
                ASSERT_EQ(source.Peek(next), expected.at(next)) << next;
        }
    }
    EXPECT_FALSE(source.ReadFailed());
}
