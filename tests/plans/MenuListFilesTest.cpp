/*
 * Tests the meal-plan window's file commands: open, new, save as, save, reopening from the history
 * menu and the automatic plan. The fixture makes a temporary folder per test, writes one-menu plan
 * files there with writePlanFile and builds an unsaved two-menu plan with unsavedPlan. Tests queue
 * chosen files and answers in prompts before calling a command, so their order must match the
 * order the window asks; afterwards askedTexts() gives the text of every recorded prompt in order,
 * compared along with plan, tree, caption and history.
 */
#include "ControlLookup.h"
#include "MenuListTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "model/RecipeFilter.h"
#include "plans/MealPlanWindows.h"
#include "util/slots/PlanSlots.h"
#include "util/slots/RecipeSlots.h"

#include <QFile>
#include <QMenu>

namespace {

struct MenuListFilesTest : MenuListWindowTest {
    QString folder;

    void SetUp() override
    {
        MenuListWindowTest::SetUp();
        folder = TestEnvironment::makeTempFolder(QStringLiteral("menu-files"));
    }
    // A plan file of one menu with the recipe, written beside the open plan.
    QString writePlanFile(const QString &name, const TRecipe *recipe)
    {
        TMenuList other;
        // Dated 01.04., so a loaded file's menu is told apart from the 05.03. entries of the open
        // plan.
        other.Add(recipe, day(2025, 4, 1), TMeal::Lunch, TRecipeType::rtMainCourse);
        const QString file = folder + QLatin1Char('/') + name;
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a helper that returns
        // a value.
        EXPECT_EQ(other.SaveToFile(file), TFileResult::Success);
        return file;
    }
    // Two unsaved menus on 05.03.
    void unsavedPlan()
    {
        const TRecipe *recipe = addRecipe(QStringLiteral("Eintopf"));
        addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
        addEntry(recipe, day(2025, 3, 5), TMeal::Supper);
    }
    [[nodiscard]] QStringList askedTexts() const
    {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked())
            texts << record.Text;
        return texts;
    }
};

// Asked before a modified plan is replaced.
const QString SaveQuestion = QStringLiteral("Möchten Sie die Änderungen am aktuellen Speiseplan zuerst speichern?");

} // namespace

