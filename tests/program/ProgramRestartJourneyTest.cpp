#include "ProgramScope.h"

#include "controls/SideWindow.h"
#include "util/FileRoutines.h"
#include "util/WindowServices.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <algorithm>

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
    QCoreApplication::processEvents();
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
    QCoreApplication::processEvents();
    std::vector<QRect> seen{scope.main().frameGeometry()};
    for (int start = 0; start < 3; ++start) {
        ASSERT_TRUE(scope.main().close());
        scope.program.reset();
        Settings = TSettings();
        scope.start();
        QCoreApplication::processEvents();
        seen.push_back(scope.main().frameGeometry());
    }
    for (const QRect &place : seen)
        EXPECT_EQ(place, seen.front());
}

// A file named on the command line that is no database: the user is told which
// one, the remembered database opens instead and stays remembered, and the
// file is never written.
TEST(ProgramRestartJourney, AnUnreadableFileOnTheCommandLineLeavesTheRememberedDatabase)
{
    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("journey-restart-remembered"));
    scope.start({database});
    const int recipes = scope.data().Recipes().Count();
    ASSERT_GT(recipes, 0);
    ASSERT_TRUE(scope.main().close());
    scope.program.reset();

    const QString text = TestEnvironment::makeTempFolder(QStringLiteral("journey-restart-text")) + QStringLiteral("/x.rez");
    const QByteArray textBytes("Ein Einkaufszettel, keine Rezepte.\n");
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(textBytes);
    }
    Settings = TSettings();
    scope.prompts.Clear();
    scope.start({text});
    const QList<TPromptRecord> &asked = scope.prompts.Asked();
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(),
                            [&text](const TPromptRecord &record) { return record.Text == ReadErrorText(text); }));
    EXPECT_TRUE(SameFilePath(Settings.Current_FileName, database)) << Settings.Current_FileName.toStdString();
    EXPECT_EQ(scope.data().Recipes().Count(), recipes);
    EXPECT_TRUE(scope.main().windowTitle().endsWith(QStringLiteral(" - Beispiel.rez")))
        << scope.main().windowTitle().toStdString();

    // A change saved goes into the remembered database.
    scope.data().Recipes().Add()->SetName(QStringLiteral("Bratkartoffeln"));
    scope.action("mItemDatSpeichern")->trigger();
    ASSERT_FALSE(scope.data().RecipeDBModified());
    ASSERT_TRUE(scope.main().close());
    scope.program.reset();
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), textBytes);
    EXPECT_EQ(QDir(QFileInfo(text).path()).entryList(QDir::Files), QStringList{QStringLiteral("x.rez")});

    Settings = TSettings();
    scope.start();
    EXPECT_TRUE(SameFilePath(Settings.Current_FileName, database));
    EXPECT_NE(scope.data().Recipes().FindByName(QStringLiteral("Bratkartoffeln")), nullptr);
}

namespace {

// The window the command opens beside the main window, shown on the screen.
QWidget *openedBeside(TProgramScope &scope, const char *command)
{
    scope.action(command)->trigger();
    QWidget *opened = nullptr;
    const bool shown = QTest::qWaitFor([&] {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != &scope.main() && window->isVisible() && !window->isModal() && StandsBeside(*window))
                opened = window;
        return opened != nullptr;
    });
    return shown && QTest::qWaitForWindowExposed(opened) ? opened : nullptr;
}

} // namespace

// The windows beside the main window open wholly on the screen the first time,
// and the food table opened again comes back where the user left it.
TEST(ProgramRestartJourney, WindowsOpenedTheFirstTimeLieOnTheScreen)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-first-windows"))});
    TProgramScope::waitForTheStartInfoToGo();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char *command : {"mItemAnsSpeiseplan", "mItemAnsEinkaufsliste", "mItemAnsLebensmitteltabelle",
                                "mItemAnsErnaehrungsKalender"}) {
        SCOPED_TRACE(command);
        QPointer<QWidget> window = openedBeside(scope, command);
        ASSERT_NE(window, nullptr);
        QCoreApplication::processEvents();
        EXPECT_TRUE(area.contains(window->frameGeometry()))
            << window->objectName().toStdString() << " at " << window->frameGeometry().x() << ","
            << window->frameGeometry().y() << " " << window->frameGeometry().width() << "x"
            << window->frameGeometry().height();
        if (std::string(command) == "mItemAnsLebensmitteltabelle") {
            const QPoint moved = area.topLeft() + QPoint(37, 23);
            window->move(moved);
            QCoreApplication::processEvents();
            const QPoint frame = window->frameGeometry().topLeft();
            ASSERT_TRUE(window->close());
            window = openedBeside(scope, command);
            ASSERT_NE(window, nullptr);
            QCoreApplication::processEvents();
            EXPECT_EQ(window->frameGeometry().topLeft(), frame);
        }
        ASSERT_TRUE(window->close());
    }
}
