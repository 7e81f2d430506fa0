#include "ControlLookup.h"
#include "EventRuns.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "RangeTyping.h"
#include "RecipeEditorSteps.h"
#include "WindowTyping.h"

#include "app/SettingsDlg.h"
#include "controls/EnhancedEdit.h"
#include "diet/DietCalendarDlg.h"
#include "diet/FeedDlg.h"
#include "foods/FoodEditDlg.h"
#include "foods/FoodListDlg.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "platform/MachineFaults.h"
#include "plans/AmountDlg.h"
#include "plans/ItemEditDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <functional>

// A save refused memory at one of its steps keeps what was typed: the editor
// is left as it was before the save, able to save again, with one message, or
// the save went on and took everything; the record is never half taken. A
// dialog's OK refused as it checks the typed numbers is told at once and the
// next OK takes them.

namespace {

using TStep = SaveFaults::TStep;

const QString NameTypedBeforeSave = QStringLiteral(" bearbeitet");
const QString CommentTypedBeforeSave = QStringLiteral(" Nach dem Speichern noch da.");

// What a half-taken copy changes first: the ingredients (new lines), and last:
// name, comment and stamp.
QString recipeFingerprint(const TRecipe &recipe)
{
    QStringList lines{recipe.Name(), recipe.Comment(), QString::number(recipe.Timestamp(), 'g', 17)};
    for (int i = 0; i < recipe.Ingredients().Count(); ++i)
        lines << QString::number(recipe.Ingredients().Items(i)->ID(), 'g', 17);
    return lines.join(QLatin1Char('|'));
}

struct TRefusedSaveCase {
    const char *Name;
    TStep Step;
    TEditorSaveWay Way;
    // The recipe edited, or the name a new recipe is given.
    QString Recipe;
    bool New;
    // Whether the refusal leaves the record holding the edits: a window
    // setting is no part of the recipe, and a close comes after the take-over.
    bool Taken;
    // Whether the save goes on past the refusal and closes the editor.
    bool GoesOn;
};

const TRefusedSaveCase RefusedSaveCases[] = {
    {"reading the form, Strg+S", TStep::ReadForm, TEditorSaveWay::CtrlS, QStringLiteral("Chili con Carne"), false,
     false, false},
    {"the window settings, Änderungen speichern", TStep::WindowSettings, TEditorSaveWay::SaveButton,
     QStringLiteral("Bratkartoffeln"), false, true, true},
    {"the dialog's close, close box Ja", TStep::Close, TEditorSaveWay::CloseBoxYes,
     QStringLiteral("Spaghetti Bolognese"), false, true, false},
    {"the copy's start, Strg+S", TStep::CopyStart, TEditorSaveWay::CtrlS, QStringLiteral("Kartoffelsuppe"), false,
     false, false},
    {"the copy's middle, Änderungen speichern", TStep::CopyMiddle, TEditorSaveWay::SaveButton,
     QStringLiteral("Linseneintopf"), false, false, false},
    {"a new recipe, the copy's middle, close box Ja", TStep::CopyMiddle, TEditorSaveWay::CloseBoxYes,
     QStringLiteral("Neu nach der Mitte"), true, false, false},
    {"a new recipe, the dialog's close, Strg+S", TStep::Close, TEditorSaveWay::CtrlS,
     QStringLiteral("Neu nach dem Schliessen"), true, true, false},
};

QString savedName(const TRefusedSaveCase &c)
{
    return c.New ? c.Recipe : c.Recipe + NameTypedBeforeSave;
}

bool holdsTheEdits(const TRecipe *recipe, const TRefusedSaveCase &c)
{
    return recipe && recipe->Name() == savedName(c) && recipe->Comment().endsWith(CommentTypedBeforeSave);
}

// Types the name and the comment into the editor's fields.
void typeRecipeEdits(TRecEditDlg &editor, const TRefusedSaveCase &c)
{
    auto &name = ControlNamed<QLineEdit>(editor, "editName");
    name.setFocus(Qt::TabFocusReason);
    name.end(false);
    TypeThroughWindow(editor, c.New ? c.Recipe : NameTypedBeforeSave);
    auto &comment = ControlNamed<QPlainTextEdit>(editor, "editComment");
    comment.setFocus(Qt::TabFocusReason);
    comment.moveCursor(QTextCursor::End);
    TypeThroughWindow(editor, CommentTypedBeforeSave);
}

} // namespace

