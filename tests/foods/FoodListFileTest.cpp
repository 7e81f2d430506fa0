/*
 * Tests the fixed-layout food list file: a 21-byte kind and version header, a two-byte row count,
 * then rows of 355 bytes each. FoodListBytes and SaveFoodList write the file, and ReadFoodList and
 * LoadFoodList read it. Reading fills a TFoodListContent as far as it gets, so the tests check
 * both the result code and how much was taken: whether the header was read and how many rows.
 */
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "foods/FoodListFile.h"
#include "platform/Extended.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One ID value is shared by the rows, so the ten-byte ID field can be compared with what
// Extended::fromDouble gives for it.
constexpr double MehlID = 46003.25;

std::vector<TFoodListRow> twoRows()
{
    return {{200, QStringLiteral("g"), QStringLiteral("Mehl"), MehlID},
            {0.5, QStringLiteral("Liter"), QStringLiteral("Milch"), 46003.5}};
}

// Places the file in the temporary folder that TestEnvironment makes for the prefix flf.
QString tempFile(const QString &name)
{
    return TestEnvironment::makeTempFolder(QStringLiteral("flf")) + QLatin1Char('/') + name;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

TEST(FoodListFile, OneRowHasTheFixedLayoutAndLoadsBackEqual)
{
    const std::vector<TFoodListRow> rows{{200, QStringLiteral("g"), QStringLiteral("Mehl"), MehlID}};
    const QByteArray bytes = FoodListBytes(rows);
    // Worked size for one row: header 21 + count 2 + amount double 8 + unit length byte 1 + unit
    // field 80 + name length byte 1 + name field 255 + ID 10 = 378.
    ASSERT_EQ(bytes.size(), 378);
    EXPECT_EQ(bytes.left(21), QByteArray("Lebensm-liste4.9.1   "));
    // The count is stored low byte first, so one row is written as 1 then 0.
    EXPECT_EQ(bytes.mid(21, 2), QByteArray("\x01\x00", 2));
    double amount = 0;
    std::memcpy(&amount, bytes.constData() + 23, sizeof amount);
    EXPECT_EQ(amount, 200.0);
    EXPECT_EQ(bytes.at(31), 1);
    EXPECT_EQ(bytes.at(32), 'g');
    EXPECT_EQ(bytes.mid(33, 79), QByteArray(79, '\0'));
    EXPECT_EQ(bytes.at(112), 4);
    EXPECT_EQ(bytes.mid(113, 4), QByteArray("Mehl"));
    EXPECT_EQ(bytes.mid(117, 251), QByteArray(251, '\0'));
    const Extended::Bytes id = Extended::fromDouble(MehlID);
    EXPECT_EQ(bytes.mid(368, 10), QByteArray(reinterpret_cast<const char *>(id.data()), 10));

    const QString path = tempFile(QStringLiteral("Liste.flf"));
    ASSERT_EQ(SaveFoodList(path, rows), TFileResult::Success);
    // SaveFoodList writes exactly the bytes of FoodListBytes, and loading them back gives equal
    // rows.
    EXPECT_EQ(FileBytes(path), bytes);
    TFoodListContent read;
    EXPECT_EQ(LoadFoodList(path, read), TFileResult::Success);
    EXPECT_TRUE(read.HeaderRead);
    EXPECT_EQ(read.Rows, rows);
}

TEST(FoodListFile, EmptyListSavesAndLoadsBackEmpty)
{
    const QString path = tempFile(QStringLiteral("Leer.flf"));
    ASSERT_EQ(SaveFoodList(path, {}), TFileResult::Success);
    // An empty list is only the header and the count: 21 + 2 = 23 bytes.
    EXPECT_EQ(FileBytes(path).size(), 23);
    TFoodListContent read;
    EXPECT_EQ(LoadFoodList(path, read), TFileResult::Success);
    EXPECT_TRUE(read.HeaderRead);
    EXPECT_TRUE(read.Rows.empty());
}

TEST(FoodListFile, TextsLongerThanTheirFieldsAreCut)
{
    const std::vector<TFoodListRow> rows{{1, QString(90, u'x'), QString(300, u'y'), MehlID}};
    TFoodListContent read;
    ASSERT_EQ(ReadFoodList(FoodListBytes(rows), read), TFileResult::Success);
    ASSERT_EQ(read.Rows.size(), 1u);
    // Text is cut to its field size: 90 characters of unit become 80, and 300 characters of name
    // become 255.
    EXPECT_EQ(read.Rows[0].Unit, QString(80, u'x'));
    EXPECT_EQ(read.Rows[0].Name, QString(255, u'y'));
}

TEST(FoodListFile, DamagedFilesGiveTheirCodesAndWhatWasRead)
{
    const QByteArray good = FoodListBytes(twoRows());
    QByteArray overlongUnit = good;
    overlongUnit[31] = char(0xFF);
    QByteArray otherVersion = good;
    // Bytes 13 to 17 hold the version, after the 13-character kind word. A different version still
    // reads, while a different kind word gives WrongKind.
    otherVersion.replace(13, 5, "2.01 ");
    // A cut inside the header gives ReadError, but an empty file counts as the wrong kind. A cut
    // inside row 2, or a count higher than the rows present, keeps row 1 and gives ReadError. A
    // unit length byte of 255 is capped rather than refused.
    const struct {
        const char *what;
        QByteArray bytes;
        TFileResult result;
        bool headerRead;
        int rows;
    } cases[] = {
        {"food table header", QByteArray("Lebensmittel4.9.1    ") + good.mid(21), TFileResult::WrongKind, false, 0},
        {"empty file", QByteArray(), TFileResult::WrongKind, false, 0},
        {"cut inside the kind word", good.left(7), TFileResult::ReadError, false, 0},
        {"cut inside the version", good.left(18), TFileResult::ReadError, false, 0},
        {"header without count", good.left(21), TFileResult::ReadError, true, 0},
        {"cut inside row 2", good.left(23 + 355 + 100), TFileResult::ReadError, true, 1},
        {"count above the rows", good.left(23 + 355), TFileResult::ReadError, true, 1},
        {"unit length byte 255", overlongUnit, TFileResult::Success, true, 2},
        {"older version", otherVersion, TFileResult::Success, true, 2},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.what);
        TFoodListContent read;
        EXPECT_EQ(ReadFoodList(test.bytes, read), test.result);
        EXPECT_EQ(read.HeaderRead, test.headerRead);
        ASSERT_EQ(int(read.Rows.size()), test.rows);
        if (test.rows > 0) {
            EXPECT_EQ(read.Rows[0].Name, QStringLiteral("Mehl"));
        }
    }
    TFoodListContent read;
    // The overlong unit is capped at 80 characters, and row 2 still reads equal. The reader
    // therefore steps over the whole fixed unit field whatever the length byte says.
    ASSERT_EQ(ReadFoodList(overlongUnit, read), TFileResult::Success);
    EXPECT_EQ(read.Rows[0].Unit.size(), 80);
    EXPECT_EQ(read.Rows[1], twoRows()[1]);
}

TEST(FoodListFile, MissingFileAndTooLongListKeepEverything)
{
    const QString path = tempFile(QStringLiteral("Liste.flf"));
    TFoodListContent read;
    // A file that does not exist gives Missing, and no header is marked as read.
    EXPECT_EQ(LoadFoodList(path, read), TFileResult::Missing);
    EXPECT_FALSE(read.HeaderRead);

    writeFile(path, FoodListBytes(twoRows()));
    const std::vector<TFoodListRow> tooMany(MaxFoodListRows + 1, twoRows()[0]);
    // One row over MaxFoodListRows is refused with WriteError, and the file already on disk still
    // loads with its two rows.
    EXPECT_EQ(SaveFoodList(path, tooMany), TFileResult::WriteError);
    ASSERT_EQ(LoadFoodList(path, read), TFileResult::Success);
    EXPECT_EQ(read.Rows, twoRows());
}
