#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "RecipeEditorSteps.h"
#include "WindowTyping.h"

#include "controls/EnhancedEdit.h"
#include "foods/FoodEditDlg.h"
#include "foods/FoodListDlg.h"
#include "foods/FoodValueDlg.h"
#include "foods/FoodValueGrid.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecEditTreeView.h"
#include "recipes/RecipeRows.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QWindow>

#include <functional>
#include <optional>

namespace {

// Texts typed into a nutrient cell in grams, each into a row of its own, and
// the grams they mean; none for a text the cell refuses.
struct TypedNutrient {
    int row;
    const char *typed;
    std::optional<double> grams;
};

const TypedNutrient NutrientCases[] = {
    {0, "1 1/2", 1.5}, {1, "½", 0.5}, {2, "3 / 4", 0.75}, {3, "2-3", {}}, {4, "10-12", {}}, {5, "1 2", {}},
};

// Texts typed into a step's "Dauer" cell, one after the other, the minutes
// they mean and what the cell shows once left; none for a text it refuses.
struct TypedDuration {
    const char *typed;
    std::optional<int> minutes;
    const char *shown = "";
};

const TypedDuration DurationCases[] = {
    {"1 Std 30", 90, "01:30"}, {"1 Prise", {}}, {"90", 90 * 60, "90:00"}, {"2-3", {}},
    {"abc", {}}, {"7.5", 7 * 60 + 5, "07:05"},
};

const QString DurationRefusal = QStringLiteral("Bitte eine Dauer in Stunden und Minuten eingeben, zum Beispiel 1:30.");
const QString GramRefusal = QStringLiteral("Bitte eine Zahl zwischen 0 und 100 eingeben.");
const QString PortionGramRefusal = QStringLiteral("Bitte eine Zahl zwischen 0 und 9.999 eingeben.");
const QString AmountRefusal = QStringLiteral("Bitte eine Zahl zwischen 0 und 999.999 eingeben.");

int refusalsShown(const TProgramScope &scope, const QString &message)
{
    int count = 0;
    for (const auto &asked : scope.prompts.Asked())
        count += asked.Text == message ? 1 : 0;
    return count;
}

double storedNutrientGrams(const TFoodValues &values, int row)
{
    return values.GetValue(TFoodValueGridModel::FieldCodeOfRow(row)) / 1000;
}

// Types the text into the row's value cell of the dialog's grid as a person
// does, Strg+A and the keys, and leaves the cell with the cursor key down. A
// refused text leaves the cell current and open with the text after the
// refusal given; the dialog is then left with Escape, else with its OK.
void typeIntoNutrientGridCell(TProgramScope &scope, QDialog &dialog, const TypedNutrient &c, const QString &refusal)
{
    SCOPED_TRACE(c.typed);
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto &grid = ControlNamed<TFoodValueGrid>(dialog, "gridValues");
    ASSERT_EQ(grid.Model().RowUnit(c.row), TValueUnit::Gram);
    grid.setFocus(Qt::OtherFocusReason);
    grid.setCurrentIndex(grid.Model().index(c.row, TFoodValueGridModel::ValueColumn));
    ASSERT_TRUE(QTest::qWaitFor([] {
        auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        return line && line->objectName() == QStringLiteral("valueEditor");
    }));
    scope.prompts.Clear();
    KeyThroughWindow(dialog, Qt::Key_A, Qt::ControlModifier);
    TypeThroughWindow(dialog, QString::fromUtf8(c.typed));
    KeyThroughWindow(dialog, Qt::Key_Down);
    if (c.grams) {
        EXPECT_TRUE(scope.prompts.Asked().isEmpty());
        EXPECT_EQ(grid.currentIndex().row(), c.row + 1) << "the cursor moves on";
        ControlNamed<QPushButton>(dialog, "btnOK").click();
        return;
    }
    EXPECT_EQ(refusalsShown(scope, refusal), 1) << "no message for a refused text";
    EXPECT_EQ(grid.currentIndex().row(), c.row) << "the refused cell stays current";
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(line, nullptr) << "the refused cell stays open";
    EXPECT_EQ(line->text(), QString::fromUtf8(c.typed));
    KeyThroughWindow(dialog, Qt::Key_Escape);
    EXPECT_EQ(scope.prompts.Asked().size(), 1) << "Abbruch drops the text without a second message";
}

// Opens "Nährwerte" from the recipe editor's menu and types the text into its grid.
void typeIntoRecipeNutrients(TProgramScope &scope, TRecEditDlg &editor, const TypedNutrient &c)
{
    bool shown = false;
    ModalTesting::whenShown<TFoodValueDlg>([&](TFoodValueDlg &dialog) {
        shown = true;
        typeIntoNutrientGridCell(scope, dialog, c, PortionGramRefusal);
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(editor, ControlNamed<QMenuBar>(editor, "mainMenu"),
                                            *editor.Action(TRecEditAction::MItemRezNaehrwerte)));
    ASSERT_TRUE(shown) << c.typed;
}

// Opens the food editor on the food from the food table and types the text into its grid.
void typeIntoFoodNutrients(TProgramScope &scope, TFoodListDlg &table, const QString &food, const TypedNutrient &c)
{
    table.FocusFood(scope.data().Foods().FindByName(food));
    bool shown = false;
    ModalTesting::whenShown<TFoodEditDlg>([&](TFoodEditDlg &editor) {
        shown = true;
        typeIntoNutrientGridCell(scope, editor, c, GramRefusal);
    });
    table.findChild<QAction *>(QStringLiteral("mItemLebBearbeiten"))->trigger();
    ASSERT_TRUE(shown) << c.typed;
}

const TIngredient *ingredientOfName(const TRecipe &recipe, const QString &name)
{
    for (int i = 0; i < recipe.IngredientCount(); ++i)
        if (recipe.GetIngredient(i)->Name() == name)
            return recipe.GetIngredient(i);
    return nullptr;
}

} // namespace

// Nutrients typed into the food editor's grid are kept as meant and come back
// so from the saved food table after a new start; a text that holds no number
// is refused with the form's message and the food keeps its value.
TEST(TypedNumberCellsJourney, NutrientsTypedIntoTheFoodEditorAreKeptAsMeant)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-typed-food-nutrients"));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    const QString name = QStringLiteral("Kartoffeln");
    TFood *food = scope.data().Foods().FindByName(name);
    ASSERT_NE(food, nullptr);
    ASSERT_GE(food->CaloricValue(), 0) << "the food has values to edit";
    TFoodValues before;
    before.AssignFrom(food->FoodValues());

    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = TProgramScope::openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    for (const TypedNutrient &c : NutrientCases)
        typeIntoFoodNutrients(scope, *table, name, c);
    table->close();

