#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "RecipeEditorSteps.h"
#include "WindowTyping.h"

#include "controls/EnhancedEdit.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/Operation.h"
#include "model/OperationList.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingTree.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecipeRows.h"

#include <QApplication>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>

#include <functional>
#include <memory>

// What is typed into a cell of the recipe editor and left open there is what
// the save, the button and the close box's "Ja" store.

namespace {

using Rows = TRecipeRows;

enum class TCellKind { Amount, Name, Step };

const char *wayName(TEditorSaveWay way)
{
    switch (way) {
    case TEditorSaveWay::CtrlS:
        return "Strg+S";
    case TEditorSaveWay::SaveButton:
        return "Änderungen speichern";
    case TEditorSaveWay::CloseBoxYes:
        return "close box, Ja";
    }
    return "";
}

struct TCellJourney : TSampleJourney {
    // Opens the recipe in the editor and runs the work there; false when the editor did not show.
    bool inEditor(const QString &recipeName, const std::function<void(TRecEditDlg &)> &work)
    {
        if (!selectRecipe(recipeName))
            return false;
        bool ran = false;
        ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
            editor.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
            work(editor);
            ran = true;
        });
        action("mItemRezBearbeiten")->trigger();
        return ran;
    }
    [[nodiscard]] const TRecipe &recipe(const QString &name) const
    {
        const TRecipe *found = data().Recipes().FindByName(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return *found;
    }
};

// F2 on the cell opens its editor; the text replaces what it holds, or with
// append goes after it; nothing ends the edit.
void typeIntoCell(TRecEditDlg &editor, const char *list, int row, int column, const QString &text, bool append)
{
    QWindow *window = editor.windowHandle();
    auto &view = ControlNamed<TRecEditTreeView>(editor, list);
    view.setFocus(Qt::OtherFocusReason);
    view.setCurrentIndex(view.model()->index(row, column));
    QTest::keyClick(window, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([] {
        const QWidget *focused = QApplication::focusWidget();
        return focused && (focused->objectName() == QStringLiteral("cellEditor")
                           || (focused->parentWidget() && focused->parentWidget()->objectName() == QStringLiteral("cellEditor")));
    })) << list << " row " << row << " column " << column;
    if (append)
        QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
    else
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    TypeThroughWindow(editor, text);
}

// The window system's close, as the title bar's box sends it.
void closeBox(TRecEditDlg &editor)
{
    editor.windowHandle()->close();
}

struct TCellCase {
    TCellKind Kind;
    const char *List;
    int Row;
    int Column;
    QString Typed;
    bool Append;
};

const TCellCase CellCases[] = {
    {TCellKind::Amount, "vtIngredients", 1, Rows::ColAmount, QStringLiteral("450"), false},
    {TCellKind::Name, "vtIngredients", 2, Rows::ColName, QStringLiteral("Meine Bohnen"), false},
    {TCellKind::Step, "vtOperations", 0, 0, QStringLiteral(" Zum Schluss abschmecken."), true},
};

// What the recipe holds in the cell's place.
QString stored(const TRecipe &recipe, const TCellCase &cell)
{
    switch (cell.Kind) {
    case TCellKind::Amount:
        return QString::number(recipe.GetIngredient(cell.Row)->Amount());
    case TCellKind::Name:
        return recipe.GetIngredient(cell.Row)->Name();
    case TCellKind::Step:
        return StepTexts(recipe).value(cell.Row);
    }
    return {};
}

QString expected(const QString &before, const TCellCase &cell)
{
    return cell.Append ? before + cell.Typed : cell.Typed;
}

} // namespace

