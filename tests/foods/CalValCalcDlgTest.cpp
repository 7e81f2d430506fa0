/*
 * Tests the energy calculator dialog against a fixture database of three foods: flour with 1500 kJ
 * and 10000 mg protein per 100 g, eggs with 640 kJ, 12000 mg and 60 g per unit, and salt with no
 * energy value. Rows come in through AddRow, through the fake ingredient and recipe pickers placed
 * in the test slots, or by loading a list file. Each row shows amount, unit, name, weight and
 * energy. The dialog sums weight and energy into a label that is scaled to the amount spin box.
 * Queued answers stand in for the ingredient dialog, and prompts records and answers message and
 * file dialogs, so the tests can check saving, loading, closing and the questions about unsaved
 * changes.
 */
#include "ControlLookup.h"
#include "FoodDialogFixture.h"
#include "ModalTesting.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "controls/EnhancedEdit.h"
#include "controls/RadioGroup.h"
#include "foods/CalValCalcDlg.h"
#include "foods/FoodListFile.h"
#include "foods/FoodWindows.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/IniList.h"
#include "util/NodeData.h"
#include "util/Settings.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <deque>
#include <optional>

namespace {

// Nutrient code under which the fixture stores protein and from which the values request reads it
// back.
constexpr int ProteinCode = 14;

struct CalValCalcDlgTest : FoodDialogFixture {
    SettingsGuard guard;
    TData data;
    TFood *flour = nullptr;
    // Point into data's food list; they are set in SetUp and reused by every test.
    TFood *eggs = nullptr;
    TFood *salt = nullptr;

    // What the fake ingredient dialog answers, in turn; none cancels.
    struct TAnswer {
        double Amount = 0;
        QString Unit;
        TFood *Food = nullptr;
    };
    // One answer is taken from the front for each call of the fake ingredient dialog. A
    // std::nullopt entry cancels, and an empty queue cancels too.
    std::deque<std::optional<TAnswer>> answers;
    // The food and amount each call was given ("-" for adding).
    QStringList askedFor;
    // What the fake recipe picker returns; null adds nothing.
    TRecipe *pickedRecipe = nullptr;
    // The nutrient values dialog's requests: description, name, weight, protein.
    QStringList valueRequests;

    void SetUp() override
    {
        FoodDialogFixture::SetUp();
        SetData(&data);
        // Scale units must be loaded before units such as "Gramm" or "EL" can resolve.
        // ShowShortUnitNames makes the rows show "g", and CaloricScale 0 opens the dialog in kJ.
        ASSERT_TRUE(data.LoadScaleUnits());
        Settings.ShowShortUnitNames = true;
        Settings.CaloricScale = 0;
        flour = addFood(QStringLiteral("Mehl"), 1500, 10000);
        eggs = addFood(QStringLiteral("Eier"), 640, 12000);
        eggs->SetWeightPerUnit(60);
        // Energy -1 gives salt no energy value: its rows show "-" and count in neither sum.
        salt = addFood(QStringLiteral("Salz"), -1, 0);
        FillSlots();
    }
    void TearDown() override
    {
        // The slot lambdas capture this, so they are removed before the fixture goes away.
        TestSlots().Empty();
        SetData(nullptr);
        FoodDialogFixture::TearDown();
    }

    TFood *addFood(const QString &name, double energy, double protein)
    {
        TFood *food = data.Foods().Add();
        food->SetName(name);
        food->SetCharacter(TSubstanceCharacter::chSolid);
        food->SetCaloricValue(energy);
        food->FoodValues().SetValue(ProteinCode, protein);
        return food;
    }

