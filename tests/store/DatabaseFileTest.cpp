/*
 * Exercises TData's reading and writing of recipe database files and their food tables on disk.
 * Files are built byte by byte from the helper encoders below, taken from a stored sample, or
 * saved by the fixture itself. The DatabaseFile fixture gives each test a folder, scripted
 * prompts, recorded window calls and settings set in SetUp. TearDown clears the window
 * registrations and the worker fault switches, which outlive a test. Topics run from the saved
 * layout and older versions through damaged sections, unreadable food tables and pictures left in
 * the file to backups and failures of threads, memory and disk space.
 */
#include "ResourceLimit.h"
#include "OldRecipeRecord.h"
#include "RecordingWindows.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Origin.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "model/RecipeList.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"
#include "platform/FileLink.h"
#include "platform/FileStamp.h"
#include "platform/WorkerThreads.h"
#include "store/Data.h"
#include "util/PromptService.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>


namespace {

// A picture with many colours, so that its encodings differ from encoder to encoder.
QImage photo(int width, int height)
{
    // Each channel follows a different function of x and y, so neighbouring pixels differ; at x =
    // 40, y = 3 the colour is (283 % 256, 15, 120) = (27, 15, 120).
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 5) % 256, (x * y) % 256));
    return image;
}

QByteArray encoded(const QImage &image, const char *format, int quality = -1, bool withText = false)
{
    // QBuffer writes straight into bytes, returned once the writer is done; a quality of -1 leaves
    // the format's default.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (withText)
        writer.setText(QStringLiteral("Description"), QStringLiteral("Foto"));
    writer.write(image);
    return bytes;
}

// A picture taken from a camera's JPEG, stored as a PNG that another program wrote:
// encoding it again here would give other bytes.
QByteArray foreignPng()
{
    QImage fromJpeg;
    // The pixels pass through a JPEG at quality 60 and back, then go into a PNG written with
    // quality 0 and a text entry; tests compare stored bytes against this exact array.
    fromJpeg.loadFromData(encoded(photo(64, 48), "JPEG", 60), "JPEG");
    return encoded(fromJpeg, "PNG", 0, true);
}

// One picture record: identifier, main mark, caption, change time, format byte, file image.
QByteArray pictureRecord(double id, bool isMain, const QByteArray &caption, char format, const QByteArray &image)
{
    // Fields are laid end to end without padding, the caption as a short string of at most 255
    // bytes and the format byte just before the image. StoredBytes later equals that format byte
    // followed by the image.
    return extendedBytes(id) + char(isMain ? 1 : 0) + shortString(caption, 255) + doubleBytes(45000) + format + image;
}

QByteArray pictureBlock(const QList<QByteArray> &records)
{
    // The record count comes first inside the block, and the block is then prefixed with its own
    // length. With int32 values taking four bytes, records of 50 and 70 bytes give a 124-byte
    // block and 128 bytes in all.
    QByteArray block = int32Bytes(int(records.size()));
    for (const QByteArray &record : records)
        block += record;
    return int32Bytes(int(block.size())) + block;
}

QByteArray header(const QString &version)
{
    return MakeFileHeader(version, FileKind::Recipes);
}

// The recipe section of an older file: persons text (1.34 up to 4.00), captions, count, records.
QByteArray recipeSection(const QString &version, const QList<QByteArray> &records)
{
    // Versions 1.44, 1.45 and 3.99 in OlderFilesOpen all fall in the persons range, so each gets
    // that extra empty string.
    QByteArray section;
    if (VersionAtLeast(version, QLatin1StringView("1.34")) && VersionBelow(version, QLatin1StringView("4.00")))
        section += shortString("", 255);
    // Six empty short strings stand for the captions; the count then tells the reader how many
    // records follow.
    for (int i = 0; i < 6; ++i)
        section += shortString("", 255);
    section += int32Bytes(int(records.size()));
    for (const QByteArray &record : records)
        section += record;
    return section;
}

QStringList names(const TRecipeList &recipes)
{
    QStringList result;
    for (int i = 0; i < recipes.Count(); ++i)
        result << recipes.Items(i)->Name();
    return result;
}

// Each recipe as its name, group names, origin and persons.
QStringList recipeTexts(const TRecipeList &recipes)
{
    QStringList result;
    for (int i = 0; i < recipes.Count(); ++i) {
        const TRecipe &recipe = *recipes.Items(i);
        const TOrigin *origin = recipes.Origins()->FindByID(recipe.OriginID());
        result << QStringLiteral("%1|%2|%3|%4")
                      .arg(recipe.Name(), recipe.MainGroupName(), origin ? origin->Name() : QString(), recipe.Persons());
    }
    return result;
}

struct DatabaseFile : ::testing::Test {
    // Declared first, so it is built before and destroyed after every other member, TData
    // included.
    SettingsGuard settings;
    TScriptedPromptService prompts;
    // Built from prompts, so it must stay declared after it, since members are initialised in
    // declaration order.
    TScopedPromptService scopedPrompts{prompts};
    // Records calls to registered windows as strings such as Main.UpdateCaption, which tests
    // filter and compare.
    RecordingWindows windows;
    TData data;
    QString folder;
    QString db;

    void SetUp() override
    {
        folder = TestEnvironment::makeTempFolder(QStringLiteral("database"));
        // Saved databases put their food table db.leb beside this file, as the layout test shows.
        db = folder + QStringLiteral("/db.rez");
        // No database counts as current, and pictures are read at open unless a test turns
        // AutoLoadImages off, as openLazily does.
        Settings.Current_FileName.clear();
        Settings.LogRecipes = false;
        Settings.AutoAddDietlist_FileName.clear();
        Settings.AutoLoadImages = true;
    }
    void TearDown() override
    {
        // The fault switches are global, so a test that sets them and stops early would otherwise
        // hand them to the next test.
        windows.UnregisterAll();
        WorkerFaults::StartsFail = false;
        WorkerFaults::AllocationsFailFrom = 0;
    }

    // Two groups, an origin, a person, a scale unit and three recipes, one with a picture.
    void fill(TData &target)
    {
        // Recipe 1, Apfelkuchen, is the only one given a picture; tests rely on Items(1) being the
        // recipe that waits for its pictures after a lazy open.
        TRecipeGroup *soups = target.RecipeGroups().Add();
        soups->SetName(QStringLiteral("Suppen"));
        TRecipeGroup *cakes = target.RecipeGroups().Add();
        cakes->SetName(QStringLiteral("Kuchen"));
        TOrigin *italy = target.Origins().Add();
        italy->SetName(QStringLiteral("Italien"));
        target.PersonList().AddNamed(QStringLiteral("Anna"));
        target.ScaleUnits().Add(QStringLiteral("Tasse"), QStringLiteral("Tassen"));
        const QList<std::pair<QString, TRecipeGroup *>> recipes{
            {QStringLiteral("Linsensuppe"), soups}, {QStringLiteral("Apfelkuchen"), cakes}, {QStringLiteral("Brühe"), soups}};
        for (const auto &[name, group] : recipes) {
            TRecipe *recipe = target.Recipes().Add();
            recipe->SetName(name);
            recipe->AddGroup(group);
            recipe->SetOrigin(italy);
            recipe->SetPersons(QStringLiteral("Anna"));
        }
        target.Recipes().Items(1)->Images().AddPicture(photo(40, 30));
    }