// Each typed value, left open in its cell, x each way of saving: the editor
// saves and closes, the recipe holds what was typed, and so does the saved
// database read back.
TEST(CellEditSaveJourney, WhatAnOpenCellHoldsIsSavedByEveryWay)
{
    TCellJourney scope;
    scope.startOn(QStringLiteral("journey-cell-edit-save"));
    const QString recipes[] = {QStringLiteral("Chili con Carne"), QStringLiteral("Bratkartoffeln"),
                               QStringLiteral("Spaghetti Bolognese")};
    const TEditorSaveWay ways[] = {TEditorSaveWay::CtrlS, TEditorSaveWay::SaveButton, TEditorSaveWay::CloseBoxYes};
    // Each way works on a recipe of its own, so the database read back holds every case.
    QStringList wanted;
    for (int w = 0; w < 3; ++w) {
        const TEditorSaveWay way = ways[w];
        for (const TCellCase &cell : CellCases) {
            SCOPED_TRACE(std::string(wayName(way)) + ", " + cell.List + " column " + std::to_string(cell.Column));
            const QString want = expected(stored(scope.recipe(recipes[w]), cell), cell);
            scope.prompts.Clear();
            bool closed = false;
            ASSERT_TRUE(scope.inEditor(recipes[w], [&](TRecEditDlg &editor) {
                typeIntoCell(editor, cell.List, cell.Row, cell.Column, cell.Typed, cell.Append);
                EXPECT_TRUE(editor.Action(TRecEditAction::SBOk)->isEnabled()) << "the typed cell offers the save";
                SaveRecipeEditorBy(scope, editor, way);
                closed = !editor.isVisible();
            }));
            EXPECT_TRUE(closed) << "the editor saved and closed";
            const bool asked = scope.prompts.Asked().size() == 1 && scope.prompts.Asked().first().Text == RecipeSaveQuestion;
            EXPECT_EQ(asked, way == TEditorSaveWay::CloseBoxYes) << "the close box asks, saving does not";
            EXPECT_EQ(stored(scope.recipe(recipes[w]), cell).toStdString(), want.toStdString());
            wanted << want;
        }
    }

    scope.action("mItemDatSpeichern")->trigger();
    ASSERT_FALSE(scope.data().RecipeDBModified());
    auto read = std::make_unique<TData>();
    ASSERT_EQ(read->OpenDatabase(scope.database, read->Recipes(), false, false), TFileResult::Success);
    QStringList reread;
    for (const QString &name : recipes) {
        const TRecipe *recipe = read->Recipes().FindByName(name);
        ASSERT_NE(recipe, nullptr) << name.toStdString();
        for (const TCellCase &cell : CellCases)
            reread << stored(*recipe, cell);
    }
    EXPECT_EQ(reread.join(QLatin1Char('|')).toStdString(), wanted.join(QLatin1Char('|')).toStdString());
}

// A cell typed into is a change of its own: the save is offered, and the close
// box and "Änderungen verwerfen" ask; "Nein" keeps the recipe as it was.
TEST(CellEditSaveJourney, ATypedCellAloneIsAChangeTheCloseAsksAbout)
{
    TCellJourney scope;
    scope.startOn(QStringLiteral("journey-cell-edit-alone"));
    const QString name = QStringLiteral("Chili con Carne");
    const double before = scope.recipe(name).GetIngredient(1)->Amount();
    ASSERT_NE(before, 450);

    ASSERT_TRUE(scope.inEditor(name, [&](TRecEditDlg &editor) {
        EXPECT_FALSE(editor.Action(TRecEditAction::SBOk)->isEnabled());
        typeIntoCell(editor, "vtIngredients", 1, Rows::ColAmount, QStringLiteral("450"), false);
        EXPECT_TRUE(ControlNamed<QToolButton>(editor, "sBOkButton").isEnabled());
        scope.prompts.Clear();
        scope.prompts.Answer(TModalResult::mrNo);
        closeBox(editor);
        ASSERT_EQ(scope.prompts.Asked().size(), 1);
        EXPECT_EQ(scope.prompts.Asked().first().Text, RecipeSaveQuestion);
        EXPECT_FALSE(editor.isVisible());
    }));
    EXPECT_EQ(scope.recipe(name).GetIngredient(1)->Amount(), before) << "Nein keeps the recipe";

    ASSERT_TRUE(scope.inEditor(name, [&](TRecEditDlg &editor) {
        typeIntoCell(editor, "vtIngredients", 1, Rows::ColAmount, QStringLiteral("450"), false);
        scope.prompts.Clear();
        scope.prompts.Answer(TModalResult::mrNo);
        auto &discard = ControlNamed<QToolButton>(editor, "sBCancelButton");
        MenuClicks::ClickInWindow(editor, discard, discard.rect().center());
        ASSERT_EQ(scope.prompts.Asked().size(), 1);
        EXPECT_EQ(scope.prompts.Asked().first().Text, RecipeSaveQuestion);
        EXPECT_FALSE(editor.isVisible());
    }));
    EXPECT_EQ(scope.recipe(name).GetIngredient(1)->Amount(), before) << "discarding with Nein keeps the recipe";
}

