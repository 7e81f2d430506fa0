/*
 * Tests the meal-plan window TMenuListDlg. Each test fills the fixture's data with recipes and
 * plan entries, opens the window with open(), then checks its tree, status texts, caption,
 * selection-derived target day, stored settings and file opening through TMealPlanWindows. The
 * fixture owns the window and destroys it in TearDown before the base fixture's teardown, so the
 * window never outlives the data it was built on. Rows are read through tree() and record(), and
 * select() always selects whole rows.
 */
#include "ControlLookup.h"
#include "MealPlanTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"
#include "ViewClicks.h"

#include "controls/HelpRouter.h"
#include "plans/MealPlanWindows.h"
#include "plans/MenuListDlg.h"
#include "util/IniList.h"
#include "util/WindowServices.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

struct MenuListDlgTest : MealPlanTest {
    // Null until open(); TearDown resets it, and some tests reset it themselves to check what
    // destruction does.
    std::unique_ptr<TMenuListDlg> window;

    void TearDown() override
    {
        // The window goes first so it is gone before the base fixture's teardown runs on the data
        // it reads.
        window.reset();
        MealPlanTest::TearDown();
    }
    void open()
    {
        // Each call builds a fresh window over the fixture's data; assigning destroys any earlier
        // window.
        window = std::make_unique<TMenuListDlg>(data);
        window->resize(700, 500);
        window->show();
        // An ASSERT inside a void helper only returns from open(), so a calling test continues
        // after this check fails.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    [[nodiscard]] QAbstractItemModel &tree() const { return window->Tree(); }
    // NodeDataOf is dereferenced without a null check, so index must be a valid row of the
    // window's tree.
    [[nodiscard]] const TNodeData &record(const QModelIndex &index) const { return *NodeDataOf(index); }
    void select(const QModelIndex &index, QItemSelectionModel::SelectionFlags how)
    {
        // Rows is added to every flag so whole rows are selected; setCurrentIndex moves the
        // current index along with the selection, as a click would.
        ControlNamed<TMenuTreeView>(*window, "vtMenus")
            .selectionModel()
            ->setCurrentIndex(index, how | QItemSelectionModel::Rows);
    }
};

} // namespace

TEST_F(MenuListDlgTest, EmptyPlanShowsNoRowsAndZeroTotals)
{
    open();
    EXPECT_EQ(tree().rowCount(), 0);
    EXPECT_EQ(window->StatusText(0), QStringLiteral("0 Menüs, 0 Tage"));
    EXPECT_EQ(window->StatusText(1), QStringLiteral("Gesamtpreis: 0,00 €"));
    EXPECT_EQ(window->StatusText(2), QStringLiteral("Zwischenablage: [leer]")) << "the data module's clipboard text";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Speiseplan - [unbenannt]"));
    // The window registers itself in WindowServices while it lives and unregisters on destruction,
    // which the reset below checks.
    EXPECT_EQ(WindowServices().MealPlan, window.get());
    window.reset();
    EXPECT_EQ(WindowServices().MealPlan, nullptr);
}

TEST_F(MenuListDlgTest, DaysGroupTheirMenusInOrderOfDayAndMeal)
{
    const TRecipe *soup = addRecipe(QStringLiteral("Linsensuppe"));
    const TRecipe *cake = addRecipe(QStringLiteral("Apfelkuchen"));
    const TRecipe *salad = addRecipe(QStringLiteral("Gurkensalat"));
    // Added out of order: the tree sorts by day, then meal.
    addEntry(salad, day(2025, 3, 6), TMeal::Supper);
    addEntry(soup, day(2025, 3, 5), TMeal::Lunch);
    addEntry(cake, day(2025, 3, 5), TMeal::Lunch, TRecipeType::rtDessert);
    {
        // A standalone model under QAbstractItemModelTester is filled twice to show that a refill
        // replaces rather than appends: 2 day nodes plus 3 entry nodes give 5 either time.
        TMenuTreeModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.Fill(data.MenuList(), QString());
        model.Fill(data.MenuList(), QString());
        EXPECT_EQ(model.AllNodes().size(), 5U);
    }
    open();

    EXPECT_EQ(window->StatusText(0), QStringLiteral("2 Menüs, 2 Tage"));
    ASSERT_EQ(tree().rowCount(), 2);
    // Row 0 is the earlier day, 05.03., although its entries were added after the 06.03. entry.
    const QModelIndex first = tree().index(0, 0);
    EXPECT_EQ(record(first).Kind, 4);
    EXPECT_EQ(record(first).Texts[0], QStringLiteral("Mi, 05.03.2025"));
    EXPECT_EQ(record(first).Color, QColor(192, 192, 192));
    EXPECT_EQ(window->Tree().NodeHeight(first), 18);
    ASSERT_EQ(tree().rowCount(first), 2);
    const QModelIndex menu = tree().index(0, 0, first);
    EXPECT_EQ(record(menu).Kind, 1);
    EXPECT_TRUE(record(menu).HasParent);
    EXPECT_EQ(record(menu).Texts[0], QStringLiteral("Mittagessen"));
    EXPECT_EQ(record(menu).Texts[1], QStringLiteral("Linsensuppe"));
    EXPECT_EQ(record(tree().index(1, 0, first)).Texts[1], QStringLiteral("Apfelkuchen"));
    EXPECT_EQ(window->Tree().NodeHeight(menu), 94);
    // The second day row, 06.03., holds the one supper entry.
    EXPECT_EQ(record(tree().index(0, 0, tree().index(1, 0))).Texts[0], QStringLiteral("Abendessen"));
    EXPECT_EQ(tree().headerData(1, Qt::Horizontal).toString(), QStringLiteral("Speise"));
}

