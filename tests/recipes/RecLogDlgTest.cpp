/*
 * Tests the recipe log: the statistics class that turns log lines into filter lists, a day tree
 * and calendar colours, its sort and bar-width helpers, and the log window end to end with
 * reading, saving, importing, prompts and program slots. RecipeLogFixture fixes the clock, points
 * the settings at a database file in a fresh temporary folder, deletes any leftover log and user
 * settings, and builds one recipe in a coloured group and one without a group. Log lines come from
 * line() and are written with a header naming the database. RecipeLogWindow opens the window after
 * the log is written, so the window reads that file when it opens. Each test scripts prompt
 * answers before the call that asks and then reads the recorded questions.
 */
#include "ControlLookup.h"
#include "MenuClicks.h"
#include "StoreTestSupport.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "controls/CheckListBox.h"
#include "controls/ColorRoutines.h"
#include "controls/HelpRouter.h"
#include "controls/QZPeriodSelector.h"
#include "controls/QZYearCalendar.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DateTimeValue.h"
#include "platform/MachineFaults.h"
#include "recipes/RecLogDlg.h"
#include "recipes/RecLogTreeModel.h"
#include "recipes/RecLogWidgets.h"
#include "recipes/RecipeLogStatistics.h"
#include "store/Data.h"
#include "store/DatabaseFileNames.h"
#include "util/ProgramFolders.h"
#include "util/ProgramUtilities.h"
#include "util/PromptService.h"
#include "util/RecipeLogEntry.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QScopeGuard>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTreeView>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Converts a calendar date to the whole-number day that log entries carry and the calendar looks
// up.
std::int32_t dayOf(int year, int month, int day)
{
    return std::int32_t(DateTimeValue::fromDate(QDate(year, month, day)));
}

// 10 March of the year the clock shows.
const std::int32_t D = dayOf(2026, 3, 10);
// A day that holds only the grouped recipe is painted in this colour.
const QColor GroupColor(0x20, 0x80, 0xE0);

// Members are initialised in declaration order, so prompts must stay above scopedPrompts, which is
// built from it.
struct RecipeLogFixture : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    TData data;
    QString db;
    TRecipeGroup *baking = nullptr;
    TRecipe *cake = nullptr;
    TRecipe *pan = nullptr;

    void SetUp() override
    {
        // Every window test sees the same time; the empty log falls back to this year in the
        // period selector and the calendar.
        Clock::setTimeSource([] { return QDateTime(QDate(2026, 6, 15), QTime(12, 0)); });
        // The umlaut in the database name is checked later as a single CP1252 byte in the saved
        // header.
        db = TestEnvironment::makeTempFolder(QStringLiteral("reclog")) + QStringLiteral("/Küche.rez");
        Settings.Current_FileName = db;
        // Each test starts without a log or user settings; writeLog creates the log where a test
        // needs one.
        QFile::remove(TRecLogDlg::LogFileName());
        QFile::remove(UserSettingsFile());
        baking = data.RecipeGroups().Add();
        baking->SetName(QStringLiteral("Backwaren"));
        baking->SetColor(GroupColor);
        cake = data.Recipes().Add();
        cake->SetName(QStringLiteral("Apfelkuchen"));
        cake->AddGroup(baking);
        // Gives the cake the kind "Kuchen" in its group, which the hint and the import tests
        // expect back.
        cake->AddGroupKind(QStringLiteral("Backwaren"), QStringLiteral("Kuchen"));
        pan = data.Recipes().Add();
        // This recipe has no group, so its entries land in the "[ohne]" group with ID 0.
        pan->SetName(QStringLiteral("Zucchinipfanne"));
    }
    void TearDown() override
    {
        // An empty source restores the real clock for later tests.
        QFile::remove(TRecLogDlg::LogFileName());
        Clock::setTimeSource({});
    }

    // Group fields are filled only when the recipe has a main group, so lines for the pan carry no
    // group.
    QString line(const TRecipe &recipe, std::int32_t day, const QString &kind = QString()) const
    {
        TLogEntry entry;
        entry.ID = recipe.ID();
        entry.Name = recipe.Name();
        entry.Kind = kind;
        if (const TRecipeGroup *group = recipe.MainGroup()) {
            entry.GroupID = group->ID();
            entry.GroupName = group->Name();
        }
        entry.Day = day;
        return LogEntryToStr(entry);
    }
    // The folder is created first because SaveListWithHeader writes into it; a failed ASSERT here
    // returns only from this helper, and the test goes on with the failure recorded.
    void writeLog(const QStringList &lines) const
    {
        QDir().mkpath(UserDataFolder());
        ASSERT_TRUE(SaveListWithHeader(TRecLogDlg::LogFileName(), db, lines));
    }
    // Every row of the tree as "text" with its children indented by blanks.
    static QStringList treeRows(const QAbstractItemModel &model, const QModelIndex &parent = {}, int depth = 0)
    {
        QStringList rows;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            rows << QString(depth, QLatin1Char(' ')) + index.data().toString();
            rows << treeRows(model, index, depth + 1);
        }
        return rows;
    }
    static QStringList itemTexts(const TCheckListBox &list)
    {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row)
            texts << list.item(row)->text();
        return texts;
    }
    // The text of every recorded question, in the order asked.
    QStringList askedTexts() const
    {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked())
            texts << record.Text;
        return texts;
    }
};