    void FillSlots()
    {
        TestSlots().Fill(RecipeSlots().AskCalculatorIngredient, [this](TIngredient &ingredient, TFood *&food, QWidget *) {
            // Records the food, amount and unit when an existing row is edited, or "-" when adding
            // with no food yet.
            askedFor << (food ? QStringLiteral("%1 %2 %3").arg(food->Name()).arg(ingredient.Amount()).arg(ingredient.Unit())
                              : QStringLiteral("-"));
            // Cancels on an empty queue or a nullopt at the front. Only the nullopt is consumed.
            if (answers.empty() || !answers.front()) {
                if (!answers.empty())
                    answers.pop_front();
                return false;
            }
            const TAnswer answer = *answers.front();
            answers.pop_front();
            ingredient.SetAmount(answer.Amount);
            ingredient.SetUnit(answer.Unit);
            // When editing, the row's food stays and only amount and unit change. When adding, the
            // answer's food is handed back and also names the ingredient.
            if (!food) {
                food = answer.Food;
                ingredient.SetName(food->Name());
            }
            return true;
        });
        TestSlots().Fill(RecipeSlots().PickRecipe, [this](QWidget *) { return pickedRecipe; });
        TestSlots().Fill(FoodSlots().ShowFoodValues, [this](const TFoodValuesRequest &request, QWidget *) {
            // Records each request as "description name weight g protein mg" and requires a
            // view-only request for one portion.
            valueRequests << QStringLiteral("%1 %2 %3 g %4 mg")
                                 .arg(request.Description, request.DatasetName)
                                 .arg(request.WeightPerPortion)
                                 .arg(request.Values->GetValue(ProteinCode));
            EXPECT_TRUE(request.ViewOnly);
            EXPECT_EQ(request.NumPortions, 1);
            return false;
        });
    }

    std::unique_ptr<TCalValCalcDlg> Open()
    {
        // Each test owns its dialog through a unique_ptr, so a dialog still open at the end of a
        // test is destroyed with it.
        auto dialog = std::make_unique<TCalValCalcDlg>(data, &opener);
        dialog->show();
        return dialog;
    }

    static QModelIndex AddRow(TCalValCalcDlg &dialog, double amount, const QString &unit, const TFood *food)
    {
        TIngredient ingredient;
        ingredient.SetAmount(amount);
        ingredient.SetUnit(unit);
        ingredient.SetName(food->Name());
        // Adds the row at the top level directly through the dialog, with no slot or prompt
        // involved.
        return dialog.AddRow(QModelIndex(), ingredient, food);
    }

    // The row's cells as shown, joined by "|".
    static QString RowText(const TCalValCalcDlg &dialog, int row)
    {
        QStringList cells;
        // Columns in order are amount, unit, name, weight and energy, e.g. "200|g|Mehl|200 g|3.000
        // kJ".
        for (int column = 0; column < TCalValCalcDlg::ColumnCount; ++column)
            cells << dialog.Rows().index(row, column).data().toString();
        return cells.join(QLatin1Char('|'));
    }

    static QStringList Names(const TCalValCalcDlg &dialog)
    {
        QStringList names;
        for (int row = 0; row < dialog.Rows().rowCount(); ++row)
            names << dialog.Rows().index(row, TCalValCalcDlg::ColName).data().toString();
        return names;
    }

