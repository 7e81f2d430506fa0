/*
 * Tests the favourites file format. Each favourite is one key=value line under a [Favorites]
 * section: the key holds name and form, the value holds group and dealer, each pair split at a
 * semicolon. ReadFavoriteLine and WriteFavoriteLine convert a single line, while SaveFavoritesFile
 * and LoadFavoritesFile handle the whole file with its comment header, encoding and duplicate
 * keys.
 */
#include "plans/FavoritesFile.h"

#include "TestEnvironment.h"

#include "util/IniList.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TShoppingItem storedFavorite(const char *name, const char *form, const char *group, const char *dealer)
{
    // The parameters go name, form, group, dealer, while the braces follow TShoppingItem's member
    // order of name, group, dealer, form.
    return {QString::fromUtf8(name), QString::fromUtf8(group), QString::fromUtf8(dealer), QString::fromUtf8(form)};
}

// Name, form, group, dealer: the order of the file's line.
QStringList storedFieldsOf(const TShoppingItem &item)
{
    return {item.Name, item.Form, item.Group, item.Dealer};
}

QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A short write fails the test rather than leaving a partial file.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QString tempFile(const char *name)
{
    // Each call names a file inside the test's temporary favourites folder.
    return TestEnvironment::makeTempFolder(QStringLiteral("favorites")) + QLatin1Char('/') + QString::fromUtf8(name);
}

} // namespace

