/*
 * Drives dropping a web address onto the diet calendar against a local HTTPS server. Each test
 * opens the calendar window from the fixture's data, drops or hands over an address for the
 * fixture's Day row, and then reads the diet list and the day row's energy. SetUp must run before
 * open(), because the client connection and site settings it writes are what the drop later checks
 * and fetches with. The first test sends real Qt drag and drop events to the tree's viewport,
 * while the others call DropWebAddress directly.
 */
#include "ControlLookup.h"
#include "DietCalendarTest.h"
#include "NetTestSupport.h"

#include "diet/DietCalendarModel.h"
#include "model/DietEntry.h"
#include "model/DietList.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeView>
#include <QUrl>

namespace {

// The nutrition database's page of the data store's fixtures, served by the
// local HTTPS server.
struct DietCalendarWebDropTest : DietCalendarTest {
    // Host and port of the local HTTPS server, as stored in the settings and used to build every
    // page address below.
    QString site;

    void SetUp() override
    {
        DietCalendarTest::SetUp();
        // Points the data's HTTPS client at the test connection so that page fetches reach the
        // local servers.
        data.HTTPSClient().connection = testConnection();
        site = QStringLiteral("127.0.0.1:%1").arg(LocalServers::httpsPort());
        Settings.WebSites.NutritionDatabase = site;
    }
    // Builds drag data holding the single URL. The events only get a raw pointer to it, so the
    // returned owner must outlive them.
    static std::unique_ptr<QMimeData> addressDrag(const QString &address)
    {
        auto drag = std::make_unique<QMimeData>();
        drag->setUrls({QUrl(address)});
        return drag;
    }
};

TEST_F(DietCalendarWebDropTest, AKnownSitesPageDroppedOnADayBecomesOneIntake)
{
    auto window = open();
    window->resize(900, 600);
    // Expanding and laying out the items first gives every row a visual rectangle, so pointOf can
    // aim at a row's centre.
    ControlNamed<QTreeView>(*window, "vTCalendar").expandAll();
    ControlNamed<QTreeView>(*window, "vTCalendar").doItemsLayout();
    const auto drag = addressDrag(QStringLiteral("https://%1/db/de/nutrition-site.html").arg(site));
    QWidget *viewport = ControlNamed<QTreeView>(*window, "vTCalendar").viewport();
    const auto pointOf = [&](const TDietRow &row) {
        return QPointF(
            ControlNamed<QTreeView>(*window, "vTCalendar").visualRect(window->Model().IndexOf(row)).center());
    };
    // Sends a drag enter or move at the row's centre and counts it as accepted only when the view
    // both accepts it and picks the copy action.
    const auto accepted = [&](QEvent::Type type, const TDietRow &row) {
        QDragMoveEvent over(pointOf(row).toPoint(), Qt::CopyAction | Qt::LinkAction, drag.get(), Qt::LeftButton,
                            Qt::NoModifier, type);
        QCoreApplication::sendEvent(viewport, &over);
        return over.isAccepted() && over.dropAction() == Qt::CopyAction;
    };
    // The enter over the day's parent row must be accepted for the later moves to belong to one
    // drag. The move over that parent is then refused, while an existing entry row and the day row
    // itself take the copy.
    ASSERT_TRUE(accepted(QEvent::DragEnter, *dayRow(*window, Day)->Parent));
    EXPECT_FALSE(accepted(QEvent::DragMove, *dayRow(*window, Day)->Parent));
    EXPECT_TRUE(accepted(QEvent::DragMove, *window->Rows().FindEntryNode(*data.DietList().Items(0))));
    ASSERT_TRUE(accepted(QEvent::DragMove, *dayRow(*window, Day)));
    const int before = dayRow(*window, Day)->Energy();
    // 1653 × 40 / 100 = 661.2, which the intake holds as the whole number 661.
    const int onePiece = 661; // the page's 1653 kJ per 100 g, 40 g a piece

    QDropEvent drop(pointOf(*dayRow(*window, Day)), Qt::CopyAction | Qt::LinkAction, drag.get(), Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);

    // The fixture's list holds one entry before the drop. On failure, the net error text shows why
    // no second entry was made.
    ASSERT_EQ(data.DietList().Count(), 2) << data.NetErrorText().toStdString();
    const TDietEntry &intake = *data.DietList().Items(1);
    EXPECT_EQ(intake.Description(), QStringLiteral("Bio-Müsli & Haferflocken"));
    EXPECT_EQ(intake.Date(), Day);
    EXPECT_EQ(intake.Kind(), TDietEntryKind::Activity);
    // A dropped page links to no stored food or recipe, so it counts as one piece carrying its own
    // energy.
    EXPECT_EQ(intake.LinkID(), NoID);
    EXPECT_EQ(intake.Amount(), 1);
    EXPECT_EQ(intake.Energy(), onePiece);
    EXPECT_EQ(intake.PersonName(), QStringLiteral("Anna"));
    EXPECT_EQ(dayRow(*window, Day)->Energy(), before + onePiece);
    EXPECT_EQ(dayRow(*window, Day)->Children.size(), 3U); // with the basal rate
}

// A shop page whose net content and energy no food holds (1e308 g, 1e308 kJ)
// counts as a page without values: an intake of 0 kJ, never a number no entry holds.
TEST_F(DietCalendarWebDropTest, APagesNumbersNoFoodHoldsAreNotCounted)
{
    Settings.WebSites.Shop = site;
    auto window = open();
    const int before = dayRow(*window, Day)->Energy();
    const QString beyond = QStringLiteral("https://%1/web/shop-json-beyond.html").arg(site);
    // Unlike the drag test, this calls the window's drop directly. It still succeeds and adds the
    // entry with the page's description.
    ASSERT_TRUE(window->DropWebAddress(*dayRow(*window, Day), beyond)) << data.NetErrorText().toStdString();
    ASSERT_EQ(data.DietList().Count(), 2);
    const TDietEntry &intake = *data.DietList().Items(1);
    EXPECT_EQ(intake.Description(), QStringLiteral("Bio-Joghurt mild 3,8 %"));
    EXPECT_EQ(intake.Energy(), 0);
    EXPECT_EQ(dayRow(*window, Day)->Energy(), before);
}

TEST_F(DietCalendarWebDropTest, LookAlikeHostsAndUnreadablePagesAddNothing)
{
    const int port = LocalServers::httpsPort();
    // Each address must be refused before anything is added, leaving the list at its single entry
    // and the day's energy unchanged.
    const QString cases[] = {
        // Begins with the site's address as text, but the host is another.
        QStringLiteral("https://127.0.0.1:%1@127.0.0.2:%1/db/de/nutrition-site.html?lookalike").arg(port),
        QStringLiteral("https://127.0.0.2:%1/db/de/nutrition-site.html?lookalike").arg(port),
        // The site's host on another port.
        QStringLiteral("https://127.0.0.1:%1/db/de/nutrition-site.html").arg(LocalServers::untrustedHttpsPort()),
        // The site, but no page there.
        QStringLiteral("https://127.0.0.1:%1/db/de/missing.html").arg(port),
    };
    auto window = open();
    for (const QString &address : cases) {
        SCOPED_TRACE(address.toStdString());
        const int before = dayRow(*window, Day)->Energy();
        EXPECT_FALSE(window->DropWebAddress(*dayRow(*window, Day), address));
        EXPECT_EQ(data.DietList().Count(), 1);
        EXPECT_EQ(dayRow(*window, Day)->Energy(), before);
    }
    // Only the lookalike addresses carry this query. Finding it nowhere in the server's request
    // log shows they were refused without fetching the page.
    EXPECT_FALSE(LocalServers::httpRequests().contains(QStringLiteral("/db/de/nutrition-site.html?lookalike")));
}

} // namespace
