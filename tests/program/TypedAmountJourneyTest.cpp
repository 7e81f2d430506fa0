#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "RecipeEditorSteps.h"
#include "WindowTyping.h"

#include "MenuClicks.h"

#include "controls/EnhancedEdit.h"
#include "controls/NumberRange.h"
#include "controls/OwnerDrawComboBox.h"
#include "diet/DietCalendarDlg.h"
#include "diet/FeedDlg.h"
#include "foods/FoodCostDlg.h"
#include "foods/FoodListDlg.h"
#include "foods/FoodStockDlg.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "plans/MenuListDlg.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QWindow>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Amounts as people write them, the amount they mean and the text the
// recipe editor shows for it.
struct EditorTypedAmount {
    const char *typed;
    double stored;
    const char *shown;
};

const EditorTypedAmount EditorAmounts[] = {
    {"½", 0.5, "1/2"},     {"¼", 0.25, "1/4"},    {"¾", 0.75, "3/4"},   {"1½", 1.5, "1,50"},
    {"1 1/2", 1.5, "1,50"}, {"1,5", 1.5, "1,50"}, {"3/4", 0.75, "3/4"},
};

const QString EditorRefusal = QStringLiteral("Bitte eine Zahl zwischen 0 und 999.999 eingeben.");

QModelIndex editorIngredientCell(TRecEditDlg &editor, const QString &name)
{
    const QAbstractItemModel &rows = *ControlNamed<TRecEditTreeView>(editor, "vtIngredients").model();
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.index(row, 2).data(Qt::DisplayRole).toString() == name)
            return rows.index(row, 0);
    return {};
}

std::optional<double> storedIngredientAmount(const TData &data, const QString &recipe, const QString &ingredient)
{
    const TRecipe *found = data.Recipes().FindByName(recipe);
    if (!found)
        return std::nullopt;
    for (int i = 0; i < found->IngredientCount(); ++i)
        if (found->GetIngredient(i)->Name() == ingredient)
            return found->GetIngredient(i)->Amount();
    return std::nullopt;
}

// The recipe's editor with each amount typed on its own, not followed into
// the unit cell; saved when anything changed.
void editRecipeAndSave(TProgramScope &scope, const QString &name, const std::function<void(TRecEditDlg &)> &work)
{
    InRecipeEditor(scope, name, [&work](TRecEditDlg &editor) {
        editor.Action(TRecEditAction::MItemBeaSchnelleBearbeitung)->trigger();
        work(editor);
    });
}

// Types the text into the amount cell of the ingredient as a person does: F2,
// Strg+A, the keys, Enter.
void typeIntoIngredientAmountCell(TRecEditDlg &editor, const QString &ingredient, const QString &typed)
{
    auto &ingredients = ControlNamed<TRecEditTreeView>(editor, "vtIngredients");
    const QModelIndex cell = editorIngredientCell(editor, ingredient);
    ASSERT_TRUE(cell.isValid()) << ingredient.toStdString();
    ingredients.setFocus(Qt::OtherFocusReason);
    ingredients.setCurrentIndex(cell);
    QWindow *window = editor.windowHandle();
    QTest::keyClick(window, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()); }));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    TypeThroughWindow(editor, typed);
    QTest::keyClick(window, Qt::Key_Return);
    // A refused amount leaves its editor open for Escape.
    if (qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()))
        QTest::keyClick(window, Qt::Key_Escape);
}

} // namespace

