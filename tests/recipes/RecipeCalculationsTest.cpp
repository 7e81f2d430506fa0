/*
 * Checks the recipe editor's calculation commands. The fixture puts a recipe into the data module,
 * each test adds gram rows for foods made to order, opens the editor and presses a calculate
 * button or menu action, then reads the fields, the recipe saved from the editor, or the texts the
 * prompt service was asked to show. Dialogs of type TRecalcQueryDlg are answered by handlers
 * registered before the action that opens them. Failures and partial results show up as prompt
 * texts, read in the order in which they were asked.
 */
#include "ControlLookup.h"
#include "RecipeEditorFixture.h"

#include "ModalTesting.h"

#include "controls/ColorRoutines.h"
#include "controls/DropdownCheckList.h"
#include "controls/EnhancedEdit.h"
#include "model/FoodValues.h"
#include "model/IngredientList.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "recipes/RecalcQueryDlg.h"
#include "recipes/RecipeRows.h"
#include "util/NodeData.h"
#include "util/Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace {

using Rows = TRecipeRows;

// The editor on a recipe of food rows in grams, the foods made to order.
struct RecipeCalculations : RecipeEditorFixture {
    // Created in SetUp; rows are added before OpenEditor, since the editor loads the rows when it
    // opens.
    TRecipe *recipe = nullptr;
    QString gram;

    void SetUp() override
    {
        RecipeEditorFixture::SetUp();
        // The unit is looked up by its abbreviation "g" and kept under the full name that the rows
        // store.
        gram = data.ScaleUnits().FindUnit(QStringLiteral("g"))->Name();
        recipe = data.Recipes().Add();
        recipe->SetName(QStringLiteral("Auflauf"));
    }

    // A row bound to a food, in grams.
    void AddRow(const TFood &food, double grams)
    {
        TIngredient *item = recipe->AddIngredient();
        item->SetFood(food);
        item->SetUnit(gram);
        item->SetAmount(grams);
    }

    // A row with a name and an amount but no food and no unit, so the calculations find no food
    // entry for it.
    void AddUnknownRow()
    {
        TIngredient *item = recipe->AddIngredient();
        item->SetName(QStringLiteral("Unbekannt"));
        item->SetAmount(1);
    }

    // The texts of all prompts, in the order they were asked.
    QStringList AskedTexts() const
    {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked())
            texts << record.Text;
        return texts;
    }

    // Answers the recalculation query: the boxes to tick (all others cleared), or cancel.
    static void AnswerQuery(QStringList ticked, bool ok, QString *label = nullptr)
    {
        // The lambda holds copies of its arguments because it runs later, once the dialog shows.
        // Each box is ticked only if its text is listed.
        ModalTesting::whenShown<TRecalcQueryDlg>([ticked, ok, label](TRecalcQueryDlg &dialog) {
            if (label)
                *label = ControlNamed<QLabel>(dialog, "lblDecsription").text();
            for (QCheckBox *box : dialog.findChildren<QCheckBox *>())
                box->setChecked(ticked.contains(box->text()));
            ok ? ControlNamed<QPushButton>(dialog, "btnOK").click()
               : ControlNamed<QPushButton>(dialog, "btnCancel").click();
        });
    }
};

