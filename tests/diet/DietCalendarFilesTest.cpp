/*
 * Tests the calendar's file handling: save as, new, open, reopen from the history, unreadable or
 * cut files, the .old copy kept when presets could not be read, the question about recipe usage
 * dates, failed saves, the close question, and the main window's slots reaching the calendar. The
 * fixture gives each test its own temporary folder, a path that cannot be written, a save-as
 * helper that answers the file dialog in advance, and a way to add a named preset. Answers are
 * queued with prompts.Answer or AnswerFile before the action is triggered, and messages() lists
 * what was asked.
 */
#include "ControlLookup.h"
#include "DietCalendarTest.h"

#include "model/ConsumptionPreset.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "util/WindowSlots.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace {

// Asked by New when the calendar has unsaved changes.
const QString SaveQuestion =
    QStringLiteral("Möchten Sie die Änderungen am aktuellen Ernährungskalender zuerst speichern?");
// Asked after a save when recipe entries could carry their dates over to the recipes' usage dates.
const QString UsageQuestion = QStringLiteral("Sollen die Verwendungsdaten der Rezepte aus dem Ernährungskalender in "
                                             "die Rezeptdatenbank übernommen werden?");
// Asked on close when the calendar has unsaved changes.
const QString CloseQuestion = QStringLiteral("Sollen die Änderungen am Ernährungskalender zuerst gespeichert werden?");

struct DietCalendarFilesTest : DietCalendarTest {
    QString folder;

    void SetUp() override
    {
        DietCalendarTest::SetUp();
        folder = TestEnvironment::makeTempFolder(QStringLiteral("diet-files"));
    }
    // A path whose folder is a plain file, so nothing can be written there.
    QString unwritable() const
    {
        // The blocker is a plain file, so a path beneath it has no folder to go into and writing
        // there fails.
        QFile blocker(folder + QStringLiteral("/kein-ordner"));
        EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
        return blocker.fileName() + QStringLiteral("/t.dlf");
    }
    void saveAs(TDietCalendarDlg &window, const QString &fileName)
    {
        // The file answer is queued before the action, since the save dialog asks for it as soon
        // as the action runs.
        prompts.AnswerFile(fileName);
        ControlNamed<QAction>(window, "mItemKalSpeichernAls").trigger();
    }
    static void addPreset(TDietCalendarDlg &window, const QString &name)
    {
        window.Presets().Add()->SetName(name);
    }
};

} // namespace

TEST_F(DietCalendarFilesTest, SaveNewAndOpenBringTheCalendarBack)
{
    auto window = open();
    addPreset(*window, QStringLiteral("Bürotag"));
    // Marks changes so the save has something to clear.
    window->SetSaveEnabled(true);
    const QString file = folder + QStringLiteral("/t.dlf");
    saveAs(*window, file);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ernährungskalender - t.dlf"));
    EXPECT_FALSE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled());
    // A saved calendar begins with Ernaehrungstab.
    EXPECT_TRUE(FileBytes(file).startsWith("Ernaehrungstab"));
    // The history holds the file's canonical path.
    EXPECT_EQ(window->FileHistory(), QStringList{QFileInfo(file).canonicalFilePath()});
    prompts.Clear();

    // New without unsaved changes asks only about the presets.
    prompts.Answer(TModalResult::mrNo);
    ControlNamed<QAction>(*window, "sBTabNew").trigger();
    EXPECT_EQ(data.DietList().Count(), 0);
    EXPECT_EQ(window->Presets().Count(), 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ernährungskalender - [unbenannt]"));
    EXPECT_FALSE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled());

    prompts.AnswerFile(file);
    // Opening brings back the pizza and the preset, names the caption, clears the modified state
    // and records one loaded recipe ID.
    ControlNamed<QAction>(*window, "sBTabOpen").trigger();
    ASSERT_EQ(data.DietList().Count(), 1);
    EXPECT_EQ(data.DietList().Items(0)->Description(), QStringLiteral("Pizza"));
    ASSERT_EQ(window->Presets().Count(), 1);
    EXPECT_EQ(window->Presets().Items(0)->Name(), QStringLiteral("Bürotag"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ernährungskalender - t.dlf"));
    EXPECT_FALSE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled());
    EXPECT_EQ(window->FileHistory().size(), 1) << "one file, one history entry";
    EXPECT_EQ(window->LoadedRecipeIDs().Count(), 1);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Möchten Sie die Verbrauchsvorgaben aus dem aktuellen "
                                                     "Ernährungskalender übernehmen?")});
}