    TFileResult save(bool backup = false, bool withUnits = true)
    {
        // With backup set, the previous file ends up as db.rez.old, as the backup tests check.
        return data.SaveDatabase(db, data.Recipes(), withUnits, false, backup);
    }
    // The filled database saved as the current one.
    void saveFilled()
    {
        fill(data);
        Settings.Current_FileName = db;
        ASSERT_EQ(save(), TFileResult::Success);
    }
    // The recipes of fill() followed by a group section that cannot be read.
    void writeDamagedGroups()
    {
        fill(data);
        // Written by hand so that the recipes are whole and only what follows them is broken.
        BinaryWriter writer;
        writer.writeBytes(header(QStringLiteral("4.9.1")));
        writer.writeShortString(QStringLiteral("db.leb"), 255);
        ASSERT_TRUE(data.Recipes().SaveToStream(writer));
        // A group count beyond what the section can hold.
        writer.writeInt32(5000);
        writer.writeInt32(7);
        ASSERT_TRUE(writer.save(db));
    }
    // Opened as the current database, pictures left in the file.
    void openLazily(TData &target)
    {
        // The setting stays off afterwards, so a later open in the same test reads pictures lazily
        // too unless the test turns it on again.
        Settings.AutoLoadImages = false;
        ASSERT_EQ(target.OpenDatabase(db, target.Recipes(), false, true), TFileResult::Success);
    }
};

}

TEST_F(DatabaseFile, SavedFileHasItsLayoutAndReadsBackWhole)
{
    saveFilled();
    EXPECT_FALSE(data.RecipeDBModified());

    const QByteArray bytes = FileBytes(db);
    // The header is the kind text and version, padded with spaces to 21 bytes.
    EXPECT_EQ(bytes.left(21), QByteArray("Rezepte4.9.1         "));
    // The food table takes the database's folder, so its full path is stored, not just the file
    // name.
    const QByteArray foodTable = (folder + QStringLiteral("/db.leb")).toUtf8();
    // Byte 21 is the length of that path, stored as a one-byte short string.
    EXPECT_EQ(int(quint8(bytes[21])), foodTable.size());
    EXPECT_EQ(bytes.mid(22, foodTable.size()), foodTable);
    BinaryReader reader(bytes);
    // 277 = 21 header bytes + 1 length byte + 255 bytes kept for the path, so the recipe section
    // starts at the same offset whatever the path's length.
    ASSERT_TRUE(reader.seek(277));
    TRecipeList section;
    ASSERT_TRUE(section.LoadFromStream(reader, TRecipe::ReadAll, QStringLiteral("4.9.1")));
    EXPECT_EQ(names(section), names(data.Recipes()));

    TData reopened;
    ASSERT_EQ(reopened.OpenDatabase(db, reopened.Recipes(), true, true), TFileResult::Success);
    EXPECT_EQ(recipeTexts(reopened.Recipes()), recipeTexts(data.Recipes()));
    EXPECT_EQ(reopened.RecipeGroups().Count(), 2);
    EXPECT_EQ(reopened.PersonList().Count(), 1);
    ASSERT_NE(reopened.ScaleUnits().FindByName(QStringLiteral("Tasse")), nullptr);
    // Only Apfelkuchen, recipe 1, had a picture in fill().
    EXPECT_EQ(reopened.Recipes().Items(1)->Images().Count(), 1);

    // Units are read only when asked for.
    TData withoutUnits;
    ASSERT_EQ(withoutUnits.OpenDatabase(db, withoutUnits.Recipes(), false, false), TFileResult::Success);
    EXPECT_EQ(withoutUnits.ScaleUnits().FindByName(QStringLiteral("Tasse")), nullptr);
}

// A database with every kind of field and section, written before: saved again
// it gives the same bytes, its pictures read or left in the file.
TEST_F(DatabaseFile, ARichDatabaseIsSavedAgainByteForByte)
{
    const QByteArray stored = FileBytes(TestEnvironment::dataFile(QStringLiteral("database/reich.rez")));
    // The file must be longer than the header plus the 256 bytes the comparison removes.
    ASSERT_GT(stored.size(), FileHeaderSize + 256);
    ASSERT_TRUE(BinaryWriter::saveFile(db, stored));
    // The food table's name holds the folder of the database.
    const auto withoutFoodTableName = [](QByteArray bytes) { return bytes.remove(FileHeaderSize, 256); };
    // Both ways must give the same file: pictures decoded at open are written back in their stored
    // form, and pictures left in the file are copied from it.
    for (const bool pictures : {true, false}) {
        SCOPED_TRACE(pictures ? "pictures read" : "pictures left in the file");
        Settings.AutoLoadImages = pictures;
        TData opened;
        ASSERT_EQ(opened.OpenDatabase(db, opened.Recipes(), true, true), TFileResult::Success);
        ASSERT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::Success);
        EXPECT_TRUE(withoutFoodTableName(FileBytes(db)) == withoutFoodTableName(stored));
    }
}

TEST_F(DatabaseFile, OlderFilesOpen)
{
    struct Case {
        const char *version;
        QByteArray flagsAndTypes;
    };
    // The 1.x records get two zero bytes of flags and types, 3.99 gets three.
    const Case cases[] = {{"1.44", QByteArray(2, '\0')}, {"1.45", QByteArray(2, '\0')}, {"3.99", QByteArray(3, '\0')}};
    for (const Case &c : cases) {
        const QString version = QLatin1String(c.version);
        SCOPED_TRACE(c.version);
        OldRecord soup;
        soup.name = "Erbsensuppe";
        soup.flagsAndTypes = c.flagsAndTypes;
        OldRecord cake = soup;
        cake.name = "Marmorkuchen";
        QByteArray file = header(version);
        // Files before 1.45 hold no food table name, so the recipe section follows the header
        // directly.
        if (VersionAtLeast(version, QLatin1StringView("1.45")))
            file += shortString("C:\\Rezepte\\alt.leb", 255);
        file += recipeSection(version, {soup.bytes(version), cake.bytes(version)});
        const QString fileName = folder + QStringLiteral("/alt%1.rez").arg(version);
        QFile out(fileName);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file);
        out.close();

        TData target;
        ASSERT_EQ(target.OpenDatabase(fileName, target.Recipes(), false, true), TFileResult::Success);
        EXPECT_EQ(names(target.Recipes()), QStringList({QStringLiteral("Erbsensuppe"), QStringLiteral("Marmorkuchen")}));
        // A successful open makes the file the current database.
        EXPECT_EQ(Settings.Current_FileName, fileName);
    }
}

