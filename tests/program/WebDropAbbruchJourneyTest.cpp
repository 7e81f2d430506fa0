#include "ControlLookup.h"
#include "DesktopProgress.h"
#include "ModalTesting.h"
#include "NetTestSupport.h"
#include "ProgramScope.h"

#include "diet/DietCalendarDlg.h"
#include "diet/DietCalendarRows.h"
#include "foods/FoodEditDlg.h"
#include "foods/FoodListDlg.h"
#include "model/DietList.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/IngredientList.h"
#include "plans/ShoppingListDlg.h"

#include <QComboBox>
#include <QPushButton>
#include <QUrl>

#include <ostream>

namespace {

// The server holds a page, or a picture, this long; the test connection gives
// up after five seconds, so a drop that goes on without them still ends.
constexpr const char *HeldSeconds = "10";

enum class TStage { Page, Picture };

const char *stageName(TStage stage)
{
    return stage == TStage::Page ? "page" : "picture";
}

// A product page of the nutrition database served by the local HTTPS server.
// At the page stage the server holds the page back; at the picture stage it
// sends the page at once and holds its picture. tag tells the requests apart.
struct THeldPage {
    QString tag;
    TStage stage;

    [[nodiscard]] QString picturePath() const { return QStringLiteral("/slow?%1.jpg").arg(tag); }
    [[nodiscard]] QString pageQuery() const
    {
        QString query = QStringLiteral("picture=") + QString::fromLatin1(QUrl::toPercentEncoding(picturePath()));
        if (stage == TStage::Page)
            query += QStringLiteral("&delay=") + QLatin1String(HeldSeconds);
        return query + QStringLiteral("&tag=") + tag;
    }
    [[nodiscard]] QString address() const
    {
        return QStringLiteral("https://127.0.0.1:%1/db/de/nutrition-site.html?%2")
            .arg(LocalServers::httpsPort())
            .arg(pageQuery());
    }
    [[nodiscard]] static bool requested(const QString &pathAndQuery)
    {
        return LocalServers::httpRequests().contains(pathAndQuery);
    }
    // The server holds what this stage waits for.
    [[nodiscard]] bool held() const
    {
        return requested(stage == TStage::Page ? QStringLiteral("/db/de/nutrition-site.html?") + pageQuery()
                                               : picturePath());
    }
};

// The program on a copy of the sample with its diet calendar open; the
// nutrition database is the local server.
struct WebDropAbbruchJourney : ::testing::Test, TSampleJourney {
    TDesktopProgress desktop;

    void SetUp() override
    {
        startOn(QStringLiteral("web-drop-abbruch"), {QStringLiteral("Beispiel.dlf")});
        ASSERT_TRUE(QTest::qWaitFor([] { return openWindow<TDietCalendarDlg>() != nullptr; }));
        data().HTTPSClient().connection = testConnection();
        Settings.WebSites.NutritionDatabase = QStringLiteral("127.0.0.1:%1").arg(LocalServers::httpsPort());
    }
    // Drops the page with "Abbruch" clicked in the progress box, through the
    // window system, once the server holds the page's stage.
    bool dropWithAbbruch(const THeldPage &page, const std::function<bool(const QString &)> &drop)
    {
        const TScopedPromptService desktopPrompts(desktop);
        bool clicked = false;
        ClickAbbruchOnceShown(desktop, clicked, [page] { return page.held(); });
        const bool dropped = drop(page.address());
        EXPECT_TRUE(clicked) << "\"Abbruch\" was never clicked";
        EXPECT_TRUE(desktop.Messages.isEmpty()) << desktop.Messages.join(u'|').toStdString();
        return dropped;
    }
    TFoodListDlg &foodTable()
    {
        action("mItemAnsLebensmitteltabelle")->trigger();
        TFoodListDlg *table = openWindow<TFoodListDlg>();
        EXPECT_NE(table, nullptr);
        return *table;
    }
    // What a drop may add to or mark changed.
    struct TListsState {
        int foods = 0;
        int wares = 0;
        int entries = 0;
        bool foodsModified = false;
        bool foodTableModified = false;
        bool waresModified = false;
        bool entriesModified = false;

