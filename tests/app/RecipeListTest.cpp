/*
 * Checks the main recipe list view. It covers how its model lays out groups, kinds and recipes
 * under the grouping options, what its cells and header show, and how header clicks sort. It also
 * covers which recipe, group and kind count as focused or selected, and what survives a refill or
 * a resort. Every case fills the same three groups and three recipes through fill(), which sets
 * the options on the model before filling. Results are read back through tree() as nested names,
 * or through model indexes. A model tester watches the model for the whole run, and one case
 * paints the view on screen to check the selection colour.
 */
#include "StoreTestSupport.h"

#include "app/RecipeListColumns.h"
#include "app/RecipeListView.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Three groups; "Apfelkuchen" in all three, "Brot" in none, "Chili" in the first
// with the kind "Eintopf".
struct RecipeListTest : ::testing::Test {
    SettingsGuard guard;
    TData data;
    // Built after data and before the tester, which is handed this view's model and so needs the
    // view to exist first.
    TRecipeListView view{data};
    // Every case runs the main list's model under the tester, which ends the run on a broken model.
    QAbstractItemModelTester tester{&view.Model(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    TRecipe *apple = nullptr;
    TRecipe *bread = nullptr;
    TRecipe *chili = nullptr;
    TRecipeGroup *first = nullptr;

    void SetUp() override
    {
        TRecipeGroupList &groups = data.RecipeGroups();
        for (const char *name : {"Backen", "Vorrat", "Party"})
            groups.Add()->SetName(QString::fromLatin1(name));
        first = groups.Items(0);
        TRecipeList &recipes = data.Recipes();
        apple = recipes.Add();
        apple->SetName(QStringLiteral("Apfelkuchen"));
        for (int i = 0; i < 3; ++i)
            apple->AddGroup(groups.Items(i));
        bread = recipes.Add();
        bread->SetName(QStringLiteral("Brot"));
        chili = recipes.Add();
        chili->SetName(QStringLiteral("Chili"));
        chili->AddGroup(first);
        // The kind is given by the group's name, which puts Chili under Eintopf inside Backen.
        chili->AddGroupKind(QStringLiteral("Backen"), QStringLiteral("Eintopf"));
    }

    void fill(TRecipeListOptions options)
    {
        view.Model().SetOptions(options);
        view.Fill({apple, bread, chili}, false);
    }

    // "Group(Child,Kind(Child)),Top" in row order.
    QString tree(const QModelIndex &parent = {}) const
    {
        QStringList rows;
        const QAbstractItemModel &model = view.Model();
        // An invalid parent lists the top level. Each row with children recurses, so rows without
        // children print bare names.
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            // The record's name: the cell adds " *" to recipes changed since reading.
            QString text = view.Model().NodeOf(index)->Data.Texts[0];
            if (model.rowCount(index) > 0)
                text += QLatin1Char('(') + tree(index) + QLatin1Char(')');
            rows << text;
        }
        return rows.join(QLatin1Char(','));
    }
};

} // namespace

TEST_F(RecipeListTest, TreeFollowsTheGroupingOptions)
{
    // From the cases: the first flag groups at all, and the second inserts kind rows. With the
    // third flag on, Apfelkuchen appears only under Backen and the groups Vorrat and Party vanish;
    // with it off, Apfelkuchen is listed under each group. Brot, in no group, stays at the top
    // level after the groups, and without grouping the list is flat in name order.
    const struct { TRecipeListOptions options; const char *tree; } cases[] = {
        {{true, true, true}, "Backen(Apfelkuchen,Eintopf(Chili)),Brot"},
        {{true, true, false}, "Backen(Apfelkuchen,Eintopf(Chili)),Vorrat(Apfelkuchen),Party(Apfelkuchen),Brot"},
        {{true, false, true}, "Backen(Apfelkuchen,Chili),Brot"},
        {{false, false, false}, "Apfelkuchen,Brot,Chili"},
    };
    for (const auto &c : cases) {
        fill(c.options);
        EXPECT_EQ(tree(), QString::fromLatin1(c.tree));
    }
}