TEST_F(DatabaseFile, DamagedGroupsStillOpenAsCurrentDatabase)
{
    ASSERT_NO_FATAL_FAILURE(writeDamagedGroups());
    data.Foods().Add()->SetName(QStringLiteral("Linsen"));
    // The food table is saved beside db.rez so the open finds one, showing it is read even when
    // the group section fails.
    ASSERT_EQ(data.SaveFoodTable(folder + QStringLiteral("/db.leb"), data.Foods(), false, false), TFileResult::Success);

    windows.Register({RecordingWindows::Main});
    TData opened;
    // SectionUnreadable still counts as an open: the file becomes current and the recipes are
    // usable.
    EXPECT_EQ(opened.OpenDatabase(db, opened.Recipes(), false, true), TFileResult::SectionUnreadable);
    EXPECT_EQ(Settings.Current_FileName, db);
    EXPECT_EQ(opened.Recipes().Count(), 3);
    EXPECT_EQ(opened.Foods().Count(), 1);
    EXPECT_FALSE(opened.RecipeDBModified());
    EXPECT_TRUE(opened.Recipes().EventsEnabled());
    // Only the six refresh calls are kept, and the last six must come in this order, so earlier
    // calls of the same names do not matter.
    const QStringList refresh = windows.Calls.filter(QRegularExpression(QStringLiteral(
        "Main.(UpdateCaption|UpdateListColumns|RepaintStatusBar|FillFilterLists|ComboFiltGroupChange|UpdateModifiedState)")));
    ASSERT_GE(refresh.size(), 6);
    EXPECT_EQ(refresh.mid(refresh.size() - 6), QStringList({QStringLiteral("Main.UpdateCaption"), QStringLiteral("Main.UpdateListColumns"),
                                    QStringLiteral("Main.RepaintStatusBar"), QStringLiteral("Main.FillFilterLists"),
                                    QStringLiteral("Main.ComboFiltGroupChange"), QStringLiteral("Main.UpdateModifiedState")}));
    // The group and origin sub-menus of the recipe menu and of the list's popup menu.
    EXPECT_EQ(windows.CallsOf(QStringLiteral("Main.SetAttributeMenu")).size(), 4);
    // The progress bar is shown once and hidden once, in that order.
    EXPECT_EQ(windows.CallsOf(QStringLiteral("Main.SetProgressVisible")),
              QStringList({QStringLiteral("Main.SetProgressVisible(true)"), QStringLiteral("Main.SetProgressVisible(false)")}));
}

TEST_F(DatabaseFile, ADamagedDatabaseIsKeptAsItWasBeforeTheFirstSave)
{
    ASSERT_NO_FATAL_FAILURE(writeDamagedGroups());
    const QByteArray original = FileBytes(db);

    TData opened;
    ASSERT_EQ(opened.OpenDatabase(db, opened.Recipes(), false, true), TFileResult::SectionUnreadable);
    // The text names the sections after the recipes, which were lost: groups, origins and persons.
    EXPECT_EQ(opened.UnreadSectionsText(db),
              QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".\n\nNicht gelesen werden konnten die "
                             "Rezeptgruppen, die Herkunftsländer und die Personen. Das Übrige ist geöffnet. "
                             "Bevor die Datei gespeichert wird, bleibt sie, wie sie war, als \"%1.old\" erhalten.")
                  .arg(db));
    opened.Recipes().Add()->SetName(QStringLiteral("Neues Rezept"));
    // backup is false here, yet db.rez.old receives the bytes as opened, since the file was read
    // incompletely.
    ASSERT_EQ(opened.SaveDatabase(db, opened.Recipes(), false, false, false), TFileResult::Success);
    EXPECT_EQ(FileBytes(db + QStringLiteral(".old")), original);
    // With backup asked for, the copy of the damaged file is not replaced by the file of the first
    // save.
    ASSERT_EQ(opened.SaveDatabase(db, opened.Recipes(), false, false, true), TFileResult::Success);
    EXPECT_EQ(FileBytes(db + QStringLiteral(".old")), original) << "a later save keeps the original";
    TData reread;
    ASSERT_EQ(reread.OpenDatabase(db, reread.Recipes(), false, true), TFileResult::Success);
    // Three recipes from the damaged file plus the new one.
    EXPECT_EQ(reread.Recipes().Count(), 4);

    // Opened whole, the backup follows the setting again.
    const QByteArray saved = FileBytes(db);
    // This open read the whole file, so backup now copies the previous save.
    ASSERT_EQ(reread.SaveDatabase(db, reread.Recipes(), false, false, true), TFileResult::Success);
    EXPECT_EQ(FileBytes(db + QStringLiteral(".old")), saved);
}

