#include "MainWindowScope.h"
#include "TestEnvironment.h"

#include "store/DatabaseFileNames.h"
#include "store/TipsFile.h"
#include "util/RecipeLogEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

// The sample set up in the per-user folder the way scripts/run.sh does on a
// first start; the sample database's path, empty when the script failed.
QString prepareSample()
{
    QDir(UserDataFolder() + QStringLiteral("Beispiel")).removeRecursively();
    QProcess script;
    script.start(TestEnvironment::sourceFile(QStringLiteral("scripts/prepare-sample.sh")),
                 {QCoreApplication::applicationDirPath() + QStringLiteral("/../sample")});
    if (!script.waitForFinished(30000) || script.exitCode() != 0)
        return {};
    return QString::fromUtf8(script.readAllStandardOutput()).trimmed();
}

} // namespace

// A first start on the sample finds the sample's meal plan, shopping list, diet
// calendar, tips and recipe log, not empty windows.
TEST(FirstStart, TheSampleComesWithItsHousehold)
{
    TMainWindowScope scope;
    const QString database = prepareSample();
    ASSERT_TRUE(QFileInfo(database).isFile()) << database.toStdString();
    WindowSlots().Recipes.ShowRecipeLog = [] {};
    scope.window = std::make_unique<TRecMainForm>(scope.data, QStringList{database});
    scope.window->SetUpdaterFile(QString());
    scope.window->show();
    ASSERT_TRUE(QTest::qWaitFor([&scope] { return scope.window->Started(); }));
    EXPECT_EQ(Settings.Current_FileName, database);
    const QString folder = QFileInfo(database).path() + QStringLiteral("/Beispiel.");
    EXPECT_EQ(Settings.Menulist_FileName, folder + QStringLiteral("men"));
    EXPECT_EQ(Settings.Shoppinglist_FileName, folder + QStringLiteral("shp"));
    EXPECT_EQ(Settings.Dietlist_FileName, folder + QStringLiteral("dlf"));
    EXPECT_EQ(Settings.TippsTricks_FileName, folder + QStringLiteral("tip"));
    for (const QString &file : {Settings.Menulist_FileName, Settings.Shoppinglist_FileName, Settings.Dietlist_FileName})
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    TTipsFileContent tips;
    ASSERT_EQ(LoadTipsFile(Settings.TippsTricks_FileName, tips), TFileResult::Success);
    EXPECT_GE(tips.Tips.size(), 3U);

    QStringList log;
    ASSERT_TRUE(LoadListSkipHeader(CurrentRecipeLogFile(), log));
    EXPECT_FALSE(log.isEmpty());
    scope.window->UpdateActions();
    QAction *logbook = scope.action("mItemAnsLogbuch");
    ASSERT_NE(logbook, nullptr);
    EXPECT_TRUE(logbook->isEnabled());
}
