/*
 * Checks that each window listed in ViewToggleCases is followed by the main window's command and
 * toolbar button, which stay checked exactly while that window is open. Each case names the action
 * and the button's object name, and gives a function that returns the open window or null. The
 * test starts the program on its own sample copy and opens the window with the button. It closes
 * the window directly, then opens and closes it through the action. After each step it waits for
 * the check state to follow.
 */
#include "ProgramScope.h"

#include "diet/DietCalendarDlg.h"
#include "foods/FoodListDlg.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// A main-window button for another top-level window: it opens and closes that
// window, and it stays down exactly while the window is open, however the
// window was opened or closed.
struct TViewToggleCase {
    const char *Name;
    const char *Command;
    const char *Button;
    std::function<QWidget *()> OpenWindow;
};

struct MainViewToggles : ::testing::TestWithParam<TViewToggleCase> {};

// Lets gtest print a case by its Name in failure messages.
void PrintTo(const TViewToggleCase &toggle, std::ostream *out)
{
    *out << toggle.Name;
}

TEST_P(MainViewToggles, FollowTheWindowAndSwitchIt)
{
    const TViewToggleCase &toggle = GetParam();
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("view-toggle-") + QString::fromLatin1(toggle.Name))});
    QAction *command = scope.action(toggle.Command);
    ASSERT_NE(command, nullptr);
    auto *button = scope.main().findChild<QToolButton *>(QString::fromLatin1(toggle.Button));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(command->isChecked());

    button->click();
    ASSERT_TRUE(QTest::qWaitFor([&toggle] { return toggle.OpenWindow() != nullptr; }));
    EXPECT_TRUE(command->isChecked());
    EXPECT_TRUE(button->isChecked());

    // Closed by itself, not through the button.
    toggle.OpenWindow()->close();
    // Closing the window itself, not the button, must uncheck the command; qWaitFor processes
    // events until that happens.
    EXPECT_TRUE(QTest::qWaitFor([command] { return !command->isChecked(); }));
    EXPECT_FALSE(button->isChecked());

    command->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&toggle] { return toggle.OpenWindow() != nullptr; }));
    EXPECT_TRUE(command->isChecked());
    // A second trigger while the window is open must close it, so the action toggles rather than
    // only opens.
    command->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&toggle] { return toggle.OpenWindow() == nullptr; }));
    EXPECT_FALSE(command->isChecked());
}

const TViewToggleCase ViewToggleCases[] = {
    {"FoodTable", "mItemAnsLebensmitteltabelle", "sbAnsFoodtable",
     [] { return static_cast<QWidget *>(TProgramScope::openWindow<TFoodListDlg>()); }},
    {"DietCalendar", "mItemAnsErnaehrungsKalender", "sbAnsKalender",
     [] { return static_cast<QWidget *>(TProgramScope::openWindow<TDietCalendarDlg>()); }},
};

// Test names end in the case's Name, e.g.
// Windows/MainViewToggles.FollowTheWindowAndSwitchIt/FoodTable.
INSTANTIATE_TEST_SUITE_P(Windows, MainViewToggles, ::testing::ValuesIn(ViewToggleCases),
                         [](const ::testing::TestParamInfo<TViewToggleCase> &info) { return info.param.Name; });

} // namespace
