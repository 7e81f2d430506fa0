/*
 * Tests the dialog that lists the recipe groups, in both its modes. In edit mode it adds, edits,
 * duplicates, moves and deletes groups, and it takes over groups from another database. In pick
 * mode it ticks the groups of one recipe. Nested dialogs are answered through
 * ModalTesting::whenShown callbacks, which must be registered before the click that opens them.
 * The pick and slot tests also reach the dialog through FoodSlots, which needs SetData and the
 * registered food windows. Tests that change the global data pointer or the help router set them
 * back at their end.
 */
#include "ControlLookup.h"
#include "RecipeGroupTesting.h"

#include "controls/CheckBoxes.h"
#include "controls/FileNameEdit.h"
#include "controls/HelpRouter.h"
#include "foods/DBGroupDlg.h"
#include "foods/DBGroupsDlg.h"
#include "foods/FoodWindows.h"
#include "foods/ImportDlg.h"
#include "util/WindowServices.h"
#include "platform/MachineFaults.h"
#include "util/WindowSlots.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

struct DBGroupsDlgTest : RecipeGroupTest {
    // The editor that the next command opens takes the name and closes with OK,
    // or with Cancel for an empty name.
    static void answerEditor(const QString &name)
    {
        // Registers an answer for the next group editor that is shown, which runs while that
        // editor's modal loop is active.
        ModalTesting::whenShown<TDBGroupDlg>([name](TDBGroupDlg &editor) {
            if (name.isEmpty()) {
                editor.reject();
                return;
            }
            ControlNamed<QLineEdit>(editor, "editName").setText(name);
            ControlNamed<QPushButton>(editor, "btnOK").click();
        });
    }
    // The take-over box that the next command opens chooses the file.
    static void answerTakeOver(const QString &fileName, bool overwrite)
    {
        ModalTesting::whenShown<TImportDlg>([fileName, overwrite](TImportDlg &box) {
            // Sets the file to take over and whether names already present are overwritten, then
            // confirms with OK.
            ControlNamed<TFileNameEdit>(box, "feFileName").SetText(fileName);
            ControlNamed<TEnhancedCheckBox>(box, "cbGroupsOverwrite").SetChecked(overwrite);
            ControlNamed<QPushButton>(box, "btnOK").click();
        });
    }
    // Counts a modal dialog the next step opens, closing it; a step that
    // opens none leaves the count at 0.
    static void countModal(QDialog &context, int &opened)
    {
        // A zero timer fires inside a modal dialog's event loop, or at the next event processing
        // if no dialog opens. Using the context as receiver drops the timer once the dialog is
        // gone.
        QTimer::singleShot(0, &context, [&context, &opened] {
            auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // The list dialog itself may be the active modal widget, so it is not counted.
            if (modal && modal != &context) {
                ++opened;
                modal->reject();
            }
        });
    }
    static void select(TDBGroupsDlg &dialog, std::initializer_list<int> rows, int current)
    {
        // NoUpdate moves the current row without selecting it. The selection is then cleared and
        // rebuilt from the given rows, so the current row need not be among them.
        ControlNamed<QListWidget>(dialog, "lbGroups").setCurrentRow(current, QItemSelectionModel::NoUpdate);
        ControlNamed<QListWidget>(dialog, "lbGroups").clearSelection();
        for (const int row : rows)
            ControlNamed<QListWidget>(dialog, "lbGroups").item(row)->setSelected(true);
    }
};

} // namespace

TEST_F(DBGroupsDlgTest, AddingStopsAt63RowsWhileTheListTakes64)
{
    // 62 groups plus the one added below make 63, the point where adding stops.
    addGroups(62);
    TDBGroupsDlg dialog(data, &opener);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rezeptgruppen bearbeiten"));
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbAdd").isEnabled());
    answerEditor(QStringLiteral("Neu"));
    ControlNamed<QToolButton>(dialog, "sbAdd").click();
    ASSERT_EQ(data.RecipeGroups().Count(), 63);
    EXPECT_EQ(groupNames().constLast(), QStringLiteral("Neu"));
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbGroups").count(), 63);
    // The new group becomes the current row, at index 62.
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbGroups").currentRow(), 62);
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbAdd").isEnabled());
    EXPECT_TRUE(dialog.Modified());

    int opened = 0;
    countModal(dialog, opened);
    // Insert is the keyboard route to adding, and at 63 groups it must open no editor.
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbGroups"), Qt::Key_Insert);
    // An editor would open within the key press; the count runs from a zero timer.
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(data.RecipeGroups().Count(), 63);

    // A take-over still fills the list and counts only what went in.
    const QString other = writeDatabase(QStringLiteral("Andere.rez"),
                                        {QStringLiteral("Gruppe 1"), QStringLiteral("Brot"), QStringLiteral("Kuchen")});
    answerTakeOver(other, true);
    ControlNamed<QToolButton>(dialog, "sbImport").click();
    // The take-over may fill the list to 64. Brot is last and Kuchen is left out, and the report
    // counts 2 groups.
    EXPECT_EQ(data.RecipeGroups().Count(), 64);
    EXPECT_EQ(groupNames().constLast(), QStringLiteral("Brot"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("2 Rezeptgruppen wurden hinzugefügt oder überschrieben.")});
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbGroups").count(), 64);
}