    SaveDatabaseAndStartAgain(scope, database);
    food = scope.data().Foods().FindByName(name);
    ASSERT_NE(food, nullptr);
    for (const TypedNutrient &c : NutrientCases)
        EXPECT_DOUBLE_EQ(storedNutrientGrams(food->FoodValues(), c.row), c.grams.value_or(storedNutrientGrams(before, c.row)))
            << c.typed;
}

// The same texts typed into the grid of "Nährwerte", opened from the recipe
// editor's menu: the recipe keeps what was meant, also after a save and a new
// start, and a refused text leaves its value.
TEST(TypedNumberCellsJourney, NutrientsTypedIntoTheRecipesValuesAreKeptAsMeant)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-typed-recipe-nutrients"));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    const QString name = QStringLiteral("Linseneintopf");
    TFoodValues before;
    before.AssignFrom(scope.data().Recipes().FindByName(name)->Values());

    InRecipeEditor(scope, name, [&](TRecEditDlg &editor) {
        for (const TypedNutrient &c : NutrientCases)
            typeIntoRecipeNutrients(scope, editor, c);
    });

    SaveDatabaseAndStartAgain(scope, database);
    const TRecipe *recipe = scope.data().Recipes().FindByName(name);
    ASSERT_NE(recipe, nullptr);
    for (const TypedNutrient &c : NutrientCases)
        EXPECT_DOUBLE_EQ(storedNutrientGrams(recipe->Values(), c.row), c.grams.value_or(storedNutrientGrams(before, c.row)))
            << c.typed;
}

