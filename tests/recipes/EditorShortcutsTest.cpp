/*
 * Drives the recipe editor's keyboard shortcuts from a table of cases, each run on a recipe with
 * two ingredient rows and two steps. For every case the loop empties the program clipboard, calls
 * Open, makes the editor the active window, runs the case's change (a selection, a copy by key, or
 * a clipboard entry), sends one key to the case's target widget and runs its check. The checks
 * read clipboard counts by kind, the trees' layout strings or editor fields. The helpers find rows
 * by their shown text in tree order, so each case names rows as the user sees them.
 */
#include "ControlLookup.h"
#include "RecipeListsFixture.h"

#include "model/Operation.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "store/ClipboardList.h"
#include "util/NodeData.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

using Rows = TRecipeRows;

// The editor's main keys pressed right after a selection or a clipboard change,
// with no menu opened in between: each must take effect at once.
struct EditorShortcuts : RecipeListsFixture {
    // Two rows in each tree let every case pick one that is not the only one, so a paste or an
    // insert gives a count of 3 and a delete leaves one name in the layout.
    void SetUp() override
    {
        RecipeListsFixture::SetUp();
        for (const char *name : {"Mehl", "Zucker"})
            AddRow(QString::fromUtf8(name));
        for (const char *text : {"Rühren.", "Backen."}) {
            // The steps carry no group, so the step layout lists them flat, as "Rühren. Backen.".
            TOperation *step = recipe->AddOperation();
            step->SetText(QString::fromUtf8(text));
        }
    }

    // Selects the row of that text, and only it, and makes it the current one.
    static void SelectRow(TRecEditTreeView &view, const QString &text, int column)
    {
        // Walks the tree in display order and stops at the first row whose text in the given
        // column matches; with duplicate texts the earlier row is always the one chosen.
        for (const QModelIndex &node : Rows::TreeOrder(*static_cast<TNodeTreeModel *>(view.model()))) {
            if (NodeDataOf(node)->Texts[column] != text)
                continue;
            // Focus goes to the view first, so the view is the focus widget when the key press
            // follows.
            view.setFocus();
            // ClearAndSelect with Rows drops any earlier selection and marks the whole row, and
            // setCurrentIndex makes it current as well, which F2 editing works on.
            view.selectionModel()->setCurrentIndex(node, QItemSelectionModel::ClearAndSelect
                                                             | QItemSelectionModel::Rows);
            return;
        }
        // FAIL returns only from this helper; the test keeps running but is marked failed.
        FAIL() << "no row " << text.toStdString();
    }
    void SelectIngredient(const char *name) const
    {
        // Ingredients are matched in their name column.
        SelectRow(ControlNamed<TRecEditTreeView>(*editor, "vtIngredients"), QString::fromUtf8(name), Rows::ColName);
    }
    // Steps have their text in column 0, so they are matched there.
    void SelectStep(const char *text) const { SelectRow(ControlNamed<TRecEditTreeView>(*editor, "vtOperations"), QString::fromUtf8(text), 0); }
    [[nodiscard]] QString IngredientLayout() const { return TreeLayout(Ingredients()); }
    [[nodiscard]] QString StepLayout() const { return TreeLayout(Steps(), 0); }
    // The clipboard is emptied before every case, so a count of 1 means the key under test put
    // exactly one entry of that kind there.
    [[nodiscard]] int Held(TClipboardKind kind) const { return data.ProgramClipboard().CountOfKind(kind); }
};