    static void Select(TCalValCalcDlg &dialog, const std::vector<int> &rows)
    {
        // Clears first so the listed rows become the whole selection; an empty vector leaves
        // nothing selected.
        ControlNamed<QTreeView>(dialog, "vtIngredients").clearSelection();
        for (const int row : rows)
            ControlNamed<QTreeView>(dialog, "vtIngredients")
                .selectionModel()
                ->select(dialog.Rows().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    static void Key(TCalValCalcDlg &dialog, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Focus goes to the tree first so that the shortcuts under test reach it.
        ControlNamed<QTreeView>(dialog, "vtIngredients").setFocus();
        QTest::keyClick(&ControlNamed<QTreeView>(dialog, "vtIngredients"), Qt::Key(key), modifiers);
    }

    QString ListFile(const QString &name) const
    {
        // List files go into a temporary folder named for this suite.
        return TestEnvironment::makeTempFolder(QStringLiteral("calvalcalc")) + QLatin1Char('/') + name;
    }
};

} // namespace

TEST_F(CalValCalcDlgTest, OneRowInKilojoulesKilocaloriesAndForAnAmount)
{
    auto dialog = Open();
    // The tester checks the row model's consistency on every change and stops the test at the
    // first breach.
    QAbstractItemModelTester tester(&dialog->Rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSumValue").text(), QStringLiteral("0 kJ"));
    AddRow(*dialog, 200, QStringLiteral("Gramm"), flour);
    // 200 g of flour at 1500 kJ per 100 g gives 3000 kJ, shown with a thousands dot.
    EXPECT_EQ(RowText(*dialog, 0), QStringLiteral("200|g|Mehl|200 g|3.000 kJ"));
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSumValue").text(), QStringLiteral("3.000 kJ"));
    EXPECT_EQ(ControlNamed<QSpinBox>(*dialog, "seAmount").value(), 200);

    ControlNamed<TRadioGroup>(*dialog, "rgScaleUnit").Button(1)->click();
    // In kCal the row shows 717 while the sum label shows 716; the test pins both figures.
    EXPECT_EQ(RowText(*dialog, 0), QStringLiteral("200|g|Mehl|200 g|717 kCal"));
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSumValue").text(), QStringLiteral("716 kCal"));
    ControlNamed<TRadioGroup>(*dialog, "rgScaleUnit").Button(0)->click();
    EXPECT_EQ(RowText(*dialog, 0), QStringLiteral("200|g|Mehl|200 g|3.000 kJ"));
    // Back in kJ, the sum label reads "3000 kJ" without the thousands dot, unlike the "3.000 kJ"
    // shown after adding the row.
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSumValue").text(), QStringLiteral("3000 kJ"));

    // The spin box holds the amount the sum is scaled to. It starts at the list's 200 g, so 100
    // gives half, 1500 kJ, and 0 gives 0 kJ.
    ControlNamed<QSpinBox>(*dialog, "seAmount").setValue(100);
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSumValue").text(), QStringLiteral("1500 kJ"));
    ControlNamed<QSpinBox>(*dialog, "seAmount").setValue(0);
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSumValue").text(), QStringLiteral("0 kJ"));
    // The program's energy unit stays as it was.
    EXPECT_EQ(Settings.CaloricScale, 0);
}

TEST_F(CalValCalcDlgTest, ShowsInTheProgramsEnergyUnit)
{
    // CaloricScale 1 makes the dialog open in kCal, on the second scale button.
    Settings.CaloricScale = 1;
    auto dialog = Open();
    EXPECT_EQ(ControlNamed<TRadioGroup>(*dialog, "rgScaleUnit").ItemIndex(), 1);
    AddRow(*dialog, 200, QStringLiteral("Gramm"), flour);
    EXPECT_EQ(RowText(*dialog, 0), QStringLiteral("200|g|Mehl|200 g|717 kCal"));
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSumValue").text(), QStringLiteral("716 kCal"));
}

TEST_F(CalValCalcDlgTest, AddsEditsAndDeletesRowsByButtonsAndKeys)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Brennwertrechner - [unbenannt]"));
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnSave").isEnabled());
    // Three answers: eggs for the Add button, flour for Ctrl+Insert, then a cancel for the second
    // Add click.
    answers = {TAnswer{3, QString(), eggs}, TAnswer{100, QStringLiteral("Gramm"), flour}, std::nullopt};
    ControlNamed<QPushButton>(*dialog, "btnAdd").click();
    Select(*dialog, {0});
    Key(*dialog, Qt::Key_Insert, Qt::ControlModifier);
    // Ctrl+Insert adds a row like the Add button does. The new row 1 is selected and the tree
    // keeps focus.
    EXPECT_EQ(Names(*dialog), (QStringList{QStringLiteral("Eier"), QStringLiteral("Mehl")}));
    EXPECT_EQ(dialog->SelectedRows(), QModelIndexList{dialog->Rows().index(1, 0)});
    EXPECT_EQ(dialog->focusWidget(), &ControlNamed<QTreeView>(*dialog, "vtIngredients"));
    // Cancel adds nothing.
    ControlNamed<QPushButton>(*dialog, "btnAdd").click();
    EXPECT_EQ(dialog->Rows().rowCount(), 2);
    EXPECT_EQ(askedFor, (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}));
    // Eggs without a unit count by piece: 3 × 60 g = 180 g, and 640 kJ per 100 g gives 1152 kJ.
    EXPECT_EQ(RowText(*dialog, 0), QStringLiteral("3||Eier|180 g|1.152 kJ"));
    // Weight is 180 + 100 = 280 g; energy is 1152 + 1500 = 2652 kJ.
    EXPECT_EQ(dialog->TotalWeight(), 280);
    EXPECT_EQ(dialog->TotalEnergy(), 2652);
    // Any change adds " *" to the title and enables Save.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Brennwertrechner - [unbenannt] *"));
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnSave").isEnabled());

    askedFor.clear();
    answers = {TAnswer{1.5, QStringLiteral("Kilogramm"), nullptr}};
    // Return edits the selected flour row. The fake is called with the food and "100 Gramm", and
    // only amount and unit change.
    Key(*dialog, Qt::Key_Return);
    EXPECT_EQ(askedFor, QStringList{QStringLiteral("Mehl 100 Gramm")});
    // 1.5 kg shows with a decimal comma; 1500 g at 15 kJ per g gives 22500 kJ.
    EXPECT_EQ(RowText(*dialog, 1), QStringLiteral("1,5|kg|Mehl|1.500 g|22.500 kJ"));
    EXPECT_EQ(dialog->TotalEnergy(), 1152 + 22500);

