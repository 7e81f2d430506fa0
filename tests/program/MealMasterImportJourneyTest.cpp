#include "ModalTesting.h"
#include "ProgramScope.h"

#include "controls/FileNameEdit.h"
#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"

#include <QMap>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// What the user sees of an imported recipe: its ingredient and step counts.
using TRecipeShape = QMap<QString, std::pair<int, int>>;

std::pair<int, int> shapeOf(const TRecipe &recipe)
{
    return {recipe.Ingredients().Count(), recipe.Operations().Count()};
}

} // namespace

// A Meal-Master file of several recipes imported through the recipe menu,
// two of them chosen, saved, and found again after the next start.
TEST(MealMasterImportJourney, DISABLED_ChosenRecipesSurviveSavingAndTheNextStart)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-import"));
    scope.start({database});
    const int before = scope.data().Recipes().Count();

    TRecipeShape chosen;
    TData &data = scope.data();
    ModalTesting::whenShown<TImportRecDlg>([&](TImportRecDlg &source) {
        source.FEFileName->SetFileName(TestEnvironment::corpusFile(QStringLiteral("mealmaster/gourmet-mealmaster.mmf")));
        ModalTesting::whenShown<TImportSelDlg>([&](TImportSelDlg &selection) {
            int listed = 0;
            for (QTreeWidgetItemIterator it(selection.VTRecipes); *it; ++it) {
                QTreeWidgetItem &node = **it;
                if (!(node.flags() & Qt::ItemIsUserCheckable))
                    continue;
                const bool take = listed == 0 || listed == 2;
                node.setCheckState(0, take ? Qt::Checked : Qt::Unchecked);
                if (const TRecipe *recipe = take ? data.ImpRecipes().FindByName(node.text(0)) : nullptr)
                    chosen.insert(recipe->Name(), shapeOf(*recipe));
                ++listed;
            }
            EXPECT_GE(listed, 3);
            selection.BtnOK->click();
        });
        source.BtnStart->click();
    });
    scope.main().UpdateActions();
    scope.action("mItemRezImpRezeptdatei")->trigger();
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(data.Recipes().Count(), before + 2);
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
        const TRecipe *taken = data.Recipes().FindByName(it.key());
        ASSERT_NE(taken, nullptr) << it.key().toStdString();
        EXPECT_GT(it.value().first, 0);
        EXPECT_GT(it.value().second, 0);
        EXPECT_EQ(shapeOf(*taken), it.value()) << it.key().toStdString();
    }

    scope.main().UpdateActions();
    scope.action("mItemDatSpeichern")->trigger();
    ASSERT_FALSE(scope.data().RecipeDBModified());
    ASSERT_TRUE(scope.main().close());
    scope.program.reset();
    Settings = TSettings();
    scope.start();
    EXPECT_EQ(scope.data().Recipes().Count(), before + 2);
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
        const TRecipe *reread = scope.data().Recipes().FindByName(it.key());
        ASSERT_NE(reread, nullptr) << it.key().toStdString();
        EXPECT_EQ(shapeOf(*reread), it.value()) << it.key().toStdString();
    }
}