// Each row is rounded on its own: 120.5 goes to 120 and 80.5 to 80, which gives 200. Rounding the
// sum of 201 would have given 201.
TEST_F(RecipeCalculations, WeightRoundsEachRowToTheEvenGram)
{
    AddRow(*Food("Mehl"), 120.5);
    AddRow(*Food("Zucker"), 80.5);
    recipe->SetPortions(1);
    auto editor = OpenEditor(recipe);
    ControlNamed<QToolButton>(*editor, "sbCalcWeight").click();
    EXPECT_EQ(ControlNamed<QLabel>(*editor, "lblWeight").text(), QStringLiteral("200"));
    EXPECT_TRUE(editor->Modified());
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(RecipeCalculations, CostShownForAllPortionsIsSavedPerPortion)
{
    AddRow(*Food("Käse", 10.0), 1000);
    recipe->SetPortions(4);
    auto editor = OpenEditor(recipe);
    // The click unticks the per-portion box, so the cost field shows the cost of the whole recipe.
    ControlNamed<QCheckBox>(*editor, "cbByPortion").click();
    ASSERT_FALSE(ControlNamed<QCheckBox>(*editor, "cbByPortion").isChecked());
    ControlNamed<QToolButton>(*editor, "sbCalcCost").click();
    // The whole recipe costs 10,00, written with a decimal comma. Saving stores it per portion,
    // and 10 / 4 = 2.5.
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(*editor, "editCost").text(), QStringLiteral("10,00"));
    editor->MItemRezSpeichernClick();
    EXPECT_DOUBLE_EQ(editor->Recipe().CostPerPortion(), 2.5);
}

TEST_F(RecipeCalculations, EnergyAndAlcoholPerPortion)
{
    TFood *wine = Food("Wein", 8.0, 300);
    wine->SetAlcoholContent(12);
    AddRow(*wine, 200);
    AddRow(*Food("Brühe", 2.0, 20), 200);
    recipe->SetPortions(2);
    auto editor = OpenEditor(recipe);
    ControlNamed<QToolButton>(*editor, "sbCalcCaloricValue").click();
    ControlNamed<QToolButton>(*editor, "sbCalcAlcoholicContent").click();
    // (600 + 40) kJ for 2 portions; 24 g alcohol in 400 g.
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(*editor, "editCaloricValue").text(), QStringLiteral("320"));
    EXPECT_DOUBLE_EQ(ControlNamed<TEnhancedEdit>(*editor, "editAlcoholContent").Value(), 6);
}

TEST_F(RecipeCalculations, RowWithoutFoodEntryStopsEveryCalculation)
{
    // One known row and one unknown row. The cost is preset to 3, to show that a failed
    // calculation keeps the old value.
    AddRow(*Food("Käse", 10.0, 400), 100);
    AddUnknownRow();
    recipe->SetCostPerPortion(3);
    recipe->SetPortions(1);
    auto editor = OpenEditor(recipe);
    const struct {
        QToolButton *button;
        QString error;
    } cases[] = {
        {&ControlNamed<QToolButton>(*editor, "sbCalcCost"), "Der Preis des Rezepts kann nicht berechnet werden"},
        {&ControlNamed<QToolButton>(*editor, "sbCalcCaloricValue"), "Der Brennwert des Rezepts kann nicht berechnet werden"},
        {&ControlNamed<QToolButton>(*editor, "sbCalcWeight"), "Das Gesamtgewicht der Zutaten kann nicht berechnet werden"},
        {&ControlNamed<QToolButton>(*editor, "sbCalcFlags"), "Die Eigenschaften des Rezepts können nicht ermittelt werden"},
        {&ControlNamed<QToolButton>(*editor, "sbCalcAllergens"), "Die im Rezept enthaltenen Allergene können nicht ermittelt werden"},
    };
    // The prompts are cleared before each button, so exactly one message belongs to it: the case's
    // text followed by the common reason.
    for (const auto &c : cases) {
        prompts.Clear();
        c.button->click();
        ASSERT_EQ(prompts.Asked().size(), 1) << c.error.toStdString();
        EXPECT_EQ(prompts.Asked()[0].Text,
                  c.error + ", da nicht für alle Zutaten ein Eintrag in der Lebensmitteltabelle existiert.");
    }
    // The cost field still reads 3,00, and the unknown row, at index 1, is given its own
    // background colour.
    EXPECT_EQ(ControlNamed<TEnhancedEdit>(*editor, "editCost").text(), QStringLiteral("3,00"));
    EXPECT_EQ(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
              toQColor(0xDDDDFF));
}

