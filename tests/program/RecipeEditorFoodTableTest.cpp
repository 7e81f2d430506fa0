#include "ControlLookup.h"
#include "StoreTestSupport.h"

#include "TestSlots.h"

#include "foods/FoodListDlg.h"
#include "foods/FoodTableWindow.h"
#include "recipes/RecEditDlg.h"
#include "store/Data.h"
#include "util/PromptService.h"
#include "util/slots/FoodSlots.h"

#include <QAction>

#include <gtest/gtest.h>

// The open recipe editor's food-table toggle follows the real food table
// window, which stays usable beside the editor.
TEST(RecipeEditorFoodTable, TheEditorsToggleFollowsTheWindow)
{
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    TData data;
    SetData(&data);
    {
        TFoodTableWindow table(data);
        TRecEditDlg editor(data, nullptr);
        editor.show();
        EXPECT_FALSE(editor.Action(TRecEditAction::MItemAnsLebensmitteltabelle)->isChecked());
        editor.Action(TRecEditAction::MItemAnsLebensmitteltabelle)->trigger();
        EXPECT_TRUE(table.Window()->isVisible());
        EXPECT_TRUE(editor.Action(TRecEditAction::MItemAnsLebensmitteltabelle)->isChecked());
        table.Window()->close();
        EXPECT_FALSE(editor.Action(TRecEditAction::MItemAnsLebensmitteltabelle)->isChecked());
        // Shown another way, the button follows all the same.
        FoodSlots().ShowFoodSearchResult();
        EXPECT_TRUE(editor.Action(TRecEditAction::MItemAnsLebensmitteltabelle)->isChecked());
    }
    TestSlots().Empty();
    SetData(nullptr);
}