TEST_F(DBGroupsDlgTest, TakeOverMatchesNamesWithoutRegardToCase)
{
    for (const bool overwrite : {true, false}) {
        // Each pass starts over with a single group "OBST" and a file holding "Obst" in another
        // colour.
        data.RecipeGroups().Clear();
        prompts.Clear();
        addGroup(QStringLiteral("OBST"), QColor(Qt::yellow));
        const QString other = writeDatabase(QStringLiteral("Obst.rez"), {QStringLiteral("Obst")}, QColor(Qt::green));
        TDBGroupsDlg dialog(data, &opener);
        dialog.show();
        answerTakeOver(other, overwrite);
        ControlNamed<QToolButton>(dialog, "sbImport").click();
        EXPECT_EQ(data.RecipeGroups().Count(), 1);
        const TRecipeGroup *group = data.RecipeGroups().Items(0);
        // The differently cased name counts as the same group: overwriting takes both the file's
        // name and its colour, and otherwise nothing changes.
        EXPECT_EQ(group->Name(), overwrite ? QStringLiteral("Obst") : QStringLiteral("OBST"));
        EXPECT_EQ(group->Color(), overwrite ? QColor(Qt::green) : QColor(Qt::yellow));
        EXPECT_EQ(messages(), QStringList{overwrite ? QStringLiteral("1 Rezeptgruppen wurden hinzugefügt oder überschrieben.")
                                                    : QStringLiteral("Es wurden keine Rezeptgruppen übernommen.")});
        // The chosen file is remembered in the settings for the next take-over.
        EXPECT_EQ(Settings.Import_FileName, other);
        EXPECT_FALSE(dialog.Modified());
        dialog.close();
        // The take-over does not set Modified, yet after close the dialog reports Accepted only
        // when groups were overwritten.
        EXPECT_EQ(dialog.result(), overwrite ? QDialog::Accepted : QDialog::Rejected);
    }
    // New names are added; the report names them as added.
    prompts.Clear();
    const QString other = writeDatabase(QStringLiteral("Neu.rez"), {QStringLiteral("Brot")});
    TDBGroupsDlg dialog(data, &opener);
    dialog.show();
    answerTakeOver(other, false);
    ControlNamed<QToolButton>(dialog, "sbImport").click();
    EXPECT_EQ(groupNames(), (QStringList{QStringLiteral("OBST"), QStringLiteral("Brot")}));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("1 Rezeptgruppen wurden hinzugefügt.")});
}

TEST_F(DBGroupsDlgTest, AnUnreadableFileChangesNothing)
{
    addGroup(QStringLiteral("Obst"));
    const QString foreign = folder + QStringLiteral("/Fremd.rez");
    {
        QFile file(foreign);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keine Rezeptdatei");
    }
    // A file that is not a recipe database and a file that does not exist get the same read error,
    // and no group changes.
    for (const QString &fileName : {foreign, folder + QStringLiteral("/fehlt.rez")}) {
        prompts.Clear();
        TDBGroupsDlg dialog(data, &opener);
        dialog.show();
        answerTakeOver(fileName, true);
        ControlNamed<QToolButton>(dialog, "sbImport").click();
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Fehler beim Lesen aus der Datei \"%1\".").arg(fileName)});
        EXPECT_EQ(groupNames(), QStringList{QStringLiteral("Obst")});
    }
}