// Escape in an open cell drops that cell's typing and the save it offered; a
// cell typed afterwards is saved alone.
TEST(CellEditSaveJourney, EscapeDropsOnlyTheCellItEnds)
{
    TCellJourney scope;
    scope.startOn(QStringLiteral("journey-cell-edit-escape"));
    const QString name = QStringLiteral("Chili con Carne");
    const QString nameBefore = scope.recipe(name).GetIngredient(2)->Name();

    ASSERT_TRUE(scope.inEditor(name, [&](TRecEditDlg &editor) {
        typeIntoCell(editor, "vtIngredients", 2, Rows::ColName, QStringLiteral("Meine Bohnen"), false);
        QTest::keyClick(editor.windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(editor.isVisible()) << "Escape ends the cell, not the editor";
        auto &ingredients = ControlNamed<TRecEditTreeView>(editor, "vtIngredients");
        EXPECT_EQ(ingredients.model()->index(2, Rows::ColName).data().toString(), nameBefore);
        EXPECT_FALSE(editor.Action(TRecEditAction::SBOk)->isEnabled()) << "nothing is left to save";

        typeIntoCell(editor, "vtIngredients", 1, Rows::ColAmount, QStringLiteral("450"), false);
        scope.prompts.Clear();
        QTest::keyClick(editor.windowHandle(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(scope.prompts.Asked().isEmpty());
        EXPECT_FALSE(editor.isVisible());
    }));
    EXPECT_EQ(scope.recipe(name).GetIngredient(2)->Name(), nameBefore);
    EXPECT_EQ(scope.recipe(name).GetIngredient(1)->Amount(), 450);
}

namespace {

// The shopping list of a soup beside the main window, saved, its amount of
// "Kartoffeln" typed into its cell and left open there.
struct TShoppingCellJourney : TSampleJourney {
    TShoppingListDlg *shopping = nullptr;

    void openWithTypedAmount(const QString &folderName, const QString &typed)
    {
        startOn(folderName);
        ASSERT_NE(selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
        action("mItemAnsEinkaufsliste")->trigger();
        shopping = openWindow<TShoppingListDlg>();
        ASSERT_NE(shopping, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return ControlNamed<QAction>(*shopping, "mItemAktuellesRezept").isEnabled(); }));
        ControlNamed<QAction>(*shopping, "mItemAktuellesRezept").trigger();
        prompts.AnswerFile(folder + QStringLiteral("/Suppe.shp"));
        ControlNamed<QAction>(*shopping, "sBSave").trigger();
        ASSERT_FALSE(data().ShoppingList().Modified());

        shopping->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shopping));
        auto &items = ControlNamed<QTreeView>(*shopping, "vtItems");
        const QModelIndex ware = ShoppingRowsNamed(*shopping, QStringLiteral("Kartoffeln")).value(0);
        ASSERT_TRUE(ware.isValid());
        items.setFocus(Qt::OtherFocusReason);
        items.selectionModel()->setCurrentIndex(ware.siblingAtColumn(ColAmount),
                                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        KeyThroughWindow(*shopping, Qt::Key_F2);
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()); }));
        KeyThroughWindow(*shopping, Qt::Key_A, Qt::ControlModifier);
        TypeThroughWindow(*shopping, typed);
    }
    [[nodiscard]] double potatoes() const
    {
        double amount = 0;
        const TIngredientList &list = data().ShoppingList();
        for (int i = 0; i < list.Count(); ++i)
            if (list.Items(i)->Name() == QStringLiteral("Kartoffeln"))
                amount += list.Items(i)->Amount();
        return amount;
    }
};

} // namespace

// A typed amount alone offers the list's save, and Strg+S saves it.
TEST(CellEditSaveJourney, TheShoppingListSavesATypedCellAlone)
{
    TShoppingCellJourney scope;
    ASSERT_NO_FATAL_FAILURE(scope.openWithTypedAmount(QStringLiteral("journey-cell-edit-shopping"), QStringLiteral("555")));
    EXPECT_TRUE(ControlNamed<QAction>(*scope.shopping, "sBSave").isEnabled());
    KeyThroughWindow(*scope.shopping, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(scope.potatoes(), 555);
    EXPECT_FALSE(scope.data().ShoppingList().Modified()) << "saved with the typed amount";
}

// The main window closed by its box while the list's cell is open: the question
// about the list's changes counts the typed amount.
TEST(CellEditSaveJourney, QuittingAsksAboutACellOpenInTheShoppingList)
{
    TShoppingCellJourney scope;
    ASSERT_NO_FATAL_FAILURE(scope.openWithTypedAmount(QStringLiteral("journey-cell-edit-quit"), QStringLiteral("444")));
    scope.prompts.Clear();
    scope.prompts.Answer(TModalResult::mrCancel);
    scope.main().windowHandle()->close();
    QStringList asked;
    for (const auto &record : scope.prompts.Asked())
        asked << record.Text;
    EXPECT_TRUE(asked.contains(QStringLiteral("Sollen die Änderungen an der aktuellen Einkaufsliste gespeichert werden?")))
        << asked.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(scope.main().isVisible()) << "Abbrechen keeps the program open";
    EXPECT_EQ(scope.potatoes(), 444);
}
