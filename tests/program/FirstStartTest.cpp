#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "app/TippsTricksDlg.h"
#include "app/TipsTreeModel.h"
#include "diet/DietCalendarDlg.h"
#include "model/IngredientList.h"
#include "model/MenuList.h"
#include "plans/MenuListDlg.h"
#include "plans/ShoppingListDlg.h"
#include "recipes/RecLogDlg.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// A first start the way scripts/run.sh makes it: the sample set up in a fresh
// per-user folder by scripts/prepare-sample.sh, the program started on it.
struct FirstStart : ::testing::Test, TProgramScope {
    QString database;
    QString sample;

    void SetUp() override
    {
        QDir(UserDataFolder() + QStringLiteral("Beispiel")).removeRecursively();
        QProcess script;
        script.start(TestEnvironment::sourceFile(QStringLiteral("scripts/prepare-sample.sh")),
                     {QCoreApplication::applicationDirPath() + QStringLiteral("/../sample")});
        ASSERT_TRUE(script.waitForFinished(30000));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        const QStringList arguments = QString::fromUtf8(script.readAllStandardOutput()).trimmed().split(u'\n');
        database = arguments.first();
        ASSERT_TRUE(QFileInfo(database).isFile()) << database.toStdString();
        sample = QFileInfo(database).path() + QStringLiteral("/Beispiel.");
        EXPECT_EQ(arguments, QStringList({database, sample + QStringLiteral("men"), sample + QStringLiteral("shp")}));
        start(arguments);
        // Dialogs open over the start-up info window take it as their parent;
        // the user meets them once it has gone.
        waitForTheStartInfoToGo();
    }

    // The window's Open command proposes the sample's file; the user takes it.
    void openProposed(QAction *open, const QString &file)
    {
        prompts.AnswerFile(file);
        open->trigger();
        ASSERT_FALSE(prompts.Asked().isEmpty());
        const TFileDialogRequest &asked = prompts.Asked().last().File;
        EXPECT_EQ(asked.FileName, file);
        EXPECT_EQ(asked.InitialDir, QFileInfo(database).absolutePath());
    }
};

} // namespace

// The sample's meal plan, shopping list, diet calendar, recipe log and tips are
// there and reachable from the menus, not empty windows.
TEST_F(FirstStart, TheSampleComesWithItsHousehold)
{
    EXPECT_EQ(Settings.Current_FileName, database);
    EXPECT_EQ(Settings.Menulist_FileName, sample + QStringLiteral("men"));
    EXPECT_EQ(Settings.Shoppinglist_FileName, sample + QStringLiteral("shp"));
    EXPECT_EQ(Settings.Dietlist_FileName, sample + QStringLiteral("dlf"));
    EXPECT_EQ(Settings.TippsTricks_FileName, sample + QStringLiteral("tip"));

    // The meal plan and the shopping list open with the sample, as the README says.
    TMenuListDlg *plan = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&plan] { return (plan = openWindow<TMenuListDlg>()) != nullptr; }));
    EXPECT_TRUE(plan->windowTitle().contains(QStringLiteral("Beispiel.men"))) << plan->windowTitle().toStdString();
    TShoppingListDlg *shown = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return (shown = openWindow<TShoppingListDlg>()) != nullptr; }));
    EXPECT_TRUE(shown->windowTitle().contains(QStringLiteral("Beispiel.shp"))) << shown->windowTitle().toStdString();

    // Their Open commands propose the sample's files.
    openProposed(plan->Action(TMenuListAction::SBLoad), Settings.Menulist_FileName);
    EXPECT_GT(data().MenuList().Count(), 0);
    EXPECT_TRUE(plan->windowTitle().contains(QStringLiteral("Beispiel.men"))) << plan->windowTitle().toStdString();

    openProposed(&ControlNamed<QAction>(*shown, "sBLoad"), Settings.Shoppinglist_FileName);
    EXPECT_GT(data().ShoppingList().Count(), 0);
    EXPECT_TRUE(shown->windowTitle().contains(QStringLiteral("Beispiel.shp"))) << shown->windowTitle().toStdString();

    // The diet calendar opens its remembered file by itself.
    action("mItemAnsErnaehrungsKalender")->trigger();
    TDietCalendarDlg *calendar = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&calendar] { return (calendar = openWindow<TDietCalendarDlg>()) != nullptr; }));
    EXPECT_TRUE(calendar->windowTitle().contains(QStringLiteral("Beispiel.dlf")))
        << calendar->windowTitle().toStdString();
    EXPECT_NE(calendar->Total(), 0);

    QAction *logbook = action("mItemAnsLogbuch");
    ASSERT_TRUE(logbook->isEnabled());
    int logLines = 0;
    ModalTesting::whenShown<TRecLogDlg>([&logLines](TRecLogDlg &log) {
        logLines = int(log.Lines().size());
        log.close();
    });
    logbook->trigger();
    EXPECT_GT(logLines, 0);

    int tips = 0;
    ModalTesting::whenShown<TTippsTricksDlg>([&tips](TTippsTricksDlg &window) {
        tips = window.Model().TipCount();
        window.close();
    });
    action("mItemAnsTippsTricks")->trigger();
    EXPECT_GE(tips, 3);
}

// The meal plan and the shopping list that open with the program cascade from
// the main window instead of covering it.
TEST_F(FirstStart, WindowsOpenedTogetherCascade)
{
    TMenuListDlg *plan = nullptr;
    TShoppingListDlg *list = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        plan = openWindow<TMenuListDlg>();
        list = openWindow<TShoppingListDlg>();
        return plan && list;
    }));
    const QPoint mainCorner = main().frameGeometry().topLeft();
    const QPoint corners[] = {plan->frameGeometry().topLeft(), list->frameGeometry().topLeft()};
    for (const QPoint &corner : corners) {
        EXPECT_GT(corner.x(), mainCorner.x());
        EXPECT_GT(corner.y(), mainCorner.y());
    }
    EXPECT_NE(corners[0], corners[1]);
}
