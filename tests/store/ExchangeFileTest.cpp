/*
 * Tests saving one recipe to an exchange file and reading it back through TData's SaveExchangeFile
 * and LoadExchangeFile. The fixture builds a sender database in `data`, writes the chosen recipe
 * to `file` in a temporary folder, and reads it into `receiver` through load(), which keeps the
 * recipe name the reader reports. Layout tests rebuild the expected bytes from recordOf and
 * groupField and compare them at computed offsets. Other tests cover import options for groups and
 * foods, picture caps, pictures completed from a database file, refused or failing files, and
 * truncated or bit-flipped copies, which must give only read results.
 */
#include "ResourceLimit.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Operation.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

// Returns a one-colour RGB32 image, so a pixel read after a round trip has a known value to
// compare against.
QImage filled(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Serialises one recipe with the same writer the exchange file uses. EXPECT_TRUE only records a
// failure, so a partial record is still returned and the byte comparisons that follow fail.
QByteArray recordOf(TRecipe &recipe)
{
    BinaryWriter writer;
    EXPECT_TRUE(recipe.WriteToStream(writer));
    return writer.bytes();
}

// A group name as the file holds it: length byte and 80 bytes.
QByteArray groupField(const QByteArray &name)
{
    // For "Suppen": a length byte of 6, six name bytes and 74 zero bytes, 81 bytes in all, which
    // is why the offsets below skip 81 per group field.
    return char(name.size()) + name + QByteArray(80 - name.size(), '\0');
}

// Reads the two bytes at position as an unsigned 16-bit count in BinaryReader's byte order, so the
// offset must land exactly on a count field.
std::uint16_t countAt(const QByteArray &bytes, qsizetype position)
{
    BinaryReader reader(bytes.mid(position, 2));
    return reader.readUInt16();
}

// Keeps the recipe's group order, so the comparisons with the expected lists are order-sensitive.
QStringList groupNamesOf(const TRecipe &recipe)
{
    QStringList names;
    for (int i = 0; i < recipe.GroupCount(); ++i)
        names << recipe.GetGroupName(i);
    return names;
}

// Members are built in declaration order: prompts exists before scopedPrompts takes a reference to
// it, and the scoped service is destroyed first.
struct ExchangeFile : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    // The sending database; the recipes and foods that buildCake adds belong to its lists.
    TData data;
    // Collects what load() reads; it is never cleared between calls, so the counts in a test
    // accumulate.
    TData receiver;
    QString folder;
    QString file;
    // These four pointers stay null until buildCake sets them; they point into data's lists.
    TFood *flour = nullptr;
    TFood *butter = nullptr;
    TRecipe *cake = nullptr;
    TRecipe *pastry = nullptr;

    void SetUp() override
    {
        folder = TestEnvironment::makeTempFolder(QStringLiteral("exchange"));
        // Every test writes to this same name, so each save replaces the file of the one before.
        file = folder + QStringLiteral("/123.ref");
        // With no current database name, saving does not look for pictures in a database file; the
        // tests that need one set it themselves.
        Settings.Current_FileName.clear();
        Settings.LogRecipes = false;
        Settings.AutoAddDietlist_FileName.clear();
    }

    TRecipeGroup *recipeGroup(const QString &name)
    {
        TRecipeGroup *group = data.RecipeGroups().Add();
        group->SetName(name);
        return group;
    }

    // "Apfelkuchen" uses flour in two ingredients, the sub-recipe "Mürbeteig"
    // (which uses butter) and a recipe that does not exist.
    void buildCake(bool withPictures = true)
    {
        TFoodGroup *baking = data.FoodGroups().Add();
        baking->SetName(QStringLiteral("Backzutaten"));
        flour = data.Foods().Add();
        flour->SetName(QStringLiteral("Mehl"));
        flour->SetGroup(baking);
        butter = data.Foods().Add();
        butter->SetName(QStringLiteral("Butter"));
        if (withPictures) {
            flour->SetPicture(filled(200, 150, qRgb(250, 250, 240)));
            butter->SetPicture(filled(100, 150, qRgb(250, 230, 120)));
        }

        pastry = data.Recipes().Add();
        pastry->SetName(QStringLiteral("Mürbeteig"));
        pastry->AddIngredient()->SetFood(*butter);
        pastry->AddOperation()->SetText(QStringLiteral("Kalt verkneten."));

        cake = data.Recipes().Add();
        cake->SetName(QStringLiteral("Apfelkuchen"));
        cake->AddIngredient()->SetFood(*flour);
        // Links the sub-recipe, so saving the cake also writes pastry as a used recipe along with
        // its butter.
        cake->AddIngredient()->SetRecipe(*pastry);
        cake->AddIngredient()->SetFood(*flour);
        // A Recipe-type ingredient with only a name and no linked recipe: the writer leaves it out
        // of the used-recipe count, as UsedRecipesAndFoodsAreWrittenAndReadOnceEach checks.
        TIngredient *missing = cake->AddIngredient();
        missing->SetType(TIngredientType::Recipe);
        missing->SetName(QStringLiteral("Gibt es nicht"));
        cake->AddOperation()->SetText(QStringLiteral("Backen."));
        // Small, as stored, so that the file stays small.
        if (withPictures) {
            cake->Images().Add()->SetPicture(filled(8, 6, qRgb(200, 120, 40)));
            pastry->Images().Add()->SetPicture(filled(6, 8, qRgb(230, 200, 150)));
        }
    }

    // The parameter order differs from the field order of TExchangeFileImport: source comes first
    // in the struct but last here.
    TFileResult load(TImportOptions options, const QString &recipeGroup = {}, const QString &foodGroup = {},
                     const QString &source = {})
    {
        QString name;
        const TFileResult result =
            receiver.LoadExchangeFile(file, TExchangeFileImport{source, recipeGroup, foodGroup, options}, name);
        // The name the reader reports, kept for checks after the call.
        lastName = name;
        return result;
    }
    QString lastName;
};

}