TEST_F(DietCalendarFilesTest, NewKeepsThePresetsOnYesAndAsksToSaveFirst)
{
    auto window = open();
    addPreset(*window, QStringLiteral("Bürotag"));
    window->SetSaveEnabled(true);
    // Cancel on the save question stops New.
    prompts.Answer(TModalResult::mrCancel);
    ControlNamed<QAction>(*window, "sBTabNew").trigger();
    EXPECT_EQ(data.DietList().Count(), 1) << "Abbruch keeps the calendar";

    // No to saving, then Yes to keeping the presets: the entries go, the preset stays.
    prompts.Answer(TModalResult::mrNo);
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QAction>(*window, "sBTabNew").trigger();
    EXPECT_EQ(data.DietList().Count(), 0);
    EXPECT_EQ(window->Presets().Count(), 1);
    EXPECT_EQ(messages().first(), SaveQuestion);
}

TEST_F(DietCalendarFilesTest, FilesThatCannotBeReadLeaveTheCalendarUnnamed)
{
    auto window = open();
    addPreset(*window, QStringLiteral("Bürotag"));
    const QString file = folder + QStringLiteral("/t.dlf");
    saveAs(*window, file);

    // Presets cut short: the entries open and name the calendar, the error shows all the same.
    const QByteArray bytes = FileBytes(file);
    const QString cut = folder + QStringLiteral("/gekuerzt.dlf");
    QFile cutFile(cut);
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    cutFile.write(bytes.left(bytes.size() - 20));
    cutFile.close();
    prompts.Clear();
    prompts.AnswerFile(cut);
    ControlNamed<QAction>(*window, "sBTabOpen").trigger();
    EXPECT_EQ(messages(), QStringList{ReadErrorText(cut)});
    EXPECT_EQ(data.DietList().Count(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ernährungskalender - gekuerzt.dlf"));

    const QString wrongKind = folder + QStringLiteral("/falsch.dlf");
    QFile wrongFile(wrongKind);
    ASSERT_TRUE(wrongFile.open(QIODevice::WriteOnly));
    // A file of the wrong kind does not open at all, leaves the calendar unnamed and clears the
    // remembered name.
    wrongFile.write("Speiseplan 5.00 und mehr");
    wrongFile.close();
    prompts.Clear();
    prompts.AnswerFile(wrongKind);
    ControlNamed<QAction>(*window, "sBTabOpen").trigger();
    EXPECT_EQ(messages(), QStringList{ReadErrorText(wrongKind)});
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Ernährungskalender - [unbenannt]")));
    EXPECT_TRUE(Settings.Dietlist_FileName.isEmpty());
}

TEST_F(DietCalendarFilesTest, SavingOverPresetsThatCouldNotBeReadAsksAndKeepsTheFile)
{
    auto window = open();
    addPreset(*window, QStringLiteral("Bürotag"));
    const QString file = folder + QStringLiteral("/t.dlf");
    saveAs(*window, file);
    // The saved file loses its last 20 bytes, so opening it keeps the entry but not the presets.
    QByteArray cut = FileBytes(file);
    cut.chop(20);
    QFile cutFile(file);
    ASSERT_TRUE(cutFile.open(QIODevice::WriteOnly));
    cutFile.write(cut);
    cutFile.close();
    prompts.AnswerFile(file);
    ControlNamed<QAction>(*window, "sBTabOpen").trigger();
    ASSERT_EQ(data.DietList().Count(), 1);

    // Asked before saving over a file whose presets could not be read, naming the .old copy that
    // would be kept.
    const QString question = QStringLiteral("Die Verbrauchsvorgaben in der Datei \"%1\" konnten nicht gelesen werden "
                                            "und fehlen beim Speichern. Die Datei bleibt, wie sie war, als "
                                            "\"%1.old\" erhalten. Trotzdem speichern?")
                                 .arg(file);
    window->SetSaveEnabled(true);
    prompts.Clear();
    // No leaves the file as it was, writes no .old copy and keeps saving on.
    prompts.Answer(TModalResult::mrNo);
    ControlNamed<QAction>(*window, "sBTabSave").trigger();
    EXPECT_EQ(messages(), QStringList{question});
    EXPECT_EQ(FileBytes(file), cut);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".old")));
    EXPECT_TRUE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled());

    prompts.Clear();
    // Yes moves the cut file to .old and writes a new one in its place.
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QAction>(*window, "sBTabSave").trigger();
    // The question about the recipes' usage dates follows every save.
    EXPECT_EQ(messages().value(0), question);
    EXPECT_EQ(FileBytes(file + QStringLiteral(".old")), cut);
    EXPECT_NE(FileBytes(file), cut);
    EXPECT_FALSE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled());
    // A second save writes without asking again and leaves the .old copy untouched.
    window->SetSaveEnabled(true);
    prompts.Clear();
    ControlNamed<QAction>(*window, "sBTabSave").trigger();
    EXPECT_FALSE(messages().contains(question)) << "asked once";
    EXPECT_EQ(FileBytes(file + QStringLiteral(".old")), cut);
}

