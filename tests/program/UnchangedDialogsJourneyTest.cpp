/*
 * Runs each record editor in a table of cases twice, each time on a fresh copy of the sample: once
 * confirmed with OK untouched, once after one value was changed. Each case says how to reach its
 * editor, how to change one value in it, how to serialise the edited record to bytes, which
 * modified flag belongs to its file and which window's caption should show the mark. The editors
 * are modal, so every opener registers a ModalTesting::whenShown handler before triggering the
 * menu action, and that handler edits and clicks OK. The test then compares bytes, flags, the save
 * action and the caption with the pass's expectation.
 */
#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "diet/ConsumptionDlg.h"
#include "diet/ConsumptionPresetDlg.h"
#include "diet/ConsumptionPresetsDlg.h"
#include "diet/DBPersonDlg.h"
#include "diet/DBPersonsDlg.h"
#include "diet/DietCalendarDlg.h"
#include "diet/DietCalendarModel.h"
#include "diet/DietCalendarRows.h"
#include "diet/FeedDlg.h"
#include "foods/FoodEditDlg.h"
#include "foods/DBGroupDlg.h"
#include "foods/DBGroupsDlg.h"
#include "foods/FoodListDlg.h"
#include "model/ConsumptionPreset.h"
#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "platform/BinaryWriter.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QAbstractSpinBox>
#include <QSpinBox>
#include <QToolButton>

#include <functional>
#include <ostream>

namespace {

// An editor reached from a window of the program: what it opens, the one
// value a changed confirmation types, the record it edits as the file keeps
// it, whether that file is marked modified and the window whose caption says so.
struct TEditorCase {
    // Becomes the suffix of the test's name through the generator passed to
    // INSTANTIATE_TEST_SUITE_P, so it must hold only letters, digits and underscores.
    const char *name;
    // Gets the scope and the handler to run while the editor is shown; it must make that handler
    // run exactly once before it returns.
    std::function<void(TProgramScope &, const std::function<void(QDialog &)> &)> open;
    std::function<void(QDialog &)> changeOneValue;
    // Empty bytes mean the record was not found, which the test rejects before the editor opens.
    std::function<QByteArray(TData &)> record;
    std::function<bool(TData &)> fileModified;
    std::function<QWidget *(TProgramScope &)> captioned;
};

// Lets googletest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const TEditorCase &c, std::ostream *out)
{
    *out << c.name;
}

const QString FoodName = QStringLiteral("Butter");

// Returns empty bytes when the food is missing, so a renamed or absent sample food fails the test
// at its first check.
QByteArray foodRecord(TData &data)
{
    const TFood *food = data.Foods().FindByName(FoodName);
    BinaryWriter writer;
    if (food)
        food->WriteToStream(writer, true);
    return writer.bytes();
}

// Serialises only the first person, the one the calendar has chosen when it opens.
QByteArray personRecord(TData &data)
{
    BinaryWriter writer;
    if (data.PersonList().Count() > 0)
        data.PersonList().Items(0)->WriteToStream(writer);
    return writer.bytes();
}

// "Lebensmittel > Bearbeiten.." on a food of the food table.
void openFoodEditor(TProgramScope &scope, const std::function<void(QDialog &)> &inEditor)
{
    scope.action("mItemAnsLebensmitteltabelle")->trigger();
    TFoodListDlg *table = TProgramScope::openWindow<TFoodListDlg>();
    ASSERT_NE(table, nullptr);
    TFood *food = scope.data().Foods().FindByName(FoodName);
    ASSERT_NE(food, nullptr);
    table->FocusFood(food);
    bool shown = false;
    // The handler must be registered first, because the menu choice returns only after the modal
    // editor has closed; shown then proves that the editor appeared at all.
    ModalTesting::whenShown<TFoodEditDlg>([&](TFoodEditDlg &editor) {
        shown = true;
        inEditor(editor);
    });
    auto *edit = table->findChild<QAction *>(QStringLiteral("mItemLebBearbeiten"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*table, *edit));
    ASSERT_TRUE(shown);
}

TDietCalendarDlg *openCalendar()
{
    TDietCalendarDlg *calendar = nullptr;
    // The calendar opens together with the program, so this polls until the window exists. EXPECT
    // is used here because ASSERT macros need a void function; on timeout it returns nullptr.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (calendar = TProgramScope::openWindow<TDietCalendarDlg>()) != nullptr; }));
    return calendar;
}

// "Personendaten.." of the diet calendar, opened with the program, for its chosen person.
void openPersonEditor(TProgramScope &scope, const std::function<void(QDialog &)> &inEditor)
{
    TDietCalendarDlg *calendar = openCalendar();
    ASSERT_NE(calendar, nullptr);
    ASSERT_NE(calendar->Person(), nullptr);
    // Ensures the editor works on the same person that personRecord serialises.
    ASSERT_EQ(calendar->Person()->Name(), scope.data().PersonList().Items(0)->Name());
    bool shown = false;
    ModalTesting::whenShown<TDBPersonDlg>([&](TDBPersonDlg &editor) {
        shown = true;
        inEditor(editor);
    });
    calendar->findChild<QAction *>(QStringLiteral("sBEditPerson"))->trigger();
    ASSERT_TRUE(shown);
}

// An intake of portions of a recipe.
bool isRecipeIntake(const TDietEntry &entry)
{
    return entry.Kind() == TDietEntryKind::Recipe && entry.AmountIsWeight() == 0;
}

// The sample's "00:45 Std. Radfahren", a value of its own rather than one of the
// activity table's.
bool isCycling(const TDietEntry &entry)
{
    return entry.Energy() < 0 && entry.Description() == QStringLiteral("Radfahren") && entry.Amount() == 45;
}

// The first entry of the calendar's file that matches.
const TDietEntry *firstEntry(const TData &data, bool (*matches)(const TDietEntry &))
{
    // Scans in list order and returns nullptr when nothing matches.
    const TDietList &entries = data.DietList();
    for (int i = 0; i < entries.Count(); ++i)
        if (const TDietEntry *entry = entries.Items(i); matches(*entry))
            return entry;
    return nullptr;
}

// Searches depth first, checking each row and then its children, so entries nested under other
// rows are found; only rows that are real entries count, and an invalid index means the entry is
// not shown.
QModelIndex rowOfEntry(const TDietCalendarModel &model, TItemID id, const QModelIndex &parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (const TDietRow *data = model.RowOf(index); data && data->IsRealEntry() && SameID(data->Data.ID, id))
            return index;
        if (const QModelIndex found = rowOfEntry(model, id, index); found.isValid())
            return found;
    }
    return {};
}

