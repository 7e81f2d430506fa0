/*
 * Checks the nutrient values dialog as it is opened through the registered food window slot. Each
 * test queues a callback with ModalTesting::whenShown, which inspects and drives the dialog once
 * it is shown modally, and then calls FoodSlots().ShowFoodValues. After the call returns, the test
 * checks the request's TFoodValues. The fixture starts without a user settings file, keeps the
 * registration alive in a scope object and empties the test slots afterwards.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"

#include "TestSlots.h"

#include "foods/FoodValueDlg.h"
#include "foods/FoodValueGrid.h"
#include "foods/FoodWindows.h"
#include "util/ProgramFolders.h"
#include "util/WindowSlots.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Fat starts at 1000, so a test can tell whether an edit made inside the dialog reached the
// caller's values.
struct FoodWindowsTest : ::testing::Test {
    QWidget opener;
    TFoodValues values;
    TWindowSlotScope registered;

    void SetUp() override
    {
        QFile::remove(UserSettingsFile());
        // The scope object holds the registration for the test's lifetime; without it FoodSlots
        // would have no dialog to open.
        registered = RegisterFoodWindows(WindowSlots());
        opener.show();
        values.SetFat(1000);
    }
    void TearDown() override { TestSlots().Empty(); }
};

} // namespace

TEST_F(FoodWindowsTest, NutrientValuesDialogTakesTheRequestAndGivesBackAfterOk)
{
    // The callback runs while the dialog is open, before ShowFoodValues returns.
    ModalTesting::whenShown<TFoodValueDlg>([](TFoodValueDlg &dialog) {
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblDescr").text(), QStringLiteral("Rezept:"));
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblDatasetName").text(), QStringLiteral("Linseneintopf"));
        // The group's colour is the name's ground.
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblDatasetName").palette().color(QPalette::Window),
                  QColor(Qt::darkGreen));
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblNumPortions").text(), QStringLiteral("4"));
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblWeightPerPortion").text(), QStringLiteral("350 Gramm"));
        EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnCalculate").isVisible());
        // The calculate button is shown because CalculateVisible is set, but it stays disabled.
        EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnCalculate").isEnabled());
        EXPECT_DOUBLE_EQ(dialog.Values().Fat(), 1000);
        // Setting index 1 to "2,5" becomes a Fat of 2500 once accepted; the dialog works on its
        // own copy until OK.
        dialog.GridValues().Model().SetValueFromText(1, QStringLiteral("2,5"));
        dialog.accept();
    });
    const TFoodValuesRequest request{.Values = &values,
                                     .Description = QStringLiteral("Rezept:"),
                                     .DatasetName = QStringLiteral("Linseneintopf"),
                                     .DatasetColor = QColor(Qt::darkGreen),
                                     .NumPortions = 4,
                                     .WeightPerPortion = 350,
                                     .CalculateVisible = true};
    // ShowFoodValues returns true only after accept, and only then are the edits written back
    // through request.Values.
    EXPECT_TRUE(FoodSlots().ShowFoodValues(request, &opener));
    EXPECT_DOUBLE_EQ(values.Fat(), 2500);
}

TEST_F(FoodWindowsTest, NutrientValuesStayAfterCancelAndInViewOnlyMode)
{
    for (const bool viewOnly : {false, true}) {
        // The dialog is cancelled in both modes after an edit, so Fat must stay 1000 either way.
        ModalTesting::whenShown<TFoodValueDlg>([viewOnly](TFoodValueDlg &dialog) {
            EXPECT_EQ(dialog.ViewOnly(), viewOnly);
            // CalculateVisible is left at its default here, and the button is hidden.
            EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnCalculate").isVisible());
            dialog.GridValues().Model().SetValueFromText(1, QStringLiteral("7"));
            dialog.reject();
        });
        const TFoodValuesRequest request{.Values = &values, .ViewOnly = viewOnly};
        // A rejected dialog returns false and leaves the caller's Fat untouched, whether or not it
        // was view-only.
        EXPECT_FALSE(FoodSlots().ShowFoodValues(request, &opener));
        EXPECT_DOUBLE_EQ(values.Fat(), 1000);
    }
}
