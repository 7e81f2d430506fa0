/*
 * Checks that a font size set in the settings dialog, reached from the food table, reaches an
 * already open recipe viewer. The viewer and then the food table are opened, the viewer's point
 * size is read, the settings dialog is set up to be answered with a larger size, and the food
 * table's columns action brings it up before the size is read again.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "app/SettingsDlg.h"
#include "foods/FoodListDlg.h"
#include "recipes/RecTextDlg.h"

#include <QAction>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// The settings dialog opened from the food table changes the recipe viewer's
// font: the open viewer shows the recipe in it at once.
TEST(SettingsFromOtherWindowsJourney, TheOpenViewerFollowsAtOnce)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("settings-from-food-table"))});
    TProgramScope::waitForTheStartInfoToGo();
    scope.selectRecipe(scope.data().Recipes().Items(0)->Name());
    scope.action("mItemAnsRezept")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return TProgramScope::openWindow<TRecTextDlg>() != nullptr; }));
    // The viewer is looked up on each call, so the size read is that of the window open at that
    // moment.
    const auto viewerFontSize = [] {
        return ControlNamed<QTextBrowser>(*TProgramScope::openWindow<TRecTextDlg>(), "reRecipe")
            .document()
            ->defaultFont()
            .pointSize();
    };
    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return TProgramScope::openWindow<TFoodListDlg>() != nullptr; }));
    TFoodListDlg &foods = *TProgramScope::openWindow<TFoodListDlg>();
    // Four points above the current size always differs from it, for example 10 becomes 14.
    const int larger = viewerFontSize() + 4;

    // The handler is registered before the action that shows the dialog, so it fills in and
    // confirms the dialog while it is up.
    ModalTesting::whenShown<TSettingsDlg>([larger](TSettingsDlg &dialog) {
        ControlNamed<QSpinBox>(dialog, "seFontSize").setValue(larger);
        ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
    QAction *columns = foods.findChild<QAction *>(QStringLiteral("mItemLstSpalten"));
    ASSERT_NE(columns, nullptr);
    // A disabled QAction ignores trigger(), which would leave the dialog unshown and the size
    // unchanged.
    ASSERT_TRUE(columns->isEnabled());
    columns->trigger();
    EXPECT_EQ(viewerFontSize(), larger);
}

} // namespace