// "Bearbeiten" of the calendar on the first entry that matches.
template <typename Editor, bool (*Matches)(const TDietEntry &)>
void openEntryEditor(TProgramScope &scope, const std::function<void(QDialog &)> &inEditor)
{
    TDietCalendarDlg *calendar = openCalendar();
    ASSERT_NE(calendar, nullptr);
    const TDietEntry *entry = firstEntry(scope.data(), Matches);
    ASSERT_NE(entry, nullptr);
    const QModelIndex row = rowOfEntry(calendar->Model(), entry->ID());
    ASSERT_TRUE(row.isValid());
    auto &view = ControlNamed<QTreeView>(*calendar, "vTCalendar");
    // Both the current index and the row selection are set, so that the edit action finds this
    // entry whichever of the two it reads.
    view.setCurrentIndex(row);
    view.selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    bool shown = false;
    ModalTesting::whenShown<Editor>([&](Editor &editor) {
        shown = true;
        inEditor(editor);
    });
    ControlNamed<QAction>(*calendar, "sBEinEdit").trigger();
    ASSERT_TRUE(shown);
}

// One instantiation per matcher yields a plain function that fits the case's record member.
template <bool (*Matches)(const TDietEntry &)>
QByteArray entryRecord(TData &data)
{
    BinaryWriter writer;
    if (const TDietEntry *entry = firstEntry(data, Matches))
        entry->WriteToStream(writer);
    return writer.bytes();
}

// The consumption's dialog shows the minutes the entry holds.
void openCyclingEditor(TProgramScope &scope, const std::function<void(QDialog &)> &inEditor)
{
    openEntryEditor<TConsumptionDlg, isCycling>(scope, [&](QDialog &editor) {
        // Checked before the handler runs, so it holds in the unchanged pass as well as in the
        // changed one.
        EXPECT_EQ(ControlNamed<QSpinBox>(editor, "seTime").value(), 45);
        inEditor(editor);
    });
}

// The presets are reached through the calendar window rather than through TData, so the data
// argument is ignored.
QByteArray presetRecord(TData &)
{
    BinaryWriter writer;
    if (const TDietCalendarDlg *calendar = openCalendar(); calendar && calendar->Presets().Count() > 0)
        calendar->Presets().Items(0)->WriteToStream(writer);
    return writer.bytes();
}

