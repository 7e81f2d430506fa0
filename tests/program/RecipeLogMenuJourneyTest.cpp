#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "recipes/RecLogDlg.h"
#include "store/DatabaseFileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

// The entries the menu shows as it opens from its title.
QStringList shownEntries(QDialog &window, QMenuBar &bar, QMenu &menu)
{
    MenuClicks::ClickInWindow(window, bar, bar.actionGeometry(menu.menuAction()).center());
    if (!QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000))
        return {QStringLiteral("(the menu did not open)")};
    QStringList texts;
    for (const QAction *entry : menu.actions())
        if (entry->isVisible() && !entry->isSeparator())
            texts << QString(entry->text()).remove(QLatin1Char('&'));
    menu.hide();
    return texts;
}

} // namespace

// On the folder page the first menu is "Ordner" and lists no "Speichern" and
// "Löschen" of the log; its toolbar keeps their buttons, greyed.
TEST(RecipeLogMenuJourney, TheFolderPageMenuHidesTheLogsSaveAndClear)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("recipe-log-menu"));
    const QString log = DatabaseUserFileName(database, QStringLiteral(".log"));
    QDir().mkpath(QFileInfo(log).path());
    ASSERT_TRUE(QFile::copy(QFileInfo(database).path() + QStringLiteral("/Beispiel.log"), log));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    Settings.LogRecipes = true;

    QStringList onLogPage;
    QStringList onFolderPage;
    bool folderButtonsShown = false;
    ModalTesting::whenShown<TRecLogDlg>([&](TRecLogDlg &window) {
        auto &bar = ControlNamed<QMenuBar>(window, "menuBar");
        auto &first = ControlNamed<QMenu>(window, "mItemLogbuch");
        onLogPage = shownEntries(window, bar, first);
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(window, bar, *window.Action(TRecLogAction::MItemAnsOrdner)));
        onFolderPage = shownEntries(window, bar, first);
        EXPECT_EQ(first.title(), QStringLiteral("Ordner"));
        folderButtonsShown = ControlNamed<QWidget>(window, "sbLogSave").isVisible()
                             && ControlNamed<QWidget>(window, "sbLogDelete").isVisible();
        window.close();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemAnsLogbuch")));
    EXPECT_TRUE(onLogPage.contains(QStringLiteral("Speichern"))) << onLogPage.join(u'|').toStdString();
    EXPECT_TRUE(onLogPage.contains(QStringLiteral("Löschen")));
    EXPECT_FALSE(onFolderPage.contains(QStringLiteral("Speichern"))) << onFolderPage.join(u'|').toStdString();
    EXPECT_FALSE(onFolderPage.contains(QStringLiteral("Löschen")));
    EXPECT_FALSE(onFolderPage.contains(QStringLiteral("Importieren..")));
    EXPECT_TRUE(onFolderPage.contains(QStringLiteral("Aktualisieren")));
    EXPECT_TRUE(folderButtonsShown);
}