TEST_F(DatabaseFile, AnOpenedDatabaseNeverKeepsTheGroupsOriginsAndPersonsOfThePreviousOne)
{
    saveFilled();
    const QString otherDb = folder + QStringLiteral("/anders.rez");
    TData other;
    other.RecipeGroups().Add()->SetName(QStringLiteral("Brot"));
    other.Origins().Add()->SetName(QStringLiteral("Frankreich"));
    other.PersonList().AddNamed(QStringLiteral("Ben"));
    for (const char *name : {"Baguette", "Brioche", "Fougasse"}) {
        TRecipe *recipe = other.Recipes().Add();
        recipe->SetName(QString::fromLatin1(name));
        recipe->AddGroup(other.RecipeGroups().Items(0));
        recipe->SetOrigin(other.Origins().Items(0));
        recipe->SetPersons(QStringLiteral("Ben"));
    }
    // Header, food table name and recipes only, with no group, origin or person sections; 20 bytes
    // cut from the end then leave the last recipe, Fougasse, incomplete.
    BinaryWriter recipesOnly;
    recipesOnly.writeBytes(header(ProgramFileVersion()));
    recipesOnly.writeShortString(QStringLiteral("anders.leb"), 255);
    ASSERT_TRUE(other.Recipes().SaveToStream(recipesOnly));
    const QByteArray cutInTheLastRecipe = recipesOnly.bytes().chopped(20);
    Settings.Current_FileName = otherDb;
    ASSERT_EQ(other.SaveDatabase(otherDb, other.Recipes(), false, false, false), TFileResult::Success);
    const QByteArray whole = FileBytes(otherDb);
    const auto namesOf = [](const auto &list) {
        QStringList result;
        for (int i = 0; i < list.Count(); ++i)
            result << list.Items(i)->Name();
        return result;
    };
    // Taken before the loop reopens db, to check that reopening gives the same texts.
    const QStringList savedTexts = recipeTexts(data.Recipes());

    struct Case {
        const char *what;
        QByteArray file;
        TFileResult result;
        QStringList masterData;
        QStringList recipes;
    };
    // Cut short, the open reads Baguette and Brioche and drops Fougasse. The group, origin and
    // person lists come out empty, the previous database's included, while each recipe keeps Ben
    // as its own persons text.
    const Case cases[] = {
        {"whole", whole, TFileResult::Success, {"Brot", "Frankreich", "Ben"},
         {"Baguette|Brot|Frankreich|Ben", "Brioche|Brot|Frankreich|Ben", "Fougasse|Brot|Frankreich|Ben"}},
        {"a recipe cut short", cutInTheLastRecipe, TFileResult::SectionUnreadable, {},
         {"Baguette|||Ben", "Brioche|||Ben"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case first loads the filled database, so Suppen, Kuchen, Italien and Anna are in
        // memory before the other file is opened.
        ASSERT_EQ(data.OpenDatabase(db, data.Recipes(), false, true), TFileResult::Success);
        // The same persons again keep the recipes' persons.
        EXPECT_EQ(recipeTexts(data.Recipes()), savedTexts);
        ASSERT_TRUE(BinaryWriter::saveFile(otherDb, c.file));
        EXPECT_EQ(data.OpenDatabase(otherDb, data.Recipes(), false, true), c.result);
        EXPECT_EQ(namesOf(data.RecipeGroups()) + namesOf(data.Origins()) + namesOf(data.PersonList()), c.masterData);
        EXPECT_EQ(recipeTexts(data.Recipes()), c.recipes);
    }
}

TEST_F(DatabaseFile, AFoodTableThatCannotBeReadIsNeverWrittenOver)
{
    saveFilled();
    const QString foodTable = folder + QStringLiteral("/db.leb");
    for (const char *name : {"Linsen", "Mehl", "Zucker"})
        data.Foods().Add()->SetName(QString::fromLatin1(name));
    ASSERT_EQ(data.SaveFoodTable(foodTable, data.Foods(), false, false), TFileResult::Success);
    QByteArray damaged = FileBytes(foodTable);
    // A third of the bytes removed, so the table exists but cannot be read.
    damaged.chop(damaged.size() / 3);
    ASSERT_TRUE(BinaryWriter::saveFile(foodTable, damaged));

    TData opened;
    // The database still opens; the unreadable table is reported through one prompt.
    ASSERT_EQ(opened.OpenDatabase(db, opened.Recipes(), false, true), TFileResult::Success);
    EXPECT_EQ(prompts.Asked().value(0).Text, QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(foodTable));
    opened.Recipes().Add()->SetName(QStringLiteral("Neues Rezept"));
    opened.Foods().Add()->SetName(QStringLiteral("Salz"));
    // Cleared so the count below holds only prompts from the two saves.
    prompts.Clear();
    Settings.CreateBackupOnSaving = true;
    // Each of the two saves with backups on leaves the table bytes as they were, writes no table
    // backup and prompts once, hence two prompts.
    EXPECT_EQ(opened.SaveDatabase(db, opened.Recipes(), false, false, true), TFileResult::Success);
    EXPECT_EQ(opened.SaveDatabase(db, opened.Recipes(), false, false, true), TFileResult::Success);
    EXPECT_EQ(FileBytes(foodTable), damaged);
    EXPECT_FALSE(QFileInfo::exists(foodTable + QStringLiteral(".old")));
    EXPECT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked().value(0).Text,
              QStringLiteral("Die Datei \"%1\" ist vorhanden, konnte aber nicht gelesen werden.\n\n"
                             "Die Lebensmitteltabelle wird nicht gespeichert, damit der Inhalt der Datei nicht "
                             "verloren geht.")
                  .arg(foodTable));
    // The foods stay unsaved, so their change is not lost.
    EXPECT_TRUE(opened.FoodTableModified());
    TData reread;
    // The database itself was written: four recipes, three from fill() and the new one.
    ASSERT_EQ(reread.LoadRecipeFile(db, reread.Recipes(), nullptr, QString(), QString(), {}), TFileResult::Success);
    EXPECT_EQ(reread.Recipes().Count(), 4);

    // Another file is written as usual; once a table is read whole, it may go anywhere.
    const QString other = folder + QStringLiteral("/kopie.leb");
    EXPECT_EQ(opened.SaveFoodTable(other, opened.Foods(), false, false), TFileResult::Success);
    ASSERT_EQ(opened.LoadFoodTable(other, opened.Foods(), true), TFileResult::Success);
    // A failed load into the import list does not bring the rule back: the save to the damaged
    // path afterwards succeeds.
    EXPECT_NE(opened.LoadFoodTable(foodTable, opened.ImpFoods(), false), TFileResult::Success);
    EXPECT_EQ(opened.SaveFoodTable(foodTable, opened.Foods(), false, false), TFileResult::Success);
}

TEST_F(DatabaseFile, OtherFilesAreRejected)
{
    const QString exchange = folder + QStringLiteral("/einzel.rez");
    QFile out(exchange);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // A header of another file kind, followed by 3000 zero bytes.
    out.write(MakeFileHeader(QStringLiteral("4.9.1"), FileKind::SingleRecipe) + QByteArray(3000, '\0'));
    out.close();
    // The open database stays as it was.
    Settings.Current_FileName = QStringLiteral("/frueher/db.rez");
    data.Recipes().Add()->SetName(QStringLiteral("Linsensuppe"));
    // Unsaved changes from before the failed open must survive it.
    ASSERT_TRUE(data.RecipeDBModified());
    EXPECT_EQ(data.OpenDatabase(exchange, data.Recipes(), false, true), TFileResult::WrongKind);
    EXPECT_EQ(Settings.Current_FileName, QStringLiteral("/frueher/db.rez"));
    EXPECT_EQ(data.Recipes().Count(), 1);
    EXPECT_TRUE(data.RecipeDBModified());
    // A missing file gives Missing rather than a read error.
    EXPECT_EQ(data.OpenDatabase(folder + QStringLiteral("/fehlt.rez"), data.Recipes(), false, false), TFileResult::Missing);
    // Returns true for the absent file; the list holds only a recipe added in memory.
    EXPECT_TRUE(data.LoadAllRecipeDetails(folder + QStringLiteral("/fehlt.rez")));
}

TEST_F(DatabaseFile, ImportTakesTheGroupNameWhileThereIsRoom)
{
    saveFilled();
    // With 64 groups already in the import group list, the import name is not added.
    for (const int existing : {0, 64}) {
        SCOPED_TRACE(existing);
        TData target;
        for (int i = 0; i < existing; ++i)
            target.ImpRecipeGroups().Add();
        EXPECT_EQ(target.LoadRecipeFile(db, target.ImpRecipes(), nullptr, QStringLiteral("Import"),
                                        QStringLiteral("Omas Heft"), {}),
                  TFileResult::Success);
        ASSERT_EQ(target.ImpRecipes().Count(), 3);
        const TRecipe &recipe = *target.ImpRecipes().Items(0);
        // The source text passed to LoadRecipeFile appears on the imported recipe.
        EXPECT_EQ(recipe.Source(), QStringLiteral("Omas Heft"));
        const TRecipeGroup *imported = target.ImpRecipeGroups().FindByName(QStringLiteral("Import"));
        if (existing == 0) {
            ASSERT_NE(imported, nullptr);
            EXPECT_GE(recipe.IndexOfGroup(imported), 0);
        } else {
            EXPECT_EQ(imported, nullptr);
            EXPECT_EQ(recipe.GroupIDs().Count(), 0);
        }
        // Another list than the database's own never waits for its pictures.
        EXPECT_TRUE(target.ImpRecipes().Items(1)->PicturesLoaded());
        EXPECT_EQ(target.ImpRecipes().Items(1)->Images().Count(), 1);
    }
}

TEST_F(DatabaseFile, LazyPicturesSurviveSavesAsStored)
{
    const QByteArray png = foreignPng();
    // Large enough that the new file is written in more than one piece.
    const QByteArray bmp = encoded(photo(1500, 1000), "BMP");
    OldRecord first;
    first.name = "Pizza";
    first.flagsAndTypes = QByteArray(2, '\0');
    // Pizza gets a PNG marked main with format byte 1 and a BMP with format byte 0; Focaccia
    // shares the same PNG with an empty caption.
    first.pictures = pictureBlock({pictureRecord(45001.5, true, "Foto", 1, png), pictureRecord(45001.75, false, "Teig", 0, bmp)});
    OldRecord second = first;
    second.name = "Focaccia";
    second.pictures = pictureBlock({pictureRecord(45002.5, true, "", 1, png)});
    const QString version = ProgramFileVersion();
    BinaryWriter sections;
    // Empty group, origin and person lists complete the file after the recipe section.
    TRecipeGroupList().SaveToStream(sections);
    TOriginList().SaveToStream(sections);
    TPersonList().SaveToStream(sections);
    ASSERT_TRUE(BinaryWriter::saveFile(db, header(version) + shortString("db.leb", 255)
                                               + recipeSection(version, {first.bytes(version), second.bytes(version)})
                                               + sections.bytes()));

    openLazily(data);
    TRecipe &pizza = *data.Recipes().Items(0);
    TRecipe &focaccia = *data.Recipes().Items(1);
    EXPECT_FALSE(focaccia.PicturesLoaded());
    // Only Pizza's pictures are read; Focaccia's stay in the file, so the save has to copy them.
    ASSERT_EQ(pizza.LoadFromRecipeFile(db, TRecipe::ReadPictures), TFileResult::Success);
    pizza.SetName(QStringLiteral("Pizza Margherita"));
    ASSERT_EQ(save(), TFileResult::Success);
    const QByteArray firstSave = FileBytes(db);
    // Still waiting after the save, so its block was copied without being read into the recipe.
    EXPECT_FALSE(focaccia.PicturesLoaded());

    Settings.AutoLoadImages = true;
    TData reopened;
    ASSERT_EQ(reopened.OpenDatabase(db, reopened.Recipes(), false, false), TFileResult::Success);
    ASSERT_EQ(reopened.Recipes().Count(), 2);
    EXPECT_EQ(reopened.Recipes().Items(0)->Name(), QStringLiteral("Pizza Margherita"));
    const TRecipeImageList &pictures = reopened.Recipes().Items(0)->Images();
    ASSERT_EQ(pictures.Count(), 2);
    // StoredBytes is the format byte followed by the image bytes exactly as placed in the file, so
    // neither picture was encoded anew.
    EXPECT_EQ(pictures.Items(0)->StoredBytes(), char(1) + png);
    EXPECT_EQ(pictures.Items(1)->StoredBytes(), char(0) + bmp);
    EXPECT_EQ(pictures.Items(1)->Caption(), QStringLiteral("Teig"));
    ASSERT_EQ(reopened.Recipes().Items(1)->Images().Count(), 1);
    EXPECT_EQ(reopened.Recipes().Items(1)->Images().Items(0)->StoredBytes(), char(1) + png);

    // The lazy recipe now reads from the new file.
    ASSERT_EQ(save(), TFileResult::Success);
    // Saving again from the unchanged data gives the first save's bytes, so Focaccia's block is
    // now copied from the new file.
    EXPECT_EQ(FileBytes(db), firstSave);
    // Focaccia reads its picture from the file the save wrote, not from the hand-built one.
    ASSERT_EQ(focaccia.LoadFromRecipeFile(db, TRecipe::ReadPictures), TFileResult::Success);
    ASSERT_EQ(focaccia.Images().Count(), 1);
    EXPECT_EQ(focaccia.Images().Items(0)->StoredBytes(), char(1) + png);
    EXPECT_EQ(focaccia.Name(), QStringLiteral("Focaccia"));
}

// A recipe without pictures needs nothing of the file later: only the one with
// a picture waits for it, and a save copies that block as it was.
TEST_F(DatabaseFile, OpenedLazilyOnlyRecipesWithPicturesWaitForThem)
{
    saveFilled();
    const QByteArray saved = FileBytes(db);
    TData opened;
    Settings.AutoLoadImages = false;
    ASSERT_EQ(opened.OpenDatabase(db, opened.Recipes(), true, true), TFileResult::Success);
    ASSERT_EQ(opened.Recipes().Count(), 3);
    // Recipes 0 and 2 have no picture block, so they count as loaded with none.
    for (const int without : {0, 2}) {
        EXPECT_TRUE(opened.Recipes().Items(without)->PicturesLoaded());
        EXPECT_EQ(opened.Recipes().Items(without)->ImageCount(), 0);
    }
    EXPECT_FALSE(opened.Recipes().Items(1)->PicturesLoaded());
    ASSERT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::Success);
    // Nothing changed, so the block held in the file is copied and the bytes stay the same.
    EXPECT_EQ(FileBytes(db), saved);
}

