/*
 * Drops browser addresses of product pages onto the shopping-list tree and checks which ones add
 * an item. SetUp points the nutrition database at the local HTTPS server, puts a second shop on
 * the same port under another host name, adds two items and shows the window. A dropped page of
 * the nutrition site adds one item named from the page, taking dealer and group from the row it
 * lands on. Addresses of other hosts, of the other shop, and of missing pages add nothing, and the
 * server log shows which of them were never fetched.
 */
#include "ControlLookup.h"
#include "MealPlanTestSupport.h"
#include "NetTestSupport.h"

#include "model/Ingredient.h"
#include "model/IngredientList.h"
#include "plans/ShoppingListDlg.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <memory>

namespace {

// Product pages dropped from a browser; the nutrition database's page of the
// data store's fixtures is served by the local HTTPS server.
struct ShoppingListWebDropTest : MealPlanTest {
    std::unique_ptr<TShoppingListDlg> window;
    QString site;
    int port = 0;

    void SetUp() override
    {
        MealPlanTest::SetUp();
        // The HTTPS client uses the test connection so requests reach the local server.
        data.HTTPSClient().connection = testConnection();
        port = LocalServers::httpsPort();
        site = QStringLiteral("127.0.0.1:%1").arg(port);
        Settings.WebSites.NutritionDatabase = site;
        // A shop this window takes no pages of.
        Settings.WebSites.SecondShop = QStringLiteral("localhost:%1").arg(port);
        // Milch gives the tree a dealer row, a group row and an item row; Salz falls under the row
        // of items without dealer.
        addItem(QStringLiteral("Milch"), QStringLiteral("Hofladen"), QStringLiteral("Molkerei"));
        addItem(QStringLiteral("Salz"), QString(), QString());
        window = std::make_unique<TShoppingListDlg>(data);
        window->resize(900, 500);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Filled again after showing so the rows are current before points are taken from them.
        window->FillList(data.ShoppingList());
    }
    void TearDown() override
    {
        window.reset();
        MealPlanTest::TearDown();
    }
    void addItem(const QString &name, const QString &dealer, const QString &group)
    {
        TIngredient *item = data.ShoppingList().Add();
        item->SetName(name);
        item->SetAmount(1);
        item->SetUnit(QStringLiteral("Gramm"));
        item->SetDealer(dealer);
        item->SetGroup(group);
    }
    [[nodiscard]] QModelIndex rowOf(const QString &text) const
    {
        // First node in tree order whose name column matches, whether it is a dealer, group or
        // item row; an invalid index if none.
        for (const QModelIndex &node : window->Tree().AllNodes())
            if (NodeDataOf(node)->Texts[ColName] == text)
                return node;
        return {};
    }
    [[nodiscard]] QPoint pointOf(const QModelIndex &row) const
    {
        // Expands everything and lays out the items at once, so the row has a visible rectangle to
        // aim at.
        ControlNamed<QTreeView>(*window, "vtItems").expandAll();
        ControlNamed<QTreeView>(*window, "vtItems").doItemsLayout();
        return ControlNamed<QTreeView>(*window, "vtItems").visualRect(row.siblingAtColumn(ColName)).center();
    }
    // Below the last row, still inside the tree.
    [[nodiscard]] QPoint emptyPoint() const
    {
        return {20, ControlNamed<QTreeView>(*window, "vtItems").viewport()->height() - 5};
    }
    static std::unique_ptr<QMimeData> addressDrag(const QString &address)
    {
        auto drag = std::make_unique<QMimeData>();
        drag->setUrls({QUrl(address)});
        return drag;
    }
    // Whether the tree takes the drag there, as a copy.
    bool accepted(QEvent::Type type, const QMimeData &drag, QPoint point) const
    {
        // Sent straight to the viewport as a synthetic event; the tree counts as taking it only if
        // it accepts and picks the copy action out of copy and link.
        QDragMoveEvent over(point, Qt::CopyAction | Qt::LinkAction, &drag, Qt::LeftButton, Qt::NoModifier, type);
        QCoreApplication::sendEvent(ControlNamed<QTreeView>(*window, "vtItems").viewport(), &over);
        return over.isAccepted() && over.dropAction() == Qt::CopyAction;
    }
    // Entering first, as every drag does: the drop goes to the widget that took the drag.
    void drop(const QMimeData &drag, QPoint point) const
    {
        // The enter event comes first because the tree only takes a drop it accepted on entering.
        accepted(QEvent::DragEnter, drag, point);
        QDropEvent event(QPointF(point), Qt::CopyAction | Qt::LinkAction, &drag, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ControlNamed<QTreeView>(*window, "vtItems").viewport(), &event);
    }
    [[nodiscard]] QString page() const { return QStringLiteral("https://%1/db/de/nutrition-site.html").arg(site); }
};

TEST_F(ShoppingListWebDropTest, AKnownSitesPageAddsOneItemWithTheRowsDealerAndGroup)
{
    const auto drag = addressDrag(page());
    // The drag is taken over a row and over the empty space below the rows alike.
    ASSERT_TRUE(accepted(QEvent::DragEnter, *drag, pointOf(rowOf(QStringLiteral("Salz")))));
    EXPECT_TRUE(accepted(QEvent::DragMove, *drag, emptyPoint())) << "anywhere in the tree";

    struct Case {
        const char *target;
        QString row;
        QString dealer;
        QString group;
    };
    // Dropping on a group row takes that group and its dealer, on the no-dealer row takes neither,
    // and on an item row copies that item's dealer and group.
    const Case cases[] = {
        {"a group row", QStringLiteral("Molkerei"), QStringLiteral("Hofladen"), QStringLiteral("Molkerei")},
        {"the row of items without dealer", AnyDealerText, QString(), QString()},
        {"an item row", QStringLiteral("Milch"), QStringLiteral("Hofladen"), QStringLiteral("Molkerei")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        const int before = data.ShoppingList().Count();
        drop(*drag, pointOf(rowOf(c.row)));
        // On failure the network error text is printed to show why nothing was added.
        ASSERT_EQ(data.ShoppingList().Count(), before + 1) << data.NetErrorText().toStdString();
        const TIngredient &added = *data.ShoppingList().Items(before);
        EXPECT_EQ(added.Name(), QStringLiteral("Bio-Müsli & Haferflocken"));
        EXPECT_EQ(added.Dealer(), c.dealer);
        EXPECT_EQ(added.Group(), c.group);
        // Amount 1 and no own price, whatever the page holds.
        EXPECT_EQ(added.Amount(), 1.0);
        EXPECT_EQ(added.Cost(), 0.0);
        const QModelIndex current = ControlNamed<QTreeView>(*window, "vtItems").currentIndex().siblingAtColumn(0);
        ASSERT_TRUE(current.isValid());
        // The new item's row becomes current and selected; its last item ID is the one just added.
        EXPECT_EQ(window->Tree().ItemIDs(current).back(), added.ID());
        EXPECT_TRUE(ControlNamed<QTreeView>(*window, "vtItems")
                        .selectionModel()
                        ->isRowSelected(current.row(), current.parent()));
    }
}

TEST_F(ShoppingListWebDropTest, NoRowLookAlikeHostsOtherSitesAndMissingPagesAddNothing)
{
    // A page of the known site dropped below every row adds nothing, and the ?norow marker lets
    // the log check below show it was never fetched.
    const auto known = addressDrag(page() + QStringLiteral("?norow"));
    drop(*known, emptyPoint());
    EXPECT_EQ(data.ShoppingList().Count(), 2);

    // Three addresses whose host is not the site's host, although the first two begin with its
    // address text; a page of the other shop; and a page of the right site that does not exist.
    const QString cases[] = {
        // Begins with the site's address as text, but the host is another.
        QStringLiteral("https://%1@127.0.0.2:%2/db/de/nutrition-site.html?lookalike").arg(site).arg(port),
        QStringLiteral("https://127.0.0.2:%1/db/de/nutrition-site.html?lookalike").arg(port),
        QStringLiteral("https://127.0.0.1.evil.example/db/de/nutrition-site.html?lookalike"),
        // The shop the food editor takes, not this window.
        QStringLiteral("https://localhost:%1/web/shop-markup.html?othersite").arg(port),
        // The site, but no page there.
        QStringLiteral("https://%1/db/de/missing.html").arg(site),
    };
    const QModelIndex target = rowOf(QStringLiteral("Salz"));
    for (const QString &address : cases) {
        SCOPED_TRACE(address.toStdString());
        // Refused either way: the wrong hosts and the other shop before any fetch, the missing
        // page after the server answers it.
        EXPECT_FALSE(window->DropWebAddress(target, address));
        EXPECT_EQ(data.ShoppingList().Count(), 2);
    }
    // No logged request ends with one of the markers, so none of the refused addresses apart from
    // the missing page reached the server.
    const QStringList requests = LocalServers::httpRequests();
    for (const QString &request : requests) {
        EXPECT_FALSE(request.endsWith(QStringLiteral("?norow")));
        EXPECT_FALSE(request.endsWith(QStringLiteral("?lookalike")));
        EXPECT_FALSE(request.endsWith(QStringLiteral("?othersite")));
    }
}

} // namespace