TEST_F(RecipeCalculations, NutrientsPerPortionUnlessDeclined)
{
    TFood *lentilFlour = Food("Linsenmehl");
    lentilFlour->FoodValues().SetValue(14, 10000);
    AddRow(*lentilFlour, 200);
    recipe->SetPortions(2);
    auto editor = OpenEditor(recipe);
    // 200 g for 2 portions is 100 g per portion, so the recipe gets the food's value unchanged.
    editor->RecalculateNutrients(true);
    EXPECT_DOUBLE_EQ(editor->Recipe().Values().Protein(), 10000);

    // A row without amount brings the question; No keeps the block.
    editor->Rows().AddIngredientRow(QModelIndex(), nullptr, TRecipeRowKind::Item, QString());
    NodeDataOf(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").model()->index(1, 0))->Texts[Rows::ColName] =
        QStringLiteral("Linsenmehl");
    lentilFlour->FoodValues().SetValue(14, 30000);
    prompts.Answer(TModalResult::mrNo);
    editor->RecalculateNutrients(true);
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked()[0].Text,
              QStringLiteral("Für einige Zutaten (Linsenmehl) ist keine Menge angegeben. Die Nährwerte für das Rezept "
                             "konnten daher möglicherweise nicht vollständig berechnet werden.\n\r\rSollen die "
                             "errechneten Nährwerte trotzdem im Rezept gespeichert werden?"));
    // Answering No keeps the earlier value of 10000.
    EXPECT_DOUBLE_EQ(editor->Recipe().Values().Protein(), 10000);
}

