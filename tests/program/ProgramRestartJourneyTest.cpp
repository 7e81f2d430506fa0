#include "ProgramScope.h"

#include <QGuiApplication>
#include <QScreen>

// Closing the program and starting it again brings back the database, the
// focused recipe and the main window's placement.
TEST(ProgramRestartJourney, TheNextStartContinuesWhereTheUserLeft)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-restart"));
    scope.start({database});
    const int recipes = scope.data().Recipes().Count();
    ASSERT_GT(recipes, 0);
    const TRecipe *focused = scope.selectRecipe(QStringLiteral("Rote Grütze"));
    ASSERT_NE(focused, nullptr);
    const QString focusedName = focused->Name();
    scope.main().resize(1100, 700);
    QTest::qWait(0);
    const QSize size = scope.main().size();
    ASSERT_TRUE(scope.main().close());
    scope.program.reset();

    // The second start reads everything from the settings files again.
    Settings = TSettings();
    scope.start();
    EXPECT_EQ(QFileInfo(Settings.Current_FileName).canonicalFilePath(), QFileInfo(database).canonicalFilePath());
    EXPECT_EQ(scope.data().Recipes().Count(), recipes);
    const std::vector<TRecipeListView::Node *> selected = scope.main().RecipeList().SelectedNodes();
    ASSERT_EQ(selected.size(), 1u);
    const TRecipe *refocused = scope.data().Recipes().FindByID(selected.front()->Data.ID);
    ASSERT_NE(refocused, nullptr);
    EXPECT_EQ(refocused->Name(), focusedName);
    EXPECT_EQ(scope.main().size(), size);
}

// Three starts in a row put the main window on the same place with the same size.
TEST(ProgramRestartJourney, TheMainWindowStaysPutOverStarts)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-placement"));
    scope.start({database});
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    scope.main().setGeometry(area.x() + 40, area.y() + 30, area.width() * 2 / 3, area.height() * 2 / 3);
    QTest::qWait(0);
    std::vector<QRect> seen{scope.main().frameGeometry()};
    for (int start = 0; start < 3; ++start) {
        ASSERT_TRUE(scope.main().close());
        scope.program.reset();
        Settings = TSettings();
        scope.start();
        QTest::qWait(0);
        seen.push_back(scope.main().frameGeometry());
    }
    for (const QRect &place : seen)
        EXPECT_EQ(place, seen.front());
}