// Each amount typed into an ingredient's amount cell is kept as the amount it
// means, the cell shows that amount as the editor writes amounts, and it comes
// back so after a save and a new start. A text without an amount is refused
// with the message of every number field, and the cell keeps its amount.
TEST(TypedAmountJourney, AmountsTypedIntoTheIngredientCellAreKeptAsMeant)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-typed-amount-cell"));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    // One ingredient per amount, from two recipes of six ingredients each.
    const std::vector<std::pair<QString, QString>> places{
        {QStringLiteral("Kartoffelsuppe"), QStringLiteral("Kartoffeln")},
        {QStringLiteral("Kartoffelsuppe"), QStringLiteral("Zwiebel")},
        {QStringLiteral("Kartoffelsuppe"), QStringLiteral("Möhre")},
        {QStringLiteral("Kartoffelsuppe"), QStringLiteral("Lauch")},
        {QStringLiteral("Kartoffelsuppe"), QStringLiteral("Schlagsahne")},
        {QStringLiteral("Kartoffelsuppe"), QStringLiteral("Salz")},
        {QStringLiteral("Linseneintopf"), QStringLiteral("Linsen")},
    };
    ASSERT_EQ(places.size(), std::size(EditorAmounts));
    const QString kept = QStringLiteral("Speck");
    const std::optional<double> keptAmount = storedIngredientAmount(scope.data(), QStringLiteral("Linseneintopf"), kept);
    ASSERT_TRUE(keptAmount && *keptAmount > 0);

    for (const QString &recipe : {QStringLiteral("Kartoffelsuppe"), QStringLiteral("Linseneintopf")}) {
        editRecipeAndSave(scope, recipe, [&](TRecEditDlg &editor) {
            for (std::size_t i = 0; i < places.size(); ++i) {
                if (places[i].first != recipe)
                    continue;
                typeIntoIngredientAmountCell(editor, places[i].second, QString::fromUtf8(EditorAmounts[i].typed));
                EXPECT_EQ(editorIngredientCell(editor, places[i].second).data(Qt::DisplayRole).toString(),
                          QString::fromUtf8(EditorAmounts[i].shown))
                    << EditorAmounts[i].typed;
            }
            if (recipe != QStringLiteral("Linseneintopf"))
                return;
            const QString shownBefore = editorIngredientCell(editor, kept).data(Qt::DisplayRole).toString();
            scope.prompts.Clear();
            typeIntoIngredientAmountCell(editor, kept, QStringLiteral("etwas"));
            ASSERT_EQ(scope.prompts.Asked().size(), 1) << "no message for a text without an amount";
            EXPECT_EQ(scope.prompts.Asked().first().Text, EditorRefusal);
            EXPECT_EQ(editorIngredientCell(editor, kept).data(Qt::DisplayRole).toString(), shownBefore);
        });
    }

    SaveDatabaseAndStartAgain(scope, database);
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(storedIngredientAmount(scope.data(), places[i].first, places[i].second), EditorAmounts[i].stored)
            << EditorAmounts[i].typed;
    EXPECT_EQ(storedIngredientAmount(scope.data(), QStringLiteral("Linseneintopf"), kept), keptAmount);
}

// The same amounts typed into the amount field of "Lebensmittel hinzufügen"
// and confirmed with Enter add the food with the amount they mean, also after a
// save and a new start; a text without an amount is refused and adds nothing.
TEST(TypedAmountJourney, AmountsTypedIntoTheIngredientDialogAreKeptAsMeant)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-typed-amount-dialog"));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    const QString recipe = QStringLiteral("Kartoffelsuppe");
    // Foods the soup does not hold yet, one per amount, and one for the refused text.
    const QStringList foods{QStringLiteral("Feta"),    QStringLiteral("Tomate"),   QStringLiteral("Salatgurke"),
                            QStringLiteral("Olivenöl"), QStringLiteral("Linsen"),   QStringLiteral("Speck"),
                            QStringLiteral("Apfelessig")};
    ASSERT_EQ(std::size_t(foods.size()), std::size(EditorAmounts));
    const QString refusedFood = QStringLiteral("Butter, gesalzen");

    const auto addFood = [&scope](TRecEditDlg &editor, const QString &food, const QString &typed) {
        bool shown = false;
        ModalTesting::whenShown<TIngredientDlg>([&](TIngredientDlg &dialog) {
            shown = true;
            auto &foodBox = ControlNamed<TOwnerDrawComboBox>(dialog, "comboFood");
            foodBox.setCurrentIndex(foodBox.findText(food));
            ASSERT_GE(foodBox.currentIndex(), 0) << food.toStdString();
            dialog.SelectUnit(QStringLiteral("Gramm"));
            dialog.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            ControlNamed<TEnhancedEdit>(dialog, "editAmount").setFocus(Qt::OtherFocusReason);
            KeyThroughWindow(dialog, Qt::Key_A, Qt::ControlModifier);
            TypeThroughWindow(dialog, typed);
            scope.prompts.Clear();
            KeyThroughWindow(dialog, Qt::Key_Return);
            if (dialog.isVisible()) {
                EXPECT_EQ(scope.prompts.Asked().size(), 1);
                KeyThroughWindow(dialog, Qt::Key_Escape);
            }
        });
        editor.Action(TRecEditAction::MItemZutHinLebensmittel)->trigger();
        EXPECT_TRUE(shown);
    };

    editRecipeAndSave(scope, recipe, [&](TRecEditDlg &editor) {
        for (qsizetype i = 0; i < foods.size(); ++i) {
            addFood(editor, foods[i], QString::fromUtf8(EditorAmounts[i].typed));
            const QModelIndex cell = editorIngredientCell(editor, foods[i]);
            ASSERT_TRUE(cell.isValid()) << EditorAmounts[i].typed << " added no " << foods[i].toStdString();
            EXPECT_EQ(cell.data(Qt::DisplayRole).toString(), QString::fromUtf8(EditorAmounts[i].shown))
                << EditorAmounts[i].typed;
        }
        addFood(editor, refusedFood, QStringLiteral("etwas"));
        EXPECT_FALSE(editorIngredientCell(editor, refusedFood).isValid()) << "a text without an amount added the food";
        EXPECT_TRUE(scope.prompts.Asked().size() == 1 && scope.prompts.Asked().first().Text == EditorRefusal);
    });

    SaveDatabaseAndStartAgain(scope, database);
    for (qsizetype i = 0; i < foods.size(); ++i)
        EXPECT_EQ(storedIngredientAmount(scope.data(), recipe, foods[i]), EditorAmounts[i].stored) << EditorAmounts[i].typed;
}