// "Bearbeiten.." on the calendar's first consumption preset, the list closed afterwards.
void openPresetEditor(TProgramScope &, const std::function<void(QDialog &)> &inEditor)
{
    TDietCalendarDlg *calendar = openCalendar();
    ASSERT_NE(calendar, nullptr);
    bool shown = false;
    // The presets list is modal too: the preset editor's handler is registered inside the list's
    // handler, Edit opens the editor, and Close runs only after that editor has returned.
    ModalTesting::whenShown<TConsumptionPresetsDlg>([&](TConsumptionPresetsDlg &presets) {
        ControlNamed<QListWidget>(presets, "lbPresets").setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        ModalTesting::whenShown<TConsumptionPresetDlg>([&](TConsumptionPresetDlg &preset) {
            shown = true;
            inEditor(preset);
        });
        ControlNamed<QToolButton>(presets, "sbEdit").click();
        ControlNamed<QPushButton>(presets, "btnClose").click();
    });
    ControlNamed<QAction>(*calendar, "sBTabPresets").trigger();
    ASSERT_TRUE(shown);
}

// All the records of a list, as their file holds them.
template <typename List, typename Write>
QByteArray listRecords(const List &list, Write write)
{
    BinaryWriter writer;
    for (int i = 0; i < list.Count(); ++i)
        write(*list.Items(i), writer, i);
    return writer.bytes();
}

QByteArray groupsRecord(TData &data)
{
    return listRecords(data.RecipeGroups(), [](const TRecipeGroup &group, BinaryWriter &writer, int position) {
        group.WriteToStream(writer, position, true);
    });
}

QByteArray personsRecord(TData &data)
{
    return listRecords(data.PersonList(),
                       [](const TPerson &person, BinaryWriter &writer, int) { person.WriteToStream(writer); });
}

// "Bearbeiten.." on the first row of the list dialog once it shows, the list closed afterwards.
template <typename ListDialog, typename Editor>
void editFirstRowWhenShown(const char *rows, const std::function<void(QDialog &)> &inEditor, bool &shown)
{
    // inEditor is captured by value because the handler runs after this function has returned;
    // shown is a reference to the caller's local, which lives until the caller's trigger returns.
    ModalTesting::whenShown<ListDialog>([rows, inEditor, &shown](ListDialog &list) {
        ControlNamed<QListWidget>(list, rows).setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        ModalTesting::whenShown<Editor>([&](Editor &editor) {
            shown = true;
            inEditor(editor);
        });
        ControlNamed<QToolButton>(list, "sbEdit").click();
        ControlNamed<QPushButton>(list, "btnClose").click();
    });
}

// "Datenbank > Rezeptgruppen..".
void openGroupsListEditor(TProgramScope &scope, const std::function<void(QDialog &)> &inEditor)
{
    bool shown = false;
    editFirstRowWhenShown<TDBGroupsDlg, TDBGroupDlg>("lbGroups", inEditor, shown);
    scope.action("mItemDatRezeptgruppen")->trigger();
    ASSERT_TRUE(shown);
}