    Select(*dialog, {0, 1});
    // Ctrl+Delete removes every selected row, here both, and the sums fall to zero.
    Key(*dialog, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialog->Rows().rowCount(), 0);
    EXPECT_EQ(dialog->TotalWeight(), 0);
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSumValue").text(), QStringLiteral("0 kJ"));
}

TEST_F(CalValCalcDlgTest, EditingAmountOrUnitInTheListRecomputesTheRow)
{
    auto dialog = Open();
    AddRow(*dialog, 200, QStringLiteral("Gramm"), flour);
    const QModelIndex amount = dialog->Rows().index(0, TCalValCalcDlg::ColAmount);
    ControlNamed<QTreeView>(*dialog, "vtIngredients").setCurrentIndex(amount);
    // Opening the cell starts an editor found under the object name "cellEditor".
    ControlNamed<QTreeView>(*dialog, "vtIngredients").edit(amount);
    auto *number =
        ControlNamed<QTreeView>(*dialog, "vtIngredients").findChild<TEnhancedEdit *>(QStringLiteral("cellEditor"));
    ASSERT_NE(number, nullptr);
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("400"));
    QTest::keyClick(number, Qt::Key_Return);
    // 400 g at 15 kJ per g gives 6000 kJ, and the sum label follows.
    EXPECT_EQ(RowText(*dialog, 0), QStringLiteral("400|g|Mehl|400 g|6.000 kJ"));
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSumValue").text(), QStringLiteral("6.000 kJ"));

    const QModelIndex unit = dialog->Rows().index(0, TCalValCalcDlg::ColUnit);
    ControlNamed<QTreeView>(*dialog, "vtIngredients").setCurrentIndex(unit);
    ControlNamed<QTreeView>(*dialog, "vtIngredients").edit(unit);
    auto *units =
        ControlNamed<QTreeView>(*dialog, "vtIngredients").findChild<QComboBox *>(QStringLiteral("cellEditor"));
    ASSERT_NE(units, nullptr);
    // The unit editor offers a no-unit entry first, before the scale units.
    EXPECT_EQ(units->itemText(0), QStringLiteral(" [keine]"));
    units->setCurrentIndex(units->findText(QStringLiteral("EL")));
    QTest::keyClick(units, Qt::Key_Return);
    // The energy fixes the weight: 72000 kJ / 15 kJ per g = 4800 g, which is 12 g per EL for this
    // solid, shown rounded as "5 kg".
    EXPECT_EQ(RowText(*dialog, 0), QStringLiteral("400|EL|Mehl|5 kg|72.000 kJ"));
    // The row's node keeps the long unit name while the cell shows the short one.
    EXPECT_EQ(NodeDataOf(unit)->Texts[TCalValCalcDlg::ColUnit], QStringLiteral("Esslöffel"));
}

TEST_F(CalValCalcDlgTest, CommandsFollowTheSelectionAndTheSlots)
{
    auto dialog = Open();
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnListValues").isEnabled());
    for (const TFood *food : {flour, eggs, salt})
        AddRow(*dialog, 100, QStringLiteral("Gramm"), food);
    const struct {
        std::vector<int> rows;
        bool remove, edit;
    } cases[] = {{{}, false, false}, {{1}, true, true}, {{0, 2}, true, false}};
    for (const auto &test : cases) {
        Select(*dialog, test.rows);
        EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnDelete").isEnabled(), test.remove);
        EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnEdit").isEnabled(), test.edit);
        EXPECT_EQ(ControlNamed<QPushButton>(*dialog, "btnRowValues").isEnabled(), test.edit);
        EXPECT_EQ(dialog->findChild<QAction *>(QStringLiteral("actEdit"))->isEnabled(), test.edit);
        EXPECT_EQ(dialog->findChild<QAction *>(QStringLiteral("actDelete"))->isEnabled(), test.remove);
        EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnListValues").isEnabled());
    }

    // With no slots filled, every command that needs a picker or the values dialog turns off,
    // while Delete stays on.
    TestSlots().Empty();
    auto without = Open();
    AddRow(*without, 100, QStringLiteral("Gramm"), flour);
    Select(*without, {0});
    for (QPushButton *button :
         {&ControlNamed<QPushButton>(*without, "btnAdd"), &ControlNamed<QPushButton>(*without, "btnFromRecipe"),
          &ControlNamed<QPushButton>(*without, "btnEdit"), &ControlNamed<QPushButton>(*without, "btnRowValues"),
          &ControlNamed<QPushButton>(*without, "btnListValues")})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(ControlNamed<QPushButton>(*without, "btnDelete").isEnabled());
    EXPECT_FALSE(without->findChild<QAction *>(QStringLiteral("actAdd"))->isEnabled());
}