TEST_F(DietCalendarFilesTest, ReopenTakesTheHistoryAndIgnoresMissingFiles)
{
    auto window = open();
    const QString first = folder + QStringLiteral("/eins.dlf");
    const QString second = folder + QStringLiteral("/zwei.dlf");
    // Two saves give two history entries, the newest first.
    saveAs(*window, first);
    saveAs(*window, second);
    EXPECT_EQ(window->FileHistory().size(), 2);
    EXPECT_TRUE(window->FileHistory().first().endsWith(QStringLiteral("zwei.dlf")));

    QMenu *calendar = window->findChild<QMenu *>(QStringLiteral("menuKalender"));
    ASSERT_NE(calendar, nullptr);
    // The calendar menu is popped up and hidden before the reopen submenu's actions are read.
    calendar->popup(QPoint());
    calendar->hide();
    ASSERT_EQ(ControlNamed<QMenu>(*window, "mItemKalNeuOeffnen").actions().size(), 2);
    // The second item, numbered &2, is the older file.
    EXPECT_EQ(ControlNamed<QMenu>(*window, "mItemKalNeuOeffnen").actions().at(1)->text(),
              QStringLiteral("&2: eins.dlf"));
    ControlNamed<QMenu>(*window, "mItemKalNeuOeffnen").actions().at(1)->trigger();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ernährungskalender - eins.dlf"));

    // A file gone from disk is passed over: nothing is asked, and the calendar stays on eins.dlf.
    QFile::remove(second);
    prompts.Clear();
    window->MItemKalNeuOeffnenClick(second);
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ernährungskalender - eins.dlf"));
}

TEST_F(DietCalendarFilesTest, SavingAsksToMoveTheUsageDatesOfNewRecipeEntries)
{
    TRecipe *pizza = data.Recipes().Add();
    pizza->SetName(QStringLiteral("Pizza"));
    // Both recipes were last used on 1 March; the pizza entry on Day links the first, and an entry
    // planned for 12 March links the second.
    pizza->SetLastUsed(marchDay(1));
    TRecipe *later = data.Recipes().Add();
    later->SetName(QStringLiteral("Braten"));
    later->SetLastUsed(marchDay(1));
    data.DietList().Items(0)->SetLinkID(pizza->ID());
    TDietEntry *planned = data.DietList().Add();
    planned->SetPersonName(QStringLiteral("Anna"));
    planned->SetDate(marchDay(12));
    planned->SetKind(TDietEntryKind::Recipe);
    planned->SetLinkID(later->ID());
    planned->SetEnergy(1000);
    auto window = open();

    const QString file = folder + QStringLiteral("/t.dlf");
    prompts.AnswerFile(file);
    // Yes to the usage question moves Pizza's date to Day, the day of its entry, and marks the
    // recipes modified, while Braten keeps 1 March.
    prompts.Answer(TModalResult::mrYes);
    ControlNamed<QAction>(*window, "mItemKalSpeichernAls").trigger();
    EXPECT_EQ(messages(), QStringList{UsageQuestion});
    EXPECT_EQ(DateTimeValue::dayNumber(pizza->LastUsed()), Day);
    EXPECT_EQ(DateTimeValue::dayNumber(later->LastUsed()), marchDay(1)) << "a planned meal is no use yet";
    EXPECT_TRUE(data.Recipes().Modified());

    // Saving does not make the entries the file's own: the question comes again.
    prompts.Clear();
    window->SetSaveEnabled(true);
    ControlNamed<QAction>(*window, "sBTabSave").trigger();
    EXPECT_EQ(messages(), QStringList{UsageQuestion});

    // Once opened, the entries are the file's.
    prompts.AnswerFile(file);
    // Opening the saved file makes its entries the loaded ones, so the next save asks nothing.
    ControlNamed<QAction>(*window, "sBTabOpen").trigger();
    prompts.Clear();
    window->SetSaveEnabled(true);
    ControlNamed<QAction>(*window, "sBTabSave").trigger();
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(DietCalendarFilesTest, AFailedSaveKeepsTheCalendarModifiedAndStopsNewAndClose)
{
    auto window = open();
    const QString file = folder + QStringLiteral("/t.dlf");
    saveAs(*window, file);
    const QString target = unwritable();

    prompts.Clear();
    // The failed save as reports the error and keeps the previous caption and remembered file.
    saveAs(*window, target);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Fehler beim Speichern der Datei \"%1\".").arg(target)});
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Ernährungskalender - t.dlf"));
    EXPECT_EQ(Settings.Dietlist_FileName, file);

    // The remembered name now points at the unwritable path, so the save that New asks for fails.
    Settings.Dietlist_FileName = target;
    window->SetSaveEnabled(true);
    prompts.Clear();
    prompts.Answer(TModalResult::mrYes);
    // Yes to saving first; the failed save stops New, so the entry stays and saving stays on.
    ControlNamed<QAction>(*window, "sBTabNew").trigger();
    EXPECT_EQ(messages(), (QStringList{SaveQuestion, QStringLiteral("Fehler beim Speichern der Datei \"%1\".")
                                                         .arg(target)}));
    EXPECT_EQ(data.DietList().Count(), 1);
    EXPECT_TRUE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled());

    prompts.Answer(TModalResult::mrYes);
    // The same failure on close keeps the window open.
    ControlNamed<QAction>(*window, "sBQuit").trigger();
    EXPECT_TRUE(window->isVisible());
}

