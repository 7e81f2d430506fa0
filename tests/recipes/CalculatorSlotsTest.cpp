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

#include <QComboBox>
#include <QPushButton>

namespace {

// The energy calculator's ingredient dialog and recipe pick through their slots.
struct CalculatorSlots : RecipeEditorFixture {
    TWindowSlotScope registered;

    void SetUp() override
    {
        RecipeEditorFixture::SetUp();
        registered = RegisterRecipeCommandDialogs(WindowSlots());
    }
};

} // namespace

TEST_F(CalculatorSlots, AddingChoosesAFoodWithAmountAndUnit)
{
    ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) {
        EXPECT_EQ(dialog.Mode(), TIngredientDlgMode::CalculatorAdd);
        EXPECT_EQ(dialog.LblRecipeName->Caption(), QStringLiteral("(keins)"));
        EXPECT_EQ(dialog.ComboUnit->currentText(), QStringLiteral("[keine]"));
        dialog.ComboFood->setCurrentIndex(dialog.ComboFood->findText(QStringLiteral("Linsen")));
        dialog.EditAmount->SetValue(250);
        dialog.ComboUnit->setCurrentIndex(dialog.ComboUnit->findText(QStringLiteral("g")));
        dialog.BtnOK->click();
    });
    TIngredient ingredient;
    TFood *food = nullptr;
    ASSERT_TRUE(WindowSlots().Recipes.AskCalculatorIngredient(ingredient, food, nullptr));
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
        EXPECT_EQ(dialog.EditAmount->Value(), 300);
        EXPECT_EQ(dialog.ComboUnit->currentText(), QStringLiteral("EL"));
        dialog.EditAmount->SetValue(4);
        dialog.BtnOK->click();
    });
    TIngredient ingredient;
    ingredient.SetAmount(300);
    ingredient.SetUnit(QStringLiteral("Esslöffel"));
    TFood *food = lentils;
    ASSERT_TRUE(WindowSlots().Recipes.AskCalculatorIngredient(ingredient, food, nullptr));
    EXPECT_EQ(food, lentils);
    EXPECT_EQ(ingredient.Amount(), 4);
    EXPECT_EQ(ingredient.Unit(), QStringLiteral("Esslöffel"));

    // A unit text that names no scale unit is offered as no choice and stays.
    ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) {
        EXPECT_EQ(dialog.ComboUnit->currentIndex(), -1);
        EXPECT_FALSE(dialog.BtnOK->isEnabled());
        QTest::keyClick(dialog.EditAmount, Qt::Key_Return);
    });
    ingredient.SetUnit(QStringLiteral("Handvoll groß"));
    ASSERT_TRUE(WindowSlots().Recipes.AskCalculatorIngredient(ingredient, food, nullptr));
    EXPECT_EQ(ingredient.Unit(), QStringLiteral("Handvoll groß"));

    ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) { dialog.BtnCancel->click(); });
    EXPECT_FALSE(WindowSlots().Recipes.AskCalculatorIngredient(ingredient, food, nullptr));
}

TEST_F(CalculatorSlots, PickingARecipeGivesItOrNone)
{
    ModalTesting::whenShown<TRecSelectDlg>([this](TRecSelectDlg &dialog) {
        EXPECT_EQ(dialog.Mode(), TRecSelectMode::RecipeOnly);
        dialog.SelectRecipe(soup->ID());
        dialog.LBRecipesClick();
        dialog.BtnOK->click();
    });
    EXPECT_EQ(WindowSlots().Recipes.PickRecipe(nullptr), soup);
    ModalTesting::whenShown<TRecSelectDlg>([](TRecSelectDlg &dialog) { dialog.BtnCancel->click(); });
    EXPECT_EQ(WindowSlots().Recipes.PickRecipe(nullptr), nullptr);
}