// An empty subclass that only names the statistics tests apart from the window tests.
struct RecipeLogStatistics : RecipeLogFixture {};

struct RecipeLogWindow : RecipeLogFixture {
    std::unique_ptr<TRecLogDlg> window;

    // Waits until the window is exposed, so geometry-based checks such as the calendar cells hold;
    // a failed wait returns only from this helper.
    void open()
    {
        window = std::make_unique<TRecLogDlg>(data, nullptr);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        // Closing with unsaved changes asks first, so an Ok answer is queued before closing; the
        // window is then destroyed before the base teardown removes the log.
        if (window && window->isVisible()) {
            prompts.Answer(TModalResult::mrOk);
            window->close();
        }
        window.reset();
        RecipeLogFixture::TearDown();
    }
    // The save action is enabled exactly while the tests expect unsaved changes.
    [[nodiscard]] bool saveEnabled() const { return window->Action(TRecLogAction::SBLogSave)->isEnabled(); }
    [[nodiscard]] QPoint dayCentre(std::int32_t day) const
    {
        int column = 0;
        int row = 0;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(ControlNamed<TQZYearCalendar>(*window, "calYear").DateToCell(day, column, row));
        return ControlNamed<TQZYearCalendar>(*window, "calYear").CellRect(column, row).center();
    }
};

} // namespace