TEST_F(DatabaseFile, MissingPictureBlockWritesNothing)
{
    saveFilled();
    TData opened;
    openLazily(opened);
    // Another program cut the file short meanwhile.
    const QByteArray cut = FileBytes(db).left(400);
    ASSERT_TRUE(BinaryWriter::saveFile(db, cut));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/db.leb")));
    // The save gives up before writing: the database keeps the cut bytes and no food table
    // appears.
    EXPECT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::DependentNotWritten);
    EXPECT_EQ(FileBytes(db), cut);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/db.leb")));
}

TEST_F(DatabaseFile, ADatabaseCutShortWhileInUseIsAReadErrorNotACrash)
{
    saveFilled();
    // Hooks the list's progress callback to truncate db on its first call; the size check makes
    // later calls do nothing, and ASSERT_TRUE works inside because the lambda returns void.
    const auto cutWhenProgressing = [this](TData &target) {
        target.Recipes().SetOnProgress({[this](TRecipeList &, std::uint16_t) {
            QFile file(db);
            if (file.size() > 0) {
                ASSERT_TRUE(file.resize(0));
            }
        }});
    };
    // Cut while the records are read: what was read is read.
    TData reading;
    // The callback is set before the open, so the cut happens while records are read.
    cutWhenProgressing(reading);
    Settings.AutoLoadImages = false;
    EXPECT_EQ(reading.OpenDatabase(db, reading.Recipes(), false, true), TFileResult::Success);
    EXPECT_EQ(FileBytes(db).size(), 0);

    // Cut while the database is written: the pictures still in the file are gone.
    ASSERT_EQ(save(), TFileResult::Success);
    TData opened;
    openLazily(opened);
    ASSERT_FALSE(opened.Recipes().Items(1)->PicturesLoaded());
    opened.Recipes().Items(0)->SetName(QStringLiteral("Kürbissuppe"));
    cutWhenProgressing(opened);
    // Writing fails, the file stays empty and the changes still count as unsaved.
    EXPECT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::WriteError);
    EXPECT_EQ(FileBytes(db).size(), 0);
    EXPECT_TRUE(opened.RecipeDBModified());

    // Read afterwards, the cut file is a read error, and nothing is written.
    opened.Recipes().SetOnProgress({});
    EXPECT_EQ(opened.Recipes().Items(1)->LoadFromRecipeFile(db, TRecipe::ReadPictures), TFileResult::ReadError);
    EXPECT_FALSE(opened.LoadAllRecipeDetails(db));
    // The picture block the lazy recipe needs is gone, so the save writes nothing.
    EXPECT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::DependentNotWritten);
    EXPECT_EQ(FileBytes(db).size(), 0);
}

