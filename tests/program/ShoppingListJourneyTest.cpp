#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "controls/EnhancedEdit.h"
#include "controls/HelpRouter.h"
#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "plans/AmountDlg.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingTree.h"
#include "util/NodeData.h"

#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QTreeView>
#include <QWindow>

namespace {

// The shopping list beside the main window, holding the ingredients of a soup.
struct ShoppingListJourney : ::testing::Test, TProgramScope {
    TShoppingListDlg *shopping = nullptr;

    void SetUp() override
    {
        start({copySample(QStringLiteral("journey-shopping-list"))});
        waitForTheStartInfoToGo();
        ASSERT_NE(selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
        action("mItemAnsEinkaufsliste")->trigger();
        shopping = openWindow<TShoppingListDlg>();
        ASSERT_NE(shopping, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return ControlNamed<QAction>(*shopping, "mItemAktuellesRezept").isEnabled(); }));
        ControlNamed<QAction>(*shopping, "mItemAktuellesRezept").trigger();
        ASSERT_GT(data().ShoppingList().Count(), 0);
    }
    [[nodiscard]] QStringList shownMenuTitles() const { return MenuClicks::ShownTitles(*shopping->menuBar()); }
};

} // namespace

// "Menge" of a ware typed as 555 without Enter, then "Ware > Menge..": the
// dialog starts from 555 and OK keeps it.
TEST_F(ShoppingListJourney, AnAmountTypedIntoItsCellReachesTheAmountCommand)
{
    shopping->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(shopping));
    auto &items = ControlNamed<QTreeView>(*shopping, "vtItems");
    const QModelIndex ware = ShoppingRowsNamed(*shopping, QStringLiteral("Kartoffeln")).value(0);
    ASSERT_TRUE(ware.isValid());
    items.setFocus(Qt::OtherFocusReason);
    items.selectionModel()->setCurrentIndex(ware.siblingAtColumn(ColAmount),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    KeyThroughWindow(*shopping, Qt::Key_F2);
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<TEnhancedEdit *>(QApplication::focusWidget()); }));
    KeyThroughWindow(*shopping, Qt::Key_A, Qt::ControlModifier);
    TypeThroughWindow(*shopping, QStringLiteral("555"));

    double shown = -1;
    ModalTesting::whenShown<TAmountDlg>([&shown](TAmountDlg &dialog) {
        shown = ControlNamed<TEnhancedEdit>(dialog, "editAmount").Value();
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, ControlNamed<QAction>(*shopping, "mItemMenge")));
    EXPECT_EQ(shown, 555);
    const QModelIndex after = ShoppingRowsNamed(*shopping, QStringLiteral("Kartoffeln")).value(0);
    ASSERT_TRUE(after.isValid());
    EXPECT_EQ(NodeDataOf(after)->Values[ColAmount], 555);
    const TIngredientList &list = data().ShoppingList();
    double stored = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i)->Name() == QStringLiteral("Kartoffeln"))
            stored += list.Items(i)->Amount();
    EXPECT_EQ(stored, 555);
}

// Without help pages the window offers no "Hilfe", neither in its menu bar nor
// on its toolbar; with them it does, the next time it opens.
TEST_F(ShoppingListJourney, HelpShowsOnlyWithTheHelpPages)
{
    ASSERT_FALSE(HelpAvailable());
    EXPECT_FALSE(shownMenuTitles().contains(QStringLiteral("Hilfe"))) << shownMenuTitles().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(ControlNamed<QAction>(*shopping, "sBHelp").isVisible());

    const QString folder = UserDataFolder() + QStringLiteral("help");
    const auto removeHelp = qScopeGuard([&folder] { QDir(folder).removeRecursively(); });
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(TestEnvironment::writeFile(folder + QStringLiteral("/Dlg_ShoppingList.html"), "<html></html>"));
    shopping->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return openWindow<TShoppingListDlg>() == nullptr; }));
    action("mItemAnsEinkaufsliste")->trigger();
    shopping = openWindow<TShoppingListDlg>();
    ASSERT_NE(shopping, nullptr);
    EXPECT_TRUE(shownMenuTitles().contains(QStringLiteral("Hilfe"))) << shownMenuTitles().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(ControlNamed<QAction>(*shopping, "sBHelp").isVisible());
}
