/*
 * Checks the recipe helpers that scale amounts and portions and build display and list names,
 * using the recipe, recipe list and soups group that RecipeFixture sets up. Each test changes the
 * fixture's recipe in place, so later expectations follow from the calls made before them.
 */
#include "RecipeFixture.h"

#include "store/RecipeRoutines.h"

#include "model/Ingredient.h"
#include "util/Settings.h"

#include <vector>

using RecipeRoutines = RecipeFixture;

TEST_F(RecipeRoutines, ScalingHalvesAmountsAboveZeroOnly)
{
    // Zero and negative amounts are mixed in to show that scaling passes them through untouched.
    const std::vector<double> amounts{500, 0, 1.5, -1, 3};
    for (double amount : amounts)
        recipe->AddIngredient()->SetAmount(amount);
    recipe->SetPortions(4);

    // Going from 4 to 2 portions is a factor of 0.5: 500 becomes 250 and 1.5 becomes 0.75, while 0
    // and -1 stay as they are.
    ScaleRecipe(*recipe, 4, 2);

    const std::vector<double> halved{250, 0, 0.75, -1, 1.5};
    for (int i = 0; i < recipe->IngredientCount(); ++i)
        EXPECT_DOUBLE_EQ(recipe->GetIngredient(i)->Amount(), halved[i]) << i;
    EXPECT_EQ(recipe->Portions(), 2);

    // Scaling starts again from the halved amounts: a factor of 6/2 = 3 turns 250 into 750 and
    // 0.75 into 2.25.
    ScaleRecipe(*recipe, 2, 6);
    EXPECT_DOUBLE_EQ(recipe->GetIngredient(0)->Amount(), 750);
    EXPECT_DOUBLE_EQ(recipe->GetIngredient(2)->Amount(), 2.25);
    EXPECT_EQ(recipe->Portions(), 6);
}

TEST_F(RecipeRoutines, ScalingWithAZeroCountChangesNothing)
{
    recipe->AddIngredient()->SetAmount(200);
    recipe->SetPortions(4);
    // Each pair has a zero in the old count, the new count or both, and every one must leave the
    // amount at 200 and the portions at 4.
    for (auto [from, to] : {std::pair<int, int>{0, 2}, {4, 0}, {0, 0}}) {
        ScaleRecipe(*recipe, std::uint8_t(from), std::uint8_t(to));
        EXPECT_DOUBLE_EQ(recipe->GetIngredient(0)->Amount(), 200) << from << to;
        EXPECT_EQ(recipe->Portions(), 4) << from << to;
    }
}

TEST_F(RecipeRoutines, DisplayNamePutsTheGroupsKindFirst)
{
    // The fixture's recipe is named under the kind of the "Suppen" group, written before the
    // recipe name with " - " between them.
    EXPECT_EQ(RecipeDisplayName(*recipe, QStringLiteral("Suppen")), QStringLiteral("Eintopf - Linsensuppe"));
    // A group without a kind of its own falls back to the recipe's first kind.
    EXPECT_EQ(RecipeDisplayName(*recipe, QStringLiteral("Schnell")), QStringLiteral("Eintopf - Linsensuppe"));

    // A recipe without any kind keeps its bare name, whatever group is given, and also when the
    // group name is empty.
    TRecipe *plain = recipes.Add();
    plain->SetName(QStringLiteral("Brot"));
    plain->AddGroup(soups);
    EXPECT_EQ(RecipeDisplayName(*plain, QStringLiteral("Suppen")), QStringLiteral("Brot"));
    EXPECT_EQ(RecipeDisplayName(*plain, QString()), QStringLiteral("Brot"));
}

TEST_F(RecipeRoutines, ListNameShowsTheKindOnlyWhenAskedAndNotThereYet)
{
    struct Case {
        bool showKind;
        const char *name;
        const char *listed;
    };
    // Only a name that already starts with the kind, upper or lower case alike, stays as it is;
    // "Eintöpfe" differs from the kind in its fifth letter and "Eint" is shorter than the kind, so
    // both get the prefix.
    const Case cases[] = {
        {false, "Linsensuppe", "Linsensuppe"},
        {true, "Linsensuppe", "Eintopf - Linsensuppe"},
        {true, "Eintopf mit Linsen", "Eintopf mit Linsen"},
        {true, "EINTOPF aus Linsen", "EINTOPF aus Linsen"},
        {true, "Eintöpfe", "Eintopf - Eintöpfe"},
        {true, "Eint", "Eintopf - Eint"},
    };
    for (const Case &c : cases) {
        // Fresh settings for each case, so only ShowKind differs from the defaults.
        TExportSettings options;
        options.ShowKind = c.showKind;
        recipe->SetName(QString::fromUtf8(c.name));
        EXPECT_EQ(RecipeListName(*recipe, QStringLiteral("Suppen"), options), QString::fromUtf8(c.listed)) << c.name;
    }
    TExportSettings options;
    options.ShowKind = true;
    // With ShowKind on, a recipe without a kind still lists its bare name.
    TRecipe *plain = recipes.Add();
    plain->SetName(QStringLiteral("Brot"));
    EXPECT_EQ(RecipeListName(*plain, QStringLiteral("Suppen"), options), QStringLiteral("Brot"));
}
