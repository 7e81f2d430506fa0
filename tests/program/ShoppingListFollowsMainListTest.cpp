#include "ControlLookup.h"
#include "ProgramScope.h"

#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "plans/ShoppingListDlg.h"

#include <QItemSelectionModel>

namespace {

struct ShoppingListFollowsMainList : ::testing::Test, TProgramScope {
    void SetUp() override
    {
        start({copySample(QStringLiteral("shopping-follows-main"))});
        waitForTheStartInfoToGo();
    }
    [[nodiscard]] bool listHolds(const QString &name) const
    {
        const TIngredientList &list = data().ShoppingList();
        for (int i = 0; i < list.Count(); ++i)
            if (list.Items(i)->Name() == name)
                return true;
        return false;
    }
};

} // namespace

// The user keeps the shopping list open beside the main window and picks
// recipes there: "Aktuelles Rezept" follows each pick at once, while the list
// stays in the background.
TEST_F(ShoppingListFollowsMainList, CurrentRecipeCommandFollowsTheMainListAtOnce)
{
    main().RecipeList().selectionModel()->clear();
    action("mItemAnsEinkaufsliste")->trigger();
    auto *shopping = openWindow<TShoppingListDlg>();
    ASSERT_NE(shopping, nullptr);
    auto &current = ControlNamed<QAction>(*shopping, "mItemAktuellesRezept");
    QCoreApplication::processEvents();
    EXPECT_FALSE(current.isEnabled()) << "no recipe chosen in the main list";

    // Picked in the main list, which keeps the focus.
    main().activateWindow();
    const TRecipe *recipe = selectRecipe(QStringLiteral("Linseneintopf"));
    ASSERT_NE(recipe, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(current.isEnabled()) << "a recipe chosen in the main list";
    current.trigger();
    ASSERT_GT(recipe->IngredientCount(), 0);
    EXPECT_TRUE(listHolds(recipe->GetIngredient(0)->Name()));

    main().RecipeList().selectionModel()->clear();
    QCoreApplication::processEvents();
    EXPECT_FALSE(current.isEnabled()) << "the main list's choice undone";
}