TEST_F(DatabaseFile, PicturesAreNeverTakenFromADatabaseReplacedSinceItWasRead)
{
    saveFilled();
    const QByteArray saved = FileBytes(db);
    const auto replace = [this](const QByteArray &bytes) {
        const QString written = db + QStringLiteral(".neu");
        ASSERT_TRUE(BinaryWriter::saveFile(written, bytes));
        // std::rename puts a new file in place under the same name.
        ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), QFile::encodeName(db).constData()), 0);
    };
    const auto rewriteInPlace = [this](const QByteArray &bytes) {
        QFile file(db);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(bytes), bytes.size());
        // Same length, so the layout is kept; the modification time is moved an hour on as well.
        ASSERT_TRUE(file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(3600),
                                     QFileDevice::FileModificationTime));
    };
    struct Case {
        const char *what;
        std::function<void(const QByteArray &)> change;
        TFileResult read;
        TFileResult save;
    };
    const Case cases[] = {
        {"untouched", nullptr, TFileResult::Success, TFileResult::Success},
        {"replaced by another program's save", replace, TFileResult::ReadError, TFileResult::DependentNotWritten},
        {"rewritten in place", rewriteInPlace, TFileResult::ReadError, TFileResult::DependentNotWritten},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the saved bytes, so earlier cases leave nothing behind.
        ASSERT_TRUE(BinaryWriter::saveFile(db, saved));
        TData opened;
        openLazily(opened);
        TRecipe &cake = *opened.Recipes().Items(1);
        ASSERT_FALSE(cake.PicturesLoaded());
        // The same layout, another picture.
        QByteArray other = saved;
        // 200 bytes into the cake's picture block; inverting every bit makes the byte differ
        // whatever it held.
        const qint64 inPicture = cake.PictureBlockPosition() + 200;
        ASSERT_LT(inPicture, other.size());
        other[inPicture] = char(~other[inPicture]);
        // The untouched case has no change, so other is computed but not written.
        if (c.change)
            c.change(other);
        const QByteArray onDisk = FileBytes(db);

        EXPECT_EQ(cake.LoadFromRecipeFile(db, TRecipe::ReadPictures), c.read);
        EXPECT_EQ(cake.Images().Count(), c.read == TFileResult::Success ? 1 : 0);
        // The cake waits for its pictures again, so the save must copy its block from the file,
        // which a changed file refuses.
        cake.SetPicturesLoaded(false);
        opened.Recipes().Items(0)->SetName(QStringLiteral("Kürbissuppe"));
        EXPECT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), c.save);
        if (c.save != TFileResult::Success) {
            // A refused save leaves the changed file as it found it.
            EXPECT_EQ(FileBytes(db), onDisk);
        }
    }
}

// Another program replaces the database the moment the save put it in place:
// the lazily read recipes then never take their pictures from that file.
TEST_F(DatabaseFile, AFileReplacedRightAfterTheSaveIsNotTakenForTheSavedOne)
{
    saveFilled();
    TData opened;
    openLazily(opened);
    TRecipe &cake = *opened.Recipes().Items(1);
    ASSERT_FALSE(cake.PicturesLoaded());
    opened.Recipes().Items(0)->SetName(QStringLiteral("Kürbissuppe"));
    // A changed food table, whose save after the database's tells the main window.
    opened.Foods().Add()->SetName(QStringLiteral("Mehl"));
    // The stamp before the save tells the hook when the save has put the new file in place.
    const std::optional<FileStamp> before = FileStampOf(db);
    bool replaced = false;
    windows.Register({RecordingWindows::Main});
    // Runs on each recorded window call: the first call that sees a different stamp replaces db
    // once with a copy whose picture byte is inverted.
    windows.OnCall = [&](const QString &) {
        if (replaced || FileStampOf(db) == before)
            return;
        replaced = true;
        // The same layout, another picture.
        QByteArray other = FileBytes(db);
        const qint64 inPicture = cake.PictureBlockPosition() + 200;
        ASSERT_LT(inPicture, other.size());
        other[inPicture] = char(~other[inPicture]);
        const QString written = db + QStringLiteral(".neu");
        ASSERT_TRUE(BinaryWriter::saveFile(written, other));
        ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), QFile::encodeName(db).constData()), 0);
    };
    ASSERT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::Success);
    windows.OnCall = nullptr;
    ASSERT_TRUE(replaced);
    const QByteArray onDisk = FileBytes(db);

    // The cake's block went into the file that was then replaced, so reading it from the replacing
    // file fails.
    EXPECT_EQ(cake.LoadFromRecipeFile(db, TRecipe::ReadPictures), TFileResult::ReadError);
    EXPECT_EQ(cake.Images().Count(), 0);
    opened.Recipes().Items(0)->SetName(QStringLiteral("Tomatensuppe"));
    EXPECT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::DependentNotWritten);
    EXPECT_EQ(FileBytes(db), onDisk);
}

