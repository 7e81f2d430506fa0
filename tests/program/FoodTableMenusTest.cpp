#include "ControlLookup.h"
#include "ProgramScope.h"

#include "controls/HelpRouter.h"
#include "foods/FoodListDlg.h"

#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>

namespace {

struct FoodTableMenus : ::testing::Test, TProgramScope {
    TFoodListDlg *table = nullptr;
    void SetUp() override
    {
        start({copySample(QStringLiteral("food-table-menus"))});
        waitForTheStartInfoToGo();
        action("mItemAnsLebensmitteltabelle")->trigger();
        table = openWindow<TFoodListDlg>();
        ASSERT_NE(table, nullptr);
    }
};

// Every entry of the menu and its sub-menus with a shortcut that the menu would show.
void collectShownShortcuts(const QMenu &menu, QStringList &shown)
{
    for (QAction *entry : menu.actions()) {
        if (entry->menu())
            collectShownShortcuts(*entry->menu(), shown);
        else if (!entry->shortcut().isEmpty() && entry->isShortcutVisibleInContextMenu())
            shown << entry->text() + QLatin1Char(' ') + entry->shortcut().toString();
    }
}

} // namespace

// The pop-up on the list offers its entries without shortcuts, but for
// "Alle.." of its export sub-menu.
TEST_F(FoodTableMenus, ThePopupShowsNoShortcutsButExportingAll)
{
    auto &popup = ControlNamed<QMenu>(*table, "menuListe");
    popup.popup(table->mapToGlobal(table->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&popup] { return popup.isVisible(); }, 2000));
    QStringList shown;
    collectShownShortcuts(popup, shown);
    popup.hide();
    EXPECT_EQ(shown.join(QStringLiteral(", ")), QStringLiteral("Alle.. Ctrl+E"));
}

// Without the help pages the menu bar holds no empty "Hilfe"; pages put in
// place show it the next time the table opens.
TEST_F(FoodTableMenus, HelpMenuShowsOnlyWithTheHelpPages)
{
    ASSERT_FALSE(HelpAvailable());
    EXPECT_FALSE(ControlNamed<QMenu>(*table->menuBar(), "menuHelp").menuAction()->isVisible());

    const QString folder = UserDataFolder() + QStringLiteral("help");
    const auto removeHelp = qScopeGuard([&folder] { QDir(folder).removeRecursively(); });
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(TestEnvironment::writeFile(folder + QStringLiteral("/Dlg_FoodList.html"), "<html></html>"));
    table->close();
    action("mItemAnsLebensmitteltabelle")->trigger();
    table = openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(ControlNamed<QMenu>(*table->menuBar(), "menuHelp").menuAction()->isVisible());
}
