/*
 * Exercises the recipe editor's two row trees, ingredients and steps, through gtest fixtures that
 * build a recipe, open the editor and drive its views with simulated keys, mouse clicks, drags and
 * direct writes to row data. RecipeTrees reaches rows through the fixture's Row, Ingredients and
 * Steps lookups and reads back colours, cell editors, button states, prompts and the rows' node
 * data. Tests add rows to the recipe first and call Open before acting, because the views and node
 * data are looked up only after opening. RecipeRowDrops instead builds a TRecipeRows over two bare
 * tree models with no window, so drop ordering can be checked as a layout string.
 */
#include "ControlLookup.h"
#include "RecipeListsFixture.h"
#include "WindowTyping.h"

#include "TestSlots.h"

#include "controls/ColorRoutines.h"
#include "controls/EnhancedEdit.h"
#include "model/IngredientList.h"
#include "model/RecipeImage.h"
#include "model/ScaleUnit.h"
#include "model/ScaleUnitList.h"
#include "recipes/RecipeRows.h"
#include "store/ClipboardList.h"
#include "util/NodeData.h"
#include "util/RecipeDragData.h"
#include "util/Settings.h"
#include "util/slots/FoodSlots.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>

namespace {

using Rows = TRecipeRows;

// The editor on a recipe of its own: rows at the top level, in the section
// "Teig" of both lists, and a text element.
struct RecipeTrees : RecipeListsFixture {
    // The open cell editor of a tree, or none.
    [[nodiscard]] static QWidget *CellEditor(const QTreeView &view)
    {
        // Only the viewport's children named cellEditor are searched, and the first visible one
        // wins, so an editor that was closed but still exists hidden counts as no editor.
        for (QWidget *widget : view.viewport()->findChildren<QWidget *>(QStringLiteral("cellEditor"))) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }
    [[nodiscard]] static QString EditorText(QWidget *cellEditor)
    {
        // Combo boxes report their current text and line edits their text; any other widget yields
        // a placeholder that no expected value in these tests matches, so a wrong editor type
        // fails the comparison instead of crashing.
        if (auto *combo = qobject_cast<QComboBox *>(cellEditor))
            return combo->currentText();
        if (auto *line = qobject_cast<QLineEdit *>(cellEditor))
            return line->text();
        return QStringLiteral("<kein Editor>");
    }
    // Edits a cell: the text typed into its editor, confirmed with Enter.
    void EditCell(TRecEditTreeView &view, const QModelIndex &cell, const QString &text)
    {
        // The cell becomes current before edit so that typed keys and Return go to that same cell.
        // ASSERT_NE returns from this void helper when no editor opened, leaving the cell
        // unchanged and the test already marked failed.
        view.setCurrentIndex(cell);
        view.edit(cell);
        QWidget *cellEditor = CellEditor(view);
        ASSERT_NE(cellEditor, nullptr);
        // The editor opens with its text selected: typing replaces it.
        TypeThroughWindow(view, text);
        KeyThroughWindow(view, Qt::Key_Return);
        // Processing events lets the commit triggered by Return, and whatever it sets off, such as
        // quick edit moving on, finish before the caller checks the row.
        QApplication::processEvents();
    }
};

QColor Background(const QModelIndex &index)
{
    // A missing background yields a default QColor, which differs from every expected colour in
    // the tables, so the check fails.
    return index.data(Qt::BackgroundRole).value<QColor>();
}

TEST_F(RecipeTrees, RowBackgroundsStripeByPositionAndSectionAndShowStatusMarks)
{
    // Three top-level rows and two in the section; the text element is added last and ends at
    // position 3, after the section at 0 and the two items.
    AddRow(QStringLiteral("Mehl"), 1, QString());
    AddRow(QStringLiteral("Zucker"), 1, QString());
    AddRow(QStringLiteral("Butter"), 1, QString(), QStringLiteral("Teig"));
    AddRow(QStringLiteral("Ei"), 1, QString(), QStringLiteral("Teig"));
    AddRow(QStringLiteral("Mit Liebe backen"), 0, QString())->SetType(TIngredientType::Text);
    Open();
    // The text element and the section keep their own colours.
    const struct {
        // Position is the row number within the parent: top-level rows count from the section at
        // 0, section members count from 0 inside it. Colours are read from column 3.
        const char *name;
        int position;
        QColor color;
    } rows[] = {
        {"Teig", 0, Rows::SectionColor},    {"Mehl", 1, toQColor(clInfoBk)}, {"Zucker", 2, toQColor(0xAAFFFF)},
        {"Butter", 0, toQColor(0xEEEEEE)},  {"Ei", 1, toQColor(clWindow)},
        {"Mit Liebe backen", 3, Rows::TextElementColor},
    };
    for (const auto &row : rows) {
        const QModelIndex node = Row(QString::fromUtf8(row.name));
        ASSERT_TRUE(node.isValid()) << row.name;
        if (row.position >= 0) {
            EXPECT_EQ(node.row(), row.position) << row.name;
        }
        // Mehl, top-level row 1, and Ei, section row 1, expect different colours, so the stripe
        // depends on both the position and whether the row sits in a section.
        EXPECT_EQ(Background(node.siblingAtColumn(3)), row.color) << row.name;
    }

    // Marks are checked on Mehl's column 3 by writing the status straight into the row's values;
    // each combination of status bits expects its own background while marks are shown.
    const QModelIndex first = Row(QStringLiteral("Mehl")).siblingAtColumn(3);
    const struct {
        int status;
        TColor color;
    } marks[] = {
        {Rows::stNoFood | Rows::stAmountMissing, 0xDDDDFF}, {Rows::stNoEnergy, 0xFFE9DA},
        {Rows::stNoEnergy | Rows::stNoPrice, 0xC0FCC0},      {Rows::stNoPrice | Rows::stNoWeight, 0xFFFFDD},
        {Rows::stNoEnergy | Rows::stAmountMissing, 0xC5EBFF},
    };
    // Marks show only while SetShowMarks is true; turning them off returns the cell to its stripe
    // colour even with the last status still written, as the final check shows.
    editor->Rows().SetShowMarks(true);
    for (const auto &mark : marks) {
        NodeDataOf(first)->Values[Rows::ValStatus] = mark.status;
        EXPECT_EQ(Background(first), toQColor(mark.color)) << mark.status;
    }
    editor->Rows().SetShowMarks(false);
    EXPECT_EQ(Background(first), toQColor(clInfoBk));
}

TEST_F(RecipeTrees, UnreplacedUnitPaintsMaroonAndAnEmptyStockRed)
{
    AddRow(QStringLiteral("Linsen"), 2, QStringLiteral("Prise nach Gefühl"));
    Open();
    // Writes through row go straight into the node data the model reads, so each following data()
    // call sees the new value without any refresh.
    TNodeData &row = *NodeDataOf(Ingredients().index(0, 0));
    const auto textColor = [this](int column) { return Ingredients().index(0, column).data(Qt::ForegroundRole); };
    // The unit text "Prise nach Gefühl" leaves a nonzero unit-text value, which the maroon case
    // below needs.
    ASSERT_NE(row.Values[Rows::ValUnitText], 0);
    EXPECT_FALSE(textColor(Rows::ColUnit).isValid());
    // Maroon needs both the stNoWeight status and a nonzero unit-text value; clearing the
    // unit-text value below removes the colour again.
    row.Values[Rows::ValStatus] = Rows::stNoWeight;
    EXPECT_EQ(textColor(Rows::ColUnit).value<QColor>(), toQColor(clMaroon));
    row.Values[Rows::ValUnitText] = 0;
    EXPECT_FALSE(textColor(Rows::ColUnit).isValid());

    // A negative stock alone changes nothing; the name turns red only once the ManageFoodStocks
    // setting is on.
    row.Values[Rows::ValStockLeft] = -10;
    EXPECT_FALSE(textColor(Rows::ColName).isValid());
    Settings.ManageFoodStocks = true;
    EXPECT_EQ(textColor(Rows::ColName).value<QColor>(), toQColor(clRed));
}

TEST_F(RecipeTrees, LettersAndKeypadDigitsStartEditingWithThatCharacter)
{
    AddRow(QStringLiteral("Salz"), 1, QStringLiteral("Prise nach Gefühl"));
    Open();
    TRecEditTreeView &view = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients");
    // Each case focuses one cell, presses one key and gives the text the editor must open with, or
    // an empty string when no editor may open.
    const struct {
        int column;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString opened;
    } cases[] = {
        {Rows::ColUnit, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")},
        {Rows::ColUnit, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A")},
        {Rows::ColAmount, Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5")},
        // Digits of the main keys, other keys and the never edited columns open nothing.
        {Rows::ColAmount, Qt::Key_5, Qt::NoModifier, QString()},
        {Rows::ColForm, Qt::Key_Space, Qt::NoModifier, QString()},
        {Rows::ColPrice, Qt::Key_B, Qt::NoModifier, QString()},
    };
    for (const auto &c : cases) {
        // setCurrentIndex moves focus without opening an editor, so the key press alone decides
        // whether editing starts.
        view.setCurrentIndex(Ingredients().index(0, c.column));
        QTest::keyClick(&view, c.key, c.modifiers);
        QWidget *cellEditor = CellEditor(view);
        if (c.opened.isEmpty()) {
            EXPECT_EQ(cellEditor, nullptr) << c.column;
        } else {
            ASSERT_NE(cellEditor, nullptr) << c.column;
            // Shift is honoured, A versus a, and the keypad modifier lets digit 5 through, while
            // the same digit on the main keys opened nothing.
            EXPECT_EQ(EditorText(cellEditor), c.opened);
            // Esc leaves the cell as it was.
            KeyThroughWindow(view, Qt::Key_Escape);
            QApplication::processEvents();
        }
    }
    // After all cases the unit text is unchanged and the editor unmodified, so Esc discarded every
    // typed character.
    EXPECT_EQ(NodeDataOf(Ingredients().index(0, 0))->Texts[Rows::ColUnit], QStringLiteral("Prise nach Gefühl"));
    EXPECT_FALSE(editor->Modified());
}

// F2, as everywhere on the desktop, edits the focused cell as it stands.
TEST_F(RecipeTrees, F2EditsTheFocusedCell)
{
    AddRow(QStringLiteral("Salz"), 1, QStringLiteral("Prise"));
    Open();
    TRecEditTreeView &view = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients");
    view.setCurrentIndex(Ingredients().index(0, Rows::ColAmount));
    QTest::keyClick(&view, Qt::Key_F2);
    QWidget *cellEditor = CellEditor(view);
    ASSERT_NE(cellEditor, nullptr);
    // F2 opens the editor holding the cell's current text rather than an empty one.
    EXPECT_EQ(EditorText(cellEditor), NodeDataOf(Ingredients().index(0, 0))->Texts[Rows::ColAmount]);
    KeyThroughWindow(view, Qt::Key_Escape);
}

TEST_F(RecipeTrees, ClickOnTheFocusedCellEditsAfterADelay)
{
    AddRow(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    Open();
    TRecEditTreeView &view = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients");
    const struct {
        int column;
        bool edits;
    } cases[] = {{Rows::ColForm, true}, {Rows::ColPrice, false}};
    for (const auto &c : cases) {
        const QModelIndex cell = Ingredients().index(0, c.column);
        view.setCurrentIndex(cell);
        // A click on the already current cell does not open the editor at once; it starts the
        // view's editTimer.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(cell).center());
        EXPECT_EQ(CellEditor(view), nullptr);
        const QTimer &delay = ControlNamed<QTimer>(view, "editTimer");
        EXPECT_TRUE(delay.isActive());
        // qWaitFor runs the event loop until the timer has fired or the default timeout passes;
        // only then may the editor appear, for Form but not for Price.
        EXPECT_TRUE(QTest::qWaitFor([&delay] { return !delay.isActive(); }));
        EXPECT_EQ(CellEditor(view) != nullptr, c.edits) << c.column;
        // Esc closes the editor so the next case starts with none open.
        if (CellEditor(view))
            KeyThroughWindow(view, Qt::Key_Escape);
    }
}

TEST_F(RecipeTrees, ControlKeysCopyAndPressTheListButtons)
{
    AddRow(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    Open();
    TRecEditTreeView &view = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients");
    QStringList clicked;
    // Records the object name of the add and delete buttons whenever they emit clicked, so the
    // test sees which buttons the keys pressed.
    for (QToolButton *button : {&ControlNamed<QToolButton>(*editor, "sbAddIngredient"), &ControlNamed<QToolButton>(*editor, "sbDeleteIngredient")})
        QObject::connect(button, &QToolButton::clicked, [&clicked, button] { clicked << button->objectName(); });
    editor->Action(TRecEditAction::MItemBeaSchnelleBearbeitung)->setChecked(false);
    view.setCurrentIndex(Ingredients().index(0, 0));
    // Without a selection delete is disabled.
    view.selectionModel()->clearSelection();
    // Without a selection Ctrl+Delete clicks nothing and Ctrl+Insert clicks add, so only the add
    // button is logged and the tree holds the original row plus a new one: 2.
    QTest::keyClick(&view, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(clicked, QStringList{"sbAddIngredient"});
    EXPECT_EQ(Ingredients().rowCount(), 2);
    view.selectionModel()->select(Ingredients().index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Ctrl+C copies the selected row into the program clipboard as one ingredient entry and leaves
    // the row visible in the tree.
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(data.ProgramClipboard().CountOfKind(TClipboardKind::Ingredient), 1);
    EXPECT_FALSE(editor->Rows().RowHidden(Ingredients().index(0, 0)));
    // With Mehl selected Ctrl+Delete clicks delete; the one row left is the one Ctrl+Insert added,
    // hence its empty name.
    QTest::keyClick(&view, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(clicked.last(), QStringLiteral("sbDeleteIngredient"));
    ASSERT_EQ(Ingredients().rowCount(), 1);
    EXPECT_EQ(NodeDataOf(Ingredients().index(0, 0))->Texts[Rows::ColName], QString());
}

TEST_F(RecipeTrees, StepDifficultyPaintsItsBar)
{
    TOperation *step = recipe->AddOperation();
    step->SetText(QStringLiteral("Kneten."));
    step->SetSkill(3);
    Open();
    TRecEditTreeView &view = ControlNamed<TRecEditTreeView>(*editor, "vtOperations");
    const QRect cell = view.visualRect(Steps().index(0, 2));
    ASSERT_FALSE(cell.isEmpty());
    // Grabs only the difficulty cell of the first step, column 2, and counts strongly red pixels:
    // red above 150, green and blue below 100. More than 20 such pixels means a bar was painted
    // for skill 3; the threshold does not measure its length.
    const QImage painted = view.viewport()->grab(cell).toImage();
    int red = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QColor pixel = painted.pixelColor(x, y);
            red += pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);
}

TEST_F(RecipeTrees, AmountEditsRecomputeThePriceOnlyWhenChanged)
{
    TFood *cream = Food(QStringLiteral("Sahnebecher"), 4.0);
    cream->SetWeightPerUnit(250);
    TIngredient *item = recipe->AddIngredient();
    item->SetFood(*cream);
    item->SetAmount(2);
    Open();
    TRecEditTreeView &view = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients");
    const QModelIndex amount = Ingredients().index(0, Rows::ColAmount);
    TNodeData &row = *NodeDataOf(amount);
    // With amount 2 of this food the price is 2.0; the edits below check that it follows the
    // amount.
    ASSERT_DOUBLE_EQ(row.Values[Rows::ValPrice], 2.0);

    // Re-entering the same text counts as no change: the row's Tag stays 0 and the OK action stays
    // disabled.
    EditCell(view, amount, row.Texts[Rows::ColAmount]);
    EXPECT_EQ(row.Tag, 0);
    EXPECT_FALSE(editor->Action(TRecEditAction::SBOk)->isEnabled());

    // Entering 3 sets the amount to 3 and the price to 3.0, the same one unit of price per unit of
    // amount as before, and enables OK.
    EditCell(view, amount, QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(row.Values[Rows::ValAmount], 3.0);
    EXPECT_DOUBLE_EQ(row.Values[Rows::ValPrice], 3.0);
    EXPECT_TRUE(editor->Action(TRecEditAction::SBOk)->isEnabled());
}

TEST_F(RecipeTrees, QuickEditMovesFromTheNameToTheFormAndStops)
{
    AddRow(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    Open();
    TRecEditTreeView &view = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients");
    // The test relies on quick edit being on when the editor opens.
    ASSERT_TRUE(editor->Action(TRecEditAction::MItemBeaSchnelleBearbeitung)->isChecked());
    EditCell(view, Ingredients().index(0, Rows::ColName), QStringLiteral("Dinkelmehl"));
    // Committing the name moves the current cell to the form column and opens its editor there
    // with no further input.
    EXPECT_EQ(view.currentIndex().column(), Rows::ColForm);
    QWidget *formEditor = CellEditor(view);
    ASSERT_NE(formEditor, nullptr);
    TypeThroughWindow(view, QStringLiteral("gesiebt"));
    KeyThroughWindow(view, Qt::Key_Return);
    QApplication::processEvents();
    // Committing the form ends quick editing: no editor stays open and the current cell stays on
    // Form, holding the typed text.
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(view.currentIndex().column(), Rows::ColForm);
    EXPECT_EQ(NodeDataOf(view.currentIndex())->Texts[Rows::ColForm], QStringLiteral("gesiebt"));
}

TEST_F(RecipeTrees, RenamingASectionOffersTheStepSectionOnce)
{
    AddRow(QStringLiteral("Butter"), 1, QString(), QStringLiteral("Teig"));
    TOperation *step = recipe->AddOperation();
    step->SetText(QStringLiteral("Kneten."));
    step->SetGroup(QStringLiteral("Teig"));
    Open();
    const QModelIndex section = editor->Rows().FindSectionNode(Ingredients(), QStringLiteral("Teig"));
    ASSERT_TRUE(section.isValid());
    // Queues the answer No for the next prompt; prompts records every question asked.
    prompts.Answer(TModalResult::mrNo);
    EditCell(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients"), section.siblingAtColumn(Rows::ColName), QStringLiteral("Mürbeteig"));
    // Exactly one question, naming old and new name; answering No renames only the ingredient
    // section and leaves the step section called Teig.
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Text,
              QStringLiteral("Soll der Abschnitt \"Teig\" auch in den Arbeitsschritten nach \"Mürbeteig\" umbenannt "
                             "werden?"));
    EXPECT_TRUE(editor->Rows().FindSectionNode(Ingredients(), QStringLiteral("Mürbeteig")).isValid());
    EXPECT_TRUE(editor->Rows().FindSectionNode(Steps(), QStringLiteral("Teig")).isValid());

    // Without a step section of the old name nothing is asked.
    prompts.Clear();
    // Renaming the ingredient section back to Teig asks nothing, because the step list has no
    // section called Mürbeteig.
    EditCell(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients"),
             editor->Rows().FindSectionNode(Ingredients(), QStringLiteral("Mürbeteig")).siblingAtColumn(Rows::ColName),
             QStringLiteral("Teig"));
    EXPECT_EQ(prompts.Asked().size(), 0);
    // Yes renames the other list's section too.
    prompts.Answer(TModalResult::mrYes);
    const QModelIndex stepSection = editor->Rows().FindSectionNode(Steps(), QStringLiteral("Teig"));
    // The step section's index is edited directly; renaming from the steps side asks about the
    // ingredients, and Yes renames the ingredient section to Boden as well.
    EditCell(ControlNamed<TRecEditTreeView>(*editor, "vtOperations"), stepSection, QStringLiteral("Boden"));
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Text,
              QStringLiteral("Soll der Abschnitt \"Teig\" auch in den Zutaten nach \"Boden\" umbenannt werden?"));
    EXPECT_TRUE(editor->Rows().FindSectionNode(Ingredients(), QStringLiteral("Boden")).isValid());
}

// Rows dropped within one tree, without a window.
struct RecipeRowDrops : RecipeEditorFixture {
    // Bare tree models for the two lists that rows edits directly; no editor window exists in this
    // fixture.
    TNodeTreeModel ingredients{6};
    TNodeTreeModel steps{3};
    TRecipeRows rows{data, ingredients, steps};

    QModelIndex Add(const QString &name, const QString &section = {})
    {
        // Adds an item row at the top level with no ingredient, in the named section so
        // FindSectionNode can find it, then sets only its name text.
        const QModelIndex row = rows.AddIngredientRow(QModelIndex(), nullptr, TRecipeRowKind::Item, section);
        NodeDataOf(row)->Texts[Rows::ColName] = name;
        return row;
    }
    QModelIndex Section(const QString &name) const { return rows.FindSectionNode(ingredients, name); }
    // TreeLayout writes the tree as names separated by spaces with section members in braces, for
    // example a S1{x} for a top-level row a and a section S1 holding x.
    [[nodiscard]] QString Layout() const { return TreeLayout(ingredients); }
};

TEST_F(RecipeRowDrops, SectionsGoAfterTheTargetsSectionOrToTheEnd)
{
    Add(QStringLiteral("a"));
    const QModelIndex x = Add(QStringLiteral("x"), QStringLiteral("S1"));
    Add(QStringLiteral("y"), QStringLiteral("S2"));
    Add(QStringLiteral("z"), QStringLiteral("S3"));
    ASSERT_EQ(Layout(), QStringLiteral("a S1{x} S2{y} S3{z}"));
    // Dropping section S3 onto x, a row inside S1, places S3 right after S1 and ahead of S2.
    rows.DropRows(ingredients, {Section(QStringLiteral("S3"))}, x);
    EXPECT_EQ(Layout(), QStringLiteral("a S1{x} S3{z} S2{y}"));
    // Dropping S1 onto the top-level row a, which belongs to no section, sends S1 to the end.
    rows.DropRows(ingredients, {Section(QStringLiteral("S1"))}, ingredients.index(0, 0));
    EXPECT_EQ(Layout(), QStringLiteral("a S3{z} S2{y} S1{x}"));
}

TEST_F(RecipeRowDrops, RowsAfterATargetStandReversedAndInASectionInOrder)
{
    for (const char *name : {"a", "b", "c", "t"})
        Add(QString::fromLatin1(name));
    Add(QStringLiteral("x"), QStringLiteral("S"));
    // a, b and c dropped onto t are each put right after t, so they end up reversed: t c b a.
    rows.DropRows(ingredients, {ingredients.index(0, 0), ingredients.index(1, 0), ingredients.index(2, 0)},
                  ingredients.index(3, 0));
    EXPECT_EQ(Layout(), QStringLiteral("t c b a S{x}"));
    // In t c b a S, rows 1 and 2 are c and b; dropped on the section itself they are appended to
    // it in their order, S{x,c,b}, and get HasParent set.
    rows.DropRows(ingredients, {ingredients.index(1, 0), ingredients.index(2, 0)}, Section(QStringLiteral("S")));
    EXPECT_EQ(Layout(), QStringLiteral("t a S{x,c,b}"));
    EXPECT_TRUE(NodeDataOf(ingredients.index(2, 0, Section(QStringLiteral("S"))))->HasParent);
    // Dropped after a row in a section, items join that section.
    rows.DropRows(ingredients, {ingredients.index(0, 0)}, ingredients.index(0, 0, Section(QStringLiteral("S"))));
    EXPECT_EQ(Layout(), QStringLiteral("a S{x,t,c,b}"));
    EXPECT_TRUE(NodeDataOf(ingredients.index(1, 0, Section(QStringLiteral("S"))))->HasParent);
}

TEST_F(RecipeTrees, FoodsDroppedFromTheFoodTableBecomeRows)
{
    AddRow(QStringLiteral("Mehl"), 500, QStringLiteral("Gramm"));
    TFood *milk = Food(QStringLiteral("Milch"));
    TFood *sugar = Food(QStringLiteral("Zucker"));
    Open();
    QStringList asked;
    // The asker is called once per known food in drop order; it gives each new ingredient the
    // amount 100 and accepts by returning true.
    editor->Rows().SetIngredientAsker([&asked](const TFood *food, const TRecipe *, TIngredient &ingredient) {
        asked << food->Name();
        ingredient.SetAmount(100);
        return true;
    });
    // A stand-in for the food table's drag: its foods' identifiers and one unknown.
    const std::unique_ptr<QMimeData> drag = FoodMimeData({milk->ID(), 999999, sugar->ID()});
    QWidget *viewport = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").viewport();
    const QPoint point = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").visualRect(Ingredients().index(0, 0)).center();
    QDragEnterEvent enter(point, Qt::CopyAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
    // The enter event has to be accepted for the view to take the drop that follows.
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(point), Qt::CopyAction, drag.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // The unknown identifier 999999 is skipped without asking, so only Milch and Zucker become
    // rows: 1 + 2 = 3.
    EXPECT_EQ(asked, (QStringList{"Milch", "Zucker"}));
    EXPECT_EQ(Ingredients().rowCount(), 3);
    EXPECT_TRUE(editor->Modified());

    // Other data does not drop.
    QMimeData text;
    text.setText(QStringLiteral("Milch"));
    // Plain text without the food format is refused already at enter.
    QDragEnterEvent other(point, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST_F(RecipeTrees, IncludedIconTogglesTheRowOutOfTheWeight)
{
    TFood *flour = Food(QStringLiteral("Mehl"));
    TFood *sugar = Food(QStringLiteral("Zucker"));
    // Both rows use the gram unit, so the weight per portion is the plain sum: 300 + 200 = 500.
    const QString gram = data.ScaleUnits().FindUnit(QStringLiteral("g"))->Name();
    for (const auto &[food, grams] : {std::pair{flour, 300.0}, std::pair{sugar, 200.0}}) {
        TIngredient *item = recipe->AddIngredient();
        item->SetFood(*food);
        item->SetUnit(gram);
        item->SetAmount(grams);
    }
    Open();
    TRecEditTreeView &view = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients");
    const QModelIndex price = Ingredients().index(0, Rows::ColPrice);
    // ImageRect gives the icon area inside the price cell; an empty rect would leave the clicks
    // below hitting nothing, hence the assertion.
    const QRect icon = view.ImageRect(price);
    ASSERT_FALSE(icon.isEmpty());
    EXPECT_DOUBLE_EQ(editor->Rows().ComputeWeightPerPortion(false, 1), 500.0);
    // Clicking the icon sets Included of the first row to 0, taking Mehl's 300 g out: 500 - 300 =
    // 200.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, icon.center());
    EXPECT_EQ(NodeDataOf(price)->Values[Rows::ValIncluded], 0.0);
    EXPECT_DOUBLE_EQ(editor->Rows().ComputeWeightPerPortion(false, 1), 200.0);
    // Beside the icon the click only selects.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.visualRect(price).topRight() + QPoint(-2, 2));
    EXPECT_EQ(NodeDataOf(price)->Values[Rows::ValIncluded], 0.0);
    // A second click on the icon sets Included back to 1.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, icon.center());
    EXPECT_EQ(NodeDataOf(price)->Values[Rows::ValIncluded], 1.0);
}

TEST_F(RecipeTrees, TypeIconShowsTheFoodAndDoubleClickEditsIt)
{
    TFood *flour = Food(QStringLiteral("Mehl"));
    flour->SetComment(QStringLiteral("Type 405"));
    TIngredient *item = recipe->AddIngredient();
    item->SetFood(*flour);
    item->SetAmount(1);
    Open();
    QStringList calls;
    // Replaces the food slots with recorders, so showing and editing a food only log calls; the
    // edit stub also renames the food and reports success.
    TestSlots().Fill(FoodSlots().ShowFoodInFoodTable, [&calls](TFood &food) {
        calls << QStringLiteral("Zeigen ") + food.Name();
    });
    TestSlots().Fill(FoodSlots().EditFood, [&calls](TFood &food, QWidget *) {
        calls << QStringLiteral("Bearbeiten ") + food.Name();
        food.SetName(QStringLiteral("Weizenmehl"));
        return true;
    });
    TRecEditTreeView &view = ControlNamed<TRecEditTreeView>(*editor, "vtIngredients");
    const QModelIndex amount = Ingredients().index(0, Rows::ColAmount);
    // The type icon lies in the amount cell's image rect; 4 px inside its top left corner is
    // within it.
    const QPoint typeIcon = view.ImageRect(amount).topLeft() + QPoint(4, 4);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, typeIcon);
    EXPECT_EQ(calls, QStringList{"Zeigen Mehl"});
    // The cursor stays an arrow after the click and turns into a pointing hand only on a mouse
    // move over the icon.
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(view.viewport(), typeIcon);
    EXPECT_EQ(view.viewport()->cursor().shape(), Qt::PointingHandCursor);
    // The hint panel shows the food's hint.
    ASSERT_FALSE(ControlNamed<QWidget>(*editor, "panelIngrHints").isHidden());
    EXPECT_EQ(ControlNamed<QWidget>(*editor, "panelIngrHints").findChild<QLabel *>()->text(), QStringLiteral("Type 405"));

    view.selectionModel()->select(amount, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // A double click on column 2 of the selected row calls the edit slot; as it returns true after
    // renaming, the row's name text shows the new name and the editor is modified.
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(amount.siblingAtColumn(2)).center());
    EXPECT_EQ(calls.last(), QStringLiteral("Bearbeiten Mehl"));
    EXPECT_EQ(NodeDataOf(amount)->Texts[Rows::ColName], QStringLiteral("Weizenmehl"));
    EXPECT_TRUE(editor->Modified());
}

TEST_F(RecipeTrees, SelectionEnablesTheListButtonsAndShowsTheStepsPicture)
{
    AddRow(QStringLiteral("Mehl"), 1, QString());
    AddRow(QStringLiteral("Ei"), 1, QString(), QStringLiteral("Teig"));
    recipe->AddPicture(Picture(Qt::red));
    const TItemID second = recipe->AddPicture(Picture(Qt::blue))->ID();
    recipe->AddOperation()->SetText(QStringLiteral("Rühren."));
    recipe->AddOperation()->SetImageID(second);
    Open();
    // Nothing is selected after opening, so copy and edit start disabled.
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbCopyIngredient").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbEditIngredient").isEnabled());
    QItemSelectionModel &ingredientSelection = *ControlNamed<TRecEditTreeView>(*editor, "vtIngredients").selectionModel();
    // The section "Teig" stands first, then "Mehl".
    ingredientSelection.select(Row(QStringLiteral("Mehl")), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbCopyIngredient").isEnabled());
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbSetGroupIngredient").isEnabled());
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbMoveUpIngredient").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbMoveDownIngredient").isEnabled());
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbEditIngredient").isEnabled());
    // With the section selected as well as Mehl, set group, move up and edit turn off.
    ingredientSelection.select(Row(QStringLiteral("Teig")), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbSetGroupIngredient").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbMoveUpIngredient").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbEditIngredient").isEnabled());

    // Picture 0 is shown first so that selecting the step linked to the second picture visibly
    // switches to index 1.
    editor->ShowImage(0);
    QItemSelectionModel &stepSelection = *ControlNamed<TRecEditTreeView>(*editor, "vtOperations").selectionModel();
    stepSelection.select(Steps().index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(editor->ImageIndex(), 1);
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbLinkOperation").isEnabled());
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbLinkOperation").isChecked());
    EXPECT_TRUE(ControlNamed<QToolButton>(*editor, "sbImageLink").isChecked());
    EXPECT_EQ(ControlNamed<QToolButton>(*editor, "sbLinkOperation").statusTip(),
              QStringLiteral("Die Verknüpfung des Arbeitsschrittes mit dem angezeigten Bild aufheben"));
    // The first step has no picture: the shown picture stays at index 1, the link button is
    // unchecked and its tip offers linking instead of unlinking.
    stepSelection.select(Steps().index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(editor->ImageIndex(), 1);
    EXPECT_FALSE(ControlNamed<QToolButton>(*editor, "sbLinkOperation").isChecked());
    EXPECT_EQ(ControlNamed<QToolButton>(*editor, "sbLinkOperation").statusTip(),
              QStringLiteral("Den markierten Arbeitsschritt mit dem angezeigten Bild verknüpfen"));
}

TEST_F(RecipeTrees, RemovingTheMarksHidesTheLegend)
{
    AddRow(QStringLiteral("Unbekannt"), 1, QString());
    Open();
    // The legend list is shown by hand first so that its hiding can be observed.
    ControlNamed<QListWidget>(*editor, "lbIngrLegend").show();
    (void)editor->Rows().ComputeWeightPerPortion(false, 1);
    // After the weight is computed for a row without a food, marks are expected to be shown.
    ASSERT_TRUE(editor->Rows().ShowMarks());
    EXPECT_TRUE(editor->Action(TRecEditAction::MItemLegMarkierungAufheben)->isVisible());
    // The action turns marks off, hides the legend and hides itself.
    editor->Action(TRecEditAction::MItemLegMarkierungAufheben)->trigger();
    EXPECT_FALSE(editor->Rows().ShowMarks());
    EXPECT_TRUE(ControlNamed<QListWidget>(*editor, "lbIngrLegend").isHidden());
    EXPECT_FALSE(editor->Action(TRecEditAction::MItemLegMarkierungAufheben)->isVisible());
}

} // namespace