TEST(FavoritesFile, LinesSplitAtTheFirstSeparatorOfKeyAndValue)
{
    const struct {
        const char *key;
        const char *value;
        QStringList fields;
    } cases[] = {
        {"Mehl;Type 405", "Backwaren;Aldi", {"Mehl", "Type 405", "Backwaren", "Aldi"}},
        {"a;b", "c;d;e", {"a", "b", "c", "d"}},
        {"Mehl", "Backwaren", {"Mehl", "", "Backwaren", ""}},
        {"Mehl;", "Backwaren;", {"Mehl", "", "Backwaren", ""}},
        // The form keeps every further separator; the dealer ends at the next one.
        {"Mehl;fein;grob", ";Aldi;Lidl", {"Mehl", "fein;grob", "", "Aldi"}},
        {"", "", {"", "", "", ""}},
        {"Öl;kaltgepresst", "Fette;Bäcker Müller", {"Öl", "kaltgepresst", "Fette", "Bäcker Müller"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // The key is the trace label, so a failing case shows which line it came from.
        EXPECT_EQ(storedFieldsOf(ReadFavoriteLine(QString::fromUtf8(c.key), QString::fromUtf8(c.value))), c.fields);
    }
}

TEST(FavoritesFile, WrittenLinesReadBackAsTheFavourite)
{
    const struct {
        TShoppingItem item;
        const char *key;
        const char *value;
        QStringList readBack;
    } cases[] = {
        {storedFavorite("Mehl", "Type 405", "Backwaren", ""), "Mehl;Type 405", "Backwaren;",
         {"Mehl", "Type 405", "Backwaren", ""}},
        {storedFavorite("Milch", "", "", "Aldi"), "Milch;", ";Aldi", {"Milch", "", "", "Aldi"}},
        // No escaping in the file: a separator in name, group or dealer is
        // written as a comma, so it cannot move the split.
        {storedFavorite("Mehl; fein", "Type 405", "Back;waren", "Aldi;Süd"), "Mehl, fein;Type 405", "Back,waren;Aldi,Süd",
         {"Mehl, fein", "Type 405", "Back,waren", "Aldi,Süd"}},
        // The form is the rest of the key and keeps its separators.
        {storedFavorite("Mehl", "fein;grob", "", ""), "Mehl;fein;grob", ";", {"Mehl", "fein;grob", "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // Each case writes the line, compares key and value, and then reads them back to check the
        // round trip.
        const TFavoriteLine line = WriteFavoriteLine(c.item);
        EXPECT_EQ(line.Key, QString::fromUtf8(c.key));
        EXPECT_EQ(line.Value, QString::fromUtf8(c.value));
        EXPECT_EQ(storedFieldsOf(ReadFavoriteLine(line.Key, line.Value)), c.readBack);
    }
}

TEST(FavoritesFile, SavedFileHoldsTheCommentSectionAndOneLinePerFavourite)
{
    const QString fileName = tempFile("Kulinaro.fav");
    ASSERT_TRUE(SaveFavoritesFile(fileName, {storedFavorite("Mehl", "Type 405", "Backwaren", "")}));
    // One favourite adds a blank line, the section header and its line after the comment.
    EXPECT_EQ(fileBytes(fileName), QByteArray("; NoTitle\r\n\r\n[Favorites]\r\nMehl;Type 405=Backwaren;\r\n"));

    ASSERT_TRUE(SaveFavoritesFile(fileName, {}));
    // With no favourites only the comment line remains.
    EXPECT_EQ(fileBytes(fileName), QByteArray("; NoTitle\r\n")) << "the section comes only with its first line";
}

TEST(FavoritesFile, FileIsWindows1252AndAnEqualSignInNameOrFormBecomesABlank)
{
    const QString fileName = tempFile("Kulinaro.fav");
    // An equal sign in name or form would end the key, so it is written as a blank; in the group
    // it sits after the key's end and is kept.
    ASSERT_TRUE(SaveFavoritesFile(fileName, {storedFavorite("Äpfel=rot", "a=b", "Obst=Gemüse", "Bäcker")}));
    EXPECT_EQ(fileBytes(fileName),
              QByteArray("; NoTitle\r\n\r\n[Favorites]\r\n\xC4pfel rot;a b=Obst=Gem\xFCse;B\xE4" "cker\r\n"));
    const std::vector<TShoppingItem> read = LoadFavoritesFile(fileName);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(storedFieldsOf(read.front()), (QStringList{"Äpfel rot", "a b", "Obst=Gemüse", "Bäcker"}));
}

TEST(FavoritesFile, NamesDifferingOnlyInCaseMakeOneLineTheLaterWinning)
{
    const QString fileName = tempFile("Kulinaro.fav");
    // Milch and MILCH give the same key when case is ignored, so the later entry overwrites the
    // earlier one but keeps its position.
    ASSERT_TRUE(SaveFavoritesFile(fileName, {storedFavorite("Milch", "", "Molkerei", ""), storedFavorite("Brot", "", "", ""),
                                             storedFavorite("MILCH", "", "Getränke", "Aldi")}));
    const std::vector<TShoppingItem> read = LoadFavoritesFile(fileName);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(storedFieldsOf(read[0]), (QStringList{"MILCH", "", "Getränke", "Aldi"})) << "in the place of the first";
    EXPECT_EQ(storedFieldsOf(read[1]), (QStringList{"Brot", "", "", ""}));
    // Another form makes another favourite.
    ASSERT_TRUE(SaveFavoritesFile(fileName, {storedFavorite("Milch", "fettarm", "", ""), storedFavorite("milch", "", "", "")}));
    // Milch;fettarm and milch; are different keys, so both favourites are kept.
    EXPECT_EQ(LoadFavoritesFile(fileName).size(), 2u);
}

TEST(FavoritesFile, ReadingKeepsOtherSectionsOutAndSkipsCommentsAndBareLines)
{
    const QString fileName = tempFile("other.fav");
    // The section named favorites in lowercase is still read and [Other] and [More] are not; the
    // comment line and the line without an equal sign are skipped, and Pfeffer= reads with empty
    // fields.
    writeFile(fileName, "; NoTitle\r\n\r\n[Other]\r\nZucker;=;\r\n\r\n[favorites]\r\n; a comment\r\nSalz;grob=Gew\xFCrze;\r\n"
                        "no separator\r\nPfeffer=\r\n\r\n[More]\r\nEssig;=;\r\n");
    const std::vector<TShoppingItem> read = LoadFavoritesFile(fileName);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(storedFieldsOf(read[0]), (QStringList{"Salz", "grob", "Gewürze", ""}));
    EXPECT_EQ(storedFieldsOf(read[1]), (QStringList{"Pfeffer", "", "", ""}));
}

TEST(FavoritesFile, MissingFileGivesNoFavouritesAndAFailedSaveReportsIt)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("favorites"));
    EXPECT_TRUE(LoadFavoritesFile(folder + QStringLiteral("/missing.fav")).empty());
    // An empty file name also gives no favourites.
    EXPECT_TRUE(LoadFavoritesFile(QString()).empty());
    // Saving into a folder that does not exist returns false.
    EXPECT_FALSE(SaveFavoritesFile(folder + QStringLiteral("/no/such/folder.fav"), {storedFavorite("Mehl", "", "", "")}));
}
