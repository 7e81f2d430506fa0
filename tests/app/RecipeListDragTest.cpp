/*
 * Exercises dragging in the grouped recipe tree. A helper focuses a row and calls PrepareDrag.
 * DropOn then takes a target node, or null, plus a copy flag, and changes the recipe's groups and
 * kinds. The tests read the result back as comma-joined group names. The fixture builds three
 * groups and three recipes once, then refills the tree after each drop so the rows match the new
 * groups. MayDropRecipes is checked case by case without dropping, and the MIME helpers are
 * checked on their own.
 */
#include "StoreTestSupport.h"

#include "app/RecipeListDrag.h"
#include "app/RecipeListView.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "util/RecipeDragData.h"
#include "util/Settings.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace {

using Node = TRecipeTreeModel::Node;

// Groups "A", "B" and "C". "Reis" in A directly; "Suppe" in A with the kind
// "Eintopf" and in C with the kind "Vorspeise"; "Salat" in B.
struct RecipeListDragTest : ::testing::Test {
    SettingsGuard guard;
    // Declared before the view, so it is built first and destroyed last; the view is constructed
    // from it.
    TData data;
    TRecipeListView view{data};
    TRecipeGroup *a = nullptr;
    TRecipeGroup *b = nullptr;
    TRecipeGroup *c = nullptr;
    TRecipe *rice = nullptr;
    TRecipe *soup = nullptr;
    TRecipe *salad = nullptr;

    void SetUp() override
    {
        // Groups are read back by index in the order they were added.
        TRecipeGroupList &groups = data.RecipeGroups();
        for (const char *name : {"A", "B", "C"})
            groups.Add()->SetName(QString::fromLatin1(name));
        a = groups.Items(0);
        b = groups.Items(1);
        c = groups.Items(2);
        TRecipeList &recipes = data.Recipes();
        rice = recipes.Add();
        rice->SetName(QStringLiteral("Reis"));
        rice->AddGroup(a);
        soup = recipes.Add();
        soup->SetName(QStringLiteral("Suppe"));
        soup->AddGroup(a);
        // The kind is keyed by the group's name, not by the group object.
        soup->AddGroupKind(QStringLiteral("A"), QStringLiteral("Eintopf"));
        soup->AddGroup(c);
        soup->AddGroupKind(QStringLiteral("C"), QStringLiteral("Vorspeise"));
        salad = recipes.Add();
        salad->SetName(QStringLiteral("Salat"));
        salad->AddGroup(b);
        fill(true);
    }

    void fill(bool grouped)
    {
        // The first flag turns grouping on, and the second puts kind rows between a group and its
        // recipes, as the kind() lookups need. With the third flag off, a recipe is listed under
        // each of its groups, so Suppe appears under both A and C.
        view.Model().SetOptions({grouped, true, false});
        view.Fill({rice, soup, salad}, false);
        view.expandAll();
    }

    [[nodiscard]] Node *group(const TRecipeGroup *g) const { return view.Model().FindGroupNode(g); }
    [[nodiscard]] Node *kind(const TRecipeGroup *g, const char *name) const
    {
        return view.Model().FindKindNode(group(g), QString::fromLatin1(name));
    }
    // The recipe's row below the group (or the group's kind).
    [[nodiscard]] Node *row(const TRecipe *recipe, Node *parent) const
    {
        // Only direct children are searched, so a recipe inside a kind needs the kind node as
        // parent. The result is nullptr when the row is absent, which drag() then rejects.
        for (Node *child : parent->Children)
            if (child->Data.Kind == TRecipeNodeKind::Recipe && child->Data.ID == recipe->ID())
                return child;
        return nullptr;
    }
    // Selects the row as a drag starts from it.
    void drag(Node *node)
    {
        ASSERT_NE(node, nullptr);
        view.FocusNode(node);
        // PrepareDrag must return MIME data here, so group rows, which give none, cannot be
        // dragged through this helper.
        ASSERT_NE(view.PrepareDrag(), nullptr);
    }
    // Names come in the order the recipe keeps them, so a copied group shows up at the end.
    [[nodiscard]] static QString groupsOf(const TRecipe *recipe) { return recipe->GroupsText(10, QLatin1Char(',')); }
};

} // namespace

