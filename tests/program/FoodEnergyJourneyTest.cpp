/*
 * Drives the program from the food table to the main window's recipe list to check that
 * recomputing recipe energy picks up a changed food energy. The test records the stored energy of
 * each recipe that uses the potatoes, then doubles the food's energy through its editor. It lists
 * those recipes through the table's recipe command, selects them all, and runs the compute command
 * with the prompt answered in advance. listedEnergy reads the main list's energy column, so both
 * the stored value and the shown text are compared before and after.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "app/RecipeListColumns.h"
#include "app/RecipeTreeModel.h"
#include "controls/EnhancedEdit.h"
#include "foods/FoodEditDlg.h"
#include "foods/FoodListDlg.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodList.h"

#include <QMap>
#include <QPushButton>

namespace {

// The energy column of the recipe's row in the main list, as the user reads it.
QString listedEnergy(TRecMainForm &main, const TRecipe &recipe)
{
    TRecipeTreeModel &model = main.RecipeList().Model();
    const TRecipeTreeModel::Node *node = model.FindRecipeNode(&recipe);
    // Gives an empty string when the recipe has no node in the list's model.
    return node ? model.IndexOf(node, RecipeListColumnOfTag(FieldCode::CaloricValue)).data().toString() : QString();
}

} // namespace

// The energy of a food is doubled in the food table; the recipes that use it
// are listed from there and get their energy computed again in the main window,
// the user agreeing to replace every stored value at once.
TEST(FoodEnergyJourney, TheRecipesUsingAFoodTakeItsNewEnergy)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-food-energy"))});
    TData &data = scope.data();
    TFood *potatoes = data.Foods().FindByName(QStringLiteral("Kartoffeln"));
    ASSERT_NE(potatoes, nullptr);
    const double energy = potatoes->CaloricValue();
    ASSERT_GT(energy, 0);
    QMap<QString, double> before;
    for (int i = 0; i < data.Recipes().Count(); ++i)
        if (const TRecipe *recipe = data.Recipes().Items(i); recipe->UsesFood(potatoes->ID()))
            before.insert(recipe->Name(), recipe->CaloricValue());
    // At least two recipes, so the compute run has to handle several selected recipes at once.
    ASSERT_GE(before.size(), 2);

    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = TProgramScope::openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    table->FocusFood(potatoes);
    // Registered before the edit command that opens the editor modally; it doubles the field's
    // value and confirms with OK.
    ModalTesting::whenShown<TFoodEditDlg>([](TFoodEditDlg &editor) {
        ControlNamed<TEnhancedEdit>(editor, "editCaloricValue")
            .SetValue(ControlNamed<TEnhancedEdit>(editor, "editCaloricValue").Value() * 2);
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    table->findChild<QAction *>(QStringLiteral("mItemLebBearbeiten"))->trigger();
    // Accepts a value within one percent of the old energy around the doubled value: for an old
    // 80, anything from 159.2 to 160.8.
    EXPECT_NEAR(potatoes->CaloricValue(), 2 * energy, 0.01 * energy);

    table->findChild<QAction *>(QStringLiteral("mItemLebRezepte"))->trigger();
    ASSERT_TRUE(scope.main().SearchMode());
    TRecipeListView &list = scope.main().RecipeList();
    QMap<QString, QString> shown;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const TRecipe *recipe = data.Recipes().FindByName(it.key());
        ASSERT_NE(list.Model().FindRecipeNode(recipe), nullptr) << it.key().toStdString();
        // The shown text is kept now so that the later check proves the list row changed, not only
        // the stored value.
        shown.insert(it.key(), listedEnergy(scope.main(), *recipe));
    }
    list.setFocus();
    list.selectAll();
    scope.prompts.Clear();
    // Answered before the command runs, agreeing at once to replace every stored value.
    scope.prompts.Answer(TModalResult::mrAll);
    QAction *compute = scope.action("mItemRezBrennwertBerechnen");
    ASSERT_TRUE(compute->isEnabled());
    compute->trigger();

    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const TRecipe *recipe = data.Recipes().FindByName(it.key());
        EXPECT_GT(recipe->CaloricValue(), it.value());
        EXPECT_NE(listedEnergy(scope.main(), *recipe), shown.value(it.key()));
    }
    const QList<TPromptRecord> &asked = scope.prompts.Asked();
    ASSERT_FALSE(asked.isEmpty());
    // The last prompt is the summary, whose count must equal the number of recipes collected in
    // before.
    EXPECT_EQ(asked.last().Text,
              QStringLiteral("In %1 Rezepten wurde der Brennwert aufgrund der Brennwerte der Zutaten korrigiert.").arg(before.size()));
    EXPECT_TRUE(data.RecipeDBModified());
}