TEST_F(DBGroupsDlgTest, MovingTakesTheSelectedRowsOnePlaceInOneStep)
{
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        addGroup(name);
    TDBGroupsDlg dialog(data, &opener);
    dialog.show();
    select(dialog, {0}, 0);
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbUp").isEnabled());
    EXPECT_TRUE(ControlNamed<QToolButton>(dialog, "sbDown").isEnabled());
    select(dialog, {1, 2}, 1);
    ASSERT_TRUE(ControlNamed<QToolButton>(dialog, "sbUp").isEnabled());
    // Rows B and C each move up one place at once: A B C D becomes B C A D.
    ControlNamed<QToolButton>(dialog, "sbUp").click();
    EXPECT_EQ(groupNames(), (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"),
                                         QStringLiteral("D")}));
    // The row number stays current; nothing is selected after the refresh.
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbGroups").currentRow(), 1);
    EXPECT_TRUE(ControlNamed<QListWidget>(dialog, "lbGroups").selectedItems().isEmpty());
    select(dialog, {0, 2}, 0);
    // B (row 0) and A (row 2) move down one place: B C A D becomes C B D A.
    ControlNamed<QToolButton>(dialog, "sbDown").click();
    EXPECT_EQ(groupNames(), (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("D"),
                                         QStringLiteral("A")}));
    select(dialog, {3}, 3);
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbDown").isEnabled());
    EXPECT_TRUE(dialog.Modified());
}