TEST_F(RecipeListDragTest, DropsMoveCopyAndSetKinds)
{
    // Without Ctrl the recipe moves: A is left and B is taken.
    drag(row(rice, group(a)));
    view.DropOn(group(b), false);
    EXPECT_EQ(groupsOf(rice), QStringLiteral("B"));

    // Refill so that the rows and their parents reflect the groups changed by the last drop.
    fill(true);
    drag(row(salad, group(b)));
    view.DropOn(group(a), true);
    EXPECT_EQ(groupsOf(salad), QStringLiteral("B,A")) << "Ctrl copies";

    fill(true);
    // Suppe sits in A under Eintopf and in C under Vorspeise. Dropping it on its own group A keeps
    // both groups and clears only the kind in A.
    drag(row(soup, kind(a, "Eintopf")));
    view.DropOn(group(a), false);
    EXPECT_EQ(groupsOf(soup), QStringLiteral("A,C"));
    EXPECT_EQ(soup->GroupKind(QStringLiteral("A"), false), QString()) << "out of its kind, under the group itself";
    EXPECT_EQ(soup->GroupKind(QStringLiteral("C"), false), QStringLiteral("Vorspeise"));

    fill(true);
    drag(row(salad, group(b)));
    // Salat is now in B and A. Moving it from B onto C's kind leaves A, drops B and adds C with
    // that kind.
    view.DropOn(kind(c, "Vorspeise"), false);
    EXPECT_EQ(groupsOf(salad), QStringLiteral("A,C")) << "the copy into A stays, B is left";
    EXPECT_EQ(salad->GroupKind(QStringLiteral("C"), false), QStringLiteral("Vorspeise"));
}

TEST_F(RecipeListDragTest, EmptySpaceRemovesTheSourceGroupAlsoWithCtrl)
{
    // Each pass resets rice to A and B, so the copy flag is the only difference between the
    // passes.
    for (const bool copy : {false, true}) {
        rice->ClearGroups();
        rice->AddGroup(a);
        rice->AddGroup(b);
        fill(true);
        drag(row(rice, group(a)));
        // A null target stands for the empty area of the view.
        view.DropOn(nullptr, copy);
        EXPECT_EQ(groupsOf(rice), QStringLiteral("B")) << "copy " << copy;
    }
}

TEST_F(RecipeListDragTest, AcceptanceFollowsWhatIsDraggedAndWhere)
{
    // Both rows are looked up once. Nothing in the loop refills the tree, so the pointers stay
    // valid.
    Node *riceRow = row(rice, group(a));
    Node *soupRow = row(soup, kind(a, "Eintopf"));
    const TRecipeTreeModel &model = view.Model();
    const struct {
        const char *what;
        Node *dragged;
        Node *target;
        bool accepted;
    } cases[] = {
        {"recipe onto another group", riceRow, group(b), true},
        {"recipe onto its group, no kind there", riceRow, group(a), false},
        {"recipe onto its group out of a kind", soupRow, group(a), true},
        {"recipe onto a kind of another group", riceRow, kind(c, "Vorspeise"), true},
        {"recipe onto its own kind", soupRow, kind(a, "Eintopf"), false},
        {"recipe onto a recipe row", riceRow, row(salad, group(b)), false},
        {"recipe onto empty space", riceRow, nullptr, true},
        {"kind onto another group", kind(a, "Eintopf"), group(b), true},
        {"kind onto its own group", kind(a, "Eintopf"), group(a), false},
        {"kind onto a kind", kind(a, "Eintopf"), kind(c, "Vorspeise"), false},
        {"group onto a group", group(a), group(b), false},
    };
    // Only acceptance is checked here; no case drops anything, so the groups stay as set up.
    for (const auto &c : cases) {
        ASSERT_NE(c.dragged, nullptr) << c.what;
        EXPECT_EQ(MayDropRecipes(model, *c.dragged, c.target), c.accepted) << c.what;
    }
}

TEST_F(RecipeListDragTest, DragCarriesTheRecipesAndItsSource)
{
    view.FocusNode(row(rice, group(a)));
    const std::unique_ptr<QMimeData> mime = view.PrepareDrag();
    ASSERT_NE(mime, nullptr);
    // The IDs travel in the MIME data, while the source group is kept by the view.
    EXPECT_EQ(RecipeIDsOf(*mime), std::vector<double>{rice->ID()});
    EXPECT_EQ(DragContentKind, TDragContent::Recipes);
    EXPECT_EQ(view.DragSourceGroup(), a);

    view.FocusNode(kind(a, "Eintopf"));
    ASSERT_NE(view.PrepareDrag(), nullptr);
    // The kind row still yields MIME data for use inside the view, but the global content kind is
    // cleared.
    EXPECT_EQ(DragContentKind, TDragContent::Nothing) << "a kind is no recipe drag for other windows";

    view.FocusNode(group(a));
    EXPECT_EQ(view.PrepareDrag(), nullptr) << "group rows are not dragged";

    // Without grouping there are no group rows to drop on.
    fill(false);
    view.FocusRecipe(rice);
    EXPECT_EQ(view.PrepareDrag(), nullptr) << "the plain list starts no drag";
}

TEST_F(RecipeListDragTest, RecipeDragDataReadsOnlyItsOwnType)
{
    // The first ID carries many decimals, so exact equality shows the IDs come back without
    // rounding.
    const std::vector<double> ids{46000.123456789012, 1.5};
    EXPECT_EQ(RecipeIDsOf(*RecipeMimeData(ids)), ids);
    QMimeData text;
    // Text that reads like an ID is ignored; only data written by RecipeMimeData yields IDs.
    text.setText(QStringLiteral("46000.5"));
    EXPECT_TRUE(RecipeIDsOf(text).empty());
}