        bool operator==(const TListsState &) const = default;
        friend void PrintTo(const TListsState &state, std::ostream *out)
        {
            *out << state.foods << " foods, " << state.wares << " wares, " << state.entries << " entries; changed:"
                 << state.foodsModified << state.foodTableModified << state.waresModified << state.entriesModified;
        }
    };
    [[nodiscard]] TListsState listsState() const
    {
        return {data().Foods().Count(),          data().ShoppingList().Count(),   data().DietList().Count(),
                data().Foods().Modified(),       data().FoodTableModified(),      data().ShoppingList().Modified(),
                data().DietList().Modified()};
    }
};

const TStage Stages[] = {TStage::Page, TStage::Picture};

} // namespace

// "Abbruch" while the page or its picture loads: the food table gets no new food.
TEST_F(WebDropAbbruchJourney, AbbruchAddsNoFoodToTheFoodTable)
{
    TFoodListDlg &table = foodTable();
    const TListsState before = listsState();
    for (const TStage stage : Stages) {
        SCOPED_TRACE(stageName(stage));
        const THeldPage page{QStringLiteral("table-%1").arg(stageName(stage)), stage};
        EXPECT_FALSE(dropWithAbbruch(page, [&table](const QString &address) {
            return table.DropURLTargetDrop(address, QPoint(1, 1));
        }));
        EXPECT_EQ(listsState(), before);
    }
}

// "Abbruch" while the page or its picture loads: the food editor holds what it held.
TEST_F(WebDropAbbruchJourney, AbbruchLeavesTheFoodEditorAsItWas)
{
    TFoodListDlg &table = foodTable();
    TFood *potatoes = data().Foods().FindByName(QStringLiteral("Kartoffeln"));
    ASSERT_NE(potatoes, nullptr);
    table.FocusFood(potatoes);
    const TListsState before = listsState();
    ModalTesting::whenShown<TFoodEditDlg>([&](TFoodEditDlg &editor) {
        TFood shown;
        editor.StoreFood(shown, true);
        for (const TStage stage : Stages) {
            SCOPED_TRACE(stageName(stage));
            const THeldPage page{QStringLiteral("editor-%1").arg(stageName(stage)), stage};
            // With Shift held: the page's data replace the food's unasked.
            EXPECT_FALSE(dropWithAbbruch(page, [&editor](const QString &address) {
                return editor.DropWebAddress(address, true);
            }));
            TFood held;
            editor.StoreFood(held, true);
            EXPECT_EQ(held.Name(), shown.Name());
            EXPECT_EQ(held.CaloricValue(), shown.CaloricValue());
            EXPECT_EQ(held.FoodValues().HasAnyValue(), shown.FoodValues().HasAnyValue());
            EXPECT_EQ(held.Comment(), shown.Comment());
            EXPECT_EQ(held.SourceURL(), shown.SourceURL());
            EXPECT_EQ(editor.HasPicture(), shown.HasPicture());
        }
        ControlNamed<QPushButton>(editor, "btnCancel").click();
    });
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(table, ControlNamed<QAction>(table, "mItemLebBearbeiten")));
    EXPECT_EQ(potatoes->Name(), QStringLiteral("Kartoffeln"));
    EXPECT_EQ(listsState(), before);
}

// "Abbruch" while the page loads: the diet calendar gets no entry.
TEST_F(WebDropAbbruchJourney, AbbruchAddsNoEntryToTheDietCalendar)
{
    TDietCalendarDlg *calendar = openWindow<TDietCalendarDlg>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_GT(data().DietList().Count(), 0);
    const TListsState before = listsState();
    TDietRow *target = calendar->Rows().FindEntryNode(*data().DietList().Items(0));
    ASSERT_NE(target, nullptr);
    const int dayEnergy = target->Parent->Energy();
    const THeldPage page{QStringLiteral("calendar-page"), TStage::Page};
    EXPECT_FALSE(dropWithAbbruch(page, [&](const QString &address) { return calendar->DropWebAddress(*target, address); }));
    EXPECT_EQ(listsState(), before);
    target = calendar->Rows().FindEntryNode(*data().DietList().Items(0));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Parent->Energy(), dayEnergy);
}