TEST_F(CalValCalcDlgTest, FromARecipeOnePortionOfEachFoodWithAmount)
{
    TRecipe *recipe = data.Recipes().Add();
    recipe->SetName(QStringLiteral("Pfannkuchen"));
    // With 4 portions, the recipe's 500 g of flour become 125 g for one portion, and 125 × 15
    // gives 1875 kJ.
    recipe->SetPortions(4);
    recipe->AddIngredient(500, QStringLiteral("Gramm"), QString(), QString(), QString())->SetFood(*flour);
    TIngredient *text = recipe->AddIngredient(1, QString(), QStringLiteral("Etwas Liebe"), QString(), QString());
    text->SetType(TIngredientType::Text);
    recipe->AddIngredient(0, QString(), QString(), QString(), QString())->SetFood(*salt);
    pickedRecipe = recipe;

    auto dialog = Open();
    ControlNamed<QPushButton>(*dialog, "btnFromRecipe").click();
    // Only the flour row arrives; the text line and the salt with amount 0 add nothing.
    ASSERT_EQ(dialog->Rows().rowCount(), 1);
    EXPECT_EQ(RowText(*dialog, 0), QStringLiteral("125|g|Mehl|125 g|1.875 kJ"));
    EXPECT_EQ(dialog->SelectedRows(), QModelIndexList{dialog->Rows().index(0, 0)});
    // Taking rows from a recipe selects the new row and marks the list as modified.
    EXPECT_TRUE(dialog->Modified());

    pickedRecipe = nullptr;
    // A null pick leaves the list unchanged.
    ControlNamed<QPushButton>(*dialog, "btnFromRecipe").click();
    EXPECT_EQ(dialog->Rows().rowCount(), 1);
}

TEST_F(CalValCalcDlgTest, FoodsWithoutValuesAndDeletedFoodsCountInNoSum)
{
    auto dialog = Open();
    AddRow(*dialog, 200, QStringLiteral("Gramm"), flour);
    AddRow(*dialog, 10, QStringLiteral("Gramm"), salt);
    AddRow(*dialog, 2, QString(), eggs);
    // Salt has no energy, shown as "-", and its 10 g stay out of the weight: 200 + 120 = 320 g,
    // and energy is 3000 + 768 = 3768 kJ.
    EXPECT_EQ(RowText(*dialog, 1), QStringLiteral("10|g|Salz|10 g|-"));
    EXPECT_EQ(dialog->TotalWeight(), 320);
    EXPECT_EQ(dialog->TotalEnergy(), 3768);
    ControlNamed<QPushButton>(*dialog, "btnListValues").click();
    Select(*dialog, {0});
    ControlNamed<QPushButton>(*dialog, "btnRowValues").click();
    // The list request carries 320 g and 20000 + 14400 = 34400 mg of protein. The row request
    // carries flour alone.
    EXPECT_EQ(valueRequests, (QStringList{QStringLiteral("Liste: [unbenannt] 320 g 34400 mg"),
                                          QStringLiteral("Lebensmittel: Mehl 200 g 20000 mg")}));

    const QString file = ListFile(QStringLiteral("Kuchen.flf"));
    ASSERT_EQ(dialog->SaveToFile(file), TFileResult::Success);
    // Deleting flour before reloading leaves the saved row with no food to resolve.
    data.Foods().Delete(data.Foods().IndexOf(flour));
    valueRequests.clear();
    auto loaded = Open();
    ASSERT_EQ(loaded->LoadFromFile(file), TFileResult::Success);
    // The row keeps amount, unit and name from the file but has no weight or energy. Its weight
    // value is 0, and the sum drops to the eggs' 120 g.
    EXPECT_EQ(RowText(*loaded, 0), QStringLiteral("200|g|Mehl||"));
    EXPECT_EQ(NodeDataOf(loaded->Rows().index(0, 0))->Values[TCalValCalcDlg::ColWeight], 0.0);
    EXPECT_EQ(loaded->TotalWeight(), 120);
    ControlNamed<QPushButton>(*loaded, "btnListValues").click();
    EXPECT_EQ(valueRequests, QStringList{QStringLiteral("Liste: [unbenannt] 120 g 14400 mg")});
    Select(*loaded, {0});
    ControlNamed<QPushButton>(*loaded, "btnRowValues").click();
    // The row values button shows a message instead of making a request, so valueRequests keeps
    // its single entry.
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().front().Text, QStringLiteral("Für dieses Lebensmittel ist keine Menge angegeben."));
    EXPECT_EQ(valueRequests.size(), 1);
}

