#include "store/ExchangeText.h"

#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QStringList UmlautLines{QStringLiteral("Käse über Möhren"), QStringLiteral("Grüße: Ä Ö Ü ß")};

// The lines as a reader asks for them: each line, and looking ahead from it
// to the last, the line held staying as it was.
QStringList sourceLines(QByteArrayView bytes)
{
    TExchangeLineSource source(bytes);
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

// The lines asked for from the last to the first: each is found again from
// the start, not from the lines read before it.
QStringList sourceLinesBackwards(QByteArrayView bytes)
{
    TExchangeLineSource source(bytes);
    QStringList lines;
    for (qsizetype i = source.Count() - 1; i >= 0; --i)
        lines.prepend(source.Line(i));
    return lines;
}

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
