/*
 * Checks that pictures read from a recipe database or a food table are written back byte for byte,
 * even when they cannot be decoded into an image. Each test builds data with pictures and saves
 * it. Where needed, it swaps a stored picture in the file for an undecodable one of the same
 * length. A second data set then opens the files and saves them again, and the test looks for the
 * stored bytes in the new files.
 */
#include "RecordingWindows.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "model/Dealer.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Origin.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/PictureRoutines.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "platform/BinaryWriter.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <gtest/gtest.h>

namespace {

// Fills every pixel from its position and the seed, so pictures of equal size but different seeds
// encode to different bytes that can be found in a file.
QImage pattern(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * seed) % 256, (y * 5 + seed * 40) % 256, (x * y + seed) % 256));
    return image;
}

// The picture made one the door cannot show, as long as it was: a bitmap of a
// depth no bitmap has, or a PNG whose compressed pixels are noise.
QByteArray unshowable(const QByteArray &encoded)
{
    // The result keeps the input's length, so it can replace the stored picture in place without
    // moving the bytes after it.
    QByteArray broken = encoded;
    if (broken.startsWith("BM")) {
        // Bytes 28 and 29 of a bitmap file hold its bits per pixel, and 7 is not a depth a bitmap
        // can have.
        broken[28] = 7;
        broken[29] = 0;
    } else {
        for (qsizetype i = 45; i < broken.size() - 16; ++i)
            broken[i] = char(i * 37);
    }
    return broken;
}

struct StoredPictures : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    RecordingWindows windows;
    // Each fixture makes its own temporary folder and writes the recipe database and the food
    // table beside each other in it.
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("stored-pictures"));
    QString db = folder + QStringLiteral("/db.rez");
    QString foods = folder + QStringLiteral("/db.leb");

    void SetUp() override
    {
        // Settings that saving or opening may read are set to known values before each test.
        Settings.Current_FileName.clear();
        Settings.LogRecipes = false;
        Settings.AutoAddDietlist_FileName.clear();
        Settings.AutoLoadImages = true;
    }
    void TearDown() override { windows.UnregisterAll(); }
};

} // namespace