TEST_F(RecipeCalculations, PropertiesAndAllergensFollowTheRows)
{
    TFood *tofu = Food("Tofu");
    tofu->SetFlags({TFoodFlag::ffVegetarian, TFoodFlag::ffVegan});
    tofu->SetAllergens({TAllergen::alSoya});
    TFood *ham = Food("Schinken");
    ham->SetFlags({TFoodFlag::ffPork});
    AddRow(*tofu, 100);
    AddRow(*ham, 50);
    auto editor = OpenEditor(recipe);
    // Vegetarian and entry 6 are checked by hand before the calculation.
    ControlNamed<TDropdownCheckList>(*editor, "clFlags").SetChecked(int(TRecipeFlag::rfVegetarian), true);
    ControlNamed<TDropdownCheckList>(*editor, "clFlags").SetChecked(6, true);
    ControlNamed<QToolButton>(*editor, "sbCalcFlags").click();
    ControlNamed<QToolButton>(*editor, "sbCalcAllergens").click();
    // The ham brings pork and clears vegetarian and vegan, which the tofu alone would allow; entry
    // 6 is left as it was.
    EXPECT_TRUE(ControlNamed<TDropdownCheckList>(*editor, "clFlags").GetChecked(int(TRecipeFlag::rfPork)));
    EXPECT_FALSE(ControlNamed<TDropdownCheckList>(*editor, "clFlags").GetChecked(int(TRecipeFlag::rfVegetarian)));
    EXPECT_FALSE(ControlNamed<TDropdownCheckList>(*editor, "clFlags").GetChecked(int(TRecipeFlag::rfVegan)));
    EXPECT_TRUE(ControlNamed<TDropdownCheckList>(*editor, "clFlags").GetChecked(6));
    EXPECT_TRUE(ControlNamed<TDropdownCheckList>(*editor, "clAllergens").GetChecked(int(TAllergen::alSoya)));
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

TEST_F(RecipeCalculations, PortionsFromTheTotalWeight)
{
    const struct {
        double grams;
        int portions;
        int category;
        int expected;
    } cases[] = {
        {450, 1, 8, 4},  // "Beilage: Nudeln": 4.5 rounds to the even 4
        {1800, 4, 2, 7}, // "Vorspeise: Eintopf/Suppe": 7.2
        {40, 4, 2, 1},   // never below one portion
    };
    // Each case clears the rows and reopens the editor, so the cases do not influence each other.
    for (const auto &c : cases) {
        recipe->ClearIngredients();
        AddRow(*Food("Nudeln"), c.grams);
        recipe->SetPortions(std::uint8_t(c.portions));
        auto editor = OpenEditor(recipe);
        editor->MItemPortBerechnenClick(c.category);
        EXPECT_EQ(ControlNamed<QSpinBox>(*editor, "seNumPortions").value(), c.expected) << c.grams;
        // The weight label shows grams per portion, rounded with nearbyint: 450 / 4 = 112.5 gives
        // 112, 1800 / 7 gives 257, and 40 / 1 gives 40.
        EXPECT_EQ(ControlNamed<QLabel>(*editor, "lblWeight").text(), QString::number(std::nearbyint(c.grams / c.expected))) << c.grams;
    }
}

TEST_F(RecipeCalculations, AmountsForTheShownPortions)
{
    AddRow(*Food("Reis"), 400);
    AddRow(*Food("Erbsen"), 100);
    recipe->SetPortions(4);
    auto editor = OpenEditor(recipe);
    // Moving the spin box to 2 updates the menu item's text and enables it.
    ControlNamed<QSpinBox>(*editor, "seNumPortions").setValue(2);
    EXPECT_EQ(editor->Action(TRecEditAction::MItemRezBerMengen)->text(), QStringLiteral("Mengen für 2 Portionen"));
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemRezBerMengen)->isEnabled());
    const QAbstractItemModel *model = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").model();
    // Renaming row 1 in the tree means it no longer matches its stored ingredient, so its amount
    // is not recalculated.
    NodeDataOf(model->index(1, 0))->Texts[Rows::ColName] = QStringLiteral("Zuckerschoten");
    editor->Action(TRecEditAction::MItemRezBerMengen)->trigger();
    // Row 0 is scaled from 4 to 2 portions, 400 to 200, while row 1 keeps its 100 and a single
    // message reports the rows it skipped.
    EXPECT_DOUBLE_EQ(NodeDataOf(model->index(0, 0))->Values[Rows::ValAmount], 200);
    EXPECT_EQ(model->index(0, Rows::ColAmount).data().toString(), QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(NodeDataOf(model->index(1, 0))->Values[Rows::ValAmount], 100);
    EXPECT_EQ(AskedTexts(), (QStringList{"Da die Zutaten des Rezepts geändert wurden, können nicht alle "
                                         "Zutatenmengen neu berechnet werden."}));
}

TEST_F(RecipeCalculations, SavingAfterNewPortionsAsksWhatToRecalculate)
{
    AddRow(*Food("Käse", 10.0), 1000);
    recipe->SetPortions(4);
    recipe->SetCostPerPortion(2.5);
    // A new editor for each answer, since saving accepts and closes the dialog.
    for (const bool ok : {true, false}) {
        auto editor = OpenEditor(recipe);
        ControlNamed<QSpinBox>(*editor, "seNumPortions").setValue(2);
        QString label;
        AnswerQuery({QStringLiteral("Preis")}, ok, &label);
        editor->MItemRezSpeichernClick();
        EXPECT_EQ(label, QStringLiteral("Die Anzahl der Portionen für das Rezept wurde geändert.\n\nMarkieren Sie die "
                                        "Werte für eine Portion, die neu berechnet werden sollen:"));
        EXPECT_EQ(editor->result(), QDialog::Accepted);
        EXPECT_EQ(editor->Recipe().Portions(), 2);
        // The stored cost of 2.5 for 4 portions means 10 in total. With Preis ticked and 2
        // portions that gives 5.0, while Cancel keeps 2.5; either way the 2 portions are saved.
        EXPECT_DOUBLE_EQ(editor->Recipe().CostPerPortion(), ok ? 5.0 : 2.5) << ok;
    }
}

