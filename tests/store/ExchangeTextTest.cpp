#include "store/ExchangeText.h"

#include "TestEnvironment.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

namespace {

const QStringList UmlautLines{QStringLiteral("Käse über Möhren"), QStringLiteral("Grüße: Ä Ö Ü ß")};

// The lines as a reader asks for them: each line, and looking ahead from it
// to the last, the line held staying as it was.
QStringList sourceLines(TExchangeLineSource &source)
{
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

QStringList sourceLines(QByteArrayView bytes)
{
    TExchangeLineSource source(bytes);
    return sourceLines(source);
}

// The lines asked for from the last to the first: each is found again from
// the start, not from the lines read before it.
QStringList sourceLinesBackwards(TExchangeLineSource &source)
{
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
    explicit TFaultyFile(QByteArray bytes, qint64 failAt = -1)
        : m_bytes(std::move(bytes))
        , m_failAt(failAt)
    {
        open(QIODevice::ReadOnly);
    }
    void CutTo(qsizetype size) { m_bytes.truncate(size); }

protected:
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
    for (const QByteArray &bytes : {utf8, "\xef\xbb\xbf" + utf8, dos, windows})
    {
        EXPECT_EQ(ExchangeBytesToLines(bytes), UmlautLines) << bytes.toHex().toStdString();
        EXPECT_EQ(sourceLines(bytes), UmlautLines) << bytes.toHex().toStdString();
    }
}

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
}

TEST(ExchangeLinesToBytes, EndsEveryLineWithCrLfInWindows1252)
{
    EXPECT_EQ(ExchangeLinesToBytes(UmlautLines),
              QByteArray("K\xe4se \xfc" "ber M\xf6hren\r\nGr\xfc\xdf" "e: \xc4 \xd6 \xdc \xdf\r\n"));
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
    EXPECT_FALSE(SaveExchangeLines(folder + QStringLiteral("/fehlt/rezepte.rk"), UmlautLines));
}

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
    };
    for (const QByteArray &bytes : cases) {
        const QStringList expected = ExchangeBytesToLines(bytes);
        for (const qsizetype pieceSize : {1, 2, 3, 5, 64, 4096}) {
            const std::string label = bytes.toHex().toStdString() + " in pieces of " + std::to_string(pieceSize);
            QBuffer file;
            file.setData(bytes);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            TExchangeLineSource source(file, pieceSize);
            EXPECT_EQ(source.Count(), expected.size()) << label;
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