// Three lines: the cake on D with its kind, the cake again under an ID the database lacks, and the
// pan on the next day.
TEST_F(RecipeLogStatistics, ThreeLinesGiveCountsTreeAndDayColours)
{
    // The second line names the cake by an identifier the database does not know.
    TLogEntry unknown;
    unknown.ID = 4711;
    unknown.Name = cake->Name();
    unknown.Day = D;
    QStringList lines{line(*cake, D, QStringLiteral("Kuchen")), LogEntryToStr(unknown), line(*pan, D + 1)};
    TRecipeLogStatistics statistics(data.Recipes());
    // Fill rewrites the lines in place, which the check of lines[1] relies on.
    TLogFilterLists lists = statistics.Fill(lines);

    // It takes the identifiers and the kind; the group's name stays as it was.
    unknown.ID = cake->ID();
    unknown.GroupID = baking->ID();
    unknown.Kind = QStringLiteral("Kuchen");
    EXPECT_EQ(lines[1], LogEntryToStr(unknown));
    const QString groupID = GeneralFloatText(baking->ID());
    // The cake counts 2 because the second line now resolves to it; RecipeMax is the largest
    // count, here 2.
    ASSERT_EQ(lists.Recipes.size(), 2u);
    EXPECT_EQ(lists.Recipes[0].Text, QStringLiteral("Apfelkuchen;") + GeneralFloatText(cake->ID()) + ';' + groupID);
    EXPECT_EQ(lists.Recipes[0].Count, 2);
    EXPECT_EQ(lists.Recipes[1].Text, QStringLiteral("Zucchinipfanne;") + GeneralFloatText(pan->ID()) + ";0");
    EXPECT_EQ(lists.Recipes[1].Count, 1);
    ASSERT_EQ(lists.Groups.size(), 2u);
    EXPECT_EQ(lists.Groups[0].Text, QStringLiteral("Backwaren;") + groupID);
    EXPECT_EQ(lists.Groups[0].Count, 2);
    // Lines without a group are gathered under "[ohne]" with ID 0.
    EXPECT_EQ(lists.Groups[1].Text, QStringLiteral("[ohne];0"));
    EXPECT_EQ(lists.Groups[1].Count, 1);
    EXPECT_EQ(lists.RecipeMax, 2);

    // Only checked items are shown, so both recipes are checked before Show.
    for (TLogFilterItem &item : lists.Recipes)
        item.Checked = true;
    TRecLogTreeModel tree(data.ILGroups(), int(data.ILDefault().size()));
    // Fatal mode aborts at the first breach of the model rules while Show fills the tree.
    QAbstractItemModelTester tester(&tree, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const TLogYearView view = statistics.Show(TLogDataType::Recipes, lists.Recipes, 2026, tree, false);
    // Rows go day, then group, then recipe; the pan has no group and sits directly under its day.
    EXPECT_EQ(RecipeLogFixture::treeRows(tree),
              (QStringList{QStringLiteral("10.03.2026"), QStringLiteral(" Backwaren"), QStringLiteral("  Apfelkuchen"),
                           QStringLiteral("11.03.2026"), QStringLiteral(" Zucchinipfanne")}));
    EXPECT_EQ(tree.RecipeCount(), 2);
    // YearEntries counts all three lines, including the rewritten one.
    EXPECT_EQ(view.YearEntries, 3);
    const int dayOfYear = DateTimeValue::toDate(D).dayOfYear();
    // DayColors is indexed by day of the year: the cake's day takes the group colour, the pan's
    // day is silver, and the day after holds nothing.
    EXPECT_EQ(view.DayColors[std::size_t(dayOfYear)], fromQColor(GroupColor));
    EXPECT_EQ(view.DayColors[std::size_t(dayOfYear + 1)], clSilver);
    EXPECT_EQ(view.DayColors[std::size_t(dayOfYear + 2)], clNone);
    EXPECT_EQ(view.MinYear, 2026);
    EXPECT_EQ(view.MaxYear, 2026);
}

// By name, items compare by bytes: uppercase "Birnen" and "Zucchini" come before lowercase
// "apfel", and "Äpfel" sorts after all ASCII letters. By frequency, counts run 5, 3, 3, 1, and the
// two with count 3 keep their input order. The "+" shows that the checked flag moves with its
// item.
TEST_F(RecipeLogStatistics, SortByBytesOrByFrequency)
{
    const std::vector<TLogFilterItem> items{{QStringLiteral("Äpfel;1;0"), 3, true},
                                            {QStringLiteral("Zucchini;2;0"), 5, false},
                                            {QStringLiteral("Birnen;3;0"), 3, false},
                                            {QStringLiteral("apfel;4;0"), 1, false}};
    const auto sorted = [&items](TLogFilterSort mode) {
        std::vector<TLogFilterItem> copy = items;
        TRecipeLogStatistics::Sort(copy, mode);
        QStringList names;
        for (const TLogFilterItem &item : copy)
            names << LogItemField(item.Text, 0) + (item.Checked ? QStringLiteral("+") : QString());
        return names;
    };
    EXPECT_EQ(sorted(TLogFilterSort::Name), (QStringList{QStringLiteral("Birnen"), QStringLiteral("Zucchini"),
                                                         QStringLiteral("apfel"), QStringLiteral("Äpfel+")}));
    EXPECT_EQ(sorted(TLogFilterSort::Frequency), (QStringList{QStringLiteral("Zucchini"), QStringLiteral("Äpfel+"),
                                                              QStringLiteral("Birnen"), QStringLiteral("apfel")}));
}

// The width is 30 pixels times count over maximum: 2 of 2 is 30, 1 of 4 is 7.5 and gives 8, 1 of
// 12 is 2.5 and gives 2, 1 of 60 is 0.5 and gives 0, so the cases expect halves to go to the even
// neighbour. A zero maximum gives 0.
TEST(RecipeLogFilterBar, WidthIsTheShareOfThirtyPixels)
{
    const std::tuple<int, int, int> cases[] = {{2, 2, 30}, {1, 4, 8}, {1, 12, 2}, {1, 0, 0}, {3, 3, 30}, {1, 60, 0}};
    for (const auto &[count, maximum, width] : cases)
        EXPECT_EQ(TLogFilterDelegate::BarWidth(count, maximum), width) << count << "/" << maximum;
}

// SetUp removed the log, so the window starts empty; clearing an empty log asks nothing and leaves
// saving disabled.
TEST_F(RecipeLogWindow, AnEmptyLogShowsNothingAndOffersNothing)
{
    open();
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblCount").text(), QStringLiteral("0 von 0 Einträgen"));
    EXPECT_FALSE(saveEnabled());
    window->ClearLog();
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(ControlNamed<TCheckListBox>(*window, "clbRecipes").count(), 0);
    EXPECT_EQ(ControlNamed<TCheckListBox>(*window, "clbGroups").count(), 0);
    EXPECT_EQ(window->TreeModel()->rowCount(), 0);
    EXPECT_EQ(ControlNamed<TQZPeriodSelector>(*window, "selPeriod").MinYear(), 2026);
    EXPECT_EQ(ControlNamed<TQZPeriodSelector>(*window, "selPeriod").MaxYear(), 2026);
    EXPECT_EQ(ControlNamed<TQZYearCalendar>(*window, "calYear").Year(), 2026);
}

// Without the help pages the menu bar holds no empty "Hilfe".
TEST_F(RecipeLogWindow, NoHelpMenuWithoutTheHelpPages)
{
    // A precondition of the environment, checked rather than assumed.
    ASSERT_FALSE(HelpAvailable());
    open();
    const QStringList titles = MenuClicks::ShownTitles(*window->findChild<QMenuBar *>());
    EXPECT_FALSE(titles.isEmpty());
    EXPECT_FALSE(titles.contains(QStringLiteral("Hilfe"))) << titles.join(QLatin1Char(' ')).toStdString();
}

// The test clears the log, makes a refresh add a line, fails one save against a read-only folder
// and then saves for real, comparing the file byte by byte.
TEST_F(RecipeLogWindow, SaveWritesTheLogBesideItselfAndAFailureKeepsTheOldFile)
{
    writeLog({line(*cake, D)});
    open();
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblCount").text(), QStringLiteral("1 von 1 Einträgen"));
    // A temporary folder of its own: other programs write into the system's meanwhile.
    const QByteArray systemTemporary = qgetenv("TMPDIR");
    // The scope guard puts the old value back, or unsets the variable when there was none,
    // whichever way the test ends.
    qputenv("TMPDIR", QFile::encodeName(TestEnvironment::makeTempFolder(QStringLiteral("reclog-temporary"))));
    const auto restoreTemporary = qScopeGuard([&systemTemporary] {
        if (systemTemporary.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", systemTemporary);
    });
    const QStringList temporary = QDir(QDir::tempPath()).entryList(QDir::Files);
    // Confirms the question that clearing a non-empty log asks.
    prompts.Answer(TModalResult::mrOk);
    window->ClearLog();
    EXPECT_TRUE(saveEnabled());
    window->ImportLog(); // cancelled: the file dialog has no answer
    prompts.Clear();
    // A new usage date that the refresh turns into a log line.
    cake->AddUsageDate(D + 3);
    window->RefreshLog();
    EXPECT_FALSE(window->Lines().isEmpty());

    const QByteArray before = FileBytes(TRecLogDlg::LogFileName());
    {
        // The folder is writable again once this block ends.
        ReadOnlyFolder readOnly(QFileInfo(TRecLogDlg::LogFileName()).absolutePath());
        window->SaveLog();
    }
    // The failed save shows one message, leaves the file's bytes as they were and keeps saving
    // enabled.
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("Die Änderungen am Rezept-Logbuch konnten nicht gespeichert werden!\n\n")
                                        + WriteErrorText(TRecLogDlg::LogFileName())});
    EXPECT_EQ(FileBytes(TRecLogDlg::LogFileName()), before);
    EXPECT_TRUE(saveEnabled());

    window->SaveLog();
    EXPECT_FALSE(saveEnabled());
    // The expected file is the database path, an empty line, then one line per entry, each ended
    // by CR LF and encoded in CP1252.
    QByteArray expected = Cp1252::encode(db) + "\r\n\r\n";
    for (const QString &text : window->Lines())
        expected += Cp1252::encode(text) + "\r\n";
    EXPECT_TRUE(expected.contains("K\xFC" "che.rez\r\n"));
    EXPECT_EQ(FileBytes(TRecLogDlg::LogFileName()), expected);
    // The save leaves no stray files in the temporary folder and no second file with the log's
    // base name in the user data folder.
    EXPECT_EQ(QDir(QDir::tempPath()).entryList(QDir::Files), temporary);
    const QString logName = QFileInfo(TRecLogDlg::LogFileName()).fileName();
    EXPECT_EQ(QDir(UserDataFolder()).entryList({QFileInfo(logName).completeBaseName() + QLatin1Char('*')}, QDir::Files),
              QStringList{logName});
}

