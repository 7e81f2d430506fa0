#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ProgramScope.h"

#include "app/RecMainForm.h"
#include "app/RecipeListView.h"
#include "model/Recipe.h"

#include <QHeaderView>
#include <QMenu>

// A rating chosen from the menu marks the recipe modified: its row gains " *",
// and the Name column, fitted to its texts, widens to show it whole.
TEST(MainListFitJourney, TheNameColumnWidensForTheModifiedMark)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-list-fit"))});
    TProgramScope::waitForTheStartInfoToGo();
    // Narrow, so that the Name column has only the width its texts ask for.
    scope.main().resize(scope.main().minimumSizeHint().width(), scope.main().height());
    TRecipe *recipe = scope.selectRecipe(QStringLiteral("Schweinebraten"));
    ASSERT_NE(recipe, nullptr);
    ASSERT_FALSE(recipe->Modified());
    TRecipeListView &list = scope.main().RecipeList();
    const auto contentsWidth = [&list] { return static_cast<QAbstractItemView &>(list).sizeHintForColumn(0); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.header()->sectionSize(0) == contentsWidth(); }))
        << list.header()->sectionSize(0) << " for " << contentsWidth();

    auto &ratings = ControlNamed<QMenu>(scope.main(), "mItemRezBewertung");
    QAction *other = nullptr;
    for (QAction *item : ratings.actions())
        if (!item->isSeparator() && item->data().toInt() != recipe->Rating())
            other = item;
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *other));
    ASSERT_TRUE(recipe->Modified());
    const QModelIndex row = list.Model().IndexOf(list.Model().FindRecipeNode(recipe));
    ASSERT_TRUE(row.data().toString().endsWith(QStringLiteral(" *")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.header()->sectionSize(0) >= contentsWidth(); }))
        << list.header()->sectionSize(0) << " for " << contentsWidth();
}
