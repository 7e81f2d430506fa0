/*
 * Tests how the data module writes and reads its side files: the diet calendar, the food table and
 * its backup, scale units, the meal plan and the shopping list. Every file lives in a fresh temp
 * folder. The tests check file headers, result codes for cut, wrong-kind or missing files, the
 * modified flags, which prompts were asked, and which window calls were made. The scripted prompt
 * service stands in for every dialog. The recording windows log the refresh calls that a load
 * sends.
 */
#include "RecordingWindows.h"
#include "SampleDietCalendar.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "model/ConsumptionPreset.h"
#include "model/DietList.h"
#include "model/FileHeader.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/MenuListItem.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "platform/MachineFaults.h"
#include "store/Data.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/slots/PlanSlots.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

struct CompanionFiles : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    // Members are built in declaration order, so prompts already exists when this scope takes it
    // by reference. They are destroyed in reverse, so the scope ends first.
    TScopedPromptService scopedPrompts{prompts};
    RecordingWindows windows;
    TData data;
    QString folder;

    void SetUp() override
    {
        // Gives each test its own folder, so files from one test never meet another test's checks.
        folder = TestEnvironment::makeTempFolder(QStringLiteral("companion"));
    }
    // gtest runs TearDown before the members are destroyed, so any window a test registered is
    // unregistered while the data module still exists.
    void TearDown() override { windows.UnregisterAll(); }

    // The folder has no trailing slash, so the separator is added here: "kalender.dlf" becomes
    // folder + "/kalender.dlf".
    QString path(const QString &name) const { return folder + QLatin1Char('/') + name; }
};

// Turns each entry into one line so two lists compare in a single EXPECT_EQ, and a failure shows
// the differing entry. The chained arg calls fill the lowest remaining markers in turn; the
// two-string arg fills %3 and %4 together. The entry ID is left out and is compared separately.
QStringList EntryTexts(const TDietList &entries)
{
    QStringList texts;
    for (int i = 0; i < entries.Count(); ++i) {
        const TDietEntry &entry = *entries.Items(i);
        texts << QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(int(entry.Kind()))
                     .arg(entry.Date())
                     .arg(entry.PersonName(), entry.Description())
                     .arg(entry.Energy())
                     .arg(entry.Amount());
    }
    return texts;
}

}

TEST_F(CompanionFiles, DietFileStartsWithItsHeaderAndReadsBack)
{
    TDietList entries;
    TPresetList presets;
    FillSampleDietCalendar(entries, presets);
    const QString fileName = path(QStringLiteral("kalender.dlf"));
    ASSERT_EQ(data.SaveDietFile(fileName, entries, presets), TFileResult::Success);
    // 21 bytes are 14 letters of the tag, the five-character version and two padding spaces.
    EXPECT_EQ(FileBytes(fileName).left(21), QByteArray("Ernaehrungstab4.9.1  "));

    TDietList entriesRead;
    // The extra entry added before loading makes the equality below prove that a load replaces the
    // list rather than appending to it.
    entriesRead.Add();
    TPresetList presetsRead;
    ASSERT_EQ(data.LoadDietFile(fileName, entriesRead, &presetsRead), TFileResult::Success);
    EXPECT_EQ(EntryTexts(entriesRead), EntryTexts(entries));
    // The ID is not part of EntryTexts, so it is checked separately with SameID.
    EXPECT_TRUE(SameID(entriesRead.Items(0)->ID(), entries.Items(0)->ID()));
    ASSERT_EQ(presetsRead.Count(), 1);
    EXPECT_EQ(presetsRead.Items(0)->Name(), QStringLiteral("Bürotag"));
    ASSERT_EQ(presetsRead.Items(0)->ActivityCount(), 1);
    EXPECT_EQ(presetsRead.Items(0)->Activities(0)->Duration(), 480);
}