// "Personen." of the recipe editor, which is then left with "Änderungen verwerfen".
void openPersonsListEditor(TProgramScope &scope, const std::function<void(QDialog &)> &inEditor)
{
    ASSERT_NE(scope.selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
    bool shown = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &recipeEditor) {
        editFirstRowWhenShown<TDBPersonsDlg, TDBPersonDlg>("lbPersons", inEditor, shown);
        // If the recipe editor considers itself changed, its OK is enabled; the answer No is
        // queued before Cancel so that the discard question Cancel raises is answered without
        // blocking.
        recipeEditor.Action(TRecEditAction::MItemAnsPersonen)->trigger();
        if (recipeEditor.Action(TRecEditAction::SBOk)->isEnabled())
            scope.prompts.Answer(TModalResult::mrNo);
        recipeEditor.Action(TRecEditAction::SBCancel)->trigger();
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_TRUE(shown);
}

void renamed(QDialog &editor)
{
    auto &name = ControlNamed<QLineEdit>(editor, "editName");
    // Appending keeps the old name recognisable while making the bytes differ.
    name.setText(name.text() + QStringLiteral(" neu"));
}

void onePortionMore(QDialog &editor)
{
    // One step up, so the value always differs from the stored one.
    ControlNamed<QAbstractSpinBox>(editor, "seRecipePortions").stepUp();
}

bool recipeFileModified(TData &data)
{
    return data.RecipeDBModified();
}

bool calendarFileModified(TData &data)
{
    return data.DietList().Modified();
}

QWidget *mainWindow(TProgramScope &scope)
{
    return &scope.main();
}

QWidget *calendarWindow(TProgramScope &)
{
    return openCalendar();
}

// Persons and recipe groups are tied to the recipe file's flag and the main window's caption,
// calendar entries and presets to the calendar file's flag and the calendar window, and the food
// to the food table's flag and its own window.
const TEditorCase EditorCases[] = {
    {"FoodTableFoodEditor", openFoodEditor,
     [](QDialog &editor) { ControlNamed<QLineEdit>(editor, "editComment").setText(QStringLiteral("frisch")); },
     foodRecord, [](TData &data) { return data.FoodTableModified(); },
     [](TProgramScope &) -> QWidget * { return TProgramScope::openWindow<TFoodListDlg>(); }},
    {"DietCalendarPersonEditor", openPersonEditor,
     [](QDialog &editor) { ControlNamed<QAbstractSpinBox>(editor, "seHeight").stepUp(); }, personRecord,
     recipeFileModified, mainWindow},
    {"DietCalendarIntakeEditor", openEntryEditor<TFeedDlg, isRecipeIntake>, onePortionMore,
     entryRecord<isRecipeIntake>, calendarFileModified, calendarWindow},
    {"DietCalendarConsumptionEditor", openCyclingEditor,
     [](QDialog &editor) { ControlNamed<QAbstractSpinBox>(editor, "seIndividualValue").stepUp(); },
     entryRecord<isCycling>, calendarFileModified, calendarWindow},
    {"DietCalendarPresetEditor", openPresetEditor, renamed, presetRecord, calendarFileModified, calendarWindow},
    {"RecipeGroupsListEditor", openGroupsListEditor, renamed, groupsRecord, recipeFileModified, mainWindow},
    {"PersonsListEditor", openPersonsListEditor,
     [](QDialog &editor) { ControlNamed<QAbstractSpinBox>(editor, "seHeight").stepUp(); }, personsRecord,
     recipeFileModified, mainWindow},
};

struct UnchangedDialogsJourney : ::testing::TestWithParam<TEditorCase> {};

} // namespace

// OK on an editor nobody changed leaves the record as it was and marks
// nothing; one changed value is a change of its file.
TEST_P(UnchangedDialogsJourney, OKWithoutAnEditChangesNothing)
{
    const TEditorCase &c = GetParam();
    // A new scope and a new copy of the sample in each pass keep the changed pass from seeing the
    // unchanged pass's state.
    for (const bool change : {false, true}) {
        SCOPED_TRACE(change ? "one value changed" : "unchanged");
        TProgramScope scope;
        const QString database = TProgramScope::copySample(QStringLiteral("journey-unchanged-dialog"));
        // The calendar file Beispiel.dlf is expected in the same folder as the copied database.
        scope.start({database, QFileInfo(database).path() + QStringLiteral("/Beispiel.dlf")});
        TProgramScope::waitForTheStartInfoToGo();
        TData &data = scope.data();
        ASSERT_FALSE(data.FoodTableModified());
        ASSERT_FALSE(data.RecipeDBModified());
        // Taken after start, so that loading the files never counts as a change.
        const QByteArray before = c.record(data);
        ASSERT_FALSE(before.isEmpty());

        c.open(scope, [&](QDialog &editor) {
            if (change)
                c.changeOneValue(editor);
            ControlNamed<QPushButton>(editor, "btnOK").click();
        });

        EXPECT_EQ(c.fileModified(data), change);
        EXPECT_EQ(c.record(data) != before, change);
        // All three flags are checked together, so an untouched OK must not mark any other file
        // either.
        EXPECT_EQ(data.RecipeDBModified() || data.FoodTableModified() || data.DietList().Modified(), change);
        if (!change) {
            // Only the unchanged pass checks this, since after a change Save is expected to be
            // enabled.
            EXPECT_FALSE(scope.action("mItemDatSpeichern")->isEnabled());
        }
        const QWidget *captioned = c.captioned(scope);
        ASSERT_NE(captioned, nullptr);
        // The caption ends with " *" exactly when a value changed; the full title is printed on
        // failure.
        EXPECT_EQ(captioned->windowTitle().endsWith(QStringLiteral(" *")), change)
            << captioned->windowTitle().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Editors, UnchangedDialogsJourney, ::testing::ValuesIn(EditorCases),
                         [](const auto &info) { return std::string(info.param.name); });
