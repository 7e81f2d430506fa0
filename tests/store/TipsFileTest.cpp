/*
 * Tests the tips file layout. It holds a 21-character kind word, a two-byte count of tips, a
 * record for each tip, an eight-byte text length and then the RTF text. The tests build bytes with
 * TipsFileBytes or SaveTipsFile, read them back with ReadTipsFile or LoadTipsFile, and load the
 * text into a TTipsTextBlock to see the bodies. Damaged inputs must give their result and leave
 * the content as it was.
 */
#include "store/TipsFile.h"
#include "store/TipsTextBlock.h"

#include "TestEnvironment.h"

#include "model/FileHeader.h"

#include <QtEndian>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

}

TEST(TipsFile, EmptyCollectionIsHeaderZeroCountLengthAndRtf)
{
    TTipsTextBlock block;
    const QByteArray rtf = block.Rtf();
    // With no tips, 21 + 2 + 8 = 31 bytes of kind word, count and text length come before the RTF.
    const QByteArray bytes = TipsFileBytes({}, rtf);
    EXPECT_EQ(bytes.left(21), QByteArray("TippsTricks4.9.1     "));
    EXPECT_EQ(bytes.mid(21, 2), hex("0000"));
    // The text length is read as a little-endian 64-bit value at byte 23, right after the count.
    EXPECT_EQ(qFromLittleEndian<qint64>(bytes.constData() + 23), rtf.size());
    EXPECT_TRUE(bytes.mid(31).startsWith("{\\rtf"));
    EXPECT_EQ(bytes.size(), 31 + rtf.size());

    TTipsFileContent content;
    ASSERT_EQ(ReadTipsFile(bytes, content), TFileResult::Success);
    EXPECT_TRUE(content.Tips.empty());
    TTipsTextBlock again;
    ASSERT_TRUE(again.LoadRtf(content.Text));
    EXPECT_TRUE(again.Document().isEmpty());
}

TEST(TipsFile, OneTipHasTheRecordBytesAndItsBodyBetweenTheMarkers)
{
    QTextDocument editor;
    editor.setPlainText(QStringLiteral("In Ringe schneiden."));
    TTipsTextBlock block;
    // The body is stored under the same identifier as the record's last value, 45000.5.
    block.StoreBody(45000.5, editor);
    const QByteArray bytes = TipsFileBytes({{QStringLiteral("Küche"), QStringLiteral("Zwiebeln"), 45000.75, 45000.5}},
                                           block.Rtf());
    EXPECT_EQ(bytes.mid(21, 2), hex("0100"));
    EXPECT_EQ(bytes.mid(23, 6), hex("054bfc636865"));
    // The name field starts 256 bytes into the record with a length byte, here 8 for "Zwiebeln",
    // so the group field before it takes 256 bytes.
    EXPECT_EQ(bytes.mid(23 + 256, 9), QByteArray("\x08Zwiebeln"));
    EXPECT_EQ(bytes.mid(545, 10), hex("0000000000" "80c8af0e40"));
    // The one record takes 532 bytes, between the 23 bytes of kind word and count and the 8-byte
    // text length.
    EXPECT_EQ(bytes.size(), 23 + 532 + 8 + block.Rtf().size());

    TTipsFileContent content;
    ASSERT_EQ(ReadTipsFile(bytes, content), TFileResult::Success);
    TTipsTextBlock again;
    ASSERT_TRUE(again.LoadRtf(content.Text));
    // The loaded text shows the body between its marker line, written with a decimal comma, and
    // the end marker.
    EXPECT_EQ(again.Document().toPlainText(), QStringLiteral("#ID:45000,5\nIn Ringe schneiden.\n#ENDOFTIPP"));
}