// Opening every row, as the search result does, opens the groups and kinds and
// keeps no recipe row as opened: tens of thousands of them made each fill slow.
TEST_F(RecipeListTest, OpeningAllRowsKeepsRecipeRowsClosed)
{
    fill({true, true, true});
    view.expandAll();
    const QAbstractItemModel &model = view.Model();
    // Row 0 is Backen. Under it, Apfelkuchen is row 0 and Eintopf is row 1, and Brot is top-level
    // row 1.
    const QModelIndex baking = model.index(0, 0);
    const QModelIndex stew = model.index(1, 0, baking);
    EXPECT_TRUE(view.isExpanded(baking));
    EXPECT_TRUE(view.isExpanded(stew));
    for (const QModelIndex &recipe : {model.index(0, 0, baking), model.index(0, 0, stew), model.index(1, 0)})
        EXPECT_FALSE(view.isExpanded(recipe)) << view.Model().NodeOf(recipe)->Data.Texts[0].toStdString();
}

TEST_F(RecipeListTest, GroupRowCountsItsRecipesAtAnyDepth)
{
    fill({true, true, true});
    // Column 2 of Backen counts Apfelkuchen directly plus Chili one level down inside Eintopf,
    // which makes two.
    const QModelIndex group = view.Model().index(0, 2);
    EXPECT_EQ(group.data().toString(), QStringLiteral("[2]"));
    // Row 1 is Brot, a recipe row, so this column stays empty there.
    EXPECT_EQ(view.Model().index(1, 2).data().toString(), QString());
}

TEST_F(RecipeListTest, RecipeCellsShowKilojoulesAndEuros)
{
    // At this scale the expected energy cells show kilojoules.
    Settings.CaloricScale = 1;
    apple->SetCaloricValue(1234.4);
    apple->SetCostPerPortion(2.5);
    fill({false, false, false});
    // Columns are found by tag, so the test does not depend on column order or visibility.
    const auto cell = [this](int row, int tag) {
        return view.Model().index(row, RecipeListColumnOfTag(tag)).data().toString();
    };
    // 1234.4 is shown rounded to a whole number with a dot grouping the thousands; 2.5 gets two
    // decimals after a comma.
    EXPECT_EQ(cell(0, 10), QStringLiteral("1.234 kJ"));
    EXPECT_EQ(cell(0, 59), QStringLiteral("2,50 €"));
    // Row 1 is Brot, which has no energy value set.
    EXPECT_EQ(cell(1, 10), QString());
    EXPECT_EQ(cell(1, 50), QStringLiteral("Brot *")) << "a recipe never read or saved is changed";
    EXPECT_EQ(cell(0, 51), QStringLiteral("Backen"));
}

TEST_F(RecipeListTest, CaptionedUserFieldShows)
{
    data.Recipes().SetUserFieldCaption(0, QStringLiteral("Wein"));
    apple->SetUserField(0, QStringLiteral("Riesling"));
    fill({false, false, false});
    // The column of the first user field takes its header from the caption set on the recipe list.
    const int column = RecipeListColumnOfTag(100);
    EXPECT_EQ(view.Model().headerData(column, Qt::Horizontal).toString(), QStringLiteral("Wein"));
    EXPECT_EQ(view.Model().index(0, column).data().toString(), QStringLiteral("Riesling"));
}