// A recipe portion may hold more than 100 g of a nutrient: 150 g typed into
// "Nährwerte" of the recipe editor are kept, also after a save and a new start,
// where the food editor, whose values are in 100 g, refuses them.
TEST(TypedNumberCellsJourney, APortionMayHoldMoreThan100gOfANutrient)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-portion-nutrients"));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    const QString recipeName = QStringLiteral("Linseneintopf");
    const QString foodName = QStringLiteral("Kartoffeln");
    const TypedNutrient typed{0, "150", 150};
    const double foodGrams = storedNutrientGrams(scope.data().Foods().FindByName(foodName)->FoodValues(), typed.row);

    InRecipeEditor(scope, recipeName, [&](TRecEditDlg &editor) { typeIntoRecipeNutrients(scope, editor, typed); });
    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = TProgramScope::openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    typeIntoFoodNutrients(scope, *table, foodName, {typed.row, typed.typed, {}});
    table->close();

    SaveDatabaseAndStartAgain(scope, database);
    const TRecipe *recipe = scope.data().Recipes().FindByName(recipeName);
    ASSERT_NE(recipe, nullptr);
    EXPECT_DOUBLE_EQ(storedNutrientGrams(recipe->Values(), typed.row), 150);
    EXPECT_DOUBLE_EQ(storedNutrientGrams(scope.data().Foods().FindByName(foodName)->FoodValues(), typed.row),
                     foodGrams);
}

// A slip in the amount of a new ingredient row, left with Tab or Enter, keeps
// the amount cell current and open with the text, so that what is typed next
// mends it instead of landing in the unit.
TEST(TypedNumberCellsJourney, ARefusedAmountOfANewRowKeepsItsCell)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-new-row-amount"))});
    TProgramScope::waitForTheStartInfoToGo();
    InRecipeEditor(scope, QStringLiteral("Linseneintopf"), [&](TRecEditDlg &editor) {
        ASSERT_TRUE(editor.QuickEditing());
        auto &ingredients = ControlNamed<TRecEditTreeView>(editor, "vtIngredients");
        for (const Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
            SCOPED_TRACE(leave == Qt::Key_Tab ? "Tab" : "Enter");
            editor.Action(TRecEditAction::MItemZutNeu)->trigger();
            ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()); }));
            const QPersistentModelIndex cell = ingredients.currentIndex();
            ASSERT_EQ(cell.column(), int(TRecipeRows::ColAmount));
            scope.prompts.Clear();
            TypeThroughWindow(editor, QStringLiteral("2-3"));
            KeyThroughWindow(editor, leave);
            EXPECT_EQ(refusalsShown(scope, AmountRefusal), 1);
            EXPECT_EQ(ingredients.currentIndex(), QModelIndex(cell)) << "the cursor stays on the amount";
            EXPECT_TRUE(ingredients.IsEditing());
            auto *typed = qobject_cast<TEnhancedEdit *>(QApplication::focusWidget());
            ASSERT_NE(typed, nullptr) << "the amount cell stays open";
            EXPECT_EQ(typed->text(), QStringLiteral("2-3"));
            // What is typed next mends the amount.
            KeyThroughWindow(editor, Qt::Key_A, Qt::ControlModifier);
            TypeThroughWindow(editor, QStringLiteral("2"));
            KeyThroughWindow(editor, Qt::Key_Tab);
            EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), QStringLiteral("2"));
            KeyThroughWindow(editor, Qt::Key_Escape);
        }
        editor.reject();
    });
}

