#include "ControlLookup.h"
#include "ProgramScope.h"
#include "RowDrags.h"

#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "model/MenuListItem.h"
#include "plans/MenuListDlg.h"
#include "plans/MenuTree.h"
#include "plans/MenuTreeView.h"
#include "plans/ShoppingListDlg.h"
#include "plans/ShoppingTree.h"
#include "util/NodeData.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace {

// The sample with its meal plan and shopping list beside it; an entry is
// dragged onto another day, a ware onto another dealer, by the mouse. The test
// run gives these journeys a program of their own on the platform with Qt's
// drag loop (tests/CMakeLists.txt).
struct PlanDragJourney : ::testing::Test, TSampleJourney {
    void SetUp() override
    {
        if (!PlatformRunsDrags())
            GTEST_SKIP() << "drags run on the platform " << TestEnvironment::DragLoopPlatform;
        startOn(QStringLiteral("journey-plan-drags"), {QStringLiteral("Beispiel.men"), QStringLiteral("Beispiel.shp")});
    }
    static void click(QTreeView &view, const QModelIndex &row)
    {
        view.scrollTo(row);
        QWidget &window = *view.window();
        const QRect cell = view.visualRect(row.siblingAtColumn(view.treePosition()));
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, view.viewport()->mapTo(&window, cell.center()));
    }
};

} // namespace

TEST_F(PlanDragJourney, AnEntryDraggedOntoAnotherDayMovesThere)
{
    TMenuListDlg *plan = openWindow<TMenuListDlg>();
    ASSERT_NE(plan, nullptr);
    // Tall enough for a menu and the rows around it.
    plan->resize(plan->width(), 560);
    auto &menus = ControlNamed<TMenuTreeView>(*plan, "vtMenus");
    const QAbstractItemModel &tree = *menus.model();
    ASSERT_GE(tree.rowCount(), 2);
    const QModelIndex firstDayRow = tree.index(0, 0);
    ASSERT_GE(tree.rowCount(firstDayRow), 2);
    // The first day's last entry, next to the second day's row.
    const auto entry = [&tree, firstDayRow] { return tree.index(tree.rowCount(firstDayRow) - 1, 0, firstDayRow); };
    const double id = NodeDataOf(entry())->ID;
    const std::int32_t firstDay = DayOfNode(firstDayRow);
    const std::int32_t secondDay = DayOfNode(tree.index(1, 0));
    click(menus, entry());

    // Onto an entry of its own day nothing changes.
    ASSERT_TRUE(DragRowOnto(menus, entry(), entry().siblingAtRow(entry().row() - 1)));
    EXPECT_EQ(data().MenuList().FindByID(id)->Date(), firstDay);
    EXPECT_FALSE(data().MenuList().Modified());

    ASSERT_EQ(NodeDataOf(entry())->ID, id);
    ASSERT_TRUE(DragRowOnto(menus, entry(), tree.index(1, 0)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return data().MenuList().FindByID(id)->Date() == secondDay; }));
    EXPECT_TRUE(data().MenuList().Modified());
}

TEST_F(PlanDragJourney, AWareDraggedOntoAnotherDealerGoesToIt)
{
    TShoppingListDlg *shopping = openWindow<TShoppingListDlg>();
    ASSERT_NE(shopping, nullptr);
    const auto ware = [shopping] { return ShoppingRowsNamed(*shopping, QStringLiteral("Parmesan")).value(0); };
    auto &items = ControlNamed<QTreeView>(*shopping, "vtItems");
    // The dealers, and the ware in its group.
    const auto showWare = [&items, &ware = ware] {
        items.collapseAll();
        for (QModelIndex row = ware().parent(); row.isValid(); row = row.parent())
            items.expand(row);
    };
    const auto dealerRow = [shopping](const QString &dealer) {
        for (const QModelIndex &node : shopping->Tree().AllNodes())
            if (ShoppingNodeKind(*NodeDataOf(node)) == TShoppingNodeKind::Dealer
                && NodeDataOf(node)->Texts[ColName] == dealer)
                return node;
        return QModelIndex();
    };
    const auto dealerOfParmesan = [this] {
        for (int i = 0; i < data().ShoppingList().Count(); ++i)
            if (data().ShoppingList().Items(i)->Name() == QStringLiteral("Parmesan"))
                return data().ShoppingList().Items(i)->Dealer();
        return QString();
    };
    const QString own = QStringLiteral("Bioladen Sonnenblume");
    const QString other = QStringLiteral("Metzgerei Huber");
    ASSERT_EQ(dealerOfParmesan(), own);
    ASSERT_TRUE(ware().isValid());
    ASSERT_TRUE(dealerRow(other).isValid());
    showWare();
    click(items, ware());

    ASSERT_TRUE(DragRowOnto(items, ware(), dealerRow(own)));
    EXPECT_EQ(dealerOfParmesan(), own);
    EXPECT_FALSE(data().ShoppingList().Modified());

    showWare();
    ASSERT_TRUE(DragRowOnto(items, ware(), dealerRow(other)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dealerOfParmesan() == other; }));
    // The list takes clicks again at once.
    click(items, dealerRow(own));
    EXPECT_EQ(items.currentIndex().siblingAtColumn(0), dealerRow(own));
}