// Each step of the recipe editor's save refused memory, by each way of saving:
// the editor stays with saving enabled, its change mark set and one message,
// the record as it was (or, past the copy, whole); or the save goes on and
// takes everything. The close box then asks and "Ja" takes everything, which
// the database read back after a restart holds.
TEST(SaveRefusalJourney, ARefusedRecipeSaveLeavesTheEditorAsItWasOrTakesEverything)
{
    const auto faultsEnd = qScopeGuard([] { SaveFaults::NextRefused = TStep::None; });
    TSampleJourney scope;
    scope.startOn(QStringLiteral("journey-save-refusal-recipe"));
    for (const TRefusedSaveCase &c : RefusedSaveCases) {
        SCOPED_TRACE(c.Name);
        const TRecipe *edited = c.New ? nullptr : scope.selectRecipe(c.Recipe);
        ASSERT_EQ(edited == nullptr, c.New);
        const QString before = edited ? recipeFingerprint(*edited) : QString();
        const int recipesBefore = scope.data().Recipes().Count();
        scope.prompts.Clear();
        bool ran = false;
        ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
            ran = true;
            editor.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
            typeRecipeEdits(editor, c);
            SaveFaults::NextRefused = c.Step;
            EventRuns::Refused([&] { SaveRecipeEditorBy(scope, editor, c.Way); });
            EXPECT_EQ(SaveFaults::NextRefused.exchange(TStep::None), TStep::None) << "the step was not reached";
            if (c.GoesOn) {
                EXPECT_FALSE(editor.isVisible()) << "the save went on";
                EXPECT_EQ(MemoryMessagesTold(scope), QStringList());
                return;
            }
            ASSERT_TRUE(editor.isVisible()) << "a save that did not finish closed the editor";
            EXPECT_EQ(MemoryMessagesTold(scope), QStringList{OutOfMemory}) << "told at once, once";
            EXPECT_TRUE(editor.Action(TRecEditAction::SBOk)->isEnabled()) << "saving enabled";
            EXPECT_TRUE(editor.Modified());
            EXPECT_EQ(holdsTheEdits(scope.data().Recipes().FindByName(savedName(c)), c), c.Taken);
            if (edited && !c.Taken) {
                EXPECT_EQ(recipeFingerprint(*edited), before) << "the record is as before";
            }
            if (c.New) {
                EXPECT_EQ(scope.data().Recipes().Count(), recipesBefore + (c.Taken ? 1 : 0));
            }
            // The close box asks, and "Ja" takes everything.
            scope.prompts.Clear();
            scope.prompts.Answer(TModalResult::mrYes);
            editor.windowHandle()->close();
            ASSERT_FALSE(scope.prompts.Asked().isEmpty());
            EXPECT_EQ(scope.prompts.Asked().first().Text, RecipeSaveQuestion);
            EXPECT_FALSE(editor.isVisible());
        });
        scope.action(c.New ? "mItemRezNeu" : "mItemRezBearbeiten")->trigger();
        ASSERT_TRUE(ran);
        EXPECT_EQ(scope.data().Recipes().Count(), recipesBefore + (c.New ? 1 : 0)) << "one recipe added, once";
        EXPECT_TRUE(holdsTheEdits(scope.data().Recipes().FindByName(savedName(c)), c));
    }

    SaveDatabaseAndStartAgain(scope, scope.database);
    for (const TRefusedSaveCase &c : RefusedSaveCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(holdsTheEdits(scope.data().Recipes().FindByName(savedName(c)), c));
    }
}