// A step's duration takes hours and minutes as people write them and shows
// what it stores as soon as the cell is left; any other word ("1 Prise") is
// refused as "abc" is, the cell staying open with the text, and the step keeps
// the duration typed before, also after a new start.
TEST(TypedNumberCellsJourney, AStepsDurationTakesATimeAsWritten)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-step-duration"));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    const QString name = QStringLiteral("Spaghetti Bolognese");
    InRecipeEditor(scope, name, [&](TRecEditDlg &editor) {
        auto &steps = ControlNamed<TRecEditTreeView>(editor, "vtOperations");
        const QPersistentModelIndex cell = steps.model()->index(0, 1);
        QString accepted;
        for (const TypedDuration &c : DurationCases) {
            SCOPED_TRACE(c.typed);
            steps.setFocus(Qt::OtherFocusReason);
            steps.setCurrentIndex(cell);
            KeyThroughWindow(editor, Qt::Key_F2);
            ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()); }));
            scope.prompts.Clear();
            KeyThroughWindow(editor, Qt::Key_A, Qt::ControlModifier);
            TypeThroughWindow(editor, QString::fromUtf8(c.typed));
            KeyThroughWindow(editor, Qt::Key_Return);
            if (c.minutes) {
                EXPECT_EQ(refusalsShown(scope, DurationRefusal), 0);
                accepted = cell.data(Qt::DisplayRole).toString();
                EXPECT_EQ(accepted, QString::fromUtf8(c.shown));
            } else {
                EXPECT_EQ(refusalsShown(scope, DurationRefusal), 1) << "no message for a refused text";
                auto *typed = qobject_cast<TEnhancedEdit *>(QApplication::focusWidget());
                ASSERT_NE(typed, nullptr) << "the refused cell stays open";
                EXPECT_EQ(typed->text(), QString::fromUtf8(c.typed));
            }
            if (steps.IsEditing())
                KeyThroughWindow(editor, Qt::Key_Escape);
            EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), accepted) << "a refused text leaves the cell as it was";
        }
    });

    SaveDatabaseAndStartAgain(scope, database);
    const TRecipe *recipe = scope.data().Recipes().FindByName(name);
    ASSERT_NE(recipe, nullptr);
    ASSERT_GT(recipe->OperationCount(), 0);
    EXPECT_DOUBLE_EQ(recipe->GetOperation(0)->Time(), std::rbegin(DurationCases)->minutes.value_or(0) * 60);
}

// With the foods saved automatically, a row whose name begins with an amount
// that was not read ("2-3 Eier", "200g Mehl") adds no food, on saving the
// recipe or after a new start; a row with a food's name does.
TEST(TypedNumberCellsJourney, ANameThatBeginsWithAnAmountMakesNoFood)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-amount-named-food"));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    ASSERT_TRUE(Settings.AutoSaveFoods);
    const QString recipe = QStringLiteral("Linseneintopf");
    const QString unread = QStringLiteral("2-3 Eier");
    const QString glued = QStringLiteral("200g Mehl");
    const QString food = QStringLiteral("Wachteleier");
    ASSERT_EQ(scope.data().Foods().FindByName(food), nullptr);

    InRecipeEditor(scope, recipe, [&](TRecEditDlg &editor) {
        // Each name is typed on its own, not followed into the next cell.
        editor.Action(TRecEditAction::MItemBeaSchnelleBearbeitung)->trigger();
        auto &ingredients = ControlNamed<TRecEditTreeView>(editor, "vtIngredients");
        for (const QString &name : {unread, glued, food}) {
            editor.Action(TRecEditAction::MItemZutNeu)->trigger();
            const QModelIndex nameCell = ingredients.currentIndex().siblingAtColumn(TRecipeRows::ColName);
            ingredients.setFocus(Qt::OtherFocusReason);
            ingredients.setCurrentIndex(nameCell);
            KeyThroughWindow(editor, Qt::Key_F2);
            // The name cell's editor is an editable list.
            ASSERT_TRUE(QTest::qWaitFor([&ingredients] { return ingredients.IsEditing(); }));
            TypeThroughWindow(editor, name);
            KeyThroughWindow(editor, Qt::Key_Return);
        }
    });
    const TRecipe *saved = scope.data().Recipes().FindByName(recipe);
    ASSERT_NE(saved, nullptr);
    ASSERT_NE(ingredientOfName(*saved, unread), nullptr) << "the row was saved";
    ASSERT_NE(ingredientOfName(*saved, glued), nullptr) << "the row was saved";
    EXPECT_EQ(scope.data().Foods().FindByName(unread), nullptr);
    EXPECT_EQ(scope.data().Foods().FindByName(glued), nullptr);
    EXPECT_NE(scope.data().Foods().FindByName(food), nullptr) << "a food's name still makes its food";

    SaveDatabaseAndStartAgain(scope, database);
    EXPECT_EQ(scope.data().Foods().FindByName(unread), nullptr);
    EXPECT_EQ(scope.data().Foods().FindByName(glued), nullptr);
    EXPECT_NE(scope.data().Foods().FindByName(food), nullptr);
}