// The diet calendar takes only the product's name and energy: it does not
// wait for the picture, and the picture server is not asked.
TEST_F(WebDropAbbruchJourney, ADroppedPageEntersItsEnergyWithoutAskingForThePicture)
{
    TDietCalendarDlg *calendar = openWindow<TDietCalendarDlg>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_GT(data().DietList().Count(), 0);
    const int entries = data().DietList().Count();
    TDietRow *target = calendar->Rows().FindEntryNode(*data().DietList().Items(0));
    ASSERT_NE(target, nullptr);
    const THeldPage page{QStringLiteral("calendar-name"), TStage::Picture};
    EXPECT_TRUE(calendar->DropWebAddress(*target, page.address())) << data().NetErrorText().toStdString();
    EXPECT_EQ(data().DietList().Count(), entries + 1);
    EXPECT_TRUE(THeldPage::requested(QStringLiteral("/db/de/nutrition-site.html?") + page.pageQuery()));
    EXPECT_FALSE(THeldPage::requested(page.picturePath()));
}

namespace {

struct ShoppingListWebDropJourney : WebDropAbbruchJourney {
    TShoppingListDlg *shopping = nullptr;
    QModelIndex firstWare;

    void SetUp() override
    {
        WebDropAbbruchJourney::SetUp();
        // The wares of a soup, so that there is a row to drop on.
        ASSERT_NE(selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
        action("mItemAnsEinkaufsliste")->trigger();
        shopping = openWindow<TShoppingListDlg>();
        ASSERT_NE(shopping, nullptr);
        auto &recipe = ControlNamed<QAction>(*shopping, "mItemAktuellesRezept");
        ASSERT_TRUE(QTest::qWaitFor([&recipe] { return recipe.isEnabled(); }));
        recipe.trigger();
        for (const QModelIndex &node : shopping->Tree().AllNodes())
            if (IsShoppingItemNode(node) && !firstWare.isValid())
                firstWare = node;
        ASSERT_TRUE(firstWare.isValid());
    }
};

} // namespace

// The shopping list takes only the product's name: it does not wait for the
// picture, and the picture server is not asked.
TEST_F(ShoppingListWebDropJourney, ADroppedPageAddsItsNameWithoutAskingForThePicture)
{
    const int wares = data().ShoppingList().Count();
    const THeldPage page{QStringLiteral("shopping-name"), TStage::Picture};
    EXPECT_TRUE(shopping->DropWebAddress(firstWare, page.address())) << data().NetErrorText().toStdString();
    EXPECT_EQ(data().ShoppingList().Count(), wares + 1);
    EXPECT_EQ(ShoppingRowsNamed(*shopping, QStringLiteral("Bio-Müsli & Haferflocken")).size(), 1);
    EXPECT_TRUE(THeldPage::requested(QStringLiteral("/db/de/nutrition-site.html?") + page.pageQuery()));
    EXPECT_FALSE(THeldPage::requested(page.picturePath()));
}

// "Abbruch" while the page loads: the shopping list gets no ware.
TEST_F(ShoppingListWebDropJourney, AbbruchAddsNoWare)
{
    const TListsState before = listsState();
    const THeldPage page{QStringLiteral("shopping-page"), TStage::Page};
    EXPECT_FALSE(dropWithAbbruch(page, [this](const QString &address) {
        return shopping->DropWebAddress(firstWare, address);
    }));
    EXPECT_EQ(listsState(), before);
    EXPECT_TRUE(ShoppingRowsNamed(*shopping, QStringLiteral("Bio-Müsli & Haferflocken")).isEmpty());
}
