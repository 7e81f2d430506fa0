/*
 * Exports three marked recipes to a local exchange folder, deletes them, and imports them back
 * through "Aus Austauschordner". It then saves, restarts on the same database, and checks that the
 * folder offers nothing new. The helper sets the folder after each start, before the exchange menu
 * is used.
 */
#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ExchangeExports.h"
#include "ProgramScope.h"

#include "plans/ImportRecDlg.h"
#include "plans/ImportSelDlg.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

void useExchangeFolder(const QString &folder)
{
    // A local exchange takes the folder as a path on disk rather than a server address.
    Settings.LocalRecipeExchange = true;
    Settings.ExchangeFolder = folder;
}

} // namespace

// Three recipes exported to the local exchange folder, deleted and imported
// from there again: they come back under the identifiers their files are
// named after, so at the next start the folder has nothing new to offer.
TEST(ExchangeRoundTripJourney, FilesOnceTakenAreNotOfferedAgainAtTheNextStart)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("exchange-round-trip"));
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("exchange-round-trip-folder"));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    useExchangeFolder(folder);
    const QStringList names{QStringLiteral("Linseneintopf"), QStringLiteral("Apfelkuchen"),
                            QStringLiteral("Kartoffelsuppe")};
    scope.markRecipes(names);
    ExportMarkedToTheExchange(scope);
    // One ".ref" file is expected for each exported recipe.
    ASSERT_EQ(QDir(folder).entryList({QStringLiteral("*.ref")}, QDir::Files).size(), 3);

    scope.prompts.Clear();
    // Yes answers the delete question, so all marked recipes go.
    scope.prompts.Answer(TModalResult::mrYes);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemRezLoeschen")));
    for (const QString &name : names)
        ASSERT_EQ(scope.data().Recipes().FindByName(name), nullptr) << name.toStdString();

    QString offered;
    ModalTesting::whenShown<TImportRecDlg>([&offered](TImportRecDlg &import) {
        offered = ControlNamed<QLabel>(import, "lblSource").text();
        // The selection handler is set before Start is clicked so that it is in place when the
        // selection opens; OK takes every recipe it offers.
        ModalTesting::whenShown<TImportSelDlg>(
            [](TImportSelDlg &selection) { ControlNamed<QPushButton>(selection, "btnOK").click(); });
        ControlNamed<QPushButton>(import, "btnStart").click();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemRezImpAustauschordner")));
    EXPECT_TRUE(offered.startsWith(QStringLiteral("Es gibt 3 neue Rezepte im Austauschordner.")))
        << offered.toStdString();
    for (const QString &name : names) {
        const TRecipe *recipe = scope.data().Recipes().FindByName(name);
        ASSERT_NE(recipe, nullptr) << name.toStdString();
        // Each reimported recipe's ID text must name a file in the folder, which shows it came
        // back under its file's identifier.
        EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(recipe->IDText() + QStringLiteral(".ref"))))
            << name.toStdString();
    }
    // Saving puts those identifiers in the database the restart reads, and clears the modified
    // mark.
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemDatSpeichern")));
    ASSERT_FALSE(scope.data().RecipeDBModified());

    scope.program.reset();
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    useExchangeFolder(folder);
    scope.prompts.Clear();
    bool offeredAgain = false;
    // The import dialog should not appear; if it does, it is noted and rejected so the test can
    // finish.
    ModalTesting::whenShown<TImportRecDlg>([&offeredAgain](TImportRecDlg &import) {
        offeredAgain = true;
        import.reject();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemRezImpAustauschordner")));
    EXPECT_FALSE(offeredAgain);
    EXPECT_TRUE(scope.prompts.Asked().isEmpty());
}
