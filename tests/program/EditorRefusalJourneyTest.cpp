#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "RecipeEditorSteps.h"
#include "RefusedMessage.h"
#include "WindowTyping.h"

#include "foods/FoodEditDlg.h"
#include "foods/FoodListDlg.h"
#include "foods/FoodTreeView.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

#include <string>

// An editor keeps what the user typed through a refusal in an event that is
// none of its commands (here a paint): the refusal is told at once, as the
// window's drawing left out, and every way of saving takes what was typed
// before it and after it.

namespace {

const QString CommentTypedAfter = QStringLiteral(" Nach der Weigerung getippt.");

struct TRefusedRecipeCase {
    const char *Name;
    // The recipe edited, or the name a new recipe is given.
    QString Recipe;
    bool New;
    TEditorSaveWay Way;
};

const TRefusedRecipeCase RefusedRecipeCases[] = {
    {"existing, Strg+S", QStringLiteral("Chili con Carne"), false, TEditorSaveWay::CtrlS},
    {"existing, Änderungen speichern", QStringLiteral("Bratkartoffeln"), false, TEditorSaveWay::SaveButton},
    {"existing, close box, Ja", QStringLiteral("Spaghetti Bolognese"), false, TEditorSaveWay::CloseBoxYes},
    {"new, Strg+S", QStringLiteral("Neu mit Strg S"), true, TEditorSaveWay::CtrlS},
    {"new, Änderungen speichern", QStringLiteral("Neu mit Speichern"), true, TEditorSaveWay::SaveButton},
    {"new, close box, Ja", QStringLiteral("Neu mit dem Schliessfeld"), true, TEditorSaveWay::CloseBoxYes},
};

// What the recipe is called once the case typed its name.
QString typedRecipeName(const TRefusedRecipeCase &c)
{
    return c.New ? c.Recipe : c.Recipe + QStringLiteral(" vorher");
}

// Refuses the window's next paint: told at once, once, as its drawing left out; the window stays.
void refusePaintOfEditor(const TProgramScope &scope, QWidget &window)
{
    TRefusedPaint refused;
    refused.Refuse(window);
    ASSERT_TRUE(refused.Handled()) << "the window did not paint";
    EXPECT_EQ(MemoryMessagesTold(scope), QStringList{DrawingOutOfMemory});
    EXPECT_TRUE(window.isVisible());
}

} // namespace

// Each way of saving, on a recipe of the database and on a new one: the name
// typed before the refused paint and the comment typed after it are both in
// the recipe, and in the database read back after a restart; the only message
// is the one told as the paint was refused.
TEST(EditorRefusalJourney, TheRecipeEditorKeepsWhatWasTypedAroundARefusedPaint)
{
    TSampleJourney scope;
    scope.startOn(QStringLiteral("journey-editor-refusal-recipe"));
    for (const TRefusedRecipeCase &c : RefusedRecipeCases) {
        SCOPED_TRACE(c.Name);
        if (!c.New) {
            ASSERT_NE(scope.selectRecipe(c.Recipe), nullptr);
        }
        scope.prompts.Clear();
        bool ran = false;
        bool closed = false;
        ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
            editor.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
            auto &name = ControlNamed<QLineEdit>(editor, "editName");
            name.setFocus(Qt::TabFocusReason);
            name.end(false);
            TypeThroughWindow(editor, c.New ? c.Recipe : QStringLiteral(" vorher"));
            refusePaintOfEditor(scope, editor);
            auto &comment = ControlNamed<QPlainTextEdit>(editor, "editComment");
            comment.setFocus(Qt::TabFocusReason);
            comment.moveCursor(QTextCursor::End);
            TypeThroughWindow(editor, CommentTypedAfter);
            SaveRecipeEditorBy(scope, editor, c.Way);
            closed = !editor.isVisible();
            ran = true;
        });
        scope.action(c.New ? "mItemRezNeu" : "mItemRezBearbeiten")->trigger();
        ASSERT_TRUE(ran);
        EXPECT_TRUE(closed) << "the editor saved and closed";
        EXPECT_EQ(MemoryMessagesTold(scope), QStringList{DrawingOutOfMemory}) << "one message, at the refusal";
        const bool asked = scope.prompts.Asked().size() == 2 && scope.prompts.Asked().last().Text == RecipeSaveQuestion;
        EXPECT_EQ(asked, c.Way == TEditorSaveWay::CloseBoxYes) << "the close box asks, saving does not";
        const TRecipe *saved = scope.data().Recipes().FindByName(typedRecipeName(c));
        ASSERT_NE(saved, nullptr) << "the name typed before the refusal";
        EXPECT_TRUE(saved->Comment().endsWith(CommentTypedAfter)) << saved->Comment().toStdString();
    }

    SaveDatabaseAndStartAgain(scope, scope.database);
    for (const TRefusedRecipeCase &c : RefusedRecipeCases) {
        SCOPED_TRACE(c.Name);
        const TRecipe *read = scope.data().Recipes().FindByName(typedRecipeName(c));
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->Comment().endsWith(CommentTypedAfter)) << read->Comment().toStdString();
    }
}

