#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ProgramScope.h"

#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "model/Recipe.h"

#include <QHeaderView>
#include <QMenu>

namespace {

// The recipe row that asks the most of the Name column.
QModelIndex WidestRecipeRow(TRecipeListView &list)
{
    QModelIndex widest;
    int widestNeed = -1;
    for (TRecipeTreeModel::Node *node : list.Model().AllNodes()) {
        const QModelIndex row = list.Model().IndexOf(node);
        if (!list.Model().RecipeOf(node) || list.visualRect(row).isEmpty())
            continue;
        const int need = list.sizeHintForIndex(row).width() + list.visualRect(row).left();
        if (need > widestNeed) {
            widestNeed = need;
            widest = row;
        }
    }
    return widest;
}

} // namespace

// A rating chosen from the menu marks the recipe modified: its row gains " *",
// and the Name column, fitted to its texts, widens to show it whole.
TEST(MainListFitJourney, TheNameColumnWidensForTheModifiedMark)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-list-fit"))});
    TProgramScope::waitForTheStartInfoToGo();
    // Narrow, so that the Name column has only the width its texts ask for.
    scope.main().resize(scope.main().minimumSizeHint().width(), scope.main().height());
    TRecipeListView &list = scope.main().RecipeList();
    list.expandAll();
    const auto fitsWhole = [&list](const QModelIndex &row) {
        return list.sizeHintForIndex(row).width() <= list.visualRect(row).width();
    };
    QModelIndex row;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        row = WidestRecipeRow(list);
        return row.isValid() && fitsWhole(row);
    }));
    TRecipe *recipe = list.Model().RecipeOf(list.Model().NodeOf(row));
    ASSERT_FALSE(recipe->Modified());
    list.FocusNode(list.Model().NodeOf(row));

    auto &ratings = ControlNamed<QMenu>(scope.main(), "mItemRezBewertung");
    QAction *other = nullptr;
    for (QAction *item : ratings.actions())
        if (!item->isSeparator() && item->data().toInt() != recipe->Rating())
            other = item;
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *other));
    ASSERT_TRUE(recipe->Modified());
    row = list.Model().IndexOf(list.Model().FindRecipeNode(recipe));
    ASSERT_TRUE(row.data().toString().endsWith(QStringLiteral(" *")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fitsWhole(row); }))
        << row.data().toString().toStdString() << ": " << list.sizeHintForIndex(row).width() << " in "
        << list.visualRect(row).width();
}