TEST_F(CalValCalcDlgTest, SavesAndLoadsThroughTheFileDialogs)
{
    // The folder of the database file becomes the save dialog's start folder.
    Settings.Current_FileName = TestEnvironment::makeTempFolder(QStringLiteral("database")) + QStringLiteral("/R.rez");
    auto dialog = Open();
    AddRow(*dialog, 200, QStringLiteral("Gramm"), flour);
    const QString typed = ListFile(QStringLiteral("Kuchen.txt"));
    // The typed ".txt" name is saved with ".flf" in its place, and no ".txt" file is made.
    const QString saved = typed.chopped(4) + QStringLiteral(".flf");
    prompts.AnswerFile(typed);
    EXPECT_TRUE(dialog->BtnSaveClick());
    const TFileDialogRequest &request = prompts.Asked().back().File;
    EXPECT_EQ(request.Title, QStringLiteral("Lebensmittelliste speichern"));
    EXPECT_EQ(request.Filter, QStringLiteral("Lebensmittellisten (*.flf)|*.flf|Alle Dateien (*.*)|*.*"));
    EXPECT_EQ(request.DefaultExt, QStringLiteral("flf"));
    EXPECT_EQ(request.InitialDir, QFileInfo(Settings.Current_FileName).absolutePath());
    EXPECT_TRUE(QFileInfo::exists(saved));
    EXPECT_FALSE(QFileInfo::exists(typed));
    EXPECT_EQ(dialog->FileName(), saved);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Brennwertrechner - Kuchen.flf"));
    // After saving, the title shows the file name without " *" and Save is off.
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnSave").isEnabled());

    // The changed name of an existing file is asked about.
    AddRow(*dialog, 2, QString(), eggs);
    prompts.Clear();
    prompts.AnswerFile(typed);
    prompts.Answer(TModalResult::mrNo);
    // The same name again finds the ".flf" file and asks about overwriting. No fails the save, so
    // the file still holds one row and the list stays modified.
    EXPECT_FALSE(dialog->BtnSaveClick());
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked().back().Text,
              QStringLiteral("Die Datei \"%1\" ist bereits vorhanden. Soll sie überschrieben werden?").arg(saved));
    TFoodListContent content;
    ASSERT_EQ(LoadFoodList(saved, content), TFileResult::Success);
    EXPECT_EQ(content.Rows.size(), 1u);
    EXPECT_TRUE(dialog->Modified());

    // Another kind of file leaves the list; loading asks about the changes first.
    const QString foodTable = ListFile(QStringLiteral("Tabelle.leb"));
    {
        QFile file(foodTable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // These bytes are not a food list, so loading the file must end in the read error text.
        file.write(QByteArray("Lebensmittel4.9.1    \x00\x00", 23));
    }
    prompts.Clear();
    prompts.AnswerFile(foodTable);
    prompts.Answer(TModalResult::mrNo);
    dialog->BtnLoadClick();
    // Loading asks for the file, then about saving the changes (answered No), then reports the
    // read error; both rows stay.
    ASSERT_EQ(prompts.Asked().size(), 3);
    EXPECT_EQ(prompts.Asked().at(0).File.Title, QStringLiteral("Lebensmittelliste laden"));
    EXPECT_EQ(prompts.Asked().at(1).Text,
              QStringLiteral("Möchten Sie die Änderungen an der aktuellen Lebensmittelliste zuerst speichern?"));
    EXPECT_EQ(prompts.Asked().at(2).Text, ReadErrorText(foodTable));
    EXPECT_EQ(dialog->Rows().rowCount(), 2);

    prompts.Clear();
    prompts.AnswerFile(saved);
    prompts.Answer(TModalResult::mrNo);
    dialog->BtnLoadClick();
    // A valid file replaces the rows and clears the modified state; only the file and the changes
    // prompts appear.
    EXPECT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(Names(*dialog), QStringList{QStringLiteral("Mehl")});
    EXPECT_EQ(ControlNamed<QLabel>(*dialog, "lblSumValue").text(), QStringLiteral("3.000 kJ"));
    EXPECT_FALSE(dialog->Modified());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Brennwertrechner - Kuchen.flf"));
}