TEST_F(DietCalendarFilesTest, TheCloseQuestion)
{
    auto window = open();
    window->SetSaveEnabled(true);
    // Cancel on the close question keeps the window open.
    prompts.Answer(TModalResult::mrCancel);
    ControlNamed<QAction>(*window, "sBQuit").trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(messages(), QStringList{CloseQuestion});

    // An unnamed calendar whose save dialog is cancelled says nothing more.
    prompts.Clear();
    prompts.Answer(TModalResult::mrYes);
    // An empty file answer cancels the save dialog, so the window stays open and saving stays on.
    prompts.AnswerFile(QString());
    ControlNamed<QAction>(*window, "sBQuit").trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(ControlNamed<QAction>(*window, "sBTabSave").isEnabled());
    EXPECT_EQ(messages(), QStringList{CloseQuestion});

    // No closes without saving; the entries remain in the shared diet list.
    prompts.Answer(TModalResult::mrNo);
    ControlNamed<QAction>(*window, "sBQuit").trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(data.DietList().Count(), 1) << "the entries stay in memory";
}

TEST_F(DietCalendarFilesTest, TheMainWindowsCommandsReachTheOpenCalendar)
{
    TWindowSlots slots;
    const TWindowSlotScope registered = RegisterDietCalendar(slots);
    // Save is called once before any calendar window exists.
    slots.Diet.SaveDietCalendar();
    slots.Diet.ShowDietCalendar();
    auto *window = static_cast<TDietCalendarDlg *>(WindowServices().DietCalendar);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose)) << "the main window's close ends the program";
    window->SetSaveEnabled(true);
    prompts.AnswerFile(folder + QStringLiteral("/t.dlf"));
    // Save through the slot writes to the answered file and clears the modified state.
    slots.Diet.SaveDietCalendar();
    EXPECT_FALSE(window->SaveEnabled());

    // No to keeping the presets lets New through the slot clear the extra entry.
    prompts.Answer(TModalResult::mrNo);
    data.DietList().Add();
    slots.Diet.NewDietCalendar();
    EXPECT_EQ(data.DietList().Count(), 0);
    prompts.AnswerFile(folder + QStringLiteral("/t.dlf"));
    slots.Diet.OpenDietCalendar();
    EXPECT_EQ(data.DietList().Count(), 1);
    delete window;
}

// The food table's calendar: a closed one runs application-modal until it
// closes; an open one only comes to the front. The toggle follows either way.
TEST_F(DietCalendarFilesTest, TheFoodTablesCalendarIsModalUntilItCloses)
{
    TWindowSlots slots;
    const TWindowSlotScope registered = RegisterDietCalendar(slots);
    QAction *toggle = slots.Diet.DietCalendarToggle();
    bool modalWhileOpen = false;
    bool tickedWhileOpen = false;
    // With zero delay this runs inside the event loop of the modal call below; it records modality
    // and the toggle, then closes the window.
    QTimer::singleShot(0, [&] {
        auto *window = static_cast<TDietCalendarDlg *>(WindowServices().DietCalendar);
        ASSERT_NE(window, nullptr);
        modalWhileOpen = window->isVisible() && window->windowModality() == Qt::ApplicationModal;
        tickedWhileOpen = toggle->isChecked();
        window->close();
    });
    slots.Diet.ShowDietCalendarModally();
    EXPECT_TRUE(modalWhileOpen);
    EXPECT_TRUE(tickedWhileOpen);
    EXPECT_EQ(WindowServices().DietCalendar, nullptr) << "the call returns once the calendar went";
    EXPECT_FALSE(toggle->isChecked());

    // With a calendar already open, the modal call only brings it to the front and leaves it
    // non-modal.
    slots.Diet.ShowDietCalendar();
    auto *open = static_cast<TDietCalendarDlg *>(WindowServices().DietCalendar);
    ASSERT_NE(open, nullptr);
    slots.Diet.ShowDietCalendarModally();
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(open->windowModality(), Qt::NonModal) << "the main window uses the open calendar";
    EXPECT_TRUE(toggle->isChecked());
    delete open;
}