TEST_F(CompanionFiles, DietFilesThatCannotBeReadWhole)
{
    TDietList entries;
    TPresetList presets;
    FillSampleDietCalendar(entries, presets);
    const QString whole = path(QStringLiteral("ganz.dlf"));
    ASSERT_EQ(data.SaveDietFile(whole, entries, presets), TFileResult::Success);
    const QByteArray bytes = FileBytes(whole);

    // Cut inside the preset's activity block.
    const QString cut = path(QStringLiteral("gekuerzt.dlf"));
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    // Dropping the last 10 bytes cuts the file inside the preset section at its end.
    cutFile.write(bytes.left(bytes.size() - 10));
    cutFile.close();
    TDietList entriesRead;
    TPresetList presetsRead;
    // The entries come before the presets in the file, so they are read in full even though the
    // result reports the broken preset section.
    EXPECT_EQ(data.LoadDietFile(cut, entriesRead, &presetsRead), TFileResult::DependentNotWritten);
    EXPECT_EQ(EntryTexts(entriesRead), EntryTexts(entries));
    // Entries taken without presets never look at that section.
    EXPECT_EQ(data.LoadDietFile(cut, entriesRead, nullptr), TFileResult::Success);
    EXPECT_EQ(entriesRead.Count(), 2);

    const QString foodTable = path(QStringLiteral("tabelle.leb"));
    ASSERT_EQ(data.Foods().SaveToFile(foodTable), TFileResult::Success);
    // A food table passed in as a diet file is refused as the wrong kind. The next check shows
    // that the entries loaded earlier stay untouched.
    EXPECT_EQ(data.LoadDietFile(foodTable, entriesRead, &presetsRead), TFileResult::WrongKind);
    EXPECT_EQ(entriesRead.Count(), 2);
    EXPECT_EQ(data.LoadDietFile(path(QStringLiteral("fehlt.dlf")), entriesRead, &presetsRead), TFileResult::Missing);
}

TEST_F(CompanionFiles, FoodTableBackupHoldsThePreviousFile)
{
    const QString fileName = path(QStringLiteral("Familie.leb"));
    data.Foods().Add()->SetName(QStringLiteral("Mehl"));
    // With the third argument false, no ".old" file is made, as the check below shows.
    ASSERT_EQ(data.SaveFoodTable(fileName, data.Foods(), false, true), TFileResult::Success);
    EXPECT_FALSE(QFileInfo::exists(fileName + QStringLiteral(".old")));
    EXPECT_FALSE(data.FoodTableModified());
    const QByteArray first = FileBytes(fileName);

    data.Foods().Add()->SetName(QStringLiteral("Zucker"));
    // With the third argument true, the earlier file's bytes move to name + ".old" and the new
    // contents go to the name itself.
    ASSERT_EQ(data.SaveFoodTable(fileName, data.Foods(), true, true), TFileResult::Success);
    EXPECT_EQ(FileBytes(fileName + QStringLiteral(".old")), first);
    EXPECT_NE(FileBytes(fileName), first);
    // Asked to leave the modified state, the table still counts as unsaved.
    EXPECT_TRUE(data.FoodTableModified());
}

TEST_F(CompanionFiles, FoodTableWriteIntoReadOnlyFolderKeepsTheOldFile)
{
    const QString fileName = path(QStringLiteral("Familie.leb"));
    data.Foods().Add()->SetName(QStringLiteral("Mehl"));
    ASSERT_EQ(data.SaveFoodTable(fileName, data.Foods(), false, false), TFileResult::Success);
    const QByteArray old = FileBytes(fileName);

    data.Foods().Add()->SetName(QStringLiteral("Zucker"));
    TFileResult result = TFileResult::Success;
    {
        // The block ends the read-only guard before the file bytes and flags are checked.
        ReadOnlyFolder readOnly(folder);
        result = data.SaveFoodTable(fileName, data.Foods(), false, false);
    }
    // The failed write leaves the previous file byte for byte, and both modified flags stay set.
    EXPECT_EQ(result, TFileResult::CannotCreate);
    EXPECT_EQ(FileBytes(fileName), old);
    EXPECT_TRUE(data.FoodTableModified());
    EXPECT_TRUE(data.Foods().Modified());
}

