#include "ControlLookup.h"
#include "EventRuns.h"
#include "ModalTesting.h"
#include "ProgramScope.h"
#include "WindowTyping.h"

#include "foods/FoodEditDlg.h"
#include "foods/FoodListDlg.h"
#include "model/FoodList.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

// A new database with a new food table, one food added in the open food
// table, then Strg+S: the food table names its new file and counts its food
// at once, as it does after a restart.
TEST(FirstSaveJourney, TheOpenFoodTableNamesItsNewFileAndCountsItsFood)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-first-save"))});
    TProgramScope::waitForTheStartInfoToGo();
    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = TProgramScope::openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    scope.prompts.Answer(TModalResult::mrYes); // a new, empty food table too
    scope.action("mItemDatNeuRezeptdatei")->trigger();
    ASSERT_EQ(scope.data().Foods().Count(), 0);
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Lebensmitteltabelle - [unbenannt]"));

    ModalTesting::whenShown<TFoodEditDlg>([](TFoodEditDlg &editor) {
        ControlNamed<QComboBox>(editor, "comboName").setEditText(QStringLiteral("Weizenmehl"));
        ControlNamed<QPushButton>(editor, "btnOK").click();
    });
    ASSERT_TRUE(EventRuns::Trigger(ControlNamed<QAction>(*table, "mItemLebNeu")));
    ASSERT_EQ(scope.data().Foods().Count(), 1);
    const QLabel &count = ControlNamed<QLabel>(*table, "statusPanel0");
    EXPECT_EQ(count.text(), QStringLiteral("1 von 1 Lebensmitteln"));

    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("journey-first-save-target"));
    scope.prompts.AnswerFile(folder + QStringLiteral("/Familie.rez"));
    scope.main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&scope.main()));
    KeyThroughWindow(scope.main(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Familie.rez")));
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Familie.leb")));
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Lebensmitteltabelle - Familie.leb"));
    EXPECT_EQ(count.text(), QStringLiteral("1 von 1 Lebensmitteln"));
}