// On a system out of threads the caller reads and writes itself: a lazily
// read database opens and saves as with workers, its food table is written,
// and its recipes find their pictures in the new file.
TEST_F(DatabaseFile, WithoutWorkerThreadsADatabaseOpensAndSavesAsWithThem)
{
    saveFilled();
    const QByteArray saved = FileBytes(db);
    const QString foodTable = folder + QStringLiteral("/db.leb");
    // Removed so that its reappearance shows the save wrote it.
    ASSERT_TRUE(QFile::remove(foodTable));
    // Worker threads fail to start, so reading and writing happen on the calling thread.
    WorkerFaults::StartsFail = true;

    TData opened;
    Settings.AutoLoadImages = false;
    ASSERT_EQ(opened.OpenDatabase(db, opened.Recipes(), true, true), TFileResult::Success);
    ASSERT_EQ(opened.Recipes().Count(), 3);
    TRecipe &cake = *opened.Recipes().Items(1);
    ASSERT_FALSE(cake.PicturesLoaded());
    ASSERT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::Success);
    EXPECT_EQ(FileBytes(db), saved);
    EXPECT_TRUE(QFileInfo::exists(foodTable));
    ASSERT_EQ(cake.LoadFromRecipeFile(db, TRecipe::ReadPictures), TFileResult::Success);
    EXPECT_EQ(cake.Images().Count(), 1);
    // Waiting again, so the second save copies the block from the file written by the first.
    cake.SetPicturesLoaded(false);
    ASSERT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::Success);
    EXPECT_EQ(FileBytes(db), saved);
}

// A read-ahead worker that gets no memory for its piece fails the read as an
// allocation of the caller does; the open database stays as it was.
TEST_F(DatabaseFile, AReadAheadWorkerOutOfMemoryGivesTheReadError)
{
    saveFilled();
    Settings.AutoLoadImages = false;
    // With the switch at 1, the read-ahead worker gets no memory for its piece.
    WorkerFaults::AllocationsFailFrom = 1;
    TData opened;
    opened.Recipes().Add()->SetName(QStringLiteral("Bleibt"));
    Settings.Current_FileName = folder + QStringLiteral("/vorher.rez");
    EXPECT_EQ(opened.OpenDatabase(db, opened.Recipes(), false, true), TFileResult::ReadError);
    // The failed open leaves the list and the current file name as before.
    EXPECT_EQ(names(opened.Recipes()), QStringList{QStringLiteral("Bleibt")});
    EXPECT_EQ(Settings.Current_FileName, folder + QStringLiteral("/vorher.rez"));

    // 0 turns the switch off, as TearDown does.
    WorkerFaults::AllocationsFailFrom = 0;
    // The same open now succeeds and replaces Bleibt with the three saved recipes.
    EXPECT_EQ(opened.OpenDatabase(db, opened.Recipes(), false, true), TFileResult::Success);
    EXPECT_EQ(opened.Recipes().Count(), 3);
}

// A save that gets no memory for its write buffer gives the write error: the
// old file stays whole and alone in its folder, the database still counts as
// changed, and its recipes still find their pictures in the old file. With
// memory again it saves.
TEST_F(DatabaseFile, ASaveOutOfMemoryGivesTheWriteErrorAndKeepsTheOldFile)
{
    saveFilled();
    TData opened;
    openLazily(opened);
    const QByteArray previous = FileBytes(db);
    // Listing taken before the save, to show that a failed save leaves no extra file behind.
    const QStringList files = QDir(folder).entryList(QDir::Files);
    opened.Recipes().Items(0)->SetName(QStringLiteral("Kürbissuppe"));
    ASSERT_TRUE(opened.RecipeDBModified());

    // 1 << 20 is 1,048,576.
    WorkerFaults::AllocationsFailFrom = qsizetype(1) << 20;
    EXPECT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::WriteError);
    WorkerFaults::AllocationsFailFrom = 0;
    EXPECT_EQ(FileBytes(db), previous);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), files);
    EXPECT_TRUE(opened.RecipeDBModified());
    EXPECT_TRUE(opened.Recipes().Modified());
    TRecipe &cake = *opened.Recipes().Items(1);
    // The cake still finds its block in the old file, which stayed in place.
    ASSERT_FALSE(cake.PicturesLoaded());
    ASSERT_EQ(cake.LoadFromRecipeFile(db, TRecipe::ReadPictures), TFileResult::Success);
    EXPECT_EQ(cake.Images().Count(), 1);

    // With the switch off again, the same data saves.
    ASSERT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::Success);
    TData reopened;
    openLazily(reopened);
    EXPECT_EQ(names(reopened.Recipes()).first(), QStringLiteral("Kürbissuppe"));
}

// A food table that gets no memory after the database was put in place gives
// the error of the food table alone: its old file stays whole and its foods
// unsaved, while the recipes find their pictures in the new database.
TEST_F(DatabaseFile, AFoodTableOutOfMemoryAfterTheDatabaseKeepsTheOldTable)
{
    // 5000 foods make the saved table larger than the failure threshold below, which the assert
    // checks.
    for (int i = 0; i < 5000; ++i)
        data.Foods().Add()->SetName(QStringLiteral("Lebensmittel %1").arg(i));
    saveFilled();
    const QString foodTable = folder + QStringLiteral("/db.leb");
    const QByteArray table = FileBytes(foodTable);
    // Beyond the database's own write buffer, which is left to succeed.
    const qsizetype failFrom = (qsizetype(2) << 20) + 1;
    ASSERT_GT(table.size(), failFrom);
    TData opened;
    openLazily(opened);
    opened.Recipes().Items(0)->SetName(QStringLiteral("Kürbissuppe"));
    opened.Foods().Items(0)->SetName(QStringLiteral("Erbsen"));

    WorkerFaults::AllocationsFailFrom = failFrom;
    // The database is written but the table is not, so the result is DependentNotWritten.
    EXPECT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::DependentNotWritten);
    WorkerFaults::AllocationsFailFrom = 0;
    EXPECT_EQ(FileBytes(foodTable), table);
    EXPECT_TRUE(opened.FoodTableModified());
    EXPECT_TRUE(opened.Foods().Modified());
    TRecipe &cake = *opened.Recipes().Items(1);
    ASSERT_EQ(cake.LoadFromRecipeFile(db, TRecipe::ReadPictures), TFileResult::Success);
    EXPECT_EQ(cake.Images().Count(), 1);
    TData reopened;
    openLazily(reopened);
    EXPECT_EQ(names(reopened.Recipes()).first(), QStringLiteral("Kürbissuppe"));
}

TEST_F(DatabaseFile, BackupAndFailedWriteKeepThePreviousDatabase)
{
    saveFilled();
    const QByteArray previous = FileBytes(db);
    data.Recipes().Items(0)->SetName(QStringLiteral("Kürbissuppe"));
    ASSERT_EQ(save(true), TFileResult::Success);
    // The backup holds the file as it was before this save.
    EXPECT_EQ(FileBytes(db + QStringLiteral(".old")), previous);
    const QByteArray saved = FileBytes(db);

    data.Recipes().Items(0)->SetName(QStringLiteral("Tomatensuppe"));
    ASSERT_TRUE(data.RecipeDBModified());
    // Removing the table lets the child process check that it is written again.
    QFile::remove(folder + QStringLiteral("/db.leb"));
    // On a full disk, in a child process that writes to its own copy of the
    // folder: the result, and whether the database still counts as unsaved.
    const int outcome = RunWithResourceLimits({.fileBytes = 4096}, [&] {
                            // Packs two answers into one exit code: the save's result times two,
                            // plus one if the database still counts as modified. When the files do
                            // not match, 99 is returned instead.
                            const int answers = int(save()) * 2 + (data.RecipeDBModified() ? 1 : 0);
                            // The food table is written all the same.
                            return FileBytes(db) == saved && QFileInfo::exists(folder + QStringLiteral("/db.leb"))
                                       ? answers
                                       : 99;
                        }).ExitCode;
    // A write error with the database still modified, so the failed save loses no changes.
    EXPECT_EQ(outcome, int(TFileResult::WriteError) * 2 + 1)
        << "99: the database changed or the food table was not written";
}

