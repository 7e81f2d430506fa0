#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "RowDrags.h"

#include "recipes/RecEditDlg.h"
#include "recipes/RecEditTreeView.h"
#include "recipes/RecipeRows.h"
#include "util/NodeData.h"

namespace {

// The names of the editor's top-level ingredient rows, in their order.
QStringList ingredientNames(const TRecEditTreeView &rows)
{
    QStringList names;
    for (int row = 0; row < rows.model()->rowCount(); ++row)
        names << NodeDataOf(rows.model()->index(row, 0))->Texts[TRecipeRows::ColName];
    return names;
}

} // namespace

// In the recipe editor an ingredient is dragged by the mouse below another:
// it moves there, and dropped on itself it stays.
TEST(RecipeRowsDragJourney, AnIngredientDraggedOntoAnotherMovesBelowIt)
{
    if (!PlatformRunsDrags())
        GTEST_SKIP() << "drags run on the platform " << TestEnvironment::DragLoopPlatform;
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-ingredient-drag"))});
    TProgramScope::waitForTheStartInfoToGo();
    ASSERT_NE(scope.selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
    QStringList before;
    QStringList onItself;
    QStringList moved;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        editor.resize(editor.width(), 700);
        auto &rows = ControlNamed<TRecEditTreeView>(editor, "vtIngredients");
        const QAbstractItemModel &tree = *rows.model();
        before = ingredientNames(rows);
        if (before.size() >= 3) {
            rows.setCurrentIndex(tree.index(0, 0));
            EXPECT_TRUE(DragRowOnto(rows, tree.index(0, 0), tree.index(0, 0)));
            onItself = ingredientNames(rows);
            EXPECT_TRUE(DragRowOnto(rows, tree.index(0, 0), tree.index(2, 0)));
            moved = ingredientNames(rows);
        }
        scope.prompts.Answer(TModalResult::mrNo); // leave the recipe as it was
        editor.reject();
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_GE(before.size(), 3);
    EXPECT_EQ(onItself, before);
    QStringList expected = before;
    expected.move(0, 2);
    EXPECT_EQ(moved, expected);
}
