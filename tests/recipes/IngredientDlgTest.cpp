#include "ControlLookup.h"
#include "ModalTesting.h"
#include "RecipeEditorFixture.h"

#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "controls/QZLabel.h"
#include "model/ScaleUnitList.h"
#include "recipes/IngredientDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct IngredientDialog : RecipeEditorFixture {
    TFood *milk = nullptr;
    TFood *apples = nullptr;

    void SetUp() override
    {
        RecipeEditorFixture::SetUp();
        milk = data.Foods().Add();
        milk->SetName(QStringLiteral("Milch"));
        milk->SetCharacter(TSubstanceCharacter::chFluid);
        apples = data.Foods().Add();
        apples->SetName(QStringLiteral("Äpfel"));
        apples->SetCharacter(TSubstanceCharacter::chSolid);
    }

    std::unique_ptr<TIngredientDlg> Open(TIngredientDlgMode mode)
    {
        auto dialog = std::make_unique<TIngredientDlg>(data, nullptr);
        dialog->SetMode(mode);
        dialog->show();
        return dialog;
    }

    static void ChooseFood(TIngredientDlg &dialog, const QString &name)
    {
        const int row = dialog.ComboFood->findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        dialog.ComboFood->setCurrentIndex(row);
    }

    static void TypeAmount(TIngredientDlg &dialog, const QString &text)
    {
        dialog.EditAmount->setFocus();
        dialog.EditAmount->selectAll();
        QTest::keyClicks(dialog.EditAmount, text);
    }

    // The scale units the unit list offers behind "[keine]".
    [[nodiscard]] std::vector<const TScaleUnit *> OfferedUnits(const TIngredientDlg &dialog) const
    {
        std::vector<const TScaleUnit *> units;
        for (int item = 1; item < dialog.ComboUnit->count(); ++item)
            units.push_back(data.ScaleUnits().Items(dialog.ComboUnit->itemData(item).toInt()));
        return units;
    }
};

} // namespace

TEST_F(IngredientDialog, EachModeShowsItsCaptionControlsAndHelpTopic)
{
    using enum TIngredientDlgMode;
    struct Case {
        TIngredientDlgMode mode;
        const char *caption;
        bool name, food, recipe, character, characterEnabled;
        const char *help;
    };
    const Case cases[] = {
        {GivenItem, "Zutat hinzufügen", true, false, false, true, true, "Dlg_Ingredient"},
        {Food, "Lebensmittel als Zutat hinzufügen", false, true, false, true, false, "Dlg_IngredientFood"},
        {CalculatorAdd, "Lebensmittel hinzufügen", false, true, false, false, true, "Dlg_Ingredient"},
        {CalculatorEdit, "Lebensmittel bearbeiten", true, false, false, false, true, "Dlg_Ingredient"},
        {Recipe, "Rezept als Zutat hinzufügen", false, false, true, true, true, "Dlg_IngredientRecipe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        auto dialog = Open(c.mode);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblIngrName").isVisible(), c.name);
        EXPECT_EQ(dialog->ComboFood->isVisible(), c.food);
        EXPECT_EQ(dialog->ComboRecipe->isVisible(), c.recipe);
        EXPECT_EQ(dialog->ComboCharacter->isVisible(), c.character);
        EXPECT_EQ(dialog->LblCharacter->isVisible(), c.character);
        EXPECT_EQ(dialog->EditForm->isVisible(), c.character);
        EXPECT_EQ(dialog->ComboCharacter->isEnabled(), c.characterEnabled);
        EXPECT_TRUE(dialog->EditAmount->isVisible());
        EXPECT_TRUE(dialog->ComboUnit->isVisible());
        EXPECT_EQ(dialog->HelpTopic(), QString::fromUtf8(c.help));
        // Without help pages there is no help button.
        EXPECT_FALSE(dialog->HelpButton()->isVisible());
    }
}