// The previous database stays as the backup by a second name where the file
// system gives links, else by a copy; either way a later save replaces only
// the database, and the backup keeps the previous bytes.
TEST_F(DatabaseFile, BackupIsASecondNameOrACopyWhereLinksAreRefused)
{
    // Each pass saves the filled database afresh and removes any backup, so both passes start
    // alike.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "links refused" : "links given");
        saveFilled();
        QFile::remove(db + QStringLiteral(".old"));
        const QByteArray previous = FileBytes(db);
        const std::optional<FileStamp> previousStamp = FileStampOf(db);
        ASSERT_TRUE(previousStamp);
        // Set only around this one save, so the next save is not affected.
        FileLinkFaults::Refused = refused;
        data.Recipes().Items(0)->SetName(QStringLiteral("Kürbissuppe"));
        const TFileResult saved = save(true);
        FileLinkFaults::Refused = false;
        ASSERT_EQ(saved, TFileResult::Success);
        EXPECT_EQ(FileBytes(db + QStringLiteral(".old")), previous);
        EXPECT_NE(FileBytes(db), previous);
        const std::optional<FileStamp> backupStamp = FileStampOf(db + QStringLiteral(".old"));
        ASSERT_TRUE(backupStamp);
        // A link shares the inode of the file it names; a copy does not.
        EXPECT_EQ(backupStamp->Inode == previousStamp->Inode, !refused);
        // No staged names containing .link- are left, hidden files included.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".link-")), QStringList());

        // A second save keeps the first one's database as the backup.
        const QByteArray first = FileBytes(db);
        data.Recipes().Items(0)->SetName(QStringLiteral("Tomatensuppe"));
        ASSERT_EQ(save(true), TFileResult::Success);
        // The backup follows each save: it now holds the first save's bytes.
        EXPECT_EQ(FileBytes(db + QStringLiteral(".old")), first);
    }
}

TEST(FileLink, ATargetThatIsAlreadyTheFileStaysAndLeavesNoStagedName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("a.rdb"));
    const QString backup = file + QStringLiteral(".old");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("Rezepte");
    out.close();
    // Linked twice to the same target: the second call finds the backup already naming the file
    // and still succeeds.
    ASSERT_TRUE(LinkFileAtomically(file, backup));
    ASSERT_TRUE(LinkFileAtomically(file, backup));
    EXPECT_EQ(FileStampOf(backup)->Inode, FileStampOf(file)->Inode);
    // Only the file and its backup remain, with no staged name beside them.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("a.rdb"), QStringLiteral("a.rdb.old")}));
    // A missing source fails.
    EXPECT_FALSE(LinkFileAtomically(folder.filePath(QStringLiteral("fehlt.rdb")), backup));
    EXPECT_EQ(FileStampOf(backup)->Inode, FileStampOf(file)->Inode) << "a failed link leaves the target";
}

TEST_F(DatabaseFile, LoadAllRecipeDetailsCompletesLazyRecipes)
{
    saveFilled();
    TData opened;
    openLazily(opened);
    ASSERT_FALSE(opened.Recipes().Items(1)->PicturesLoaded());
    // Reads every waiting recipe's pictures from db; the cake then holds its one picture.
    EXPECT_TRUE(opened.LoadAllRecipeDetails(db));
    EXPECT_TRUE(opened.Recipes().Items(1)->PicturesLoaded());
    EXPECT_EQ(opened.Recipes().Items(1)->Images().Count(), 1);
}

// A picture record the picture door refuses is kept as the file holds it and
// shows empty; the next save writes the block back unchanged.
TEST_F(DatabaseFile, RefusedPictureRecordsAreWrittenBackAsStored)
{
    const QByteArray png = foreignPng();
    QImage huge(8000, 8000, QImage::Format_Mono);
    // 8000 × 8000 = 64,000,000 pixels, all of one colour.
    huge.fill(0);
    QByteArray longBmp = encoded(photo(8, 8), "BMP");
    // The size field claims more than the block holds.
    longBmp[2] = char(0xff);
    longBmp[3] = char(0xff);
    const struct {
        const char *why;
        QByteArray record;
        bool shown;
    } cases[] = {
        {"more than a picture may cost", pictureRecord(45001.75, false, "Riesig", 1, encoded(huge, "PNG")), false},
        {"a kind byte the reader does not know", pictureRecord(45001.75, false, "Fremd", 7, png), false},
        // Its pixels are whole; the record holds the rest of the block.
        {"a bitmap whose size claims past the block", pictureRecord(45001.75, false, "Lang", 0, longBmp), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // The record under test sits between two good PNG records, so reading past it is checked
        // as well.
        const QByteArray block =
            pictureBlock({pictureRecord(45001.5, true, "Foto", 1, png), c.record, pictureRecord(45002.5, false, "", 1, png)});
        OldRecord pizza;
        pizza.name = "Pizza";
        pizza.flagsAndTypes = QByteArray(2, '\0');
        pizza.pictures = block;
        const QString version = ProgramFileVersion();
        BinaryWriter sections;
        TRecipeGroupList().SaveToStream(sections);
        TOriginList().SaveToStream(sections);
        TPersonList().SaveToStream(sections);
        ASSERT_TRUE(BinaryWriter::saveFile(db, header(version) + shortString("db.leb", 255)
                                                   + recipeSection(version, {pizza.bytes(version)}) + sections.bytes()));
        TData opened;
        // AutoLoadImages stays on from SetUp, so pictures are decoded at open.
        ASSERT_EQ(opened.OpenDatabase(db, opened.Recipes(), false, false), TFileResult::Success);
        const TRecipeImageList &pictures = opened.Recipes().Items(0)->Images();
        ASSERT_GE(pictures.Count(), 2);
        EXPECT_FALSE(pictures.Items(0)->Picture().isNull());
        // A refused record shows as an empty picture, while the long bitmap still shows.
        EXPECT_EQ(pictures.Items(1)->Picture().isNull(), !c.shown);
        ASSERT_EQ(opened.SaveDatabase(db, opened.Recipes(), true, false, false), TFileResult::Success);
        // The saved file holds the block byte for byte, refused record included.
        EXPECT_TRUE(FileBytes(db).contains(block));
    }
}
