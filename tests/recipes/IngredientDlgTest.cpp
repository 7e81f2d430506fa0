/*
 * Tests the ingredient dialog by driving its named child controls as a user would. The fixture
 * adds two foods to the editor data, and Open builds the dialog in one mode. Tests then pick a
 * food or recipe, type an amount and choose a unit. They check which controls show, when OK is
 * enabled, which units are offered, what StoreIngredient writes, and how Enter, Escape and
 * out-of-range amounts end or keep the dialog. Every test sets the dialog's mode right after
 * construction, before showing or executing it.
 */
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

// Adds a fluid and a solid food to the base fixture's data, so unit lists that depend on
// consistency can be told apart.
struct IngredientDialog : RecipeEditorFixture {
    // Owned by data.Foods(); null until SetUp has run.
    TFood *milk = nullptr;
    TFood *apples = nullptr;

    void SetUp() override
    {
        // The base SetUp must run first, since the foods are added to its data.
        RecipeEditorFixture::SetUp();
        milk = data.Foods().Add();
        milk->SetName(QStringLiteral("Milch"));
        milk->SetCharacter(TSubstanceCharacter::chFluid);
        apples = data.Foods().Add();
        apples->SetName(QStringLiteral("Äpfel"));
        apples->SetCharacter(TSubstanceCharacter::chSolid);
    }

    // The dialog has no parent, so the unique_ptr alone owns it. It is shown because isVisible
    // reports false for every child of a hidden window, which would defeat the visibility checks.
    std::unique_ptr<TIngredientDlg> Open(TIngredientDlgMode mode)
    {
        auto dialog = std::make_unique<TIngredientDlg>(data, nullptr);
        dialog->SetMode(mode);
        dialog->show();
        return dialog;
    }

    // Looks the food up by its shown text rather than by list position. A name not in the list
    // fails with that name in the message.
    static void ChooseFood(TIngredientDlg &dialog, const QString &name)
    {
        const int row = ControlNamed<TOwnerDrawComboBox>(dialog, "comboFood").findText(name);
        ASSERT_GE(row, 0) << name.toStdString();
        ControlNamed<TOwnerDrawComboBox>(dialog, "comboFood").setCurrentIndex(row);
    }

    // Focus and selectAll make the typed keys replace the old text rather than append to it. After
    // "2", typing "0" leaves "0", not "20".
    static void TypeAmount(TIngredientDlg &dialog, const QString &text)
    {
        ControlNamed<TEnhancedEdit>(dialog, "editAmount").setFocus();
        ControlNamed<TEnhancedEdit>(dialog, "editAmount").selectAll();
        QTest::keyClicks(&ControlNamed<TEnhancedEdit>(dialog, "editAmount"), text);
    }

    // The scale units the unit list offers behind "[keine]".
    [[nodiscard]] std::vector<const TScaleUnit *> OfferedUnits(const TIngredientDlg &dialog) const
    {
        std::vector<const TScaleUnit *> units;
        // Starts at 1 to skip "[keine]" at index 0. Each later item's data is an index into
        // data.ScaleUnits().
        for (int item = 1; item < ControlNamed<QComboBox>(dialog, "comboUnit").count(); ++item)
            units.push_back(
                data.ScaleUnits().Items(ControlNamed<QComboBox>(dialog, "comboUnit").itemData(item).toInt()));
        return units;
    }
};

} // namespace

// Runs one table row per mode, opening a fresh dialog for each.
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
        // Tags any failure with the mode's number, so the failing row can be found.
        SCOPED_TRACE(int(c.mode));
        auto dialog = Open(c.mode);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(ControlNamed<TQZLabel>(*dialog, "lblIngrName").isVisible(), c.name);
        EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboFood").isVisible(), c.food);
        EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboRecipe").isVisible(), c.recipe);
        EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboCharacter").isVisible(), c.character);
        // The character label and the form edit show and hide together with the character list.
        EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblCharacter").isVisible(), c.character);
        EXPECT_EQ(ControlNamed<QLineEdit>(*dialog, "editForm").isVisible(), c.character);
        EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboCharacter").isEnabled(), c.characterEnabled);
        EXPECT_TRUE(ControlNamed<TEnhancedEdit>(*dialog, "editAmount").isVisible());
        EXPECT_TRUE(ControlNamed<QComboBox>(*dialog, "comboUnit").isVisible());
        EXPECT_EQ(dialog->HelpTopic(), QString::fromUtf8(c.help));
        // Without help pages there is no help button.
        EXPECT_FALSE(dialog->HelpButton()->isVisible());
    }
}