TEST_F(MenuListDlgTest, MenusCountOncePerMealAndDay)
{
    const TRecipe *recipe = addRecipe(QStringLiteral("Eintopf"));
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    addEntry(recipe, day(2025, 3, 6), TMeal::Lunch);
    addEntry(recipe, day(2025, 3, 6), TMeal::Supper);
    open();
    // Four entries, but the two 05.03. lunch entries share meal and day: 3 menus (05. lunch, 06.
    // lunch, 06. supper) on 2 days, while each entry keeps its own node, giving 4. The false
    // argument counts over the whole tree; true counts the selection, as later tests show.
    EXPECT_EQ(window->CountMenus(false), 3);
    EXPECT_EQ(window->CountDays(false), 2);
    EXPECT_EQ(window->CountEntryNodes(false), 4);
}

TEST_F(MenuListDlgTest, TotalPriceFollowsThePortions)
{
    const TRecipe *priced = addRecipe(QStringLiteral("Auflauf"), 2.5);
    const TRecipe *free = addRecipe(QStringLiteral("Leitungswasser"), 0.0);
    TRecipe *deleted = addRecipe(QStringLiteral("Gelöscht"), 10.0);
    addEntry(priced, day(2025, 3, 5), TMeal::Lunch);
    addEntry(free, day(2025, 3, 5), TMeal::Supper);
    addEntry(deleted, day(2025, 3, 6), TMeal::Lunch);
    // The recipe is deleted after its entry was planned, leaving an entry whose recipe no longer
    // exists.
    data.Recipes().Delete(data.Recipes().IndexOfID(deleted->ID()));
    open();
    ControlNamed<QSpinBox>(*window, "seNumPortions").setValue(3);
    // 2.50 € times 3 portions is 7.50 €; the free recipe adds 0 and the entry without a recipe
    // adds nothing, yet the price still counts as known.
    EXPECT_EQ(window->StatusText(1), QStringLiteral("Gesamtpreis: 7,50 €"));
    EXPECT_TRUE(window->PriceKnown());
    EXPECT_DOUBLE_EQ(window->TotalPrice(), 7.5);
    // The first child of the second day row (06.03.) is the deleted recipe's lunch entry.
    const QModelIndex missing = tree().index(0, 0, tree().index(1, 0));
    EXPECT_EQ(record(missing).Texts[1], QStringLiteral("[Rezept ist nicht vorhanden]"));
    EXPECT_EQ(window->CountMenus(false), 3) << "an entry without its recipe is still a menu";
}