TEST_F(MenuListFilesTest, OpenAsksTheSaveQuestionAfterTheFileWasChosen)
{
    unsavedPlan();
    const QString file = writePlanFile(QStringLiteral("April.men"), data.Recipes().Items(0));
    open();
    // An empty file answer cancels the file dialog; the file prompt is then the only one recorded.
    prompts.AnswerFile(QString());
    window->MItemPlnOeffnenClick();
    ASSERT_EQ(prompts.Asked().size(), 1) << "a cancelled file dialog asks nothing";
    EXPECT_EQ(prompts.Asked().front().What, TPromptKind::OpenFile);
    EXPECT_EQ(prompts.Asked().front().Text, QStringLiteral("Speiseplan laden"));

    prompts.Clear();
    prompts.AnswerFile(file);
    // With a file chosen, the save question follows and Nein discards the unsaved plan; the loaded
    // plan is unmodified, names the caption, heads the history and is stored in
    // Settings.Menulist_FileName.
    prompts.Answer(TModalResult::mrNo);
    window->MItemPlnOeffnenClick();
    EXPECT_EQ(askedTexts(), (QStringList{QStringLiteral("Speiseplan laden"), SaveQuestion}));
    ASSERT_EQ(data.MenuList().Count(), 1);
    EXPECT_EQ(data.MenuList().Items(0)->Date(), day(2025, 4, 1));
    EXPECT_FALSE(window->SaveEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Speiseplan - April.men"));
    EXPECT_EQ(window->FileHistory(), QStringList{file});
    EXPECT_EQ(Settings.Menulist_FileName, file);
}

TEST_F(MenuListFilesTest, AFailedSaveAfterJaKeepsThePlanOnOpenAndNew)
{
    unsavedPlan();
    const QString file = writePlanFile(QStringLiteral("April.men"), data.Recipes().Items(0));
    // The subfolder fehlt is never created, so writing there fails.
    const QString unwritable = folder + QStringLiteral("/fehlt/Plan.men");
    open();
    // Queued in asking order: the file to open, Ja to save first, then the save-as target.
    prompts.AnswerFile(file);
    prompts.Answer(TModalResult::mrYes);
    prompts.AnswerFile(unwritable);
    window->MItemPlnOeffnenClick();
    // The write error is reported and the open stops, keeping the two unsaved entries, their tree
    // rows and the modified state.
    EXPECT_TRUE(askedTexts().contains(QStringLiteral("Fehler beim Schreiben der Datei \"%1\".").arg(unwritable)));
    EXPECT_EQ(entriesOn(day(2025, 3, 5)), 2) << "the plan is not replaced";
    EXPECT_EQ(tree().rowCount(dayRow(0)), 2);
    EXPECT_TRUE(window->SaveEnabled());

    prompts.Answer(TModalResult::mrYes);
    prompts.AnswerFile(unwritable);
    window->MItemPlnNeuClick();
    EXPECT_EQ(data.MenuList().Count(), 2) << "New stops too";

    // Nein discards the plan, so New empties plan and tree and resets the caption.
    prompts.Answer(TModalResult::mrNo);
    window->MItemPlnNeuClick();
    EXPECT_EQ(data.MenuList().Count(), 0);
    EXPECT_EQ(tree().rowCount(), 0);
    EXPECT_FALSE(window->SaveEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Speiseplan - [unbenannt]"));
}

TEST_F(MenuListFilesTest, AFileThatIsNoMealPlanLeavesPlanAndTree)
{
    unsavedPlan();
    // A real plan cut short inside its menus, and a file of another kind.
    const QString cut = writePlanFile(QStringLiteral("Kurz.men"), data.Recipes().Items(0));
    // Cutting 40 bytes off the end leaves a file that begins as a plan but ends inside its menus.
    QFile::resize(cut, QFileInfo(cut).size() - 40);
    const QString foreign = folder + QStringLiteral("/Notizen.men");
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Einkaufszettel: Mehl, Zucker, Eier");
    }
    open();
    for (const QString &file : {foreign, cut}) {
        SCOPED_TRACE(file.toStdString());
        prompts.Clear();
        prompts.AnswerFile(file);
        prompts.Answer(TModalResult::mrNo);
        // Nein to the save question comes before the file is read, so the failed read must leave
        // the modified plan and its tree as they were.
        window->MItemPlnOeffnenClick();
        EXPECT_EQ(askedTexts().last(), QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(file));
        EXPECT_EQ(entriesOn(day(2025, 3, 5)), 2);
        EXPECT_TRUE(data.MenuList().Modified()) << "the unsaved changes are still there";
        ASSERT_EQ(tree().rowCount(), 1);
        EXPECT_EQ(tree().rowCount(dayRow(0)), 2);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Speiseplan - [unbenannt] *"));
    }
}

TEST_F(MenuListFilesTest, ReopenTakesAHistoryFileAndSkipsADeletedOne)
{
    const TRecipe *recipe = addRecipe(QStringLiteral("Eintopf"));
    const QString kept = writePlanFile(QStringLiteral("Mai.men"), recipe);
    const QString gone = writePlanFile(QStringLiteral("Juni.men"), recipe);
    addEntry(recipe, day(2025, 3, 5), TMeal::Lunch);
    open();
    // gone comes first in the history, kept second.
    window->FileHistory() = {gone, kept};
    // Showing the menu fills the submenu from the history: each action's status tip holds the full
    // path and its text a numbered file name.
    showMenu(&ControlNamed<QMenu>(*window, "menuSpeiseplan"));
    ASSERT_EQ(ControlNamed<QMenu>(*window, "mItemPlnNeuOeffnen").actions().size(), 2);
    EXPECT_EQ(ControlNamed<QMenu>(*window, "mItemPlnNeuOeffnen").actions().at(1)->statusTip(), kept);
    EXPECT_EQ(ControlNamed<QMenu>(*window, "mItemPlnNeuOeffnen").actions().at(1)->text(),
              QStringLiteral("&2: Mai.men"));

    QFile::remove(gone);
    // Triggering the deleted file asks nothing and keeps the open plan's entry.
    ControlNamed<QMenu>(*window, "mItemPlnNeuOeffnen").actions().at(0)->trigger();
    EXPECT_TRUE(prompts.Asked().isEmpty()) << "a deleted file does nothing";
    EXPECT_EQ(entriesOn(day(2025, 3, 5)), 1);

    prompts.Answer(TModalResult::mrNo);
    ControlNamed<QMenu>(*window, "mItemPlnNeuOeffnen").actions().at(1)->trigger();
    EXPECT_EQ(askedTexts(), QStringList{SaveQuestion});
    EXPECT_EQ(entriesOn(day(2025, 4, 1)), 1);
    // The reopened file moves to the top of the history.
    EXPECT_EQ(window->FileHistory().front(), kept);
}

TEST_F(MenuListFilesTest, SaveAsPutsTheFileAtTheTopOfTheHistory)
{
    unsavedPlan();
    // Given without an extension; the saved file gets ".men" appended, and that name heads the
    // history and the caption.
    const QString file = folder + QStringLiteral("/Woche");
    open();
    window->FileHistory() = {folder + QStringLiteral("/alt.men")};
    prompts.AnswerFile(file);
    window->MItemPlnSpeichernAlsClick();
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".men")));
    EXPECT_EQ(window->FileHistory().front(), file + QStringLiteral(".men"));
    EXPECT_FALSE(window->SaveEnabled());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Speiseplan - Woche.men"));

    addEntry(data.Recipes().Items(0), day(2025, 3, 6), TMeal::Lunch);
    EXPECT_TRUE(window->SaveEnabled());
    activate();
    // Ctrl+S saves under the name from Save As, so the count stays at the one file prompt.
    QTest::keyClick(&ControlNamed<TMenuTreeView>(*window, "vtMenus"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(prompts.Asked().size(), 1) << "Speichern keeps the name without asking";
    EXPECT_FALSE(window->SaveEnabled());
}

TEST_F(MenuListFilesTest, AutomaticPlanAsksBeforeItAddsToPresentMenus)
{
    Settings.Courses[2] = 1;
    for (const char *name : {"Eintopf", "Gulasch", "Risotto", "Lasagne"})
        addRecipe(QString::fromLatin1(name))->SetTypes({TRecipeType::rtMainCourse});
    addEntry(data.Recipes().Items(0), day(2025, 3, 5), TMeal::Supper);
    std::vector<TRecipeFilterRun> runs;
    QWidget *opener = nullptr;
    // The filter slot records each run and the asking widget, then sets 11.–12.03., lunch only and
    // main course only, and reports acceptance.
    TestSlots().Fill(RecipeSlots().RunRecipeFilterDialog, [&runs, &opener](TRecipeFilter &, TRecipeFilterRun &run,
                                                                           QWidget *asking) {
        // The run is copied before it is changed, so runs keeps what the window proposed.
        runs.push_back(run);
        opener = asking;
        run.FirstDay = day(2025, 3, 11);
        run.LastDay = day(2025, 3, 12);
        run.Meals = 1 << int(TMeal::Lunch);
        run.Courses = 1 << int(TRecipeType::rtMainCourse);
        return true;
    });
    open();

    // Abbruch to the first question stops before the filter dialog opens.
    prompts.Answer(TModalResult::mrCancel);
    window->Action(TMenuListAction::SBCreate)->trigger();
    EXPECT_TRUE(runs.empty()) << "Abbruch changes nothing";
    EXPECT_EQ(data.MenuList().Count(), 1);

    // Nein keeps the present entry; two days with one meal and one course add one main course per
    // day, giving 1 + 2 = 3 menus on 3 days.
    prompts.Answer(TModalResult::mrNo);
    window->Action(TMenuListAction::SBCreate)->trigger();
    EXPECT_EQ(askedTexts().last(), QStringLiteral("Der aktuelle Speiseplan enthält bereits Menüs. "
                                                  "Soll der Speiseplan zuerst gelöscht werden?"));
    ASSERT_EQ(runs.size(), 1U);
    EXPECT_EQ(opener, window.get()) << "the filter dialog belongs to the plan";
    EXPECT_EQ(runs.front().FirstDay, day(2025, 3, 11)) << "the first day proposed is tomorrow";
    ASSERT_EQ(data.MenuList().Count(), 3) << "Nein keeps the present menu and adds one per day";
    EXPECT_EQ(entriesOn(day(2025, 3, 5)), 1);
    for (int i = 1; i < 3; ++i) {
        const TMenuListItem *generated = data.MenuList().Items(i);
        EXPECT_EQ(generated->Meal(), TMeal::Lunch);
        EXPECT_EQ(generated->Course(), TRecipeType::rtMainCourse);
        EXPECT_EQ(generated->Date(), day(2025, 3, 10 + i));
    }
    EXPECT_EQ(window->StatusText(0), QStringLiteral("3 Menüs, 3 Tage"));

    // Ja clears the plan through New, which asks its own save question, answered Nein; only the 2
    // newly generated menus remain.
    prompts.Answer(TModalResult::mrYes);
    prompts.Answer(TModalResult::mrNo);
    window->Action(TMenuListAction::SBCreate)->trigger();
    EXPECT_EQ(askedTexts().last(), SaveQuestion) << "Ja runs New with its save question";
    EXPECT_EQ(data.MenuList().Count(), 2);
    EXPECT_EQ(entriesOn(day(2025, 3, 5)), 0);
}

TEST_F(MenuListFilesTest, TheMainWindowStartsANewPlanThroughTheSlot)
{
    unsavedPlan();
    TMealPlanWindows windows(data);
    // An empty file name shows the window without loading a file, so the unsaved plan stays.
    PlanSlots().OpenMealPlan(QString());
    ASSERT_NE(windows.Window(), nullptr);
    prompts.Answer(TModalResult::mrNo);
    // NewMealPlan asks the save question, and Nein discards the plan and empties the tree.
    PlanSlots().NewMealPlan();
    EXPECT_EQ(askedTexts(), QStringList{SaveQuestion});
    EXPECT_EQ(data.MenuList().Count(), 0);
    EXPECT_EQ(windows.Window()->Tree().rowCount(), 0);
}
