#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "TestEnvironment.h"

#include "app/RecipeListView.h"
#include "app/RecipeTreeModel.h"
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
        ControlNamed<TFileNameEdit>(source, "fEFileName").SetFileName(file);
        ControlNamed<QRadioButton>(source, "RBRecGrpImport").click();
        ModalTesting::whenShown<TImportSelDlg>([](TImportSelDlg &selection) {
            ModalTesting::whenShown<TUnitsReplaceDlg>(
                [](TUnitsReplaceDlg &units) { ControlNamed<QPushButton>(units, "btnCancel").click(); });
            ControlNamed<QPushButton>(selection, "btnOK").click();
        });
        ControlNamed<QPushButton>(source, "btnStart").click();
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

// A Meal-Master recipe that names several categories, imported into a fresh
// database: it lands in every group its file names, the missing groups are
// made, and none of them gets a picture nobody gave it.
TEST(RecipeGroupImportJourney, EveryNamedGroupIsMadeAndNoneGetsAPicture)
{
    const struct {
        const char *recipe;
        QStringList groups;
    } imported[] = {
        {"Linsensuppe mit Speck", {QStringLiteral("Suppe"), QStringLiteral("Eintopf")}},
    };
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-import-groups"));
    scope.start({database});
    const qint64 sizeBefore = QFileInfo(database).size();
    TData &data = scope.data();
    importWithGroups(scope, TestEnvironment::dataFile(QStringLiteral("exchange/four-recipes.mm")));

    for (const auto &expected : imported) {
        const TRecipe *recipe = nullptr;
        for (int i = 0; i < data.Recipes().Count() && !recipe; ++i) {
            const TRecipe *candidate = data.Recipes().Items(i);
            if (candidate->Name() == QString::fromUtf8(expected.recipe) && candidate->GroupCount() > 0
                && candidate->GetGroupName(0) == expected.groups.first())
                recipe = candidate;
        }
        ASSERT_NE(recipe, nullptr) << expected.recipe;
        EXPECT_EQ(groupNames(*recipe), expected.groups) << expected.recipe;
        for (const QString &name : expected.groups) {
            const TRecipeGroup *group = data.RecipeGroups().FindByName(name);
            ASSERT_NE(group, nullptr) << name.toStdString();
            EXPECT_FALSE(group->HasPicture()) << name.toStdString();
        }
    }
    scope.action("mItemDatSpeichern")->trigger();
    ASSERT_FALSE(data.RecipeDBModified());
    // The recipes and their new groups with their symbols, no 360 KB picture each.
    EXPECT_LT(QFileInfo(database).size() - sizeBefore, 100 * 1024);
}

// A RezKonv file whose recipes name several categories, one of them with blanks
// as the program's own export writes such a name: each recipe lands in every
// group its file names, whole names at the commas, the groups the database
// has taken as they are.
TEST(RecipeGroupImportJourney, RezKonvCategoriesBecomeGroups)
{
    const struct {
        const char *recipe;
        QStringList groups;
    } imported[] = {
        {"Apfelkuchen vom Blech", {QStringLiteral("Backen"), QStringLiteral("Kuchen"), QStringLiteral("Obst")}},
        {"Linsensuppe mit Würstchen",
         {QStringLiteral("Suppen"), QStringLiteral("Eintopf"), QStringLiteral("Schnell und einfach")}},
        {"Kräuterquark", {QStringLiteral("Vegetarisch"), QStringLiteral("Brotaufstrich")}},
    };
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-import-rezkonv"))});
    TData &data = scope.data();
    const int groupsBefore = data.RecipeGroups().Count();
    importWithGroups(scope, TestEnvironment::dataFile(QStringLiteral("exchange/several-categories.rk")));

    for (const auto &expected : imported) {
        SCOPED_TRACE(expected.recipe);
        const TRecipe *recipe = data.Recipes().FindByName(QString::fromUtf8(expected.recipe));
        ASSERT_NE(recipe, nullptr);
        EXPECT_EQ(groupNames(*recipe), expected.groups);
    }
    // "Suppen" and "Vegetarisch" were there already.
    EXPECT_EQ(data.RecipeGroups().Count(), groupsBefore + 6);
}

// "Nein" at the first recipe the database has already: the import goes on, and
// every group it made shows its own symbol in the main list at once, the last
// one too, not the symbol of a group at its place in the file's categories.
TEST(RecipeGroupImportJourney, TheGroupsMadeShowTheirSymbolsInTheMainListAtOnce)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-import-group-symbols"))});
    TData &data = scope.data();
    scope.prompts.Answer(TModalResult::mrNo);
    importWithGroups(scope, TestEnvironment::dataFile(QStringLiteral("exchange/four-recipes.mm")));

    EXPECT_EQ(data.ILGroups().size(), data.ILDefault().size() + data.RecipeGroups().Count());
    const TRecipeTreeModel &model = scope.main().RecipeList().Model();
    // The main groups of the recipes brought, which the grouped list shows.
    for (const char *name : {"Suppe", "Backen", "Frühstück"}) {
        SCOPED_TRACE(name);
        const TRecipeGroup *group = data.RecipeGroups().FindByName(QString::fromUtf8(name));
        ASSERT_NE(group, nullptr);
        const QModelIndex row = model.IndexOf(model.FindGroupNode(group));
        ASSERT_TRUE(row.isValid());
        const int place = data.RecipeGroups().IndexOfID(group->ID());
        const QImage own = data.ILGroups().value(data.ILDefault().size() + place);
        EXPECT_FALSE(own.isNull());
        EXPECT_EQ(model.data(row, Qt::DecorationRole).value<QImage>(), own);
    }
}

// A second click on the checked "Auch Rezeptgruppen importieren", as the user
// makes it, keeps it checked: the CookML recipe lands in the group it names.
TEST(RecipeGroupImportJourney, ASecondClickOnTheGroupChoiceKeepsTheRecipesGroup)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-import-second-click"))});
    TData &data = scope.data();
    bool kept = false;
    ModalTesting::whenShown<TImportRecDlg>([&](TImportRecDlg &source) {
        ControlNamed<TFileNameEdit>(source, "fEFileName")
            .SetFileName(TestEnvironment::dataFile(QStringLiteral("exchange/one-category.cml")));
        auto &groups = ControlNamed<QRadioButton>(source, "RBRecGrpImport");
        for (int click = 0; click < 2; ++click)
            MenuClicks::ClickInWindow(source, groups, QPoint(8, groups.height() / 2));
        kept = groups.isChecked();
        ModalTesting::whenShown<TImportSelDlg>(
            [](TImportSelDlg &selection) { ControlNamed<QPushButton>(selection, "btnOK").click(); });
        ControlNamed<QPushButton>(source, "btnStart").click();
    });
    scope.action("mItemRezImpRezeptdatei")->trigger();

    EXPECT_TRUE(kept);
    const TRecipe *recipe = data.Recipes().FindByName(QStringLiteral("Kartoffelsalat nach Art des Hauses"));
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(groupNames(*recipe), QStringList{QStringLiteral("Testgruppe")});
    EXPECT_NE(data.RecipeGroups().FindByName(QStringLiteral("Testgruppe")), nullptr);
}