// The pictures of the reference lists are kept as the files hold them: one
// that cannot be shown is opened with its file and saved again byte for byte.
TEST_F(StoredPictures, ReferencePicturesThatCannotBeShownAreWrittenBackAsStored)
{
    TData data;
    data.RecipeGroups().SetUsePNGImageFormat(true);
    TRecipeGroup &group = *data.RecipeGroups().Add();
    group.SetName(QStringLiteral("Suppen"));
    group.SetIcon(pattern(QSize(16, 16), 1));
    group.SetPicture(pattern(QSize(400, 300), 2));
    TOrigin &origin = *data.Origins().Add();
    origin.SetName(QStringLiteral("Italien"));
    origin.SetFlag(pattern(QSize(16, 16), 3));
    TPerson &person = *data.PersonList().Add();
    person.SetName(QStringLiteral("Anna"));
    person.SetPicture(pattern(QSize(60, 80), 4));
    TFoodGroup &fruit = *data.FoodGroups().Add();
    fruit.SetName(QStringLiteral("Obst"));
    fruit.SetIcon(pattern(QSize(16, 16), 5));
    TDealer &market = *data.Dealers().Add();
    market.SetName(QStringLiteral("Markt"));
    market.SetLogo(pattern(QSize(16, 16), 6));
    data.Foods().Add()->SetName(QStringLiteral("Apfel"));
    ASSERT_EQ(data.SaveDatabase(db, data.Recipes(), true, false, false), TFileResult::Success);
    ASSERT_EQ(data.SaveFoodTable(foods, data.Foods(), false, false), TFileResult::Success);

    BinaryWriter fruitRecord;
    // The food group's record as written to a stream; its first 4 + 10 + 4 + 81 + 8 = 107 bytes
    // come before the symbol, so the rest of the record is the symbol as stored.
    fruit.WriteToStream(fruitRecord, 0);
    // Colour, identifier, index, name and change time come before the symbol.
    const QByteArray fruitSymbol = fruitRecord.bytes().sliced(4 + 10 + 4 + 81 + 8);
    const struct {
        const char *what;
        QString file;
        QByteArray picture;
    } cases[] = {
        {"recipe group symbol", db, EncodePicture(group.Icon(), false)},
        {"recipe group picture", db, EncodePicture(group.Picture(), true)},
        {"origin flag", db, EncodePicture(origin.Flag(), false)},
        {"person picture", db, EncodePicture(person.Picture(), false)},
        {"food group symbol", foods, fruitSymbol},
        {"dealer logo", foods, EncodePicture(market.Logo(), false)},
    };
    // Each stored picture must appear in its file exactly as encoded, and its first match is then
    // replaced there by unshowable bytes of the same length.
    for (const auto &c : cases) {
        QByteArray bytes = FileBytes(c.file);
        const qsizetype at = bytes.indexOf(c.picture);
        ASSERT_GE(at, 0) << c.what;
        ASSERT_TRUE(BinaryWriter::saveFile(c.file, bytes.replace(at, c.picture.size(), unshowable(c.picture))));
    }

    TData opened;
    ASSERT_EQ(opened.OpenDatabase(db, opened.Recipes(), false, true), TFileResult::Success);
    ASSERT_EQ(opened.RecipeGroups().Count(), 1);
    // The recipe group picture and the dealer logo open as null images, since their bytes no
    // longer decode.
    EXPECT_TRUE(opened.RecipeGroups().Items(0)->Picture().isNull());
    ASSERT_EQ(opened.Dealers().Count(), 1);
    EXPECT_TRUE(opened.Dealers().Items(0)->Logo().isNull());
    ASSERT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::Success);
    ASSERT_EQ(opened.SaveFoodTable(foods, opened.Foods(), false, false), TFileResult::Success);
    // After saving again, every file still holds the unshowable bytes unchanged.
    for (const auto &c : cases)
        EXPECT_TRUE(FileBytes(c.file).contains(unshowable(c.picture))) << c.what;
}

// A recipe keeps the pictures beyond those it shows as the file holds them,
// through a copy (the editor's) and the next save.
TEST_F(StoredPictures, RecipePicturesBeyondTheShownOnesAreWrittenBackAsStored)
{
    TData data;
    TRecipe &recipe = *data.Recipes().Add();
    recipe.SetName(QStringLiteral("Bilderbogen"));
    recipe.Images().SetUsePNG(true);
    // Two more pictures than a recipe shows, so the extra ones exist only in the stored block.
    const int stored = TRecipeImageList::MaxPictures + 2;
    for (int i = 0; i < stored; ++i)
        recipe.Images().Add()->SetPicture(pattern(QSize(4, 3), i));
    BinaryWriter block;
    // The image list's own stream form; both after the first save and after the resave, this whole
    // block must be found in the database file.
    ASSERT_TRUE(recipe.Images().SaveToStream(block));
    ASSERT_EQ(data.SaveDatabase(db, data.Recipes(), true, false, false), TFileResult::Success);
    ASSERT_TRUE(FileBytes(db).contains(block.bytes()));

    TData opened;
    ASSERT_EQ(opened.OpenDatabase(db, opened.Recipes(), false, true), TFileResult::Success);
    ASSERT_EQ(opened.Recipes().Count(), 1);
    TRecipe &read = *opened.Recipes().Items(0);
    // The opened recipe shows only MaxPictures of the stored pictures.
    EXPECT_EQ(read.ImageCount(), TRecipeImageList::MaxPictures);
    TRecipe edited;
    // A copy to a separate recipe and back, as an editor makes it, must keep the stored pictures
    // beyond the shown ones.
    edited.AssignFrom(read, false);
    read.AssignFrom(edited, false);
    ASSERT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::Success);
    EXPECT_TRUE(FileBytes(db).contains(block.bytes()));
}
