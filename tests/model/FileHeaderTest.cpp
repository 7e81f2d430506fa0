/*
 * Checks how file headers are built and read back: a kind word followed by the version cut to five
 * characters, padded with spaces to FileHeaderSize bytes. Further tests cover the kind tests, the
 * text comparison of versions, and ReadFileHeader's checks of kind and length.
 */
#include "model/FileHeader.h"
#include "platform/BinaryReader.h"

#include <gtest/gtest.h>

namespace {

// The QByteArray constructor stops at the first zero byte, so cases that need a zero byte inside
// build the array with an explicit length instead.
QByteArray bytes(const char *text)
{
    return QByteArray(text);
}

}

TEST(FileHeader, IsTheKindWordAndFiveVersionCharactersPaddedTo21Bytes)
{
    EXPECT_EQ(ProgramFileVersion(), QStringLiteral("4.9.1"));
    struct Case {
        QLatin1StringView kind;
        const char *header;
    };
    const Case cases[] = {
        {FileKind::Recipes, "Rezepte4.9.1         "},
        {FileKind::SingleRecipe, "Rezept4.9.1          "},
        {FileKind::Foods, "Lebensmittel4.9.1    "},
        {FileKind::ScaleUnits, "Masseinheiten4.9.1   "},
        {FileKind::MealPlan, "Speiseplan4.9.1      "},
        {FileKind::ShoppingList, "Warenliste4.9.1      "},
        {FileKind::DietCalendar, "Ernaehrungstab4.9.1  "},
        {FileKind::Tips, "TippsTricks4.9.1     "},
        {FileKind::FoodSelection, "Lebensm-liste4.9.1   "},
    };
    for (const Case &c : cases) {
        const QByteArray header = MakeFileHeader(ProgramFileVersion(), c.kind);
        EXPECT_EQ(header, bytes(c.header)) << c.header;
        EXPECT_EQ(header.size(), FileHeaderSize);
        EXPECT_EQ(HeaderVersion(header, c.kind), QStringLiteral("4.9.1"));
    }
    EXPECT_EQ(MakeFileHeader(QStringLiteral("4.9.1.1-long"), FileKind::Recipes), bytes("Rezepte4.9.1         "));
}

TEST(FileHeader, VersionIsTrimmedAndMissingVersionsReadAsQuestionMarks)
{
    EXPECT_EQ(MakeFileHeader(QString(), FileKind::Recipes), bytes("Rezepte              "));
    EXPECT_EQ(HeaderVersion(bytes("Rezepte              "), FileKind::Recipes), QStringLiteral("???"));
    EXPECT_EQ(HeaderVersion(bytes("Rezepte 4.02        "), FileKind::Recipes), QStringLiteral("4.02"));
    EXPECT_EQ(HeaderVersion(bytes("Lebensmittel4.9.1    "), FileKind::Recipes), QStringLiteral("???"));
    // The last two bytes never belong to the version.
    EXPECT_EQ(HeaderVersion(bytes("Rezepte123456789012XY"), FileKind::Recipes), QStringLiteral("123456789012"));
    // Text stops at a zero byte.
    EXPECT_EQ(HeaderVersion(QByteArray("Rezepte4.\0" "1         ", 21), FileKind::Recipes), QStringLiteral("4."));
}

TEST(FileHeader, KindTestsTellRecipeDatabaseFromSingleRecipe)
{
    const QByteArray database = MakeFileHeader(QStringLiteral("4.9.1"), FileKind::Recipes);
    const QByteArray single = MakeFileHeader(QStringLiteral("4.9.1"), FileKind::SingleRecipe);
    EXPECT_TRUE(IsRecipeFileHeader(database));
    EXPECT_FALSE(IsSingleRecipeHeader(database));
    // Rezept is a prefix of Rezepte, yet the single-recipe test rejects the database header, so
    // neither test is a plain prefix check.
    EXPECT_TRUE(IsSingleRecipeHeader(single));
    EXPECT_FALSE(IsRecipeFileHeader(single));

    EXPECT_TRUE(IsFoodFileHeader(MakeFileHeader(QStringLiteral("4.9.1"), FileKind::Foods)));
    EXPECT_FALSE(IsFoodFileHeader(MakeFileHeader(QStringLiteral("4.9.1"), FileKind::FoodSelection)));
    EXPECT_TRUE(IsScaleUnitFileHeader(bytes("Masseinheiten3.04    ")));
    // The kind word is matched case-sensitively, and a header holding only the kind word
    // (Speiseplan) already passes.
    EXPECT_FALSE(IsScaleUnitFileHeader(bytes("masseinheiten3.04    ")));
    EXPECT_TRUE(IsMenuFileHeader(bytes("Speiseplan")));
    EXPECT_TRUE(IsShoppingListHeader(bytes("Warenliste4.80")));
    EXPECT_TRUE(IsDietFileHeader(bytes("Ernaehrungstab4.9.1  ")));
    // A zero byte inside the kind word makes the match fail.
    EXPECT_FALSE(IsRecipeFileHeader(QByteArray("Rez\0pte4.9.1         ", 21)));
}

TEST(FileHeader, VersionsCompareAsText)
{
    const QString current = QStringLiteral("4.9.1");
    EXPECT_TRUE(VersionAfter(current, QLatin1StringView("4.80")));
    EXPECT_TRUE(VersionAtLeast(current, QLatin1StringView("4.64")));
    EXPECT_TRUE(VersionBelow(QStringLiteral("4.10"), QLatin1StringView("4.9")));
    EXPECT_TRUE(VersionBelow(QStringLiteral("4.10"), QLatin1StringView("4.80")));
    EXPECT_TRUE(VersionAfter(QStringLiteral("???"), QLatin1StringView("9.99")));
    EXPECT_TRUE(VersionAtLeast(QStringLiteral("4.02"), QLatin1StringView("4.02")));
    EXPECT_FALSE(VersionAfter(QStringLiteral("4.02"), QLatin1StringView("4.02")));
    EXPECT_TRUE(VersionBelow(QString(), QLatin1StringView("1.40")));
}

TEST(FileHeader, ReaderChecksKindAndLength)
{
    QString version;
    BinaryReader good(MakeFileHeader(QStringLiteral("3.04.7"), FileKind::ScaleUnits) + "rest");
    EXPECT_EQ(ReadFileHeader(good, FileKind::ScaleUnits, version), TFileResult::Success);
    // The read consumes exactly the 21 header bytes and yields the stored five-character version
    // 3.04.
    EXPECT_EQ(version, QStringLiteral("3.04."));
    EXPECT_EQ(good.pos(), 21);

    BinaryReader wrong(MakeFileHeader(QStringLiteral("4.9.1"), FileKind::Foods));
    EXPECT_EQ(ReadFileHeader(wrong, FileKind::ScaleUnits, version), TFileResult::WrongKind);
    BinaryReader shortFile(QByteArray("Masseinheiten4.9"));
    // Sixteen bytes are too short for a header and give ReadError rather than WrongKind.
    EXPECT_EQ(ReadFileHeader(shortFile, FileKind::ScaleUnits, version), TFileResult::ReadError);
}
