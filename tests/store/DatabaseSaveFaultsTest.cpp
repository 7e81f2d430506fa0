#include "RecordingWindows.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "platform/MachineFaults.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A saved database with a picture and a food table with a group symbol, both
// changed since: what a failing machine must leave as it was.
struct DatabaseSaveFaults : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    RecordingWindows windows;
    TData data;
    QString folder;
    QString db;
    QString foodTable;
    QByteArray savedDatabase;
    QByteArray savedFoodTable;

    void SetUp() override
    {
        folder = TestEnvironment::makeTempFolder(QStringLiteral("save-faults"));
        db = folder + QStringLiteral("/db.rez");
        foodTable = folder + QStringLiteral("/db.leb");
        Settings.LogRecipes = false;
        Settings.AutoAddDietlist_FileName.clear();
        Settings.AutoLoadImages = true;
        Settings.Current_FileName = db;

        data.RecipeGroups().Add()->SetName(QStringLiteral("Suppen"));
        TRecipe *soup = data.Recipes().Add();
        soup->SetName(QStringLiteral("Linsensuppe"));
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        soup->Images().AddPicture(picture);
        data.FoodGroups().Add()->SetName(QStringLiteral("Gemüse"));
        data.Foods().Add()->SetName(QStringLiteral("Linsen"));
        ASSERT_EQ(save(), TFileResult::Success);
        savedDatabase = FileBytes(db);
        savedFoodTable = FileBytes(foodTable);

        data.Recipes().Items(0)->SetName(QStringLiteral("Kürbissuppe"));
        data.Foods().Items(0)->SetName(QStringLiteral("Kürbis"));
        ASSERT_TRUE(data.RecipeDBModified());
        ASSERT_TRUE(data.FoodTableModified());
    }
    void TearDown() override
    {
        SyncFaults::FailFilesEndingWith(QString());
        ImageWriterFaults::NextAllocationFails = false;
        ImageWriterFaults::RefuseSize({});
        windows.UnregisterAll();
    }

    TFileResult save() { return data.SaveDatabase(db, data.Recipes(), true, false, false); }
    // Only the database's files: no temporary file stayed behind.
    QStringList files() const { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

// A disk that fails to sync a file keeps that file as it was and its changes
// unsaved; the other file of the database is written. Only the food table's
// failure leaves the recipes saved, and says so.
TEST_F(DatabaseSaveFaults, AFailedSyncKeepsTheOldFileAndItsChangesUnsaved)
{
    SyncFaults::FailFilesEndingWith(QStringLiteral(".rez"));
    EXPECT_EQ(save(), TFileResult::WriteError);
    EXPECT_EQ(FileBytes(db), savedDatabase);
    EXPECT_TRUE(data.RecipeDBModified());
    EXPECT_TRUE(data.Recipes().Modified());
    EXPECT_FALSE(data.FoodTableFailedAlone());
    EXPECT_NE(FileBytes(foodTable), savedFoodTable) << "the food table is still written";
    EXPECT_FALSE(data.FoodTableModified());
    EXPECT_EQ(files(), QStringList({QStringLiteral("db.leb"), QStringLiteral("db.rez")}));

    data.Foods().Items(0)->SetName(QStringLiteral("Rote Linsen"));
    const QByteArray foodTableBefore = FileBytes(foodTable);
    SyncFaults::FailFilesEndingWith(QStringLiteral(".leb"));
    EXPECT_EQ(save(), TFileResult::DependentNotWritten);
    EXPECT_TRUE(data.FoodTableFailedAlone());
    EXPECT_EQ(FileBytes(foodTable), foodTableBefore);
    EXPECT_TRUE(data.FoodTableModified());
    EXPECT_TRUE(data.Foods().Modified());
    EXPECT_NE(FileBytes(db), savedDatabase);
    EXPECT_FALSE(data.RecipeDBModified());
    EXPECT_EQ(files(), QStringList({QStringLiteral("db.leb"), QStringLiteral("db.rez")}));

    SyncFaults::FailFilesEndingWith(QString());
    EXPECT_EQ(save(), TFileResult::Success);
    EXPECT_FALSE(data.FoodTableFailedAlone());
    EXPECT_FALSE(data.FoodTableModified());
}

// Out of memory inside Qt's image writer, Qt may keep a lock taken: the save
// fails before the food table's symbols would go through the writer again,
// even when memory came back meanwhile.
TEST_F(DatabaseSaveFaults, OutOfMemoryInQtsImageWriterEndsTheSaveBeforeTheFoodTable)
{
    ImageWriterFaults::NextAllocationFails = true;
    EXPECT_EQ(save(), TFileResult::WriteError);
    EXPECT_FALSE(ImageWriterFaults::NextAllocationFails) << "a picture of the database was encoded";
    EXPECT_EQ(FileBytes(db), savedDatabase);
    EXPECT_EQ(FileBytes(foodTable), savedFoodTable);
    EXPECT_TRUE(data.RecipeDBModified());
    EXPECT_TRUE(data.FoodTableModified());
    EXPECT_FALSE(data.FoodTableFailedAlone());
    EXPECT_EQ(files(), QStringList({QStringLiteral("db.leb"), QStringLiteral("db.rez")}));
}

// The encoder refuses a picture without a throw, as libpng does when it gets
// no memory: the save of the file that holds the picture fails as a whole,
// that file stays byte for byte as it was, no temporary file stays, and its
// changes stay unsaved. The next save writes the picture.
TEST_F(DatabaseSaveFaults, APictureItsEncoderRefusesFailsTheSaveOfItsFile)
{
    const auto filled = [](QSize size, QRgb colour) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        return picture;
    };
    const struct {
        const char *picture;
        bool inFoodTable;
        // Gives the picture and the size its encoder sees.
        std::function<QSize()> give;
        std::function<bool(const TData &)> kept;
    } cases[] = {
        {"a recipe's picture", false,
         [&] { return data.Recipes().Items(0)->GetImage(0)->Picture().size(); },
         [](const TData &read) { return read.Recipes().Items(0)->ImageCount() == 1; }},
        {"a recipe group's picture", false,
         [&] {
             data.RecipeGroups().Items(0)->SetPicture(filled(QSize(50, 40), qRgb(0, 0, 200)));
             return data.RecipeGroups().Items(0)->Picture().size();
         },
         [](const TData &read) { return read.RecipeGroups().Items(0)->HasPicture(); }},
        {"a person's picture", false,
         [&] {
             TPerson *person = data.PersonList().Add();
             person->SetName(QStringLiteral("Anna"));
             person->SetPicture(filled(QSize(30, 40), qRgb(200, 0, 0)));
             return person->Picture().size();
         },
         [](const TData &read) { return read.PersonList().Count() == 1 && read.PersonList().Items(0)->HasPicture(); }},
        {"a food's picture", true,
         [&] {
             data.Foods().Items(0)->SetPicture(filled(QSize(20, 15), qRgb(0, 200, 0)));
             return data.Foods().Items(0)->Picture().size();
         },
         [](const TData &read) { return read.Foods().Items(0)->HasPicture(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picture);
        data.Recipes().Items(0)->SetName(data.Recipes().Items(0)->Name() + QStringLiteral(" neu"));
        data.Foods().Items(0)->SetName(data.Foods().Items(0)->Name() + QStringLiteral(" neu"));
        const QString failing = c.inFoodTable ? foodTable : db;
        const QByteArray before = FileBytes(failing);
        ImageWriterFaults::RefuseSize(c.give());
        EXPECT_EQ(save(), c.inFoodTable ? TFileResult::DependentNotWritten : TFileResult::WriteError);
        EXPECT_EQ(data.FoodTableFailedAlone(), c.inFoodTable);
        EXPECT_EQ(FileBytes(failing), before);
        EXPECT_EQ(c.inFoodTable ? data.FoodTableModified() : data.RecipeDBModified(), true);
        EXPECT_EQ(files(), QStringList({QStringLiteral("db.leb"), QStringLiteral("db.rez")}));

        ImageWriterFaults::RefuseSize({});
        ASSERT_EQ(save(), TFileResult::Success);
        EXPECT_FALSE(data.RecipeDBModified());
        EXPECT_FALSE(data.FoodTableModified());
        TData read;
        ASSERT_EQ(read.OpenDatabase(db, read.Recipes(), false, true), TFileResult::Success);
        EXPECT_TRUE(c.kept(read));
    }
}