// A log the program may not read, or that memory ran short for, is told as
// every document is and never saved over.
TEST_F(RecipeLogWindow, ALogThatCannotBeReadIsToldAndNeverSavedOver)
{
    writeLog({line(*cake, D)});
    const QString logFile = TRecLogDlg::LogFileName();
    const QByteArray before = FileBytes(logFile);
    const QString unread = QStringLiteral("Die Datei \"%1\" ist vorhanden, konnte aber nicht gelesen werden.\n\n"
                                          "Das Rezept-Logbuch wird nicht gespeichert, damit der Inhalt der Datei "
                                          "nicht verloren geht.")
                               .arg(logFile);
    // Runs once with a file the program may not read and once with a read that fails for lack of
    // memory; both must produce the same refusal to save.
    for (const bool outOfMemory : {false, true}) {
        SCOPED_TRACE(outOfMemory ? "out of memory" : "not readable");
        const QString told =
            outOfMemory ? unread + QStringLiteral("\n\nDer Arbeitsspeicher reicht zum Einlesen der Datei nicht aus; "
                                                  "das Einlesen wurde abgebrochen.")
                        : unread;
        prompts.Clear();
        if (outOfMemory) {
            // The memory fault is armed only while the window opens; the empty pattern disarms it
            // again.
            FileMemoryFaults::FailReadsEndingWith(QStringLiteral(".log"));
            open();
            FileMemoryFaults::FailReadsEndingWith(QString());
        } else {
            UnreadableFile unreadable(logFile);
            ActingAsUser user;
            open();
        }
        EXPECT_EQ(askedTexts(), QStringList{told});
        EXPECT_EQ(ControlNamed<QLabel>(*window, "lblCount").text(), QStringLiteral("0 von 0 Einträgen"));
        prompts.Clear();
        cake->AddUsageDate(D + 3);
        window->RefreshLog();
        ASSERT_TRUE(saveEnabled());
        window->SaveLog();
        // Saving repeats the message and leaves the old bytes untouched, although the refresh made
        // the log dirty.
        EXPECT_EQ(askedTexts(), QStringList{told});
        EXPECT_EQ(FileBytes(logFile), before);
        prompts.Answer(TModalResult::mrNo);
        window->close();
    }
}