// An amount typed into its cell and left open is a change: "Speichern" is
// offered, Escape takes the offer back, and the close box asks about it.
TEST_F(CalValCalcDlgTest, AnAmountLeftOpenInItsCellIsAChange)
{
    Settings.Current_FileName = TestEnvironment::makeTempFolder(QStringLiteral("database")) + QStringLiteral("/R.rez");
    auto dialog = Open();
    AddRow(*dialog, 200, QStringLiteral("Gramm"), flour);
    prompts.AnswerFile(ListFile(QStringLiteral("Offen.flf")));
    // Saving first makes the list start out unmodified.
    ASSERT_TRUE(dialog->BtnSaveClick());
    auto &list = ControlNamed<QTreeView>(*dialog, "vtIngredients");
    const QModelIndex amount = dialog->Rows().index(0, TCalValCalcDlg::ColAmount);
    // Types 400 into the amount editor without pressing Enter, leaving the editor open.
    const auto typeAmount = [&] {
        list.setCurrentIndex(amount);
        list.edit(amount);
        auto *number = qobject_cast<TEnhancedEdit *>(list.indexWidget(amount));
        ASSERT_NE(number, nullptr);
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("400"));
    };

    typeAmount();
    EXPECT_TRUE(ControlNamed<QPushButton>(*dialog, "btnSave").isEnabled());
    // Escape on the editor drops the typed text, and Save turns off again.
    QTest::keyClick(list.indexWidget(amount), Qt::Key_Escape);
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnSave").isEnabled()) << "Escape drops the typing";

    typeAmount();
    prompts.Clear();
    prompts.Answer(TModalResult::mrCancel);
    // Closing the window with a typed amount still open asks about saving. Cancel keeps the
    // window, and the typed 400 is then in the row.
    dialog->windowHandle()->close();
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().front().Text,
              QStringLiteral("Sollen die Änderungen an der aktuellen Lebensmittelliste gespeichert werden?"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(RowText(*dialog, 0), QStringLiteral("400|g|Mehl|400 g|6.000 kJ"));
}

TEST_F(CalValCalcDlgTest, ClearAllAsksAboutUnsavedChanges)
{
    auto dialog = Open();
    AddRow(*dialog, 200, QStringLiteral("Gramm"), flour);
    // Yes with a cancelled save dialog keeps the rows.
    prompts.Answer(TModalResult::mrYes);
    // Yes starts a save whose file dialog gets no answer, so the save is cancelled and the rows
    // stay.
    ControlNamed<QPushButton>(*dialog, "btnClear").click();
    EXPECT_EQ(dialog->Rows().rowCount(), 1);
    prompts.Answer(TModalResult::mrNo);
    ControlNamed<QPushButton>(*dialog, "btnClear").click();
    EXPECT_EQ(dialog->Rows().rowCount(), 0);
    EXPECT_EQ(dialog->TotalEnergy(), 0);
    EXPECT_FALSE(ControlNamed<QPushButton>(*dialog, "btnListValues").isEnabled());
    // Clearing leaves the list modified. The three prompts are question, file dialog, question.
    EXPECT_TRUE(dialog->Modified());
    EXPECT_EQ(prompts.Asked().size(), 3);
}