TEST_F(IngredientDialog, FoodModeNeedsFoodConsistencyUnitAndAmount)
{
    auto dialog = Open(TIngredientDlgMode::Food);
    // The foods in the program's name order, nothing chosen.
    ASSERT_EQ(dialog->ComboFood->count(), 3);
    EXPECT_EQ(dialog->ComboFood->itemText(0), QStringLiteral("Äpfel"));
    EXPECT_EQ(dialog->ComboFood->itemText(1), QStringLiteral("Linsen"));
    EXPECT_EQ(dialog->ComboFood->currentIndex(), -1);
    EXPECT_EQ(dialog->ComboCharacter->currentIndex(), -1);
    EXPECT_EQ(dialog->ComboUnit->itemText(0), QStringLiteral("[keine]"));
    EXPECT_EQ(dialog->ComboUnit->currentIndex(), 0);
    EXPECT_FALSE(dialog->BtnOK->isEnabled());

    TypeAmount(*dialog, QStringLiteral("2"));
    EXPECT_FALSE(dialog->BtnOK->isEnabled()) << "no food yet";
    const int allUnits = dialog->ComboUnit->count();

    ChooseFood(*dialog, QStringLiteral("Linsen"));
    EXPECT_EQ(dialog->SelectedFood(), lentils);
    EXPECT_EQ(dialog->ComboCharacter->currentText(), QStringLiteral("fest"));
    EXPECT_EQ(dialog->ComboUnit->currentIndex(), 0);
    EXPECT_TRUE(dialog->BtnOK->isEnabled());
    const auto units = OfferedUnits(*dialog);
    ASSERT_FALSE(units.empty());
    EXPECT_LT(dialog->ComboUnit->count(), allUnits);
    for (const TScaleUnit *unit : units)
        EXPECT_TRUE(unit->DefinedWeights().contains(TSubstanceCharacter::chSolid)) << unit->Name().toStdString();

    TypeAmount(*dialog, QStringLiteral("0"));
    EXPECT_FALSE(dialog->BtnOK->isEnabled()) << "amount 0";
    TypeAmount(*dialog, QStringLiteral("1,5"));
    EXPECT_TRUE(dialog->BtnOK->isEnabled());
    dialog->ComboUnit->setCurrentIndex(-1);
    EXPECT_FALSE(dialog->BtnOK->isEnabled()) << "no unit";
}

TEST_F(IngredientDialog, UnitListFollowsTheUnitOrigins)
{
    const auto offered = [this] {
        auto dialog = Open(TIngredientDlgMode::GivenItem);
        return OfferedUnits(*dialog);
    };
    const auto american = [](const TScaleUnit *unit) { return !unit->European(); };
    const auto both = offered();
    ASSERT_TRUE(std::any_of(both.begin(), both.end(), american)) << "the unit file has US units";
    Settings.UnitOrigin = TUnitOrigin::Europe;
    const auto european = offered();
    EXPECT_FALSE(european.empty());
    EXPECT_TRUE(std::none_of(european.begin(), european.end(), american));
}

TEST_F(IngredientDialog, StoreIngredientWritesTheChosenValues)
{
    auto dialog = Open(TIngredientDlgMode::Food);
    ChooseFood(*dialog, QStringLiteral("Milch"));
    TypeAmount(*dialog, QStringLiteral("250"));
    dialog->EditForm->setText(QStringLiteral("warm"));

    TIngredient noUnit;
    noUnit.SetUnit(QStringLiteral("Tasse"));
    dialog->StoreIngredient(noUnit);
    EXPECT_EQ(noUnit.Name(), QStringLiteral("Milch"));
    EXPECT_TRUE(SameID(noUnit.LinkID(), milk->ID()));
    EXPECT_EQ(noUnit.Character(), TSubstanceCharacter::chFluid);
    EXPECT_DOUBLE_EQ(noUnit.Amount(), 250);
    EXPECT_EQ(noUnit.Unit(), QString()) << "[keine] stores no unit";
    EXPECT_EQ(noUnit.Form(), QStringLiteral("warm"));

    // A unit is stored by its full name, whatever the list shows.
    Settings.ShowShortUnitNames = true;
    dialog->ComboCharacterChange();
    dialog->SelectUnit(QStringLiteral("Milliliter"));
    ASSERT_GT(dialog->ComboUnit->currentIndex(), 0);
    TIngredient withUnit;
    dialog->StoreIngredient(withUnit);
    EXPECT_EQ(withUnit.Unit(), QStringLiteral("Milliliter"));
    EXPECT_DOUBLE_EQ(withUnit.Amount(), 250);
}

TEST_F(IngredientDialog, RecipeModeLinksTheChosenRecipe)
{
    auto dialog = Open(TIngredientDlgMode::Recipe);
    ASSERT_EQ(dialog->ComboRecipe->count(), 2);
    EXPECT_EQ(dialog->ComboRecipe->itemText(0), QStringLiteral("Brot|hell"));
    EXPECT_FALSE(dialog->BtnOK->isEnabled());
    dialog->ComboRecipe->setCurrentIndex(0);
    dialog->ComboCharacter->setCurrentIndex(int(TSubstanceCharacter::chSolid));
    TypeAmount(*dialog, QStringLiteral("1"));
    EXPECT_TRUE(dialog->BtnOK->isEnabled());
    EXPECT_EQ(dialog->SelectedRecipeIndex(), data.Recipes().IndexOf(bread));

    TIngredient ingredient;
    dialog->StoreIngredient(ingredient);
    EXPECT_EQ(ingredient.Type(), TIngredientType::Recipe);
    EXPECT_TRUE(SameID(ingredient.LinkID(), bread->ID()));
    EXPECT_EQ(ingredient.Name(), QStringLiteral("Brot|hell"));
}