TEST_F(ExchangeFile, PicturesOverThePixelCapShowEmptyAndThoseOverTheRecipesMostAreKeptUnshown)
{
    // Flat 8,000 x 8,000 pictures take a few kilobytes each in the file.
    QImage huge(8000, 8000, QImage::Format_Mono);
    huge.fill(0);
    // Per case: how many huge and how many small pictures are sent, the small pictures' size, the
    // size the first small picture has after reading, and the expected count of dropped pictures.
    const struct {
        int huge;
        int small;
        QSize smallSize;
        QSize kept;
        int leftOut;
    } cases[] = {
        {1, 1, QSize(1600, 1200), QSize(400, 300), 0},
        {4, 1, QSize(1600, 1200), QSize(400, 300), 0},
        {12, 1, QSize(1600, 1200), QSize(400, 300), 0},
        // Kept as stored beyond those shown, so none is dropped.
        {0, TRecipeImageList::MaxPictures + 1, QSize(2, 2), QSize(2, 2), 0},
    };
    // A fresh sender for each case, so earlier pictures never mix with later ones.
    for (const auto &c : cases) {
        TData sender;
        TRecipe &recipe = *sender.Recipes().Add();
        recipe.SetName(QStringLiteral("Bilderbogen"));
        recipe.Images().SetUsePNG(true);
        for (int i = 0; i < c.huge; ++i)
            recipe.Images().Add()->SetPicture(huge);
        for (int i = 0; i < c.small; ++i)
            recipe.Images().Add()->SetPicture(filled(c.smallSize.width(), c.smallSize.height(), qRgb(200, 120, 40)));
        ASSERT_EQ(sender.SaveExchangeFile(file, recipe), TFileResult::Success);

        TData reader;
        // Zeroed before the first read, because the count adds up over loads.
        reader.ResetImportDroppedPictures();
        QString name;
        ASSERT_EQ(reader.LoadExchangeFile(file, TExchangeFileImport(), name), TFileResult::Success) << c.huge;
        ASSERT_EQ(reader.ImpRecipes().Count(), 1);
        const TRecipe &read = *reader.ImpRecipes().Items(0);
        // Too large to show, they are kept as the file holds them.
        ASSERT_EQ(read.ImageCount(), std::min(c.huge + c.small, TRecipeImageList::MaxPictures)) << c.huge;
        for (int i = 0; i < c.huge; ++i)
            EXPECT_TRUE(read.GetImage(i)->Picture().isNull()) << c.huge;
        // Index c.huge is the first small picture; in the last case c.huge is 0, so it is index 0.
        // A 1600x1200 picture is expected back at 400x300.
        EXPECT_EQ(read.GetImage(c.huge)->Picture().size(), c.kept);
        EXPECT_EQ(reader.ImportDroppedPictures(), c.leftOut) << c.huge;
        // A second file adds its count.
        ASSERT_EQ(reader.LoadExchangeFile(file, TExchangeFileImport(), name), TFileResult::Success);
        // Reading the same file again must double the dropped count; every listed case expects 0,
        // so this checks that it stays 0.
        EXPECT_EQ(reader.ImportDroppedPictures(), 2 * c.leftOut) << c.huge;
    }
}