TEST_F(CompanionFiles, LoadingTheFoodTableRefreshesItsWindowWhateverTheResult)
{
    windows.Register({RecordingWindows::FoodTable});
    // The five refresh calls a food-table load sends to its window, in this order.
    const QStringList refresh{QStringLiteral("FoodTable.BuildDynamicMenus"), QStringLiteral("FoodTable.FillGroupCombo"),
                              QStringLiteral("FoodTable.UpdateCaption"), QStringLiteral("FoodTable.ComboGroupsChange"),
                              QStringLiteral("FoodTable.UpdateModifiedState")};
    // A missing file still sends the full refresh.
    EXPECT_EQ(data.LoadFoodTable(path(QStringLiteral("fehlt.leb")), data.Foods(), true), TFileResult::Missing);
    EXPECT_EQ(windows.Calls.join(QLatin1Char(' ')), refresh.join(QLatin1Char(' ')));

    const QString fileName = path(QStringLiteral("Familie.leb"));
    data.Foods().Add()->SetName(QStringLiteral("Mehl"));
    ASSERT_EQ(data.Foods().SaveToFile(fileName), TFileResult::Success);
    // An unnamed food added after the save makes the table differ from its file, so it counts as
    // modified.
    data.Foods().Add();
    ASSERT_TRUE(data.FoodTableModified());
    // An import copy leaves the food table's state and the window alone.
    windows.Calls.clear();
    // Loading into the import copy with the last argument false leaves the window and the modified
    // flag alone. The copy holds only "Mehl", so its count is 1.
    EXPECT_EQ(data.LoadFoodTable(fileName, data.ImpFoods(), false), TFileResult::Success);
    EXPECT_EQ(data.ImpFoods().Count(), 1);
    EXPECT_TRUE(data.FoodTableModified());
    EXPECT_EQ(windows.Calls.join(QLatin1Char(' ')), QString());

    // Reloading the file discards the unsaved food, bringing the count back to 1 and clearing the
    // modified flag.
    EXPECT_EQ(data.LoadFoodTable(fileName, data.Foods(), true), TFileResult::Success);
    EXPECT_EQ(data.Foods().Count(), 1);
    EXPECT_FALSE(data.FoodTableModified());
    // After the dealers' own refresh.
    EXPECT_EQ(windows.Calls.mid(windows.Calls.size() - refresh.size()).join(QLatin1Char(' ')),
              refresh.join(QLatin1Char(' ')));
}

TEST_F(CompanionFiles, ScaleUnitsAreReadFromTheShippedFileAndSavedForTheUser)
{
    const QString userFile = UserDataFolder() + QStringLiteral("kulinaro.unt");
    // Removing the user copy makes the load fall back to the file shipped beside the program.
    QFile::remove(userFile);
    ASSERT_TRUE(data.LoadScaleUnits());
    ASSERT_GT(data.ScaleUnits().Count(), 0);
    const int shipped = data.ScaleUnits().Count();

    data.ScaleUnits().Add(QStringLiteral("Zentnerfass"), QStringLiteral("Zentnerfässer"));
    ASSERT_EQ(data.ScaleUnits().Count(), shipped + 1);
    ASSERT_TRUE(data.SaveScaleUnits());
    EXPECT_TRUE(QFileInfo::exists(userFile));
    // A second data module reads the user file just written, so the added unit must have been
    // saved there.
    TData other;
    ASSERT_TRUE(other.LoadScaleUnits());
    EXPECT_EQ(other.ScaleUnits().Count(), shipped + 1);
    // Removed again so that later loads start from the shipped file.
    QFile::remove(userFile);
}

// A unit table whose read stops after its first units is not taken, and the
// empty units are no change: the fresh database has nothing to save.
TEST_F(CompanionFiles, AUnitTableReadThatStopsLeavesNothingToSave)
{
    const QString userFile = UserDataFolder() + QStringLiteral("kulinaro.unt");
    QFile::remove(userFile);
    QDir().mkpath(UserDataFolder());
    // A copy of the shipped file is placed at the user path, so the load reads the path that the
    // fault below matches.
    ASSERT_TRUE(QFile::copy(FindBesideProgram(QStringLiteral("kulinaro.unt")), userFile));
    ReadMemoryFaults::FailTextOfReadsEndingWith(QStringLiteral("kulinaro.unt"), 3);
    const bool loaded = data.LoadScaleUnits();
    // The fault is switched off with an empty name and zero before any check, so no later read in
    // the process hits it.
    ReadMemoryFaults::FailTextOfReadsEndingWith(QString(), 0);
    QFile::remove(userFile);
    EXPECT_FALSE(loaded);
    EXPECT_EQ(data.ScaleUnits().Count(), 0);
    EXPECT_FALSE(data.ScaleUnits().Modified());
    EXPECT_FALSE(data.RecipeDBModified());
}