namespace {

// What a person types into a number field and the number meant: none for a
// range, a slip or two numbers, which no field glues into one.
struct TypedNumber {
    const char *typed;
    std::optional<double> meant;
};

const TypedNumber TypedNumbers[] = {
    {"1 1/2", 1.5},        {"1,5", 1.5},          {"3/4", 0.75},         {"3 / 4", 0.75},
    {"2.5", 2.5},          {"½", 0.5},            {"1½", 1.5},           {"1.250", 1250},
    {"2", 2},              {"2-3", std::nullopt}, {"1-2", std::nullopt}, {"10-12", std::nullopt},
    {"2 - 3", std::nullopt}, {"2–3", std::nullopt}, {"1 2", std::nullopt}, {"1/2-1", std::nullopt},
    {"1,5,5", std::nullopt}, {"1/2/3", std::nullopt}, {"1/0", std::nullopt}, {"7-8", std::nullopt},
    {"abc", std::nullopt},
};

// A kind of number field: its range, whether it holds whole numbers only, and
// its messages for a text it refuses and for a fraction where a whole number goes.
struct NumberField {
    TNumberRange range;
    bool whole;
    const char *refusal;
    const char *wholeRefusal;
};

// The message the field answers the typed text with; none where it takes the meant number.
std::optional<QString> refusalOf(const NumberField &field, const TypedNumber &typed)
{
    if (typed.meant && field.whole && *typed.meant != std::trunc(*typed.meant))
        return QString::fromUtf8(field.wholeRefusal);
    if (!typed.meant || *typed.meant < field.range.Min || *typed.meant > field.range.Max)
        return QString::fromUtf8(field.refusal);
    return std::nullopt;
}

// Checks what the field did with the typed text: the meant number stored and
// no message, or the old number kept and the field's one message.
void expectTyped(const NumberField &field, const TypedNumber &typed, const TScriptedPromptService &prompts,
                 double stored, double old)
{
    SCOPED_TRACE(typed.typed);
    const std::optional<QString> refusal = refusalOf(field, typed);
    if (!refusal) {
        EXPECT_TRUE(prompts.Asked().isEmpty()) << prompts.Asked().first().Text.toStdString();
        EXPECT_DOUBLE_EQ(stored, *typed.meant);
        return;
    }
    ASSERT_EQ(prompts.Asked().size(), 1) << "no message";
    EXPECT_EQ(prompts.Asked().first().Text, *refusal);
    EXPECT_DOUBLE_EQ(stored, old);
}

// Selects the field's text and types over it through the dialog's window, then
// Enter; a dialog that refused stays open and is left with Escape.
void typeIntoDialogField(QDialog &dialog, QWidget &field, const QString &typed)
{
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field.setFocus(Qt::TabFocusReason);
    KeyThroughWindow(dialog, Qt::Key_A, Qt::ControlModifier);
    TypeThroughWindow(dialog, typed);
    KeyThroughWindow(dialog, Qt::Key_Return);
    if (dialog.isVisible())
        KeyThroughWindow(dialog, Qt::Key_Escape);
}

TFoodListDlg *openFoodTableOn(TProgramScope &scope, const TFood &food)
{
    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = TProgramScope::openWindow<TFoodListDlg>();
    if (table)
        table->FocusFood(&food);
    return table;
}

bool chooseFoodCommand(TFoodListDlg &table, const char *name)
{
    auto *command = table.findChild<QAction *>(QString::fromLatin1(name));
    return command && MenuClicks::ChooseInMenuBar(table, *command);
}

} // namespace

