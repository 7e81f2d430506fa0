/*
 * Checks the recipe slots the energy calculator uses to ask for an ingredient and to pick a
 * recipe, with the recipe command dialogs registered in the window slots for each test. A
 * whenShown handler fills in or cancels the ingredient dialog or the recipe-selection dialog. The
 * slot's return value and out-parameters are then compared with the fixture's foods and recipes.
 * Adding starts with no recipe and no unit, editing preloads the ingredient's amount and unit, and
 * cancelling makes the slot report false or null.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RecipeEditorFixture.h"

#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/QZLabel.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecSelectDlg.h"
#include "recipes/RecipeCommandDialogs.h"
#include "recipes/RecipePickList.h"
#include "util/WindowSlots.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// The energy calculator's ingredient dialog and recipe pick through their slots.
struct CalculatorSlots : RecipeEditorFixture {
    // Holds the value RegisterRecipeCommandDialogs returns, kept for as long as the fixture lives.
    TWindowSlotScope registered;

    void SetUp() override
    {
        RecipeEditorFixture::SetUp();
        // Runs after the base fixture's SetUp, and the returned scope is stored in the member
        // instead of being dropped.
        registered = RegisterRecipeCommandDialogs(WindowSlots());
    }
};

} // namespace

TEST_F(CalculatorSlots, AddingChoosesAFoodWithAmountAndUnit)
{
    ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) {
        EXPECT_EQ(dialog.Mode(), TIngredientDlgMode::CalculatorAdd);
        EXPECT_EQ(ControlNamed<TQZLabel>(dialog, "lblRecipeName").Caption(), QStringLiteral("(keins)"));
        // No unit is chosen yet when adding, so the combo shows its empty entry.
        EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboUnit").currentText(), QStringLiteral("[keine]"));
        ControlNamed<TOwnerDrawComboBox>(dialog, "comboFood")
            .setCurrentIndex(ControlNamed<TOwnerDrawComboBox>(dialog, "comboFood").findText(QStringLiteral("Linsen")));
        // The combo lists the short unit "g", while the ingredient comes back with the long name
        // "Gramm" checked below.
        ControlNamed<TEnhancedEdit>(dialog, "editAmount").SetValue(250);
        ControlNamed<QComboBox>(dialog, "comboUnit")
            .setCurrentIndex(ControlNamed<QComboBox>(dialog, "comboUnit").findText(QStringLiteral("g")));
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    TIngredient ingredient;
    TFood *food = nullptr;
    // food starts null; on OK the slot sets it to the chosen food, here the fixture's lentils.
    ASSERT_TRUE(RecipeSlots().AskCalculatorIngredient(ingredient, food, nullptr));
    EXPECT_EQ(food, lentils);
    EXPECT_EQ(ingredient.Name(), QStringLiteral("Linsen"));
    EXPECT_EQ(ingredient.Amount(), 250);
    EXPECT_EQ(ingredient.Unit(), QStringLiteral("Gramm"));
}

TEST_F(CalculatorSlots, EditingShowsTheRowAndKeepsAnUnchosenUnit)
{
    ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) {
        EXPECT_EQ(dialog.Mode(), TIngredientDlgMode::CalculatorEdit);
        EXPECT_EQ(ControlNamed<TQZLabel>(dialog, "lblIngrName").Caption(), QStringLiteral("Linsen"));
        EXPECT_EQ(ControlNamed<TEnhancedEdit>(dialog, "editAmount").Value(), 300);
        // The stored long unit name "Esslöffel" is shown as its short form "EL".
        EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboUnit").currentText(), QStringLiteral("EL"));
        ControlNamed<TEnhancedEdit>(dialog, "editAmount").SetValue(4);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    TIngredient ingredient;
    ingredient.SetAmount(300);
    ingredient.SetUnit(QStringLiteral("Esslöffel"));
    TFood *food = lentils;
    ASSERT_TRUE(RecipeSlots().AskCalculatorIngredient(ingredient, food, nullptr));
    EXPECT_EQ(food, lentils);
    EXPECT_EQ(ingredient.Amount(), 4);
    // Only the amount changed, so the unit comes back exactly as it was given.
    EXPECT_EQ(ingredient.Unit(), QStringLiteral("Esslöffel"));

    // A unit text that names no scale unit is offered as no choice and stays.
    ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) {
        // With no current unit, OK is disabled; Return in the amount edit still accepts, and the
        // slot returns true.
        EXPECT_EQ(ControlNamed<QComboBox>(dialog, "comboUnit").currentIndex(), -1);
        EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
        QTest::keyClick(&ControlNamed<TEnhancedEdit>(dialog, "editAmount"), Qt::Key_Return);
    });
    ingredient.SetUnit(QStringLiteral("Handvoll groß"));
    ASSERT_TRUE(RecipeSlots().AskCalculatorIngredient(ingredient, food, nullptr));
    EXPECT_EQ(ingredient.Unit(), QStringLiteral("Handvoll groß"));

    ModalTesting::whenShown<TIngredientDlg>(
        [](TIngredientDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnCancel").click(); });
    // Cancel makes the slot return false.
    EXPECT_FALSE(RecipeSlots().AskCalculatorIngredient(ingredient, food, nullptr));
}

TEST_F(CalculatorSlots, PickingARecipeGivesItOrNone)
{
    ModalTesting::whenShown<TRecSelectDlg>([this](TRecSelectDlg &dialog) {
        EXPECT_EQ(dialog.Mode(), TRecSelectMode::RecipeOnly);
        dialog.SelectRecipe(soup->ID());
        // SelectRecipe is followed by LBRecipesClick, the handler a click in the list would run,
        // before OK is pressed.
        dialog.LBRecipesClick();
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    // OK returns the chosen recipe pointer; the cancelled second pick returns null.
    EXPECT_EQ(RecipeSlots().PickRecipe(nullptr), soup);
    ModalTesting::whenShown<TRecSelectDlg>(
        [](TRecSelectDlg &dialog) { ControlNamed<QPushButton>(dialog, "btnCancel").click(); });
    EXPECT_EQ(RecipeSlots().PickRecipe(nullptr), nullptr);
}
