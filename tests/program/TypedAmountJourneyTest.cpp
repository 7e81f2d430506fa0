#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "controls/EnhancedEdit.h"
#include "controls/OwnerDrawComboBox.h"
#include "model/Ingredient.h"
#include "recipes/IngredientDlg.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"

#include <QWindow>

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

// Opens the recipe in the editor, lets the work run there and saves with
// "Änderungen speichern".
void editRecipeAndSave(TProgramScope &scope, const QString &name, const std::function<void(TRecEditDlg &)> &work)
{
    ASSERT_NE(scope.selectRecipe(name), nullptr);
    bool ran = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        // Each amount is typed on its own, not followed into the unit cell.
        editor.Action(TRecEditAction::MItemBeaSchnelleBearbeitung)->trigger();
        work(editor);
        editor.Action(TRecEditAction::SBOk)->trigger();
        ran = true;
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_TRUE(ran);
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

// Saves the database and starts the program again on it.
void saveDatabaseAndRestart(TProgramScope &scope, const QString &database)
{
    scope.action("mItemDatSpeichern")->trigger();
    ASSERT_TRUE(scope.main().close());
    scope.program.reset();
    Settings = TSettings();
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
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

    saveDatabaseAndRestart(scope, database);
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

    saveDatabaseAndRestart(scope, database);
    for (qsizetype i = 0; i < foods.size(); ++i)
        EXPECT_EQ(storedIngredientAmount(scope.data(), recipe, foods[i]), EditorAmounts[i].stored) << EditorAmounts[i].typed;
}