TEST_F(MenuListDlgTest, OneSelectedRowSetsTheTargetDay)
{
    const TRecipe *recipe = addRecipe(QStringLiteral("Eintopf"));
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    addEntry(recipe, day(2025, 3, 7), TMeal::Lunch);
    open();
    // With no selection both days are NoDay.
    EXPECT_EQ(window->TargetDay(), NoDay);
    EXPECT_EQ(window->GetSelectedDay(), NoDay);
    select(tree().index(1, 0), QItemSelectionModel::ClearAndSelect);
    // With exactly one row selected, the target day follows that row.
    EXPECT_EQ(window->TargetDay(), day(2025, 3, 7));
    select(tree().index(0, 0), QItemSelectionModel::Select);
    EXPECT_EQ(window->TargetDay(), day(2025, 3, 7)) << "two selected rows leave the target day";
    EXPECT_EQ(window->GetSelectedDay(), day(2025, 3, 5)) << "the first selected row in tree order";
    // An entry row joining the day rows stays out: the selection keeps the
    // level of the row it began with, wherever the focus goes.
    select(tree().index(0, 0, tree().index(0, 0)), QItemSelectionModel::Select);
    EXPECT_EQ(window->CountDays(true), 2);
    EXPECT_EQ(window->CountEntryNodes(true), 0);
    EXPECT_EQ(window->TargetDay(), day(2025, 3, 7));
    // A new selection begins at its own row's level.
    select(tree().index(0, 0, tree().index(0, 0)), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(window->CountDays(true), 0);
    EXPECT_EQ(window->CountEntryNodes(true), 1);
    EXPECT_EQ(window->TargetDay(), day(2025, 3, 5));
}

TEST_F(MenuListDlgTest, CollectsTheRecipesOfSelectedOrAllEntries)
{
    TRecipe *soup = addRecipe(QStringLiteral("Suppe"));
    TRecipe *cake = addRecipe(QStringLiteral("Kuchen"));
    addEntry(soup, day(2025, 3, 5), TMeal::Lunch);
    TMenuListItem *second = addEntry(cake, day(2025, 3, 6), TMeal::Lunch);
    addEntry(soup, day(2025, 3, 6), TMeal::Supper);
    open();
    // The list starts with one recipe to show that CollectRecipes replaces its content: three
    // recipes come back in tree order, not four.
    std::vector<TRecipe *> list{cake};
    EXPECT_EQ(window->CollectRecipes(list, true), 3) << "nothing selected: all entries";
    EXPECT_EQ(list, (std::vector<TRecipe *>{soup, cake, soup}));
    // FocusEntry makes that entry's row the selection, so only its recipe is collected.
    window->FocusEntry(*second);
    EXPECT_EQ(window->CollectRecipes(list, true), 1);
    EXPECT_EQ(list, std::vector<TRecipe *>{cake});
    window->FocusDay(day(2025, 3, 5));
    EXPECT_EQ(window->CollectRecipes(list, true), 0) << "a day row stands for no recipe";
    EXPECT_EQ(window->TargetDay(), day(2025, 3, 5));
}

TEST_F(MenuListDlgTest, CaptionFollowsThePlansFileAndModifiedState)
{
    open();
    // The file name is set after the window opened and the added entry marks the plan modified;
    // the caption shows the name without its folder plus " *" while modified.
    data.SetMenuListFileName(QStringLiteral("/daten/Woche.men"));
    addEntry(addRecipe(QStringLiteral("Suppe")), day(2025, 3, 5), TMeal::Lunch);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Speiseplan - Woche.men *"));
    EXPECT_TRUE(window->SaveEnabled());
}

TEST_F(MenuListDlgTest, SettingsComeBackAndMissingHistoryFilesGo)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("menu-history"));
    const QString kept = folder + QStringLiteral("/Woche.men");
    const QString gone = folder + QStringLiteral("/Alt.men");
    // Both history files must exist at first; Alt.men is removed only after the window is gone, so
    // the next window drops it when it reads the settings back.
    for (const QString &file : {kept, gone}) {
        QFile plan(file);
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    }
    open();
    ControlNamed<QSpinBox>(*window, "seNumPortions").setValue(6);
    DragColumnBorder(ControlNamed<TMenuTreeView>(*window, "vtMenus"), 0, 210);
    DragColumnBorder(ControlNamed<TMenuTreeView>(*window, "vtMenus"), 1, 260);
    window->FileHistory() = QStringList{gone, kept};
    // The window is closed and destroyed before the reopen, so the second window can only know
    // these values from the stored settings.
    window->close();
    window.reset();
    QFile::remove(gone);

    open();
    EXPECT_EQ(ControlNamed<QSpinBox>(*window, "seNumPortions").value(), 6);
    EXPECT_EQ(ControlNamed<TMenuTreeView>(*window, "vtMenus").header()->sectionSize(0), 210);
    EXPECT_EQ(ControlNamed<TMenuTreeView>(*window, "vtMenus").header()->sectionSize(1), 260);
    // Column 2 was never dragged and keeps width 128.
    EXPECT_EQ(ControlNamed<TMenuTreeView>(*window, "vtMenus").header()->sectionSize(2), 128);
    EXPECT_EQ(window->FileHistory(), QStringList{kept});
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    // The settings file, read back through TIniList, lists only the kept file under
    // MenuFileHistory.
    EXPECT_EQ(ini.ReadString(QStringLiteral("MenuFileHistory"), QStringLiteral("1"), QString()), kept);
}