TEST_F(RecipeLogWindow, ImportAddsNewLinesOnceAndRefusesTheOwnLog)
{
    writeLog({});
    open();
    // The first recorded question is the file choice, so value(1) is the message that follows it,
    // or empty if none came.
    const auto import = [&](const QString &file) {
        prompts.Clear();
        prompts.AnswerFile(file);
        window->ImportLog();
        return askedTexts().value(1);
    };
    const QString fixture = TestEnvironment::dataFile(QStringLiteral("recipelog/import.log"));
    // The fixture file adds three lines; its last line is resolved to the cake's ID, group and
    // kind.
    EXPECT_EQ(import(fixture), QStringLiteral("3 Einträge wurden importiert."));
    EXPECT_EQ(prompts.Asked().value(1).Kind, TMsgKind::Information);
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(window->Lines().size(), 3);
    TLogEntry entry;
    StrToLogEntry(window->Lines().last(), CurrentLogLayout, entry);
    EXPECT_TRUE(SameID(entry.ID, cake->ID()));
    EXPECT_TRUE(SameID(entry.GroupID, baking->ID()));
    EXPECT_EQ(entry.Kind, QStringLiteral("Kuchen"));
    // Importing the same file again adds nothing, since every line is already present.
    EXPECT_EQ(import(fixture), QStringLiteral("0 Einträge wurden importiert."));

    // Importing the log the window itself reads is refused with an error after the file question.
    EXPECT_EQ(import(TRecLogDlg::LogFileName()),
              QStringLiteral("Aus dem aktuellen Rezeptlogbuch kann nicht importiert werden."));
    EXPECT_EQ(askedTexts().value(0), QStringLiteral("Rezept-Logbuch auswählen"));
    EXPECT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked().value(1).Kind, TMsgKind::Error);

    // The old program-wide log has no header and the old line layout.
    EXPECT_EQ(import(TestEnvironment::dataFile(QStringLiteral("recipelog/KULINARO.LOG"))),
              QStringLiteral("2 Einträge wurden importiert."));
    // A missing file reports zero lines rather than an error.
    EXPECT_EQ(import(TestEnvironment::rootFolder() + QStringLiteral("/fehlt/kulinaro.log")),
              QStringLiteral("0 Einträge wurden importiert."));
}