TEST_F(IngredientDialog, FoodModeNeedsFoodConsistencyUnitAndAmount)
{
    auto dialog = Open(TIngredientDlgMode::Food);
    // The foods in the program's name order, nothing chosen.
    ASSERT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboFood").count(), 3);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboFood").itemText(0), QStringLiteral("Äpfel"));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboFood").itemText(1), QStringLiteral("Linsen"));
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboFood").currentIndex(), -1);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboCharacter").currentIndex(), -1);
    EXPECT_EQ(ControlNamed<QComboBox>(*dialog, "comboUnit").itemText(0), QStringLiteral("[keine]"));
    EXPECT_EQ(ControlNamed<QComboBox>(*dialog, "comboUnit").currentIndex(), 0);
    // With nothing chosen and nothing typed, OK starts disabled.
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());

    TypeAmount(*dialog, QStringLiteral("2"));
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled()) << "no food yet";
    const int allUnits = ControlNamed<QComboBox>(*dialog, "comboUnit").count();

    ChooseFood(*dialog, QStringLiteral("Linsen"));
    EXPECT_EQ(dialog->SelectedFood(), lentils);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboCharacter").currentText(), QStringLiteral("fest"));
    // Choosing a food leaves the unit on "[keine]", and "[keine]" is enough for OK to enable.
    EXPECT_EQ(ControlNamed<QComboBox>(*dialog, "comboUnit").currentIndex(), 0);
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    const auto units = OfferedUnits(*dialog);
    ASSERT_FALSE(units.empty());
    EXPECT_LT(ControlNamed<QComboBox>(*dialog, "comboUnit").count(), allUnits);
    // Every unit left in the list defines a weight for solid matter, matching the lentils'
    // consistency.
    for (const TScaleUnit *unit : units)
        EXPECT_TRUE(unit->DefinedWeights().contains(TSubstanceCharacter::chSolid)) << unit->Name().toStdString();

    TypeAmount(*dialog, QStringLiteral("0"));
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled()) << "amount 0";
    // A comma is accepted as the decimal separator.
    TypeAmount(*dialog, QStringLiteral("1,5"));
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    // Index -1 means no unit at all. That is not the same as "[keine]" at index 0, and only -1
    // disables OK.
    ControlNamed<QComboBox>(*dialog, "comboUnit").setCurrentIndex(-1);
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled()) << "no unit";
}

TEST_F(IngredientDialog, UnitListFollowsTheUnitOrigins)
{
    // Opens a new dialog on each call, so the list reflects Settings at that moment. The unit
    // pointers point into data and outlive the dialog.
    const auto offered = [this] {
        auto dialog = Open(TIngredientDlgMode::GivenItem);
        return OfferedUnits(*dialog);
    };
    const auto american = [](const TScaleUnit *unit) { return !unit->European(); };
    const auto both = offered();
    // Checks the data first: without US units, the Europe filter below would prove nothing.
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
    ControlNamed<QLineEdit>(*dialog, "editForm").setText(QStringLiteral("warm"));

    // The ingredient starts with a unit so the test can show that "[keine]" clears it.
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
    // Called by hand after the setting change, so the unit list is refilled under it before
    // SelectUnit looks for a name.
    dialog->ComboCharacterChange();
    dialog->SelectUnit(QStringLiteral("Milliliter"));
    // Guards that "Milliliter" was found among the units offered for the fluid milk.
    ASSERT_GT(ControlNamed<QComboBox>(*dialog, "comboUnit").currentIndex(), 0);
    TIngredient withUnit;
    dialog->StoreIngredient(withUnit);
    EXPECT_EQ(withUnit.Unit(), QStringLiteral("Milliliter"));
    EXPECT_DOUBLE_EQ(withUnit.Amount(), 250);
}

TEST_F(IngredientDialog, RecipeModeLinksTheChosenRecipe)
{
    auto dialog = Open(TIngredientDlgMode::Recipe);
    // Recipe names appear exactly as stored, "|" included.
    ASSERT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboRecipe").count(), 2);
    EXPECT_EQ(ControlNamed<TOwnerDrawComboBox>(*dialog, "comboRecipe").itemText(0), QStringLiteral("Brot|hell"));
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    ControlNamed<TOwnerDrawComboBox>(*dialog, "comboRecipe").setCurrentIndex(0);
    // Depends on the character list's item order matching the numeric values of
    // TSubstanceCharacter.
    ControlNamed<TOwnerDrawComboBox>(*dialog, "comboCharacter").setCurrentIndex(int(TSubstanceCharacter::chSolid));
    TypeAmount(*dialog, QStringLiteral("1"));
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    // The index is into data.Recipes(), not into the combo box.
    EXPECT_EQ(dialog->SelectedRecipeIndex(), data.Recipes().IndexOf(bread));

    TIngredient ingredient;
    dialog->StoreIngredient(ingredient);
    EXPECT_EQ(ingredient.Type(), TIngredientType::Recipe);
    EXPECT_TRUE(SameID(ingredient.LinkID(), bread->ID()));
    EXPECT_EQ(ingredient.Name(), QStringLiteral("Brot|hell"));
}

