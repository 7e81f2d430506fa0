#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "TestEnvironment.h"

#include "controls/FileNameEdit.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"
#include "recipes/UnitsReplaceDlg.h"

#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Imports the file through the recipe menu with "Auch Rezeptgruppen importieren",
// every listed recipe taken, the units left as they are.
void importWithGroups(TProgramScope &scope, const QString &file)
{
    ModalTesting::whenShown<TImportRecDlg>([&](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "FEFileName").SetFileName(file);
        ControlNamed<QRadioButton>(source, "RBRecGrpImport").click();
        ModalTesting::whenShown<TImportSelDlg>([](TImportSelDlg &selection) {
            ModalTesting::whenShown<TUnitsReplaceDlg>(
                [](TUnitsReplaceDlg &units) { ControlNamed<QPushButton>(units, "BtnCancel").click(); });
            ControlNamed<QPushButton>(selection, "BtnOK").click();
        });
        ControlNamed<QPushButton>(source, "BtnStart").click();
    });
    scope.action("mItemRezImpRezeptdatei")->trigger();
}

QStringList groupNames(const TRecipe &recipe)
{
    QStringList names;
    for (int i = 0; i < recipe.GroupCount(); ++i)
        names << recipe.GetGroupName(i);
    return names;
}

} // namespace

// A Meal-Master file whose recipe names several categories, imported into a
// fresh database: the recipe lands in every group its file
// names, the missing groups are made, and none of them gets a picture nobody
// gave it.
TEST(RecipeGroupImportJourney, EveryNamedGroupIsMadeAndNoneGetsAPicture)
{
    const struct {
        QString file;
        const char *recipe;
        QStringList groups;
    } imports[] = {
        {TestEnvironment::dataFile(QStringLiteral("exchange/four-recipes.mm")), "Linsensuppe mit Speck",
         {QStringLiteral("Suppe"), QStringLiteral("Eintopf")}},
        {TestEnvironment::dataFile(QStringLiteral("exchange/four-recipes.mm")), "Apfelstrudel",
         {QStringLiteral("Backen"), QStringLiteral("Dessert")}},
    };
    for (const auto &import : imports) {
        TProgramScope scope;
        const QString database = TProgramScope::copySample(QStringLiteral("journey-import-groups"));
        scope.start({database});
        const qint64 sizeBefore = QFileInfo(database).size();
        TData &data = scope.data();
        importWithGroups(scope, import.file);

        const TRecipe *recipe = data.Recipes().FindByName(QString::fromUtf8(import.recipe));
        ASSERT_NE(recipe, nullptr) << import.recipe;
        EXPECT_EQ(groupNames(*recipe), import.groups) << import.recipe;
        for (const QString &name : import.groups) {
            const TRecipeGroup *group = data.RecipeGroups().FindByName(name);
            ASSERT_NE(group, nullptr) << name.toStdString();
            EXPECT_FALSE(group->HasPicture()) << name.toStdString();
        }
        scope.action("mItemDatSpeichern")->trigger();
        ASSERT_FALSE(data.RecipeDBModified());
        // The recipes and their new groups with their symbols, no 360 KB picture each.
        EXPECT_LT(QFileInfo(database).size() - sizeBefore, 100 * 1024) << import.recipe;
    }
}