TEST_F(RecipeCalculations, NoQueryWithoutCostAndEnergy)
{
    AddRow(*Food("Käse", 10.0), 1000);
    recipe->SetPortions(4);
    auto editor = OpenEditor(recipe);
    ControlNamed<QSpinBox>(*editor, "seNumPortions").setValue(2);
    bool asked = false;
    // If the query appeared, its modal loop would block the save. The single-shot timer fires
    // inside that loop, rejects the dialog and records that it was shown.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&asked] {
        if (auto *dialog = qobject_cast<TRecalcQueryDlg *>(QApplication::activeModalWidget())) {
            asked = true;
            dialog->reject();
        }
    });
    guard.start(20);
    editor->MItemRezSpeichernClick();
    EXPECT_FALSE(asked);
    EXPECT_EQ(editor->Recipe().Portions(), 2);
}

TEST_F(RecipeCalculations, QueryResultMessagesAndKeptBoxes)
{
    AddRow(*Food("Käse", 10.0), 1000);
    // The salt has no price, so the cost can only be calculated in part.
    AddRow(*Food("Salz"), 5);
    auto editor = OpenEditor(recipe);
    // Weight and cost; the salt has no price.
    AnswerQuery({QStringLiteral("Gewicht"), QStringLiteral("Preis")}, true);
    ControlNamed<QToolButton>(*editor, "sbCheckAlcohol").click();
    EXPECT_EQ(AskedTexts(), (QStringList{"Für einige Zutaten ist kein Preis in der Lebensmitteltabelle gespeichert. "
                                         "Der Preis für eine Portion konnte daher nicht vollständig berechnet "
                                         "werden."}));
    QStringList ticked;
    QString label;
    // The second opening only records which boxes start ticked, and cancels.
    ModalTesting::whenShown<TRecalcQueryDlg>([&ticked, &label](TRecalcQueryDlg &dialog) {
        label = ControlNamed<QLabel>(dialog, "lblDecsription").text();
        for (QCheckBox *box : dialog.findChildren<QCheckBox *>()) {
            if (box->isChecked())
                ticked << box->text();
        }
        ControlNamed<QPushButton>(dialog, "btnCancel").click();
    });
    ControlNamed<QToolButton>(*editor, "sbCheckAlcohol").click();
    // The ticks of the last accepted query are kept, and without a change of portions the label
    // leaves out the portions sentence.
    EXPECT_EQ(ticked, (QStringList{"Gewicht", "Preis"}));
    EXPECT_EQ(label, QStringLiteral("Markieren Sie die Werte für eine Portion, die neu berechnet werden sollen:"));
}

TEST_F(RecipeCalculations, CalculationButtonsFollowTheRowsAndUnits)
{
    // With no rows, cost, energy and the amount and cost menu items are all disabled.
    auto empty = OpenEditor(recipe);
    EXPECT_FALSE(ControlNamed<QToolButton>(*empty, "sbCalcCost").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*empty, "sbCalcCaloricValue").isEnabled());
    EXPECT_FALSE(empty->Action(TRecEditAction::MItemRezBerKosten)->isEnabled());
    EXPECT_FALSE(empty->Action(TRecEditAction::MItemRezBerMengen)->isEnabled());

    AddRow(*Food("Mehl"), 100);
    // A row known only by name, with a unit that is not in the unit list, next to a normal food
    // row.
    TIngredient *odd = recipe->AddIngredient();
    odd->SetName(QStringLiteral("Mehl"));
    odd->SetUnit(QStringLiteral("Quirl"));
    odd->SetAmount(2);
    auto editor = OpenEditor(recipe);
    // The cost button is enabled while the energy button is not, and the nutrients item stays
    // available.
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbCalcCost").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbCalcCaloricValue").isEnabled());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemRezBerNaehrwerte)->isEnabled());
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemRezBerAuswahl)->isEnabled());
}

}