namespace {

const QString ManufacturerTypedBeforeOK = QStringLiteral("Hof am Hang");

struct TRefusedFoodCopyCase {
    const char *Name;
    TStep Step;
    // The food edited, or the name a new food is given.
    QString Food;
    bool New;
    // Whether the refusal leaves the food holding the edit: a close comes after the take-over.
    bool Taken;
};

const TRefusedFoodCopyCase RefusedFoodCopyCases[] = {
    {"the copy's start", TStep::CopyStart, QStringLiteral("Kartoffeln"), false, false},
    {"the copy's middle", TStep::CopyMiddle, QStringLiteral("Butter"), false, false},
    {"a new food, the copy's start", TStep::CopyStart, QStringLiteral("Neu nach dem Anfang"), true, false},
    {"a new food, the copy's middle", TStep::CopyMiddle, QStringLiteral("Neu nach der Mitte"), true, false},
    {"a new food, the dialog's close", TStep::Close, QStringLiteral("Neu nach dem Schliessen"), true, true},
};

bool holdsTheEdit(const TFood *food)
{
    return food && food->Manufacturer() == ManufacturerTypedBeforeOK;
}

} // namespace

// The food editor's OK refused memory as the edit is copied into the food, or
// as it closes after that: the editor stays with everything typed and one
// message, the food as it was and no food added, or the food whole; the next
// OK takes the edit into that food, adding a new one once, which the food
// table read back after a restart holds.
TEST(SaveRefusalJourney, ARefusedFoodCopyKeepsTheEditorOpenAndTheFoodAsItWas)
{
    const auto faultsEnd = qScopeGuard([] { SaveFaults::NextRefused = TStep::None; });
    TSampleJourney scope;
    scope.startOn(QStringLiteral("journey-save-refusal-food"));
    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = TProgramScope::openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    const TFoodList &foods = scope.data().Foods();
    for (const TRefusedFoodCopyCase &c : RefusedFoodCopyCases) {
        SCOPED_TRACE(c.Name);
        TFood *food = c.New ? nullptr : foods.FindByName(c.Food);
        ASSERT_EQ(food == nullptr, c.New);
        const QString manufacturerBefore = food ? food->Manufacturer() : QString();
        const double modifiedBefore = food ? food->Modified() : 0;
        const int foodsBefore = foods.Count();
        table->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(table));
        if (food)
            table->FocusFood(food);
        scope.prompts.Clear();
        bool ran = false;
        ModalTesting::whenShown<TFoodEditDlg>([&](TFoodEditDlg &editor) {
            ran = true;
            editor.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
            auto &name = ControlNamed<QComboBox>(editor, "comboName");
            if (c.New) {
                name.setFocus(Qt::TabFocusReason);
                TypeThroughWindow(editor, c.Food);
            }
            auto &manufacturer = ControlNamed<QLineEdit>(editor, "editManufacturer");
            manufacturer.setFocus(Qt::TabFocusReason);
            KeyThroughWindow(editor, Qt::Key_A, Qt::ControlModifier);
            TypeThroughWindow(editor, ManufacturerTypedBeforeOK);
            auto &ok = ControlNamed<QPushButton>(editor, "btnOK");
            SaveFaults::NextRefused = c.Step;
            EventRuns::Refused([&] { MenuClicks::ClickInItsWindow(ok); });
            EXPECT_EQ(SaveFaults::NextRefused.exchange(TStep::None), TStep::None) << "the step was not reached";
            ASSERT_TRUE(editor.isVisible()) << "a save that failed closed the editor";
            EXPECT_EQ(MemoryMessagesTold(scope), QStringList{OutOfMemory}) << "told at once, once";
            EXPECT_EQ(name.currentText(), c.Food) << "what was typed is kept";
            EXPECT_EQ(manufacturer.text(), ManufacturerTypedBeforeOK);
            EXPECT_EQ(holdsTheEdit(foods.FindByName(c.Food)), c.Taken);
            EXPECT_EQ(foods.Count(), foodsBefore + (c.New && c.Taken ? 1 : 0)) << "only a whole food is added";
            if (food && !c.Taken) {
                EXPECT_EQ(food->Manufacturer(), manufacturerBefore) << "the food is as before";
                EXPECT_EQ(food->Modified(), modifiedBefore);
            }
            MenuClicks::ClickInItsWindow(ok);
            EXPECT_FALSE(editor.isVisible()) << "the next OK took the food";
        });
        MenuClicks::ClickInItsWindow(ControlNamed<QToolButton>(*table, c.New ? "sbAdd" : "sbEdit"));
        ASSERT_TRUE(ran);
        EXPECT_EQ(MemoryMessagesTold(scope), QStringList{OutOfMemory});
        EXPECT_EQ(foods.Count(), foodsBefore + (c.New ? 1 : 0)) << "one food added, once";
        const TFood *stored = foods.FindByName(c.Food);
        EXPECT_TRUE(holdsTheEdit(stored));
        EXPECT_EQ(table->GetFocusedFood(), stored) << "the table shows the food";
    }

    SaveDatabaseAndStartAgain(scope, scope.database);
    for (const TRefusedFoodCopyCase &c : RefusedFoodCopyCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(holdsTheEdit(scope.data().Foods().FindByName(c.Food)));
    }
}