namespace {

struct TRefusedFoodCase {
    const char *Name;
    QString Food;
    // Opens the editor on the food the table shows chosen.
    void (*Open)(TFoodListDlg &table);
};

const TRefusedFoodCase RefusedFoodCases[] = {
    {"the toolbar's Bearbeiten", QStringLiteral("Kartoffeln"),
     [](TFoodListDlg &table) {
         auto &edit = ControlNamed<QToolButton>(table, "sbEdit");
         MenuClicks::ClickInWindow(table, edit, edit.rect().center());
     }},
    {"Return in the list", QStringLiteral("Butter"),
     [](TFoodListDlg &table) {
         ControlNamed<TFoodTreeView>(table, "vtFoods").setFocus(Qt::OtherFocusReason);
         KeyThroughWindow(table, Qt::Key_Return);
     }},
};

const QString TypedManufacturer = QStringLiteral("Hof vorher");
const QString TypedTrademark = QStringLiteral("Marke nachher");

} // namespace

// The food editor, opened by the toolbar's button and by Return in the list:
// the maker typed before the refused paint and the brand typed after it are
// what OK takes and what the food table read back after a restart holds.
TEST(EditorRefusalJourney, TheFoodEditorKeepsWhatWasTypedAroundARefusedPaint)
{
    TSampleJourney scope;
    scope.startOn(QStringLiteral("journey-editor-refusal-food"));
    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = TProgramScope::openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    for (const TRefusedFoodCase &c : RefusedFoodCases) {
        SCOPED_TRACE(c.Name);
        TFood *food = scope.data().Foods().FindByName(c.Food);
        ASSERT_NE(food, nullptr);
        table->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(table));
        table->FocusFood(food);
        ASSERT_TRUE(ControlNamed<QAction>(*table, "mItemLebBearbeiten").isEnabled());
        scope.prompts.Clear();
        bool ran = false;
        ModalTesting::whenShown<TFoodEditDlg>([&](TFoodEditDlg &editor) {
            editor.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
            ControlNamed<QLineEdit>(editor, "editManufacturer").setFocus(Qt::TabFocusReason);
            KeyThroughWindow(editor, Qt::Key_A, Qt::ControlModifier);
            TypeThroughWindow(editor, TypedManufacturer);
            refusePaintOfEditor(scope, editor);
            ControlNamed<QLineEdit>(editor, "editTrademark").setFocus(Qt::TabFocusReason);
            KeyThroughWindow(editor, Qt::Key_A, Qt::ControlModifier);
            TypeThroughWindow(editor, TypedTrademark);
            auto &ok = ControlNamed<QPushButton>(editor, "btnOK");
            MenuClicks::ClickInWindow(editor, ok, ok.rect().center());
            EXPECT_FALSE(editor.isVisible()) << "OK took the food";
            ran = true;
        });
        c.Open(*table);
        ASSERT_TRUE(ran);
        EXPECT_EQ(MemoryMessagesTold(scope), QStringList{DrawingOutOfMemory}) << "one message, at the refusal";
        EXPECT_EQ(scope.prompts.Asked().size(), 1);
        EXPECT_EQ(food->Manufacturer(), TypedManufacturer);
        EXPECT_EQ(food->Trademark(), TypedTrademark);
    }

    SaveDatabaseAndStartAgain(scope, scope.database);
    for (const TRefusedFoodCase &c : RefusedFoodCases) {
        SCOPED_TRACE(c.Name);
        const TFood *read = scope.data().Foods().FindByName(c.Food);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Manufacturer(), TypedManufacturer);
        EXPECT_EQ(read->Trademark(), TypedTrademark);
    }
}