// The table's texts typed into an ingredient's amount cell: the recipe keeps
// the amount meant, or its old amount after the message.
TEST(TypedAmountJourney, TheAmountCellTakesTheMeantNumberOrRefusesTheText)
{
    const NumberField cell{NumberRange::Amount, false, "Bitte eine Zahl zwischen 0 und 999.999 eingeben.", ""};
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-typed-number-cell"))});
    TProgramScope::waitForTheStartInfoToGo();
    const QString recipe = QStringLiteral("Kartoffelsuppe");
    const QString ingredient = QStringLiteral("Kartoffeln");
    for (const TypedNumber &typed : TypedNumbers) {
        const std::optional<double> old = storedIngredientAmount(scope.data(), recipe, ingredient);
        ASSERT_TRUE(old);
        scope.prompts.Clear();
        editRecipeAndSave(scope, recipe, [&](TRecEditDlg &editor) {
            typeIntoIngredientAmountCell(editor, ingredient, QString::fromUtf8(typed.typed));
        });
        expectTyped(cell, typed, scope.prompts, storedIngredientAmount(scope.data(), recipe, ingredient).value_or(-1),
                    *old);
    }
}

// "Lebensmittel > Vorrat > Menge..": the food's stock becomes the amount meant,
// or stays after the message.
TEST(TypedAmountJourney, TheStockAmountTakesTheMeantNumberOrRefusesTheText)
{
    const NumberField stock{NumberRange::Stock, false, "Bitte eine Zahl zwischen 0 und 1.000.000 eingeben.", ""};
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-typed-number-stock"))});
    TProgramScope::waitForTheStartInfoToGo();
    TFood *butter = scope.data().Foods().FindByName(QStringLiteral("Butter"));
    ASSERT_NE(butter, nullptr);
    butter->SetStockUnit(TStockUnit::Gram);
    butter->SetStock(7);
    TFoodListDlg *table = openFoodTableOn(scope, *butter);
    ASSERT_NE(table, nullptr);
    for (const TypedNumber &typed : TypedNumbers) {
        const double old = butter->Stock();
        scope.prompts.Clear();
        ModalTesting::whenShown<TFoodStockDlg>([&](TFoodStockDlg &dialog) {
            typeIntoDialogField(dialog, ControlNamed<QWidget>(dialog, "seStock"), QString::fromUtf8(typed.typed));
        });
        ASSERT_TRUE(chooseFoodCommand(*table, "mItemLebVorMenge"));
        EXPECT_EQ(butter->StockUnit(), TStockUnit::Gram);
        expectTyped(stock, typed, scope.prompts, butter->Stock(), old);
    }
}

// "Menge.." confirmed without an edit leaves the stock as it was: 0,6 kg is
// shown as 0,6 and stays 0,6 kg, not the 0 a whole-numbered box showed.
TEST(TypedAmountJourney, TheStockAmountConfirmedUnchangedChangesNothing)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-typed-number-stock-kept"))});
    TProgramScope::waitForTheStartInfoToGo();
    TFood *butter = scope.data().Foods().FindByName(QStringLiteral("Butter"));
    ASSERT_NE(butter, nullptr);
    butter->SetStockUnit(TStockUnit::Kilogram);
    butter->SetStock(0.6);
    TFoodListDlg *table = openFoodTableOn(scope, *butter);
    ASSERT_NE(table, nullptr);
    bool confirmed = false;
    ModalTesting::whenShown<TFoodStockDlg>([&](TFoodStockDlg &dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(ControlNamed<QAbstractSpinBox>(dialog, "seStock").text(), QStringLiteral("0,6"));
        KeyThroughWindow(dialog, Qt::Key_Return);
        confirmed = !dialog.isVisible();
    });
    ASSERT_TRUE(chooseFoodCommand(*table, "mItemLebVorMenge"));
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(scope.prompts.Asked().isEmpty());
    EXPECT_EQ(butter->StockUnit(), TStockUnit::Kilogram);
    EXPECT_DOUBLE_EQ(butter->Stock(), 0.6);
}

