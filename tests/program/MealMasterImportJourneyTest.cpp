#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "ViewClicks.h"

#include "app/RecipeTreeModel.h"
#include "controls/FileNameEdit.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/OperationList.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "recipes/UnitsReplaceDlg.h"

#include <QCheckBox>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

// What the user sees of an imported recipe: its ingredient lines and its steps.
struct TRecipeContent {
    QStringList Ingredients;
    QStringList Steps;
    bool operator==(const TRecipeContent &) const = default;
};

TRecipeContent contentOf(const TRecipe &recipe)
{
    TRecipeContent content;
    for (int i = 0; i < recipe.Ingredients().Count(); ++i) {
        const TIngredient &ingredient = *recipe.Ingredients().Items(i);
        content.Ingredients << QStringLiteral("%1 %2 %3").arg(ingredient.Amount()).arg(ingredient.Unit(), ingredient.Name());
    }
    for (int i = 0; i < recipe.Operations().Count(); ++i)
        content.Steps << recipe.Operations().Items(i)->Text();
    return content;
}

void PrintTo(const TRecipeContent &content, std::ostream *out)
{
    *out << content.Ingredients.join(QLatin1Char('|')).toStdString() << " / "
         << content.Steps.join(QLatin1Char('|')).toStdString();
}

} // namespace

// A Meal-Master file of several recipes imported through the recipe menu,
// two of them chosen, saved, and found again after the next start. The
// American units the file uses are not converted and are no scale units, so
// the import offers to replace them; the user keeps them.
TEST(MealMasterImportJourney, ChosenRecipesSurviveSavingAndTheNextStart)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-import"));
    scope.start({database});
    const int before = scope.data().Recipes().Count();

    QMap<QString, TRecipeContent> chosen;
    bool unitsOffered = false;
    TData &data = scope.data();
    ModalTesting::whenShown<TImportRecDlg>([&](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName")
            .SetFileName(TestEnvironment::dataFile(QStringLiteral("exchange/four-recipes.mm")));
        ControlNamed<QCheckBox>(source, "cBConvertUnits").setChecked(false);
        ModalTesting::whenShown<TImportSelDlg>([&](TImportSelDlg &selection) {
            // The rows as they stand, the recipes checked; every recipe but the
            // first and the third is unchecked with a click on its check box.
            QTreeView &view = ControlNamed<QTreeView>(selection, "vTRecipes");
            const QAbstractItemModel &rows = *view.model();
            const QModelIndexList recipeRows = rows.match(rows.index(0, 0), Qt::CheckStateRole, Qt::Checked, -1,
                                                          Qt::MatchExactly | Qt::MatchRecursive);
            int listed = 0;
            for (const QModelIndex &row : recipeRows) {
                const bool take = listed == 0 || listed == 2;
                if (take) {
                    if (const TRecipe *recipe = data.ImpRecipes().FindByName(row.data().toString()))
                        chosen.insert(recipe->Name(), contentOf(*recipe));
                } else
                    ClickCheckBox(view, row);
                EXPECT_EQ(row.data(Qt::CheckStateRole), take ? Qt::Checked : Qt::Unchecked);
                ++listed;
            }
            EXPECT_GE(listed, 3);
            ModalTesting::whenShown<TUnitsReplaceDlg>([&unitsOffered](TUnitsReplaceDlg &units) {
                unitsOffered = true;
                ControlNamed<QPushButton>(units, "btnCancel").click();
            });
            ControlNamed<QPushButton>(selection, "btnOK").click();
        });
        ControlNamed<QPushButton>(source, "btnStart").click();
    });
    scope.action("mItemRezImpRezeptdatei")->trigger();
    EXPECT_TRUE(unitsOffered);
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(data.Recipes().Count(), before + 2);
    // The list shows the search result: the recipes just taken over, and no other.
    EXPECT_TRUE(scope.main().SearchMode());
    const TRecipeTreeModel &listed = scope.main().RecipeList().Model();
    for (int i = 0; i < data.Recipes().Count(); ++i) {
        const TRecipe *recipe = data.Recipes().Items(i);
        EXPECT_EQ(listed.FindRecipeNode(recipe) != nullptr, chosen.contains(recipe->Name()))
            << recipe->Name().toStdString();
    }
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
        const TRecipe *taken = data.Recipes().FindByName(it.key());
        ASSERT_NE(taken, nullptr) << it.key().toStdString();
        EXPECT_FALSE(it.value().Ingredients.isEmpty());
        EXPECT_FALSE(it.value().Steps.isEmpty());
        EXPECT_EQ(contentOf(*taken), it.value()) << it.key().toStdString();
    }

    scope.action("mItemDatSpeichern")->trigger();
    ASSERT_FALSE(scope.data().RecipeDBModified());
    scope.restart();
    EXPECT_EQ(scope.data().Recipes().Count(), before + 2);
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
        const TRecipe *reread = scope.data().Recipes().FindByName(it.key());
        ASSERT_NE(reread, nullptr) << it.key().toStdString();
        EXPECT_EQ(contentOf(*reread), it.value()) << it.key().toStdString();
    }
}