TEST_F(DBGroupsDlgTest, DeletingOneRowAsksNothingAndSeveralRowsAskOnce)
{
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        addGroup(name);
    TDBGroupsDlg dialog(data, &opener);
    dialog.show();
    select(dialog, {3}, 3);
    // Deleting a single row removes it without asking.
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbGroups"), Qt::Key_Delete);
    EXPECT_EQ(groupNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_TRUE(prompts.Asked().isEmpty());
    // The current row was the last and is gone: the first becomes current.
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbGroups").currentRow(), 0);

    select(dialog, {0, 2}, 0);
    // With several rows selected, the question is asked once. Answering No leaves all three
    // groups.
    prompts.Answer(TModalResult::mrNo);
    ControlNamed<QToolButton>(dialog, "sbDelete").click();
    EXPECT_EQ(data.RecipeGroups().Count(), 3);
    select(dialog, {0, 2}, 0);
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QToolButton>(dialog, "sbDelete").click();
    EXPECT_EQ(groupNames(), QStringList{QStringLiteral("B")});
    // The same question appears twice, once for the No and once for the Yes.
    EXPECT_EQ(messages(), (QStringList(2, QStringLiteral("Möchten Sie wirklich alle markierten Rezeptgruppen löschen?"))));

    prompts.Clear();
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QToolButton>(dialog, "sbClear").click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Möchten Sie wirklich alle Rezeptgruppen löschen?")});
    EXPECT_EQ(data.RecipeGroups().Count(), 0);
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbGroups").count(), 0);
    // An empty list disables both Clear and Delete.
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbClear").isEnabled());
    EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbDelete").isEnabled());
}

TEST_F(DBGroupsDlgTest, EditingAndDuplicatingGoThroughTheEditor)
{
    addGroup(QStringLiteral("Obst"), QColor(Qt::yellow));
    TDBGroupsDlg dialog(data, &opener);
    dialog.show();
    select(dialog, {0}, 0);
    ASSERT_TRUE(ControlNamed<QToolButton>(dialog, "sbEdit").isEnabled());
    answerEditor(QStringLiteral("Früchte"));
    // Alt+Return opens the editor on the current row.
    QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbGroups"), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(groupNames(), QStringList{QStringLiteral("Früchte")});

    // The copy stays when its editor is cancelled, and shows at the next refresh.
    select(dialog, {0}, 0);
    answerEditor(QString());
    ControlNamed<QToolButton>(dialog, "sbDuplicate").click();
    // Duplicating adds the copy at once, with the colour and a new ID, even when its editor is
    // cancelled.
    EXPECT_EQ(groupNames(), (QStringList{QStringLiteral("Früchte"), QStringLiteral("Früchte")}));
    EXPECT_EQ(data.RecipeGroups().Items(1)->Color(), QColor(Qt::yellow));
    EXPECT_NE(data.RecipeGroups().Items(1)->ID(), data.RecipeGroups().Items(0)->ID());
    // The cancelled duplicate does not refresh the list, so it still shows one row.
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbGroups").count(), 1);
    select(dialog, {0}, 0);
    answerEditor(QStringLiteral("Beeren"));
    ControlNamed<QToolButton>(dialog, "sbDuplicate").click();
    EXPECT_EQ(groupNames(), (QStringList{QStringLiteral("Früchte"), QStringLiteral("Früchte"), QStringLiteral("Beeren")}));
    EXPECT_EQ(ControlNamed<QListWidget>(dialog, "lbGroups").count(), 3);
}

TEST_F(DBGroupsDlgTest, EditModeReportsWhetherTheGroupsChanged)
{
    // The food slots work on the global data and the registered windows. Both are set back at the
    // end of the test.
    SetData(&data);
    const TWindowSlotScope registered = RegisterFoodWindows(WindowSlots());
    addGroup(QStringLiteral("A"));
    addGroup(QStringLiteral("B"));
    // Help is reported as available and opening a topic does nothing, so the help button shows in
    // edit mode.
    HelpRouter() = {[] { return true; }, [](const QString &) {}};
    ModalTesting::whenShown<TDBGroupsDlg>([](TDBGroupsDlg &dialog) {
        EXPECT_TRUE(ControlNamed<QPushButton>(dialog, "btnClose").isVisible());
        EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnOK").isVisible());
        EXPECT_TRUE(dialog.HelpButton()->isVisible());
        EXPECT_EQ(dialog.HelpTopic(), QStringLiteral("Dlg_DBGroups"));
        QTest::keyClick(&ControlNamed<QListWidget>(dialog, "lbGroups"), Qt::Key_Escape);
    });
    // Closing with Escape after no change reports that nothing changed.
    EXPECT_FALSE(FoodSlots().EditRecipeGroups(&opener));

    // Cleared first, so the check below shows that the move itself marks the recipe database as
    // modified.
    data.SetRecipesModified(false);
    ModalTesting::whenShown<TDBGroupsDlg>([](TDBGroupsDlg &dialog) {
        select(dialog, {1}, 1);
        ControlNamed<QToolButton>(dialog, "sbUp").click();
        ControlNamed<QPushButton>(dialog, "btnClose").click();
    });
    EXPECT_TRUE(FoodSlots().EditRecipeGroups(&opener));
    EXPECT_EQ(groupNames(), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_TRUE(data.RecipeDBModified());
    HelpRouter() = {};
    SetData(nullptr);
}

TEST_F(DBGroupsDlgTest, PickModeTicksTheRecipesGroupsButNotItsMainGroup)
{
    SetData(&data);
    const TWindowSlotScope registered = RegisterFoodWindows(WindowSlots());
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        addGroup(name, QColor(Qt::cyan));
    QStringList helpOpened;
    HelpRouter() = {[] { return true; }, [&helpOpened](const QString &topic) { helpOpened << topic; }};
    // Group 0 is the recipe's main group, and groups 0 and 2 start ticked.
    TRecipeGroupPick pick{.DatasetName = QStringLiteral("Apfelkuchen"), .MainGroup = 0, .Checked = {0, 2}};
    ModalTesting::whenShown<TDBGroupsDlg>([this](TDBGroupsDlg &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rezeptgruppe auswählen"));
        EXPECT_TRUE(ControlNamed<QListWidget>(dialog, "clbGroups").isVisible());
        EXPECT_FALSE(ControlNamed<QListWidget>(dialog, "lbGroups").isVisible());
        EXPECT_FALSE(ControlNamed<QToolButton>(dialog, "sbAdd").isVisible());
        EXPECT_FALSE(ControlNamed<QPushButton>(dialog, "btnClose").isVisible());
        EXPECT_FALSE(dialog.HelpButton()->isVisible());
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblDatasetName").text(), QStringLiteral("Apfelkuchen"));
        // The name label takes a group's colour, and all three groups are cyan here.
        EXPECT_EQ(ControlNamed<QLabel>(dialog, "lblDatasetName").palette().color(QPalette::Window), QColor(Qt::cyan));
        QListWidget &list = ControlNamed<QListWidget>(dialog, "clbGroups");
        // 16 pixels at least, more where the font's capital umlauts need it.
        EXPECT_GE(list.sizeHintForRow(0), 16);
        // A click on each check box: the main group's stays as it was.
        for (int row = 0; row < 3; ++row) {
            const QRect rect = list.visualItemRect(list.item(row));
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.topLeft() + QPoint(8, rect.height() / 2));
        }
        list.setCurrentRow(1);
        // Space on row 1 unticks it again, leaving {0}. Delete and Insert change no group, and F1
        // opens no help in pick mode.
        QTest::keyClick(&list, Qt::Key_Space);
        QTest::keyClick(&list, Qt::Key_Delete);
        QTest::keyClick(&list, Qt::Key_Insert);
        QTest::keyClick(&list, Qt::Key_F1);
        EXPECT_EQ(data.RecipeGroups().Count(), 3);
        QTest::keyClick(&list, Qt::Key_Return);
    });
    ASSERT_TRUE(FoodSlots().PickRecipeGroups(pick, &opener));
    // Return accepts, and only the main group stays ticked.
    EXPECT_EQ(pick.Checked, (std::vector<int>{0}));
    EXPECT_TRUE(helpOpened.isEmpty());

    ModalTesting::whenShown<TDBGroupsDlg>([](TDBGroupsDlg &dialog) {
        ControlNamed<QListWidget>(dialog, "clbGroups").item(1)->setCheckState(Qt::Checked);
        QTest::keyClick(&ControlNamed<QListWidget>(dialog, "clbGroups"), Qt::Key_Escape);
    });
    // Escape cancels: the tick on row 1 is dropped and the earlier pick stays as it was.
    EXPECT_FALSE(FoodSlots().PickRecipeGroups(pick, &opener));
    EXPECT_EQ(pick.Checked, (std::vector<int>{0}));
    HelpRouter() = {};
    SetData(nullptr);
}

TEST_F(DBGroupsDlgTest, TheGroupEditorSlotsWriteIntoTheDatabasesGroups)
{
    SetData(&data);
    const TWindowSlotScope registered = RegisterFoodWindows(WindowSlots());
    TRecipeGroup *fruit = addGroup(QStringLiteral("Obst"));
    // Builds the group symbols once, so their count can be compared after an add.
    data.BuildGroupImages(data.RecipeGroups());
    const qsizetype symbolsOfOneGroup = data.ILGroups().size();
    answerEditor(QStringLiteral("Früchte"));
    EXPECT_TRUE(FoodSlots().EditRecipeGroup(*fruit, &opener));
    EXPECT_EQ(fruit->Name(), QStringLiteral("Früchte"));
    answerEditor(QString());
    // A cancelled editor reports false, and the name stays as it was.
    EXPECT_FALSE(FoodSlots().EditRecipeGroup(*fruit, &opener));
    answerEditor(QStringLiteral("Brot"));
    const TRecipeGroup *added = FoodSlots().AddRecipeGroup(&opener);
    ASSERT_NE(added, nullptr);
    // The group symbols follow without the caller's help.
    EXPECT_EQ(data.ILGroups().size(), symbolsOfOneGroup + 1);
    EXPECT_EQ(groupNames(), (QStringList{QStringLiteral("Früchte"), QStringLiteral("Brot")}));
    answerEditor(QString());
    // A cancelled add returns nullptr and adds no group.
    EXPECT_EQ(FoodSlots().AddRecipeGroup(&opener), nullptr);
    EXPECT_EQ(data.RecipeGroups().Count(), 2);
    SetData(nullptr);
}

// A take-over whose database read stops for want of memory says so: the
// file is not damaged. No group changes.
TEST_F(DBGroupsDlgTest, ATakeOverReadOutOfMemorySaysSo)
{
    addGroup(QStringLiteral("Obst"));
    const QString other = writeDatabase(QStringLiteral("Andere.rez"), {QStringLiteral("Brot")});
    // Makes opening a read of this path fail as if memory ran out. The guard clears this setting
    // again even if the test stops early.
    ReadMemoryFaults::FailOpeningOfReadsEndingWith(other);
    const auto machineWorksAgain = qScopeGuard([] { ReadMemoryFaults::FailOpeningOfReadsEndingWith(QString()); });
    TDBGroupsDlg dialog(data, &opener);
    dialog.show();
    answerTakeOver(other, true);
    ControlNamed<QToolButton>(dialog, "sbImport").click();
    // The report says the read stopped for want of memory, instead of calling the file unreadable.
    EXPECT_EQ(messages(), QStringList{ReadStoppedText(ReadErrorText(other), true)});
    EXPECT_EQ(groupNames(), QStringList{QStringLiteral("Obst")});
}
