/*
 * Adds a new ingredient in a new recipe's editor by typing an amount, passing the unit cell empty
 * with Tab and typing a name. It then reads the first row's unit and name before cancelling.
 */
#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "controls/EnhancedEdit.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"
#include "recipes/RecipeRows.h"
#include "recipes/RecEditTreeView.h"
#include "util/NodeData.h"

#include <QMenuBar>
#include <QWindow>

// An ingredient typed with its unit cell passed over empty has no unit: it is
// counted by the piece, not as the first unit lacking an abbreviation.
TEST(IngredientUnitJourney, AnIngredientTypedWithoutAUnitHasNone)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-ingredient-unit"))});
    TProgramScope::waitForTheStartInfoToGo();

    // A value no row holds, so a handler that never ran cannot pass as an empty unit.
    QString unit = QStringLiteral("(not read)");
    QString name;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        editor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(editor, ControlNamed<QMenuBar>(editor, "mainMenu"),
                                                *editor.Action(TRecEditAction::MItemZutNeu)));
        // The new ingredient opens a cell editor; typing starts only once it has focus.
        ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()); }));
        QWindow *window = editor.windowHandle();
        TypeThroughWindow(editor, QStringLiteral("1"));
        // Two Tabs: from the amount to the unit cell and on to the name, leaving the unit empty.
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Tab);
        TypeThroughWindow(editor, QStringLiteral("Zwiebel"));
        QTest::keyClick(window, Qt::Key_Return);
        auto &ingredients = ControlNamed<TRecEditTreeView>(editor, "vtIngredients");
        const TNodeData *row = NodeDataOf(ingredients.model()->index(0, 0));
        ASSERT_NE(row, nullptr);
        unit = row->Texts[TRecipeRows::ColUnit];
        name = row->Texts[TRecipeRows::ColName];
        // Queued before Cancel, so a question Cancel raises is answered No.
        scope.prompts.Answer(TModalResult::mrNo);
        editor.Action(TRecEditAction::SBCancel)->trigger();
    });
    scope.action("mItemRezNeu")->trigger();
    EXPECT_EQ(name, QStringLiteral("Zwiebel"));
    EXPECT_EQ(unit, QString());
}
