/*
 * Drives the recipe log window, opened from the main window's menu, in a program started on a
 * copied sample database with the sample's log copied in as that database's own. Each test sets a
 * handler with ModalTesting::whenShown before choosing "mItemAnsLogbuch". The handler runs while
 * the log window is up and fills locals that the checks read after it closes. shownEntries opens a
 * menu by clicking its title and reads its visible entries; copyLog runs before start.
 */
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
#include <QToolButton>

namespace {

// The entries the menu shows as it opens from its title.
QStringList shownEntries(QDialog &window, QMenuBar &bar, QMenu &menu)
{
    // A click at the centre of the menu's title in the bar opens it the way a user would.
    MenuClicks::ClickInWindow(window, bar, bar.actionGeometry(menu.menuAction()).center());
    // Waits up to 2000 ms. A menu that stays closed yields one marker entry rather than an empty
    // list, so the joined list printed by a failing check says why.
    if (!QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000))
        return {QStringLiteral("(the menu did not open)")};
    QStringList texts;
    // Hidden entries and separators are skipped, and the '&' mnemonic signs are removed, so
    // "&Speichern" compares as "Speichern"; remove works in place, hence the copy.
    for (const QAction *entry : menu.actions())
        if (entry->isVisible() && !entry->isSeparator())
            texts << QString(entry->text()).remove(QLatin1Char('&'));
    // Hides the menu so the next click on its title opens it again.
    menu.hide();
    return texts;
}

// The sample's recipe log as the database's own.
void copyLog(const QString &database)
{
    // The log's path comes from DatabaseUserFileName with ".log". Its folder is made first because
    // QFile::copy does not create folders and fails if the target exists.
    const QString log = DatabaseUserFileName(database, QStringLiteral(".log"));
    QDir().mkpath(QFileInfo(log).path());
    ASSERT_TRUE(QFile::copy(QFileInfo(database).path() + QStringLiteral("/Beispiel.log"), log));
}

} // namespace

// On the folder page the first menu is "Ordner" and lists no "Speichern" and
// "Löschen" of the log; its toolbar keeps their buttons, greyed.
TEST(RecipeLogMenuJourney, TheFolderPageMenuHidesTheLogsSaveAndClear)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("recipe-log-menu"));
    copyLog(database);
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    Settings.LogRecipes = true;

    QStringList onLogPage;
    QStringList onFolderPage;
    bool folderButtonsShown = false;
    // The handler fills these locals while the window is shown; they are checked only after the
    // menu choice on the main window returns.
    ModalTesting::whenShown<TRecLogDlg>([&](TRecLogDlg &window) {
        auto &bar = ControlNamed<QMenuBar>(window, "menuBar");
        auto &first = ControlNamed<QMenu>(window, "mItemLogbuch");
        onLogPage = shownEntries(window, bar, first);
        // The same menu object is read again after the switch to the folder page, since its title
        // and entries change with the page.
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

// The toolbar's buttons keep their short captions after the folder page was
// shown, so the last ones still fit beside them at the window's first width.
TEST(RecipeLogMenuJourney, TheToolbarKeepsItsShortCaptionsAfterTheFolderPage)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("recipe-log-toolbar"));
    copyLog(database);
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    Settings.LogRecipes = true;

    const char *const names[] = {"sbFltMarkNone", "sbFltMarkAll", "sbFltMarkSelected", "sbFltMarkUnselected",
                                 "sbAnsShowRecipe", "sbQuit"};
    QStringList captions;
    QStringList hidden;
    ModalTesting::whenShown<TRecLogDlg>([&](TRecLogDlg &window) {
        auto &bar = ControlNamed<QMenuBar>(window, "menuBar");
        // Shows the folder page and then the log list again, the sequence after which the captions
        // must still be the short ones.
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(window, bar, *window.Action(TRecLogAction::MItemAnsOrdner)));
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(window, bar, *window.Action(TRecLogAction::MItemAnsLogListe)));
        // The toolbar lays its buttons out again at its next layout request.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Captions are collected in the order of names, and each hidden button is recorded by name
        // so that a failure lists which ones dropped out.
        for (const char *name : names) {
            auto &button = ControlNamed<QToolButton>(window, name);
            captions << button.text();
            if (!button.isVisible())
                hidden << QString::fromLatin1(name);
        }
        window.close();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemAnsLogbuch")));
    // The expected captions follow the order of names, one for each button.
    EXPECT_EQ(captions, QStringList({"Keine", "Alle", "Ausgewählte", "Andere", "Rezept", "Schließen"}));
    EXPECT_TRUE(hidden.isEmpty()) << hidden.join(u' ').toStdString();
}