TEST_F(MenuListDlgTest, OpeningAPlanFileFillsTheWindow)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("menu-open"));
    const QString file = folder + QStringLiteral("/Woche.men");
    addEntry(addRecipe(QStringLiteral("Suppe")), day(2025, 3, 5), TMeal::Lunch);
    // The plan is saved with one entry and then cleared in memory, so only the file can bring it
    // back.
    ASSERT_EQ(data.MenuList().SaveToFile(file), TFileResult::Success);
    data.MenuList().Clear();
    QAction viewerToggle;
    viewerToggle.setCheckable(true);
    // The recipe slot hands out this local checkable action; the plan's SBAnsRecipe action is
    // checked below to follow it.
    TestSlots().Fill(RecipeSlots().RecipeTextToggle, [&viewerToggle] { return &viewerToggle; });
    {
        // TMealPlanWindows registers the plan slots for this block only; after it ends, the slots
        // and the window are gone, as the last checks show.
        TMealPlanWindows windows(data);
        PlanSlots().OpenMealPlan(file);
        TMenuListDlg *opened = windows.Window();
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        EXPECT_FALSE(opened->testAttribute(Qt::WA_QuitOnClose)) << "the main window's close ends the program";
        EXPECT_EQ(opened->StatusText(0), QStringLiteral("1 Menüs, 1 Tage"));
        EXPECT_EQ(opened->windowTitle(), QStringLiteral("Speiseplan - Woche.men"));
        EXPECT_EQ(opened->FileHistory(), QStringList{file});
        // Opening through the slot selects no row, so there is no target day.
        EXPECT_EQ(PlanSlots().MealPlanTargetDay(), NoDay);
        // The plan's "Rezept als Text" follows the viewer's toggle.
        viewerToggle.setChecked(true);
        EXPECT_TRUE(opened->Action(TMenuListAction::SBAnsRecipe)->isChecked());
        viewerToggle.setChecked(false);
        EXPECT_FALSE(opened->Action(TMenuListAction::SBAnsRecipe)->isChecked());
        // The plan's own toggle is ticked while it shows, and closes it.
        QAction *toggle = PlanSlots().MealPlanToggle();
        EXPECT_TRUE(toggle->isChecked());
        // Triggering the toggle hides the window; the second trigger shows it again, and the
        // window is fetched anew from windows.Window() rather than reusing the old pointer.
        toggle->trigger();
        EXPECT_FALSE(opened->isVisible());
        EXPECT_FALSE(toggle->isChecked());
        toggle->trigger();
        opened = windows.Window();
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        EXPECT_TRUE(toggle->isChecked());

        // Cut to 10 bytes, the file cannot be read; the one prompt recorded is the read error.
        QFile::resize(file, 10);
        PlanSlots().OpenMealPlan(file);
        ASSERT_EQ(prompts.Asked().size(), 1);
        EXPECT_EQ(prompts.Asked().front().Text, QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(file));
    }
    EXPECT_FALSE(PlanSlots().OpenMealPlan) << "the slots go with the registration";
    EXPECT_FALSE(PlanSlots().MealPlanToggle);
    EXPECT_EQ(WindowServices().MealPlan, nullptr) << "and the window with them";
}

TEST_F(MenuListDlgTest, F1OpensTheHelpTopicAndEscCloses)
{
    QStringList topics;
    // HelpRouter gets a function reporting help as available and a sink that records each topic;
    // it is reset before the checks because the sink captures the local list by reference.
    HelpRouter() = {[] { return true; }, [&topics](const QString &topic) { topics << topic; }};
    open();
    QTest::keyClick(window.get(), Qt::Key_F1);
    HelpRouter() = {};
    EXPECT_EQ(topics, QStringList{QStringLiteral("Dlg_MenuList")});
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MenuListDlgTest, FillingReadsThePicturesOfLazilyOpenedRecipes)
{
    const QString db = TestEnvironment::makeTempFolder(QStringLiteral("menu-lazy")) + QStringLiteral("/Familie.rez");
    {
        // A separate TData writes a database with one picture-carrying recipe and goes out of
        // scope, so only the file holds it.
        TData writer;
        TRecipe *recipe = writer.Recipes().Add();
        recipe->SetName(QStringLiteral("Auflauf"));
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::red);
        recipe->SetPicture(picture);
        ASSERT_EQ(writer.SaveDatabase(db, writer.Recipes(), false, false, false), TFileResult::Success);
    }
    // With automatic image loading off, opening the database leaves the recipe's pictures
    // unloaded, which the ASSERT below confirms.
    Settings.AutoLoadImages = false;
    ASSERT_EQ(data.OpenDatabase(db, data.Recipes(), false, true), TFileResult::Success);
    TRecipe *recipe = data.Recipes().Items(0);
    ASSERT_FALSE(recipe->PicturesLoaded());
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    open();
    // Filling the window's tree has loaded the pictures.
    EXPECT_TRUE(recipe->PicturesLoaded());
    EXPECT_FALSE(recipe->MainPicture().isNull());
}