// Two recipes in three lines, so the recipe list has two items and the tree three recipe nodes.
TEST_F(RecipeLogWindow, DoubleClickAndDataTypeChooseWhatShows)
{
    writeLog({line(*cake, D), line(*cake, D + 7), line(*pan, D + 1)});
    open();
    ASSERT_EQ(ControlNamed<TCheckListBox>(*window, "clbRecipes").count(), 2);
    EXPECT_EQ(window->RecipeNodeCount(), 3);
    // Double-clicking checks only that item and unchecks the others; item 1 is the pan.
    Q_EMIT ControlNamed<TCheckListBox>(*window, "clbRecipes")
        .itemDoubleClicked(ControlNamed<TCheckListBox>(*window, "clbRecipes").item(1));
    EXPECT_FALSE(ControlNamed<TCheckListBox>(*window, "clbRecipes").Checked(0));
    EXPECT_TRUE(ControlNamed<TCheckListBox>(*window, "clbRecipes").Checked(1));
    EXPECT_EQ(treeRows(*window->TreeModel()),
              (QStringList{QStringLiteral("11.03.2026"), QStringLiteral(" Zucchinipfanne")}));
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblCount").text(), QStringLiteral("1 von 3 Einträgen"));
    EXPECT_EQ(window->CurrentRecipe(), pan);
    window->ShowLogPage(1);
    // Switching to page 1 expands the first day node.
    EXPECT_TRUE(ControlNamed<QTreeView>(*window, "vtLogList").isExpanded(window->TreeModel()->index(0, 0)));

    // Group filtering hides the recipe list, checks both groups and so shows all three entries; no
    // single recipe is current then.
    window->Action(TRecLogAction::MItemFltRezeptgruppen)->trigger();
    EXPECT_TRUE(ControlNamed<TCheckListBox>(*window, "clbRecipes").isHidden());
    EXPECT_EQ(ControlNamed<TCheckListBox>(*window, "clbGroups").CheckedCount(), 2);
    EXPECT_EQ(window->RecipeNodeCount(), 3);
    EXPECT_EQ(ControlNamed<QLabel>(*window, "lblCount").text(), QStringLiteral("3 von 3 Einträgen"));
    EXPECT_EQ(window->CurrentRecipe(), nullptr);

    // Sorting by frequency puts the group with two entries ahead of "[ohne]" with one.
    window->Action(TRecLogAction::MItemFltSortHaeufigkeit)->trigger();
    EXPECT_EQ(itemTexts(ControlNamed<TCheckListBox>(*window, "clbGroups")).first(),
              QStringLiteral("Backwaren;") + GeneralFloatText(baking->ID()));
}

TEST_F(RecipeLogWindow, HoveringAColouredDayListsItsRecipes)
{
    // With kinds shown, a hint line reads "kind - name"; the pan has no kind and shows its name
    // alone.
    Settings.RecipeView.ShowKind = true;
    writeLog({line(*cake, D, QStringLiteral("Kuchen")), line(*pan, D + 1)});
    open();
    window->CalYearMouseMove(dayCentre(D));
    ASSERT_NE(window->HintForm(), nullptr);
    EXPECT_EQ(window->HintForm()->Texts(), QStringList{QStringLiteral("Kuchen - Apfelkuchen")});
    // The hint must not take focus away from the log window.
    EXPECT_FALSE(window->HintForm()->isActiveWindow());
    window->CalYearMouseMove(dayCentre(D + 1));
    EXPECT_EQ(window->HintForm()->Texts(), QStringList{QStringLiteral("Zucchinipfanne")});
    window->CalYearMouseMove(dayCentre(D + 2));
    // A day without entries closes the hint.
    EXPECT_EQ(window->HintForm(), nullptr);
}