TEST_F(ExchangeFile, ARecipeWithoutIngredientsHasTheFileLayout)
{
    TRecipe &soup = *data.Recipes().Add();
    soup.SetName(QStringLiteral("Brühe"));
    soup.AddGroup(recipeGroup(QStringLiteral("Suppen")));
    ASSERT_EQ(data.SaveExchangeFile(file, soup), TFileResult::Success);

    const QByteArray bytes = FileBytes(file);
    const QByteArray record = recordOf(soup);
    // The file starts with a 21-byte header made of the text and trailing spaces.
    EXPECT_EQ(bytes.left(21), QByteArray("Rezept4.9.1          "));
    EXPECT_EQ(bytes.mid(21, record.size()), record);
    EXPECT_EQ(bytes.mid(21 + record.size(), 81), groupField("Suppen"));
    EXPECT_EQ(bytes.size(), 21 + record.size() + 81 + 4);
    EXPECT_EQ(bytes.right(4), QByteArray(4, '\0'));
}

TEST_F(ExchangeFile, UsedRecipesAndFoodsAreWrittenAndReadOnceEach)
{
    buildCake();
    ASSERT_EQ(data.SaveExchangeFile(file, *cake), TFileResult::Success);
    const QByteArray bytes = FileBytes(file);
    // Offset of the used-recipe count: header, the cake's record, then one group field, which
    // holds an empty name because the cake has no group.
    const qsizetype usedCount = 21 + recordOf(*cake).size() + 81;
    // The recipe that does not exist is not counted.
    EXPECT_EQ(countAt(bytes, usedCount), 1);
    // Skips the 2-byte used count, pastry's record and pastry's group field to reach the food
    // count.
    const qsizetype foodCount = usedCount + 2 + recordOf(*pastry).size() + 81;
    // Flour once per ingredient, then the sub-recipe's butter.
    EXPECT_EQ(countAt(bytes, foodCount), 3);
    // The foods' pictures are stored as PNG, the recipes' as the database stores them.
    EXPECT_EQ(bytes.count(QByteArray("\x89PNG\r\n")), 3);

    // Without the Foods option no food is imported, but both recipes are.
    EXPECT_EQ(load({}), TFileResult::Success);
    EXPECT_EQ(lastName, QStringLiteral("Apfelkuchen"));
    EXPECT_EQ(receiver.ImpFoods().Count(), 0);
    ASSERT_EQ(receiver.ImpRecipes().Count(), 2);

    EXPECT_EQ(load(TImportOption::Foods), TFileResult::Success);
    // Three food entries are read, yet two foods result: the second flour entry has the same
    // identifier as the first.
    ASSERT_EQ(receiver.ImpFoods().Count(), 2);
    for (const TFood *sent : {flour, butter}) {
        const TFood *food = receiver.ImpFoods().FindByID(sent->ID());
        ASSERT_NE(food, nullptr);
        EXPECT_EQ(food->Name(), sent->Name());
        ASSERT_TRUE(food->HasPicture());
        EXPECT_EQ(food->Picture().size(), sent->Picture().size());
        // Point (5, 5) lies inside both the 200x150 and the 100x150 pictures.
        EXPECT_EQ(food->Picture().pixel(5, 5), sent->Picture().pixel(5, 5));
    }
    // Every reading adds the main recipe; the sub-recipe is there by its identifier.
    EXPECT_EQ(receiver.ImpRecipes().Count(), 3);

    // ... or by its name.
    TData other;
    // Same name in other letter case; the reader matches it, so only the main recipe is added and
    // the count goes from 1 to 2.
    other.ImpRecipes().Add()->SetName(QStringLiteral("MÜRBETEIG"));
    QString name;
    EXPECT_EQ(other.LoadExchangeFile(file, TExchangeFileImport(), name), TFileResult::Success);
    EXPECT_EQ(other.ImpRecipes().Count(), 2);
}