TEST_F(IngredientDialog, CalculatorEditKeepsTheCallersUnit)
{
    // Skips Open because the name and the unit must be set before the dialog is shown. The checks
    // show that the selection survives show().
    auto dialog = std::make_unique<TIngredientDlg>(data, nullptr);
    dialog->SetMode(TIngredientDlgMode::CalculatorEdit);
    ControlNamed<TQZLabel>(*dialog, "lblRecipeName").SetCaption(QStringLiteral("(keins)"));
    dialog->ShowItemName(QStringLiteral("Milch"));
    dialog->SelectUnit(QStringLiteral("Gramm"));
    dialog->show();
    ASSERT_GT(ControlNamed<QComboBox>(*dialog, "comboUnit").currentIndex(), 0);
    EXPECT_EQ(data.ScaleUnits().Items(ControlNamed<QComboBox>(*dialog, "comboUnit").currentData().toInt())->Name(),
              QStringLiteral("Gramm"));
    // No amount has been typed, so the amount is 0 and OK stays disabled.
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled()) << "amount 0";
    TypeAmount(*dialog, QStringLiteral("5"));
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
    // An unknown unit name clears the selection to -1 instead of falling back to "[keine]".
    dialog->SelectUnit(QStringLiteral("keine Einheit dieses Namens"));
    EXPECT_EQ(ControlNamed<QComboBox>(*dialog, "comboUnit").currentIndex(), -1);
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
}

// whenShown registers the callback before exec, which blocks until the dialog closes. The callback
// runs once the modal dialog appears.
TEST_F(IngredientDialog, EnterAndEscapeInTheAmountCloseWhateverOkSays)
{
    // Enter with amount 0 (OK disabled) still closes with OK and stores 0.
    ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) {
        EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
        QTest::keyClick(&ControlNamed<TEnhancedEdit>(dialog, "editAmount"), Qt::Key_Return);
    });
    TIngredientDlg first(data, nullptr);
    first.SetMode(TIngredientDlgMode::GivenItem);
    EXPECT_EQ(first.exec(), QDialog::Accepted);
    TIngredient ingredient;
    // Set to 3 first, so the 0 read back shows StoreIngredient overwrote it.
    ingredient.SetAmount(3);
    first.StoreIngredient(ingredient);
    EXPECT_DOUBLE_EQ(ingredient.Amount(), 0);

    // Escape cancels though OK is enabled.
    ModalTesting::whenShown<TIngredientDlg>([](TIngredientDlg &dialog) {
        // GivenItem mode has no food, so OK needs a chosen character as well as an amount.
        ControlNamed<TOwnerDrawComboBox>(dialog, "comboCharacter").setCurrentIndex(int(TSubstanceCharacter::chSolid));
        TypeAmount(dialog, QStringLiteral("2"));
        EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnOK").isEnabled());
        QTest::keyClick(&ControlNamed<TEnhancedEdit>(dialog, "editAmount"), Qt::Key_Escape);
    });
    TIngredientDlg second(data, nullptr);
    second.SetMode(TIngredientDlgMode::GivenItem);
    EXPECT_EQ(second.exec(), QDialog::Rejected);
}

// An amount far beyond any recipe's is refused with a word, by OK and by Enter
// alike, and the dialog stays open on it.
TEST_F(IngredientDialog, AnAmountOutOfRangeKeepsTheDialogOpen)
{
    // 1000000 is the first amount above the accepted 999999, and the 23-digit amount goes far
    // beyond both. Each case is tried by OK click and by Enter.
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
            // Clears the prompts left by the previous iteration, so the count below applies to
            // this try alone.
            prompts.Clear();
            auto dialog = Open(TIngredientDlgMode::Food);
            ChooseFood(*dialog, QStringLiteral("Milch"));
            TypeAmount(*dialog, c.typed);
            // OK is enabled even for a too-large amount; the range check happens only when the
            // dialog is accepted.
            ASSERT_TRUE(ControlNamed<QPushButton>(*dialog, "btnOK").isEnabled());
            if (byEnter)
                QTest::keyClick(&ControlNamed<TEnhancedEdit>(*dialog, "editAmount"), Qt::Key_Return);
            else
                ControlNamed<QPushButton>(*dialog, "btnOK").click();
            // Lets queued events run, so the close or the prompt has taken effect before the
            // checks.
            QCoreApplication::processEvents();
            EXPECT_EQ(dialog->isVisible(), !c.taken);
            // A refused dialog was never accepted, so its result stays Rejected while it stays
            // open.
            EXPECT_EQ(dialog->result(), c.taken ? QDialog::Accepted : QDialog::Rejected);
            // Exactly one prompt per refusal and none for an accepted amount.
            ASSERT_EQ(prompts.Asked().size(), c.taken ? 0 : 1);
            if (!c.taken) {
                EXPECT_EQ(prompts.Asked().first().Text,
                          QStringLiteral("Bitte eine Zahl zwischen 0 und 999.999 eingeben."));
            }
        }
    }
}