TEST_F(RecipeLogWindow, ClosingWithUnsavedChangesAsksFirst)
{
    writeLog({line(*cake, D)});
    open();
    prompts.Answer(TModalResult::mrOk);
    window->ClearLog();
    // With no answer queued, the discard question is not confirmed and the window stays open.
    prompts.Clear();
    window->close();
    EXPECT_EQ(askedTexts(),
              QStringList{QStringLiteral("Sollen die Änderungen am Rezept-Logbuch wirklich verworfen werden?")});
    EXPECT_TRUE(window->isVisible());
    prompts.Answer(TModalResult::mrOk);
    window->close();
    EXPECT_FALSE(window->isVisible());
    // The discarded clear leaves the file as written: the header line, the empty line and one
    // entry, three line ends in all.
    EXPECT_EQ(FileBytes(TRecLogDlg::LogFileName()).count("\r\n"), 3);
}

TEST_F(RecipeLogWindow, TheSlotOpensTheWindowModally)
{
    writeLog({line(*cake, D)});
    // The slot opens the log on the program's data module.
    SetData(&data);
    const TWindowSlotScope registered = RegisterRecipeLog(WindowSlots());
    bool shown = false;
    // The timer fires inside the modal loop that ShowRecipeLog runs; closing the dialog there lets
    // the call return.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TRecLogDlg *>(QApplication::activeModalWidget());
        shown = dialog && dialog->Lines().size() == 1;
        if (dialog)
            dialog->close();
    });
    RecipeSlots().ShowRecipeLog();
    SetData(nullptr);
    EXPECT_TRUE(shown);
}

TEST_F(RecipeLogWindow, TheChosenRecipeShowsInTheMainWindow)
{
    std::vector<QString> calls;
    // Each slot only records its call, so the order of calls can be checked.
    TestSlots().Fill(MainWindowSlots().FocusRecipe, [&](const TRecipe *recipe) { calls.push_back(QStringLiteral("focus ") + recipe->Name()); });
    TestSlots().Fill(RecipeSlots().ShowRecipeText, [&](TRecipe *recipe) { calls.push_back(QStringLiteral("text ") + recipe->Name()); });
    QAction viewerToggle;
    viewerToggle.setCheckable(true);
    QObject::connect(&viewerToggle, &QAction::toggled, [&calls](bool down) { calls.push_back(down ? "down" : "up"); });
    TestSlots().Fill(RecipeSlots().RecipeTextToggle, [&viewerToggle] { return &viewerToggle; });
    writeLog({line(*cake, D), line(*pan, D + 1)});
    open();
    QAction *show = window->Action(TRecLogAction::MItemAnsRezeptAnzeigen);
    // Showing a recipe needs a current row in the recipe list.
    EXPECT_FALSE(show->isEnabled());
    ControlNamed<TCheckListBox>(*window, "clbRecipes").setCurrentRow(0);
    EXPECT_TRUE(show->isEnabled());
    show->trigger();
    // The viewer toggle is switched on first, then the main window focuses the recipe and its text
    // is shown.
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("down"), QStringLiteral("focus Apfelkuchen"),
                                           QStringLiteral("text Apfelkuchen")}));
    // Empties the slots filled above.
    TestSlots().Empty();
}

TEST_F(RecipeLogWindow, RefreshShortcutWorksRightAfterChoosingARecipe)
{
    writeLog({line(*cake, D)});
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ControlNamed<TCheckListBox>(*window, "clbRecipes").setCurrentRow(0);
    cake->AddUsageDate(D + 3);
    // F5 goes to the list right after the row is chosen; the refresh picks up the new usage date,
    // making two lines and unsaved changes.
    QTest::keyClick(&ControlNamed<TCheckListBox>(*window, "clbRecipes"), Qt::Key_F5);
    EXPECT_EQ(window->Lines().size(), 2);
    EXPECT_TRUE(saveEnabled());
}