TEST_F(ExchangeFile, ARoundTripKeepsEveryFieldIdentifierAndPicture)
{
    buildCake();
    cake->SetComment(QStringLiteral("Mit Sahne"));
    cake->SetLink(QStringLiteral("https://www.example.org/kuchen"));
    cake->SetPortions(12);
    cake->SetRating(7);
    cake->SetSkill(2);
    cake->SetPreparationTime(2700);
    cake->SetCookingTime(3600);
    cake->SetUserField(2, QStringLiteral("Sonntag"));
    cake->SetTypes(TRecipeTypes{TRecipeType::rtDessert});
    cake->SetFlags(TRecipeFlags{TRecipeFlag::rfVegetarian});
    pastry->SetSource(QStringLiteral("Omas Heft"));
    pastry->SetPersons(QStringLiteral("Anna"));
    ASSERT_EQ(data.SaveExchangeFile(file, *cake), TFileResult::Success);

    ASSERT_EQ(load(TImportOption::Foods), TFileResult::Success);
    ASSERT_EQ(receiver.ImpRecipes().Count(), 2);
    // The main recipe is read first and the sub-recipe after it.
    TRecipe &cakeRead = *receiver.ImpRecipes().Items(0);
    TRecipe &pastryRead = *receiver.ImpRecipes().Items(1);
    EXPECT_TRUE(SameID(pastryRead.ID(), pastry->ID()));
    EXPECT_TRUE(SameID(cakeRead.ID(), cake->ID()));
    // The records written again are those sent, pictures and identifiers of
    // ingredients and steps included.
    EXPECT_EQ(recordOf(cakeRead), recordOf(*cake));
    EXPECT_EQ(recordOf(pastryRead), recordOf(*pastry));
    EXPECT_EQ(pastryRead.ImageCount(), 1);
    // The ingredient points at the receiver's own copy of the sub-recipe, not at the sender's.
    EXPECT_EQ(cakeRead.GetIngredient(1)->Recipe(), &pastryRead);
}

TEST_F(ExchangeFile, GroupsAreTakenAsTheOptionsSay)
{
    buildCake(false);
    cake->AddGroup(recipeGroup(QStringLiteral("Kuchen")));
    pastry->AddGroup(recipeGroup(QStringLiteral("Teige")));
    ASSERT_EQ(data.SaveExchangeFile(file, *cake), TFileResult::Success);

    struct Case {
        const char *label;
        TImportOptions options;
        QString recipeGroup;
        QString foodGroup;
        QStringList existing;
        QStringList cakeGroups;
        QStringList pastryGroups;
        QString flourGroup;
        QString butterGroup;
        int recipeGroupCount;
    };
    QStringList full;
    // 64 existing groups; in the "full" case the expected result is no groups on either recipe or
    // food, and the group count stays at 64.
    for (int i = 0; i < 64; ++i)
        full << QStringLiteral("G%1").arg(i);
    const TImportOptions all = TImportOption::RecipeGroups | TImportOption::Foods | TImportOption::FoodGroups;
    // "given" puts the named groups on every recipe and food, butter included, which has none
    // stored. In the case-insensitive case, KUCHEN and backzutaten are reused and only Teige is
    // added, so there are 3 groups.
    const Case cases[] = {
        {"none", TImportOption::Foods, {}, {}, {}, {}, {}, {}, {}, 0},
        {"stored", all, {}, {}, {}, {"Kuchen"}, {"Teige"}, "Backzutaten", {}, 2},
        {"given", all, "Import", "Vorrat", {}, {"Import"}, {"Import"}, "Vorrat", "Vorrat", 1},
        {"without regard to case", all, {}, {}, {"KUCHEN", "backzutaten"}, {"KUCHEN"}, {"Teige"}, "backzutaten", {}, 3},
        {"full", all, "Import", "Vorrat", full, {}, {}, {}, {}, 64},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TData target;
        for (const QString &name : c.existing) {
            // The same names go into both group lists, so the food groups are matched the same way
            // as the recipe groups.
            target.ImpRecipeGroups().Add()->SetName(name);
            target.ImpFoodGroups().Add()->SetName(name);
        }
        QString name;
        ASSERT_EQ(target.LoadExchangeFile(file, TExchangeFileImport{{}, c.recipeGroup, c.foodGroup, c.options}, name),
                  TFileResult::Success);
        ASSERT_EQ(target.ImpRecipes().Count(), 2);
        EXPECT_EQ(groupNamesOf(*target.ImpRecipes().Items(0)), c.cakeGroups);
        EXPECT_EQ(groupNamesOf(*target.ImpRecipes().Items(1)), c.pastryGroups);
        ASSERT_EQ(target.ImpFoods().Count(), 2);
        EXPECT_EQ(target.ImpFoods().FindByID(flour->ID())->GroupName(), c.flourGroup);
        EXPECT_EQ(target.ImpFoods().FindByID(butter->ID())->GroupName(), c.butterGroup);
        EXPECT_EQ(target.ImpRecipeGroups().Count(), c.recipeGroupCount);
    }
}