TEST(TipsFile, RoundTripKeepsGroupsNamesDatesAndIdentifiers)
{
    const std::vector<TTipRecord> tips = {
        {QStringLiteral("Küche"), QStringLiteral("Zwiebeln"), 45000.75, 45000.5},
        {QString(), QStringLiteral("Messer schärfen"), 46001.123456789, 46000.987654321},
        {QString(300, QLatin1Char('g')), QString(256, QLatin1Char('n')), 1.0, 2.0},
    };
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("tips-roundtrip")) + QStringLiteral("/a.tip");
    ASSERT_EQ(SaveTipsFile(file, tips, "{\\rtf1 }"), TFileResult::Success);
    TTipsFileContent content;
    ASSERT_EQ(LoadTipsFile(file, content), TFileResult::Success);
    ASSERT_EQ(content.Tips.size(), 3u);
    // The first two tips come back exactly, including an empty group and dates with nine decimals.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(content.Tips[i].Group, tips[i].Group);
        EXPECT_EQ(content.Tips[i].Name, tips[i].Name);
        EXPECT_EQ(content.Tips[i].Date, tips[i].Date);
        EXPECT_EQ(content.Tips[i].ID, tips[i].ID);
    }
    // Longer texts are cut to the field.
    EXPECT_EQ(content.Tips[2].Group, QString(255, QLatin1Char('g')));
    EXPECT_EQ(content.Tips[2].Name, QString(255, QLatin1Char('n')));
    EXPECT_EQ(content.Text, QByteArray("{\\rtf1 }"));
}

TEST(TipsFile, DamagedFilesGiveTheirResultAndFillNothing)
{
    // One valid file; every damaged case below is a copy of it with one part changed or cut.
    const QByteArray good = TipsFileBytes({{QStringLiteral("G"), QStringLiteral("N"), 1.0, 2.0}}, "{\\rtf1 }");
    QByteArray wrongKind = good;
    wrongKind[10] = 'X';
    QByteArray longText = good;
    // These replace the text length that follows the single record.
    longText.replace(23 + 532, 8, hex("ffffff0000000000"));
    QByteArray negativeText = good;
    negativeText.replace(23 + 532, 8, hex("ffffffffffffffff"));
    QByteArray manyTips = good;
    manyTips.replace(21, 2, hex("ffff"));
    const struct {
        const char *what;
        QByteArray bytes;
        TFileResult result;
    } cases[] = {
        {"kind TippsTrickX", wrongKind, TFileResult::WrongKind},
        {"other file", QByteArray("Speiseplan4.9.1      ") + hex("0000"), TFileResult::WrongKind},
        {"shorter than the kind word", QByteArray("Tipps"), TFileResult::WriteError},
        {"header only", good.left(21), TFileResult::WriteError},
        {"cut inside a record", good.left(300), TFileResult::WriteError},
        {"text length beyond the file", longText, TFileResult::WriteError},
        {"negative text length", negativeText, TFileResult::WriteError},
        {"more tips than bytes", manyTips, TFileResult::WriteError},
        {"cut inside the text", good.chopped(2), TFileResult::WriteError},
    };
    for (const auto &c : cases) {
        TTipsFileContent content;
        // Each read starts with one old tip, and a failed read must leave exactly that one.
        content.Tips.push_back({QStringLiteral("alt"), QStringLiteral("alt"), 1.0, 1.0});
        EXPECT_EQ(ReadTipsFile(c.bytes, content), c.result) << c.what;
        EXPECT_EQ(content.Tips.size(), 1u) << c.what;
    }
    TTipsFileContent content;
    // A missing file gives CannotCreate.
    EXPECT_EQ(LoadTipsFile(TestEnvironment::rootFolder() + QStringLiteral("/fehlt.tip"), content),
              TFileResult::CannotCreate);
}

TEST(TipsFile, FixtureWithPointMarkersLoadsItsBodies)
{
    TTipsFileContent content;
    ASSERT_EQ(LoadTipsFile(TestEnvironment::dataFile(QStringLiteral("tips/Tipps.tip")), content),
              TFileResult::Success);
    // Each of the four tips listed in the stored file must have its body in the text.
    ASSERT_EQ(content.Tips.size(), 4u);
    EXPECT_EQ(content.Tips[0].Group, QStringLiteral("Küche"));
    EXPECT_EQ(content.Tips[0].ID, 45000.5);
    TTipsTextBlock block;
    ASSERT_TRUE(block.LoadRtf(content.Text));
    for (const TTipRecord &tip : content.Tips)
        EXPECT_TRUE(block.HasBody(tip.ID)) << tip.Name.toStdString();
}