TEST_F(EditorShortcuts, MainKeysWorkRightAfterTheChangeTheyFollow)
{
    using Fixture = EditorShortcuts;
    // Each case holds a name for the trace, a change, a function giving the widget that gets the
    // key, the key with its modifiers, and a check; target is a function so the widget is looked
    // up only after Open has run for that case.
    const struct {
        const char *what;
        std::function<void(Fixture &)> change;
        std::function<QWidget *(Fixture &)> target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<void(Fixture &)> check;
    } cases[] = {
        {"Strg+C copies the chosen ingredient", [](Fixture &f) { f.SelectIngredient("Zucker"); },
         [](Fixture &f) { return &ControlNamed<TRecEditTreeView>(*f.editor, "vtIngredients"); }, Qt::Key_C, Qt::ControlModifier,
         [](Fixture &f) { EXPECT_EQ(f.Held(TClipboardKind::Ingredient), 1); }},
        {"Strg+V pastes a just copied ingredient",
         [](Fixture &f) {
             // The copy is sent as a key press to the tree, so the paste follows a clipboard
             // change made by the shortcut itself, with no menu opened.
             f.SelectIngredient("Mehl");
             QTest::keyClick(&ControlNamed<TRecEditTreeView>(*f.editor, "vtIngredients"), Qt::Key_C, Qt::ControlModifier);
         },
         [](Fixture &f) { return &ControlNamed<TRecEditTreeView>(*f.editor, "vtIngredients"); }, Qt::Key_V, Qt::ControlModifier,
         [](Fixture &f) { EXPECT_EQ(f.IngredientLayout(), QStringLiteral("Mehl Mehl Zucker")); }},
        {"Strg+Entf deletes the chosen ingredient", [](Fixture &f) { f.SelectIngredient("Mehl"); },
         [](Fixture &f) { return &ControlNamed<TRecEditTreeView>(*f.editor, "vtIngredients"); }, Qt::Key_Delete, Qt::ControlModifier,
         [](Fixture &f) { EXPECT_EQ(f.IngredientLayout(), QStringLiteral("Zucker")); }},
        {"Strg+Einfg adds an ingredient", [](Fixture &f) { f.SelectIngredient("Zucker"); },
         [](Fixture &f) { return &ControlNamed<TRecEditTreeView>(*f.editor, "vtIngredients"); }, Qt::Key_Insert, Qt::ControlModifier,
         [](Fixture &f) { EXPECT_EQ(f.Ingredients().rowCount(), 3); }},
        {"F2 edits the chosen ingredient", [](Fixture &f) { f.SelectIngredient("Zucker"); },
         [](Fixture &f) { return &ControlNamed<TRecEditTreeView>(*f.editor, "vtIngredients"); }, Qt::Key_F2, Qt::NoModifier,
         [](Fixture &f) { EXPECT_TRUE(ControlNamed<TRecEditTreeView>(*f.editor, "vtIngredients").IsEditing()); }},
        {"Strg+C copies the chosen step", [](Fixture &f) { f.SelectStep("Backen."); },
         [](Fixture &f) { return &ControlNamed<TRecEditTreeView>(*f.editor, "vtOperations"); }, Qt::Key_C, Qt::ControlModifier,
         [](Fixture &f) { EXPECT_EQ(f.Held(TClipboardKind::Operation), 1); }},
        {"Strg+V pastes a just copied step",
         [](Fixture &f) {
             // Same as the ingredient paste: copying "Rühren." by key and pasting gives "Rühren.
             // Rühren. Backen.".
             f.SelectStep("Rühren.");
             QTest::keyClick(&ControlNamed<TRecEditTreeView>(*f.editor, "vtOperations"), Qt::Key_C, Qt::ControlModifier);
         },
         [](Fixture &f) { return &ControlNamed<TRecEditTreeView>(*f.editor, "vtOperations"); }, Qt::Key_V, Qt::ControlModifier,
         [](Fixture &f) { EXPECT_EQ(f.StepLayout(), QStringLiteral("Rühren. Rühren. Backen.")); }},
        {"Strg+Entf deletes the chosen step", [](Fixture &f) { f.SelectStep("Rühren."); },
         [](Fixture &f) { return &ControlNamed<TRecEditTreeView>(*f.editor, "vtOperations"); }, Qt::Key_Delete, Qt::ControlModifier,
         [](Fixture &f) { EXPECT_EQ(f.StepLayout(), QStringLiteral("Backen.")); }},
        {"Strg+Einfg adds a step", [](Fixture &f) { f.SelectStep("Backen."); },
         [](Fixture &f) { return &ControlNamed<TRecEditTreeView>(*f.editor, "vtOperations"); }, Qt::Key_Insert, Qt::ControlModifier,
         [](Fixture &f) { EXPECT_EQ(f.Steps().rowCount(), 3); }},
        {"F2 edits the chosen step", [](Fixture &f) { f.SelectStep("Backen."); },
         [](Fixture &f) { return &ControlNamed<TRecEditTreeView>(*f.editor, "vtOperations"); }, Qt::Key_F2, Qt::NoModifier,
         [](Fixture &f) { EXPECT_TRUE(ControlNamed<TRecEditTreeView>(*f.editor, "vtOperations").IsEditing()); }},
        // Outside the trees the keys are the window's own commands.
        {"Strg+C copies the recipe", [](Fixture &f) { ControlNamed<QCheckBox>(*f.editor, "cbPublic").setFocus(); },
         [](Fixture &f) { return &ControlNamed<QCheckBox>(*f.editor, "cbPublic"); }, Qt::Key_C, Qt::ControlModifier,
         [](Fixture &f) { EXPECT_EQ(f.Held(TClipboardKind::Recipe), 1); }},
        {"Strg+V takes a recipe just put on the clipboard",
         [](Fixture &f) {
             // The recipe goes onto the program clipboard directly while the check box has focus,
             // so Strg+V follows a clipboard change no key press made.
             ControlNamed<QCheckBox>(*f.editor, "cbPublic").setFocus();
             f.data.ProgramClipboard().AddRecipeItem(f.soup, TClipboardKind::Recipe, 0);
         },
         [](Fixture &f) { return &ControlNamed<QCheckBox>(*f.editor, "cbPublic"); }, Qt::Key_V, Qt::ControlModifier,
         [](Fixture &f) { EXPECT_EQ(ControlNamed<QLineEdit>(*f.editor, "editName").text(), f.soup->Name()); }},
    };
    // Every case starts from a fresh Open, so an earlier case's delete or paste is not what the
    // next one sees in its check.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing first keeps entries from earlier cases out of Held.
        data.ProgramClipboard().Clear();
        Open();
        // That action is unchecked before every key, so each case runs with the same setting.
        editor->Action(TRecEditAction::MItemBeaSchnelleBearbeitung)->setChecked(false);
        editor->activateWindow();
        // ASSERT ends the whole test if the window never becomes active, because the later key
        // presses are only meaningful in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        c.change(*this);
        QTest::keyClick(c.target(*this), c.key, c.modifiers);
        c.check(*this);
    }
}

} // namespace
