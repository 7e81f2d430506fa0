/*
 * Simulates running out of memory while a meal plan, a shopping list or a diet calendar is saved.
 * For each file ending, the documents are changed and saved once for real to capture the file's
 * bytes, then changed again. The save is then repeated with FileMemoryFaults set to fail writes to
 * files with that ending. That save must report failure, leave the file's bytes as they were and
 * keep the data unsaved. For the meal plan and the shopping list, it must also ask exactly one
 * prompt carrying the file's write error text.
 */
#include "model/ConsumptionPreset.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/MachineFaults.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/WindowServices.h"

#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include <QScopeGuard>

#include <functional>

#include <gtest/gtest.h>

// Out of memory while a meal plan, a shopping list or a diet calendar is
// saved: the save's write error names the file, which stays as it was, and
// what is in memory stays unsaved, instead of the program ending.
TEST(DocumentSaveFaults, OutOfMemoryWhileSavingIsTheWriteErrorOfTheFile)
{
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    TData data;
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("document-save-faults"));
    TPresetList presets;
    // Each call adds one entry to all three documents, so calling it before both saves gives the
    // second save something new that differs from the file on disk.
    const auto change = [&data] {
        data.MenuList().Add(data.Recipes().Add(), 46000, TMeal::Lunch, TRecipeType::rtMainCourse);
        data.ShoppingList().Add()->SetName(QStringLiteral("Milch"));
        data.DietList().Add();
    };
    const struct {
        const char *Ending;
        std::function<bool(const QString &)> Save;
        std::function<bool()> Unsaved;
    } cases[] = {
        {".men",
         [&data](const QString &file) {
             data.SetMenuListFileName(file);
             return data.SaveMenuPlan(false);
         },
         [&data] { return data.MenuList().Modified(); }},
        {".shp",
         [&data](const QString &file) {
             data.SetShoppingListFileName(file);
             return data.SaveShoppingList(false);
         },
         [&data] { return data.ShoppingList().Modified(); }},
        {".dlf",
         [&data, &presets](const QString &file) {
             // The diet calendar is saved through SaveDietFile with an explicit file name, and its
             // TFileResult is turned into the bool the table needs.
             return data.SaveDietFile(file, data.DietList(), presets) == TFileResult::Success;
         },
         [] { return true; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Ending);
        const QString file = folder + QStringLiteral("/Woche") + QLatin1String(c.Ending);
        change();
        ASSERT_TRUE(c.Save(file));
        const QByteArray saved = FileBytes(file);
        change();
        // Clearing the scripted prompts drops anything the first save asked, so only prompts from
        // the failing save are counted.
        prompts.Clear();
        FileMemoryFaults::FailWritesEndingWith(QLatin1String(c.Ending));
        // The guard switches the fault off with an empty ending when the iteration ends, even when
        // an ASSERT returns early, so later cases and tests save normally.
        const auto machineWorksAgain = qScopeGuard([] { FileMemoryFaults::FailWritesEndingWith(QString()); });
        EXPECT_FALSE(c.Save(file));
        EXPECT_EQ(FileBytes(file), saved);
        EXPECT_TRUE(c.Unsaved());
        // Only the meal plan and shopping list saves are checked for their single write error
        // prompt.
        if (QLatin1String(c.Ending) != QLatin1String(".dlf")) {
            ASSERT_EQ(prompts.Asked().size(), 1);
            EXPECT_EQ(prompts.Asked()[0].Text, WriteErrorText(file));
        }
    }
}