TEST_F(CalValCalcDlgTest, ClosingAsksAndTheListComesBackNextTime)
{
    const QString file = ListFile(QStringLiteral("Abend.flf"));
    {
        auto dialog = Open();
        AddRow(*dialog, 200, QStringLiteral("Gramm"), flour);
        prompts.Answer(TModalResult::mrCancel);
        ControlNamed<QPushButton>(*dialog, "btnClose").click();
        EXPECT_TRUE(dialog->isVisible());
        // The close question offers Yes, No and Cancel.
        EXPECT_EQ(prompts.Asked().back().Buttons, TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
        EXPECT_EQ(prompts.Asked().back().Text,
                  QStringLiteral("Sollen die Änderungen an der aktuellen Lebensmittelliste gespeichert werden?"));
        // A save that fails (here: cancelled) keeps the window open too.
        prompts.Answer(TModalResult::mrYes);
        ControlNamed<QPushButton>(*dialog, "btnClose").click();
        EXPECT_TRUE(dialog->isVisible());
        prompts.Answer(TModalResult::mrYes);
        prompts.AnswerFile(file);
        // Yes together with a file name saves the list and closes the window.
        ControlNamed<QPushButton>(*dialog, "btnClose").click();
        EXPECT_FALSE(dialog->isVisible());
    }
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    // The saved file name is stored under CalValCalcDlg/LastFileName in the user settings.
    EXPECT_EQ(ini.ReadString(QStringLiteral("CalValCalcDlg"), QStringLiteral("LastFileName"), QString()), file);

    prompts.Clear();
    auto again = Open();
    // A new dialog comes back with that file, unmodified, and closing it asks nothing.
    EXPECT_EQ(Names(*again), QStringList{QStringLiteral("Mehl")});
    EXPECT_EQ(ControlNamed<QLabel>(*again, "lblSumValue").text(), QStringLiteral("3.000 kJ"));
    EXPECT_EQ(again->windowTitle(), QStringLiteral("Brennwertrechner - Abend.flf"));
    EXPECT_FALSE(again->Modified());
    ControlNamed<QPushButton>(*again, "btnClose").click();
    EXPECT_FALSE(again->isVisible());
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(CalValCalcDlgTest, HelpOnlyByTheButton)
{
    auto dialog = Open();
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    // F1 opens no help in this dialog; only the help button does.
    EXPECT_TRUE(helpOpened.isEmpty());
    dialog->HelpButton()->click();
    EXPECT_EQ(helpOpened, QStringList{QStringLiteral("Dlg_CalCalculator")});
    EXPECT_GE(dialog->minimumWidth(), 660);
    EXPECT_GE(dialog->minimumHeight(), 412);
}

TEST_F(CalValCalcDlgTest, TheFoodWindowsOpenItModally)
{
    // Registering the food windows fills ShowEnergyCalculator. The scope object is kept for the
    // whole test.
    const TWindowSlotScope registered = RegisterFoodWindows(WindowSlots());
    bool shown = false;
    // The hook runs once the modal dialog shows and closes it, so the slot's call returns.
    ModalTesting::whenShown<TCalValCalcDlg>([&shown](TCalValCalcDlg &dialog) {
        shown = true;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Brennwertrechner - [unbenannt]"));
        ControlNamed<QPushButton>(dialog, "btnClose").click();
    });
    ASSERT_TRUE(FoodSlots().ShowEnergyCalculator);
    FoodSlots().ShowEnergyCalculator();
    EXPECT_TRUE(shown);
}

TEST_F(CalValCalcDlgTest, RowsGivenBeforeShowingAreSummedButNotModified)
{
    TCalValCalcDlg dialog(data, &opener);
    // A row added before show is summed when the dialog shows, and the spin box takes its weight.
    // The list is not marked as modified.
    AddRow(dialog, 200, QStringLiteral("Gramm"), flour);
    dialog.show();
    EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblSumValue").text(), QStringLiteral("3.000 kJ"));
    EXPECT_EQ(ControlNamed<QSpinBox>(dialog, "seAmount").value(), 200);
    EXPECT_FALSE(dialog.Modified());
}

// An amount typed into its cell without Enter, then "Bearbeiten.." from the
// pop-up over that row: the ingredient's dialog starts from the typed amount.
TEST_F(CalValCalcDlgTest, ThePopupsEditTakesTheAmountTypedIntoTheCell)
{
    auto dialog = Open();
    dialog->activateWindow();
    // The window must be active so the key clicks below reach the focused widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    AddRow(*dialog, 200, QStringLiteral("Gramm"), flour);
    auto &list = ControlNamed<QTreeView>(*dialog, "vtIngredients");
    list.setFocus(Qt::OtherFocusReason);
    list.selectionModel()->setCurrentIndex(dialog->Rows().index(0, TCalValCalcDlg::ColAmount),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QWindow *window = dialog->windowHandle();
    // F2 opens the editor on the current amount cell. The wait lasts until the number editor has
    // focus.
    QTest::keyClick(window, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()); }));
    // Ctrl+A selects the editor's text so that the digits replace 200 with 350.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const char digit : {'3', '5', '0'})
        QTest::keyClick(window, digit);
    // The edit action hands the typed 350, not the committed 200, to the ingredient dialog.
    dialog->findChild<QAction *>(QStringLiteral("actEdit"))->trigger();
    EXPECT_EQ(askedFor, QStringList{QStringLiteral("Mehl 350 Gramm")});
}