TEST_F(ExchangeFile, TheSourceGoesToEveryRecipeRead)
{
    buildCake(false);
    ASSERT_EQ(data.SaveExchangeFile(file, *cake), TFileResult::Success);
    ASSERT_EQ(load({}, {}, {}, QStringLiteral("Austausch")), TFileResult::Success);
    ASSERT_EQ(receiver.ImpRecipes().Count(), 2);
    EXPECT_EQ(receiver.ImpRecipes().Items(0)->Source(), QStringLiteral("Austausch"));
    EXPECT_EQ(receiver.ImpRecipes().Items(1)->Source(), QStringLiteral("Austausch"));
}

TEST_F(ExchangeFile, PicturesLeftInTheDatabaseAreCompletedAsStored)
{
    buildCake();
    const QString db = folder + QStringLiteral("/db.rez");
    // Points saving at the database file, so pictures that were not loaded can be read from it.
    Settings.Current_FileName = db;
    ASSERT_EQ(data.SaveDatabase(db, data.Recipes(), false, false, false), TFileResult::Success);

    // Keeps pictures unloaded after opening, so the save has to complete them itself.
    Settings.AutoLoadImages = false;
    TData opened;
    ASSERT_EQ(opened.OpenDatabase(db, opened.Recipes(), false, true), TFileResult::Success);
    TRecipe &cakeOpened = *opened.Recipes().FindByName(QStringLiteral("Apfelkuchen"));
    TRecipe &pastryOpened = *opened.Recipes().FindByName(QStringLiteral("Mürbeteig"));
    ASSERT_FALSE(cakeOpened.PicturesLoaded());
    ASSERT_EQ(opened.SaveExchangeFile(file, cakeOpened), TFileResult::Success);
    // Saving the cake also loaded the pictures of its sub-recipe.
    EXPECT_TRUE(pastryOpened.PicturesLoaded());

    ASSERT_EQ(load({}), TFileResult::Success);
    ASSERT_EQ(receiver.ImpRecipes().Items(0)->ImageCount(), 1);
    EXPECT_EQ(receiver.ImpRecipes().Items(0)->GetImage(0)->StoredBytes(), cakeOpened.GetImage(0)->StoredBytes());
    EXPECT_FALSE(cakeOpened.GetImage(0)->StoredBytes().isEmpty());

    // Without the database file the pictures cannot be completed: nothing is written.
    TData lazy;
    ASSERT_EQ(lazy.OpenDatabase(db, lazy.Recipes(), false, true), TFileResult::Success);
    // With the database file gone, the unloaded pictures cannot be completed; the save must report
    // DependentNotWritten and create no file.
    ASSERT_TRUE(QFile::remove(db));
    const QString other = folder + QStringLiteral("/456.ref");
    EXPECT_EQ(lazy.SaveExchangeFile(other, *lazy.Recipes().FindByName(QStringLiteral("Apfelkuchen"))),
              TFileResult::DependentNotWritten);
    EXPECT_FALSE(QFileInfo::exists(other));
}

TEST_F(ExchangeFile, AFailedWriteLeavesNoPartialFile)
{
    buildCake();
    // Its folder does not exist: the result is CannotCreate and the folder is not created either.
    EXPECT_EQ(data.SaveExchangeFile(folder + QStringLiteral("/fehlt/1.ref"), *cake), TFileResult::CannotCreate);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/fehlt")));

    ASSERT_EQ(data.SaveExchangeFile(file, *pastry), TFileResult::Success);
    const QByteArray old = FileBytes(file);
    // On a full disk, in a child process that writes to its own copy of the folder.
    const int result = RunWithResourceLimits({.fileBytes = 4096}, [&] {
                           const int saved = int(data.SaveExchangeFile(file, *cake));
                           return FileBytes(file) == old
                                          && QDir(folder).entryList(QDir::Files) == QStringList({QStringLiteral("123.ref")})
                                      ? saved
                                      : 99;
                       }).ExitCode;
    EXPECT_EQ(result, int(TFileResult::WriteError)) << "99: the old file changed or another stayed beside it";
}