TEST_F(RecipeListTest, HeaderClicksSortAndReverse)
{
    apple->SetRating(2);
    bread->SetRating(7);
    chili->SetRating(5);
    fill({false, false, false});
    const int rating = RecipeListColumnOfTag(64);
    // The first click sorts ascending by rating: 2, 5, 7.
    view.HeaderClick(rating);
    EXPECT_EQ(tree(), QStringLiteral("Apfelkuchen,Chili,Brot"));
    // A second click on the same column reverses the order.
    view.HeaderClick(rating);
    EXPECT_EQ(view.Model().SortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(tree(), QStringLiteral("Brot,Chili,Apfelkuchen"));
}

TEST_F(RecipeListTest, FocusCollectAndCurrentGroup)
{
    fill({true, true, false});
    // Focusing Chili also makes the group and kind its row sits under the current ones.
    view.FocusRecipe(chili);
    EXPECT_EQ(view.GetFocusedRecipe(), chili);
    EXPECT_EQ(view.GetCurrentGroup(), first);
    EXPECT_EQ(view.GetCurrentKind(), QStringLiteral("Eintopf"));
    // A selected group row stands for every recipe below it, each once.
    view.selectionModel()->select(view.Model().index(0, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    std::vector<TRecipe *> collected;
    // The same vector goes to both calls. With the first flag set, the selected Backen row yields
    // Apfelkuchen and Chili, two; with it cleared, the call returns 3.
    EXPECT_EQ(view.CollectRecipes(collected, true, false), 2);
    EXPECT_EQ(view.CollectRecipes(collected, false, false), 3);
    EXPECT_EQ(view.FocusedNodeKind(), TRecipeNodeKind::Group);
    // With nothing selected, no node kind and no recipe are reported.
    view.selectionModel()->clearSelection();
    EXPECT_EQ(view.FocusedNodeKind(), std::nullopt);
    EXPECT_EQ(view.GetFocusedRecipe(), nullptr);
}

TEST_F(RecipeListTest, FillingAgainKeepsTheOpenGroupsAndTheFocus)
{
    fill({true, true, false});
    const QAbstractItemModel &model = view.Model();
    // A row by its name under the parent, wherever sorting put it.
    const auto row = [this, &model](const QString &name, const QModelIndex &parent = {}) {
        for (int r = 0; r < model.rowCount(parent); ++r)
            if (view.Model().NodeOf(model.index(r, 0, parent))->Data.Texts[0] == name)
                return model.index(r, 0, parent);
        return QModelIndex();
    };
    const QString baking = QStringLiteral("Backen");
    const QString stew = QStringLiteral("Eintopf");
    const QString party = QStringLiteral("Party");
    view.expand(row(baking));
    view.expand(row(stew, row(baking)));
    view.expand(row(party)); // Vorrat stays shut
    // Brot, in no group, is a top-level row, so its focus does not depend on which groups are
    // open.
    view.FocusRecipe(bread);
    const auto expectKept = [&] {
        EXPECT_TRUE(view.isExpanded(row(baking)));
        EXPECT_TRUE(view.isExpanded(row(stew, row(baking))));
        EXPECT_TRUE(view.isExpanded(row(party)));
        EXPECT_FALSE(view.isExpanded(row(QStringLiteral("Vorrat"))));
        EXPECT_EQ(view.GetFocusedRecipe(), bread);
    };
    // Refills with the same recipes, and the open rows and focus set above must come back.
    view.Fill({apple, bread, chili}, true);
    expectKept();
    // Sorting again after an edit keeps them too, kinds inside groups included.
    view.ResortList();
    expectKept();
}

TEST_F(RecipeListTest, ASelectedRowIsHighlightedInItsPictureCellsToo)
{
    fill({false, false, false});
    const int rating = RecipeListColumnOfTag(64);
    ASSERT_GE(rating, 0);
    // The column is made visible and wide enough that a point near its right edge lies inside the
    // cell.
    view.header()->setSectionHidden(rating, false);
    view.header()->resizeSection(rating, 200);
    view.resize(1200, 200);
    view.show();
    view.activateWindow();
    // palette().color without a group uses the current colour group, which follows whether the
    // window is active. The window must therefore be active for the expected colour and the
    // painted highlight to match.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    view.setFocus();
    view.FocusRecipe(apple);
    ASSERT_TRUE(view.hasFocus());
    // The current index may sit in any column, so the row's name cell is taken and then moved to
    // the rating column.
    const QModelIndex name = view.selectionModel()->currentIndex().siblingAtColumn(0);
    const QRect cell = view.visualRect(name.siblingAtColumn(rating));
    const QImage shot = view.viewport()->grab().toImage();
    // The style shades its highlight a little; a grey or white cell is far off.
    const QColor seen = shot.pixelColor(cell.right() - 2, cell.top() + 1);
    const QColor highlight = view.palette().color(QPalette::Highlight);
    // The channel differences are summed; for example, 8 off on each of red, green and blue
    // reaches the limit of 24.
    EXPECT_LE(std::abs(seen.red() - highlight.red()) + std::abs(seen.green() - highlight.green())
                  + std::abs(seen.blue() - highlight.blue()),
              24)
        << seen.name().toStdString() << " instead of " << highlight.name().toStdString();
}