// "Lebensmittel > Preis anpassen..": the price is multiplied by the factor
// meant, never by the digits of "1/2" glued into 12, or stays after the message.
TEST(TypedAmountJourney, ThePriceFactorTakesTheMeantNumberOrRefusesTheText)
{
    const NumberField factor{NumberRange::PriceFactor, false, "Bitte eine Zahl zwischen 0 und 100 eingeben.", ""};
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-typed-number-price"))});
    TProgramScope::waitForTheStartInfoToGo();
    TFood *butter = scope.data().Foods().FindByName(QStringLiteral("Butter"));
    ASSERT_NE(butter, nullptr);
    TFoodListDlg *table = openFoodTableOn(scope, *butter);
    ASSERT_NE(table, nullptr);
    for (const TypedNumber &typed : TypedNumbers) {
        // A price of 1 shows the factor that was applied.
        butter->SetCostPerUnit(1);
        scope.prompts.Clear();
        ModalTesting::whenShown<TFoodCostDlg>([&](TFoodCostDlg &dialog) {
            typeIntoDialogField(dialog, ControlNamed<QWidget>(dialog, "editFactor"), QString::fromUtf8(typed.typed));
        });
        ASSERT_TRUE(chooseFoodCommand(*table, "mItemLebPreis"));
        expectTyped(factor, typed, scope.prompts, butter->CostPerUnit(), 1);
    }
}

// "Verzehr.." of a recipe in portions, whole numbers: an entry with the
// portions meant, or no entry after the message; never 112 portions for "1 1/2".
TEST(TypedAmountJourney, TheIntakePortionsTakeTheMeantNumberOrRefuseTheText)
{
    const NumberField portions{NumberRange::DietEntry, true, "Bitte eine Zahl zwischen 0 und 64.000 eingeben.",
                               "Bitte eine ganze Zahl zwischen 0 und 64.000 eingeben."};
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-typed-number-intake"));
    scope.start({database, QFileInfo(database).path() + QStringLiteral("/Beispiel.dlf")});
    TProgramScope::waitForTheStartInfoToGo();
    TDietCalendarDlg *calendar = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (calendar = TProgramScope::openWindow<TDietCalendarDlg>()) != nullptr; }));
    for (const TypedNumber &typed : TypedNumbers) {
        const int before = scope.data().DietList().Count();
        scope.prompts.Clear();
        ModalTesting::whenShown<TFeedDlg>([&](TFeedDlg &dialog) {
            ControlNamed<QRadioButton>(dialog, "rbRecipe").click();
            ControlNamed<QComboBox>(dialog, "comboRecipe").setCurrentIndex(0);
            ControlNamed<QRadioButton>(dialog, "rbRecipePortions").click();
            typeIntoDialogField(dialog, ControlNamed<QWidget>(dialog, "seRecipePortions"), QString::fromUtf8(typed.typed));
        });
        ControlNamed<QAction>(*calendar, "rxSpeedButton3").trigger();
        const int added = scope.data().DietList().Count() - before;
        ASSERT_EQ(added, refusalOf(portions, typed) ? 0 : 1) << typed.typed;
        const double stored = added ? scope.data().DietList().Items(before)->Amount() : -1;
        expectTyped(portions, typed, scope.prompts, stored, -1);
    }
}

// The meal plan's "Anzahl Portionen pro Menü", whole numbers from 1 to 255:
// the plan counts with the portions meant, or keeps its portions after the
// message; "1 1/2" never becomes 112.
TEST(TypedAmountJourney, TheMealPlanPortionsTakeTheMeantNumberOrRefuseTheText)
{
    const NumberField portions{NumberRange::RecipePortions, true, "Bitte eine Zahl zwischen 1 und 255 eingeben.",
                               "Bitte eine ganze Zahl zwischen 1 und 255 eingeben."};
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-typed-number-plan"))});
    TProgramScope::waitForTheStartInfoToGo();
    scope.action("mItemAnsSpeiseplan")->trigger();
    TMenuListDlg *plan = TProgramScope::openWindow<TMenuListDlg>();
    ASSERT_NE(plan, nullptr);
    plan->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(plan));
    auto &box = ControlNamed<QSpinBox>(*plan, "seNumPortions");
    for (const TypedNumber &typed : TypedNumbers) {
        const int old = plan->NumPortions();
        scope.prompts.Clear();
        box.setFocus(Qt::TabFocusReason);
        KeyThroughWindow(box, Qt::Key_A, Qt::ControlModifier);
        TypeThroughWindow(box, QString::fromUtf8(typed.typed));
        KeyThroughWindow(box, Qt::Key_Return);
        expectTyped(portions, typed, scope.prompts, plan->NumPortions(), old);
        EXPECT_EQ(box.value(), plan->NumPortions()) << typed.typed;
    }
}