TEST_F(ExchangeFile, OtherFilesAreRefused)
{
    buildCake(false);
    const QString db = folder + QStringLiteral("/db.rez");
    Settings.Current_FileName = db;
    ASSERT_EQ(data.SaveDatabase(db, data.Recipes(), false, false, false), TFileResult::Success);
    ASSERT_EQ(data.SaveExchangeFile(file, *cake), TFileResult::Success);
    EXPECT_EQ(receiver.GetExchangeFileRecipeName(file), QStringLiteral("Apfelkuchen"));

    // Starts non-empty, so the check below shows that a refused file clears the name.
    QString name = QStringLiteral("alt");
    EXPECT_EQ(receiver.LoadExchangeFile(db, TExchangeFileImport(), name), TFileResult::WrongKind);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(receiver.LoadExchangeFile(folder + QStringLiteral("/fehlt.ref"), TExchangeFileImport(), name),
              TFileResult::Missing);
    EXPECT_EQ(receiver.GetExchangeFileRecipeName(db), QString());
    EXPECT_EQ(receiver.GetExchangeFileRecipeName(folder + QStringLiteral("/fehlt.ref")), QString());
    QFile shortFile(folder + QStringLiteral("/kurz.ref"));
    ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
    // Shorter than the 21-byte header, so reading fails with ReadError and imports nothing.
    shortFile.write("Rezept4.9");
    shortFile.close();
    EXPECT_EQ(receiver.LoadExchangeFile(shortFile.fileName(), TExchangeFileImport(), name), TFileResult::ReadError);
    EXPECT_EQ(receiver.ImpRecipes().Count(), 0);

    // A file that exists but cannot be opened, in a folder everybody may enter.
    QTemporaryDir open(QDir::tempPath() + QStringLiteral("/kulinaro-ref-XXXXXX"));
    const QString locked = open.filePath(QStringLiteral("gesperrt.ref"));
    ASSERT_TRUE(QFile::copy(file, locked));
    // No permissions at all, so the file exists but cannot be opened.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    TFileResult result = TFileResult::Success;
    {
        // The inner block limits ReadOnlyFolder to the single load call.
        ReadOnlyFolder readOnly(open.path());
        result = receiver.LoadExchangeFile(locked, TExchangeFileImport(), name);
    }
    EXPECT_EQ(result, TFileResult::ReadError);
    EXPECT_EQ(receiver.ImpRecipes().Count(), 0);
}

TEST_F(ExchangeFile, DamagedCopiesGiveOnlyReadResults)
{
    buildCake();
    cake->AddGroup(recipeGroup(QStringLiteral("Kuchen")));
    ASSERT_EQ(data.SaveExchangeFile(file, *cake), TFileResult::Success);
    const QByteArray sent = FileBytes(file);
    const QString damaged = folder + QStringLiteral("/kaputt.ref");
    const TImportOptions all = TImportOption::RecipeGroups | TImportOption::Foods | TImportOption::FoodGroups;
    // WrongKind is allowed for a damaged header, but seen must equal expected exactly: each of the
    // three results must occur for these inputs, and WrongKind must not.
    const std::set<TFileResult> allowed{TFileResult::Success, TFileResult::ReadError, TFileResult::SectionUnreadable,
                                        TFileResult::WrongKind};
    // Cut inside the main record, after it, or inside the foods.
    const std::set<TFileResult> expected{TFileResult::Success, TFileResult::ReadError, TFileResult::SectionUnreadable};
    std::set<TFileResult> seen;
    const auto readDamaged = [&](const QByteArray &bytes) {
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
        out.close();
        // Emptied before each read, so a partial import from one copy does not carry into the
        // next.
        receiver.ImpRecipes().Clear();
        receiver.ImpFoods().Clear();
        QString name;
        const TFileResult result = receiver.LoadExchangeFile(damaged, TExchangeFileImport{{}, {}, {}, all}, name);
        EXPECT_TRUE(allowed.count(result)) << int(result) << " at " << bytes.size();
        seen.insert(result);
    };
    // Cuts the file every 71 bytes, from an empty file up to just short of the whole.
    for (qsizetype length = 0; length < sent.size(); length += 71)
        readDamaged(sent.left(length));
    // A fixed seed, so the same 150 bits are flipped on every run.
    std::mt19937 random(34);
    for (int i = 0; i < 150; ++i) {
        QByteArray flipped = sent;
        const auto position = qsizetype(random() % std::uint32_t(sent.size()));
        // Flips one bit in one byte.
        flipped[position] = char(flipped[position] ^ (1 << (random() % 8)));
        readDamaged(flipped);
    }
    EXPECT_EQ(seen, expected);
}