TEST_F(IngredientDialog, CalculatorEditKeepsTheCallersUnit)
{
    auto dialog = std::make_unique<TIngredientDlg>(data, nullptr);
    dialog->SetMode(TIngredientDlgMode::CalculatorEdit);
    dialog->LblRecipeName->SetCaption(QStringLiteral("(keins)"));
    dialog->ShowItemName(QStringLiteral("Milch"));
    dialog->SelectUnit(QStringLiteral("Gramm"));
    dialog->show();
    ASSERT_GT(dialog->ComboUnit->currentIndex(), 0);
    EXPECT_EQ(data.ScaleUnits().Items(dialog->ComboUnit->currentData().toInt())->Name(), QStringLiteral("Gramm"));
    EXPECT_FALSE(dialog->BtnOK->isEnabled()) << "amount 0";
    TypeAmount(*dialog, QStringLiteral("5"));
    EXPECT_TRUE(dialog->BtnOK->isEnabled());
    dialog->SelectUnit(QStringLiteral("keine Einheit dieses Namens"));
    EXPECT_EQ(dialog->ComboUnit->currentIndex(), -1);
    EXPECT_FALSE(dialog->BtnOK->isEnabled());
}

TEST_F(IngredientDialog, EnterAndEscapeInTheAmountCloseWhateverOkSays)
{
    // Enter with amount 0 (OK disabled) still closes with OK and stores 0.
    ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) {
        EXPECT_FALSE(dialog.BtnOK->isEnabled());
        QTest::keyClick(dialog.EditAmount, Qt::Key_Return);
    });
    TIngredientDlg first(data, nullptr);
    first.SetMode(TIngredientDlgMode::GivenItem);
    EXPECT_EQ(first.exec(), QDialog::Accepted);
    TIngredient ingredient;
    ingredient.SetAmount(3);
    first.StoreIngredient(ingredient);
    EXPECT_DOUBLE_EQ(ingredient.Amount(), 0);

    // Escape cancels though OK is enabled.
    ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) {
        dialog.ComboCharacter->setCurrentIndex(int(TSubstanceCharacter::chSolid));
        TypeAmount(dialog, QStringLiteral("2"));
        EXPECT_TRUE(dialog.BtnOK->isEnabled());
        QTest::keyClick(dialog.EditAmount, Qt::Key_Escape);
    });
    TIngredientDlg second(data, nullptr);
    second.SetMode(TIngredientDlgMode::GivenItem);
    EXPECT_EQ(second.exec(), QDialog::Rejected);
}

// An amount far beyond any recipe's is refused with a word, by OK and by Enter
// alike, and the dialog stays open on it.
TEST_F(IngredientDialog, AnAmountOutOfRangeKeepsTheDialogOpen)
{
    const struct {
        QString typed;
        bool taken;
    } cases[] = {
        {QStringLiteral("99999999999999999999999"), false},
        {QStringLiteral("1000000"), false},
        {QStringLiteral("999999"), true},
    };
    for (const auto &c : cases) {
        for (const bool byEnter : {false, true}) {
            SCOPED_TRACE(c.typed.toStdString() + (byEnter ? " Enter" : " OK"));
            prompts.Clear();
            auto dialog = Open(TIngredientDlgMode::Food);
            ChooseFood(*dialog, QStringLiteral("Milch"));
            TypeAmount(*dialog, c.typed);
            ASSERT_TRUE(dialog->BtnOK->isEnabled());
            if (byEnter)
                QTest::keyClick(dialog->EditAmount, Qt::Key_Return);
            else
                dialog->BtnOK->click();
            EXPECT_EQ(dialog->isVisible(), !c.taken);
            EXPECT_EQ(dialog->result(), c.taken ? QDialog::Accepted : QDialog::Rejected);
            ASSERT_EQ(prompts.Asked().size(), c.taken ? 0 : 1);
            if (!c.taken)
                EXPECT_EQ(prompts.Asked().first().Text,
                          QStringLiteral("Bitte eine Zahl zwischen -999.999 und 999.999 eingeben."));
        }
    }
}