TEST_F(CompanionFiles, SavingTheMealPlanAsksForANameAndAddsItsExtension)
{
    data.MenuList().Add(nullptr, 45000, TMeal::Lunch, TRecipeType::rtMainCourse);
    // This earlier name is what the save dialog offers. Its folder becomes the dialog's starting
    // directory.
    Settings.Menulist_FileName = path(QStringLiteral("alt.men"));
    // The answer has no extension; the save appends ".men", as the written path below shows.
    prompts.AnswerFile(path(QStringLiteral("plan")));
    ASSERT_TRUE(data.SaveMenuPlan(true));

    const QString written = path(QStringLiteral("plan.men"));
    EXPECT_TRUE(FileBytes(written).startsWith("Speiseplan4.9.1"));
    EXPECT_EQ(data.MenuListFileName(), written);
    EXPECT_EQ(Settings.Menulist_FileName, written);
    EXPECT_FALSE(data.MenuList().Modified());
    ASSERT_EQ(prompts.Asked().size(), 1);
    const TPromptRecord &asked = prompts.Asked().at(0);
    EXPECT_EQ(asked.What, TPromptKind::SaveFile);
    EXPECT_EQ(asked.Text, QStringLiteral("Speiseplan speichern"));
    EXPECT_EQ(asked.File.FileName, path(QStringLiteral("alt.men")));
    EXPECT_EQ(asked.File.InitialDir, folder);
    // The filter is pairs of description and pattern, all joined by "|".
    EXPECT_EQ(asked.File.Filter, QStringLiteral("Speiseplandateien (*.men)|*.men|Alle Dateien (*.*)|*.*"));

    // Named now, a plain save asks nothing.
    prompts.Clear();
    EXPECT_TRUE(data.SaveMenuPlan(false));
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(CompanionFiles, MealPlanThatCannotBeWrittenOrIsCancelled)
{
    Settings.Menulist_FileName = path(QStringLiteral("alt.men"));
    // Unnamed, the plan asks even with a plain save; cancelled, nothing is written.
    EXPECT_FALSE(data.SaveMenuPlan(false));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().at(0).What, TPromptKind::SaveFile);
    // The setting's name is only offered in the dialog. After a cancel, nothing is written under
    // it.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("alt.men"))));
    EXPECT_TRUE(data.MenuListFileName().isEmpty());

    prompts.Clear();
    prompts.AnswerFile(path(QStringLiteral("plan")));
    bool saved = true;
    {
        // With the folder read-only the write fails: no file appears, the plan stays unnamed, and
        // an error message becomes the second prompt.
        ReadOnlyFolder readOnly(folder);
        saved = data.SaveMenuPlan(true);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("plan.men"))));
    EXPECT_TRUE(data.MenuListFileName().isEmpty());
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked().at(1).Kind, TMsgKind::Error);
    // The error text names the path exactly as answered, before ".men" is added.
    EXPECT_EQ(prompts.Asked().at(1).Text, QStringLiteral("Fehler beim Schreiben der Datei \"%1\".").arg(path(QStringLiteral("plan"))));
}

TEST_F(CompanionFiles, SavingTheShoppingListReplacesTheChosenExtension)
{
    data.ShoppingList().Add()->SetName(QStringLiteral("Milch"));
    // The answer ends in ".txt"; the save replaces that extension with ".shp" instead of appending
    // to it.
    prompts.AnswerFile(path(QStringLiteral("einkauf.txt")));
    // No name is set yet, so even this call asks for one, giving the single prompt checked below.
    ASSERT_TRUE(data.SaveShoppingList(false));
    const QString written = path(QStringLiteral("einkauf.shp"));
    EXPECT_TRUE(FileBytes(written).startsWith("Warenliste"));
    EXPECT_EQ(data.ShoppingListFileName(), written);
    EXPECT_EQ(Settings.Shoppinglist_FileName, written);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().at(0).Text, QStringLiteral("Einkaufsliste speichern"));
    EXPECT_EQ(prompts.Asked().at(0).File.Filter,
              QStringLiteral("Einkaufslistendateien (*.shp)|*.shp|Alle Dateien (*.*)|*.*"));
}