namespace {

// The program on the sample database and diet calendar, with the shopping
// list of a soup beside it.
struct TWaitingDialogs : TProgramScope {
    TShoppingListDlg *shopping = nullptr;
    TDietCalendarDlg *calendar = nullptr;

    void open()
    {
        const QString database = copySample(QStringLiteral("journey-save-refusal-dialogs"));
        start({database, QFileInfo(database).path() + QStringLiteral("/Beispiel.dlf")});
        waitForTheStartInfoToGo();
        ASSERT_TRUE(QTest::qWaitFor([this] { return (calendar = openWindow<TDietCalendarDlg>()) != nullptr; }));
        ASSERT_NE(selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
        action("mItemAnsEinkaufsliste")->trigger();
        shopping = openWindow<TShoppingListDlg>();
        ASSERT_NE(shopping, nullptr);
        QAction &soup = ControlNamed<QAction>(*shopping, "mItemAktuellesRezept");
        ASSERT_TRUE(QTest::qWaitFor([&soup] { return soup.isEnabled(); }));
        soup.trigger();
    }
    [[nodiscard]] double wareAmount(const QString &name) const
    {
        const TIngredientList &list = data().ShoppingList();
        double amount = 0;
        for (int i = 0; i < list.Count(); ++i)
            if (list.Items(i)->Name() == name)
                amount += list.Items(i)->Amount();
        return amount;
    }
    // Chooses the shopping list's command on the ware from its menu bar.
    void onWare(const QString &ware, const char *command)
    {
        shopping->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shopping));
        const QModelIndex row = ShoppingRowsNamed(*shopping, ware).value(0);
        ASSERT_TRUE(row.isValid()) << ware.toStdString();
        auto &items = ControlNamed<QTreeView>(*shopping, "vtItems");
        items.setFocus(Qt::OtherFocusReason);
        items.selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, ControlNamed<QAction>(*shopping, command)));
    }
};

void typeIntoWaitingDialog(QDialog &dialog, QWidget &field, const QString &typed)
{
    ShowActive(dialog);
    field.setFocus(Qt::OtherFocusReason);
    KeyThroughWindow(dialog, Qt::Key_A, Qt::ControlModifier);
    TypeThroughWindow(dialog, typed);
}

const int FontSizeTyped = 17;

struct TWaitingDialogCase {
    const char *Name;
    // Runs the command whose dialog answer fills and confirms.
    void (*Run)(TWaitingDialogs &scope, const std::function<void(QDialog &)> &answer);
    // Whether what was typed was applied.
    bool (*Applied)(const TWaitingDialogs &scope);
};

const TWaitingDialogCase WaitingDialogCases[] = {
    {"Programmeinstellungen",
     [](TWaitingDialogs &scope, const std::function<void(QDialog &)> &answer) {
         ModalTesting::whenShown<TSettingsDlg>([&](TSettingsDlg &dialog) {
             ControlNamed<QSpinBox>(dialog, "seFontSize").setValue(FontSizeTyped);
             answer(dialog);
         });
         scope.action("mItemPrgEinstellungen")->trigger();
     },
     [](const TWaitingDialogs &) { return Settings.RecipeView.FontSize == FontSizeTyped; }},
    {"Menge ändern",
     [](TWaitingDialogs &scope, const std::function<void(QDialog &)> &answer) {
         ModalTesting::whenShown<TAmountDlg>([&](TAmountDlg &dialog) {
             typeIntoWaitingDialog(dialog, ControlNamed<TEnhancedEdit>(dialog, "editAmount"), QStringLiteral("-2"));
             answer(dialog);
         });
         scope.onWare(QStringLiteral("Kartoffeln"), "mItemMenge");
     },
     [](const TWaitingDialogs &scope) { return scope.wareAmount(QStringLiteral("Kartoffeln")) == -2; }},
    {"Ware bearbeiten",
     [](TWaitingDialogs &scope, const std::function<void(QDialog &)> &answer) {
         ModalTesting::whenShown<TItemEditDlg>([&](TItemEditDlg &dialog) {
             typeIntoWaitingDialog(dialog, ControlNamed<TEnhancedEdit>(dialog, "editAmount"), QStringLiteral("7"));
             answer(dialog);
         });
         scope.onWare(QStringLiteral("Zwiebel"), "sBEdit");
     },
     [](const TWaitingDialogs &scope) { return scope.wareAmount(QStringLiteral("Zwiebel")) == 7; }},
    {"Verzehr",
     [](TWaitingDialogs &scope, const std::function<void(QDialog &)> &answer) {
         ModalTesting::whenShown<TFeedDlg>([&](TFeedDlg &dialog) {
             ControlNamed<QRadioButton>(dialog, "rbRecipe").click();
             ControlNamed<QComboBox>(dialog, "comboRecipe").setCurrentIndex(0);
             ControlNamed<QRadioButton>(dialog, "rbRecipePortions").click();
             typeIntoWaitingDialog(dialog, ControlNamed<QWidget>(dialog, "seRecipePortions"), QStringLiteral("3"));
             answer(dialog);
         });
         ControlNamed<QAction>(*scope.calendar, "rxSpeedButton3").trigger();
     },
     [](const TWaitingDialogs &scope) {
         const TDietList &entries = scope.data().DietList();
         return entries.Count() > 0 && entries.Items(entries.Count() - 1)->Amount() == 3;
     }},
};

} // namespace

// Each dialog that waits inside the command that opened it, confirmed while
// the first allocation of the OK's check of the typed numbers is refused: one
// message at once, the dialog kept; the next OK takes what was typed, and
// nothing more is said.
TEST(SaveRefusalJourney, ARefusedNumberCheckIsToldAtOnceAndTheNextOkTakesTheValue)
{
    const auto faultsEnd = qScopeGuard([] { TypedCheckFaults::NextRefused = false; });
    TWaitingDialogs scope;
    ASSERT_NO_FATAL_FAILURE(scope.open());
    for (const TWaitingDialogCase &c : WaitingDialogCases) {
        SCOPED_TRACE(c.Name);
        scope.prompts.Clear();
        bool answered = false;
        c.Run(scope, [&](QDialog &dialog) {
            answered = true;
            auto &ok = ControlNamed<QPushButton>(dialog, "btnOK");
            ASSERT_TRUE(ok.isEnabled());
            TypedCheckFaults::NextRefused = true;
            EventRuns::Refused([&ok] { MenuClicks::ClickInItsWindow(ok); });
            EXPECT_FALSE(TypedCheckFaults::NextRefused.exchange(false)) << "OK checked nothing";
            EXPECT_EQ(MemoryMessagesTold(scope), QStringList{OutOfMemory}) << "told at once";
            ASSERT_TRUE(dialog.isVisible());
            MenuClicks::ClickInItsWindow(ok);
            EXPECT_FALSE(dialog.isVisible()) << "the next OK closed the dialog";
        });
        EXPECT_TRUE(answered);
        EXPECT_EQ(MemoryMessagesTold(scope), QStringList{OutOfMemory}) << "told once";
        EXPECT_TRUE(c.Applied(scope)) << "the next OK took what was typed";
    }
}
