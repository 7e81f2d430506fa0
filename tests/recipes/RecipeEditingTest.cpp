/*
 * Drives the recipe editor as a modal dialog through EditExisting and CreateNew. Each test first
 * queues an action with whenShown; the action runs once the editor is shown, types or clicks in
 * it, queues answers to the close question through prompts and closes it. Once the blocking call
 * has returned, the test checks the recipe, the ingredient stock, the modified flags and the
 * questions asked. Further tests cover the one-editor-at-a-time rule, the settings written on
 * closing, the paste state reached through WindowServices, the group-kind line helpers and
 * pictures of a recipe read without them.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "TestEnvironment.h"
#include "RecipeEditorFixture.h"

#include "controls/QZDateEdit.h"
#include "model/RecipeImage.h"
#include "model/RecipeImageList.h"
#include "platform/Clock.h"
#include "recipes/GroupKindLines.h"
#include "recipes/RecipeEditing.h"
#include "util/IniList.h"
#include "util/WindowServices.h"
#include "util/WindowSlots.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

namespace {

// The editor opened by EditExisting and CreateNew, driven once it shows.
struct RecipeEditing : RecipeEditorFixture {
    // Stock management is on, so that booking a last-used day shows up in an ingredient's Stock().
    // Warnings for empty stock stay off.
    void SetUp() override
    {
        RecipeEditorFixture::SetUp();
        Settings.ManageFoodStocks = true;
        Settings.EmptyStockWarnings = false;
    }
    // The action is registered for the next TRecEditDlg that is shown. It must be queued before
    // EditExisting or CreateNew, because those calls return only after the editor has closed.
    static void whenShown(std::function<void(TRecEditDlg &)> action)
    {
        ModalTesting::whenShown<TRecEditDlg>(std::move(action));
    }
    // The cursor is moved to the end without selecting, so the typed text is appended: " scharf"
    // turns "Linsensuppe" into "Linsensuppe scharf".
    static void typeIntoName(TRecEditDlg &editor, const QString &text)
    {
        ControlNamed<QLineEdit>(editor, "editName").setFocus();
        ControlNamed<QLineEdit>(editor, "editName").end(false);
        QTest::keyClicks(&ControlNamed<QLineEdit>(editor, "editName"), text);
    }
};

} // namespace

TEST_F(RecipeEditing, CloseQuestionYesTakesTheChangesOver)
{
    whenShown([this](TRecEditDlg &editor) {
        typeIntoName(editor, QStringLiteral(" scharf"));
        // The answer is queued before close(), so it is ready when the question is asked.
        prompts.Answer(TModalResult::mrYes);
        editor.close();
    });
    EXPECT_TRUE(EditExisting(soup, nullptr));
    EXPECT_EQ(soup->Name(), QStringLiteral("Linsensuppe scharf"));
    EXPECT_TRUE(data.Recipes().Modified());
    // Exactly one question is asked, and it offers Yes, No and Cancel.
    ASSERT_EQ(prompts.Asked().size(), 1);
    EXPECT_EQ(prompts.Asked().first().Text,
              QStringLiteral("Die Änderungen am Rezept wurden noch nicht gespeichert. Jetzt speichern?"));
    EXPECT_EQ(prompts.Asked().first().Buttons, TMsgButton::Yes | TMsgButton::No | TMsgButton::Cancel);
    // Editing opens no other window.
    EXPECT_TRUE(slotCalls.isEmpty()) << slotCalls.join(QLatin1Char(' ')).toStdString();
}

TEST_F(RecipeEditing, CloseQuestionNoLeavesRecipeAndModifiedFlag)
{
    // The timestamp is taken before editing so the test can show that No leaves it untouched as
    // well.
    const double stamp = soup->Timestamp();
    whenShown([this](TRecEditDlg &editor) {
        typeIntoName(editor, QStringLiteral(" scharf"));
        prompts.Answer(TModalResult::mrNo);
        editor.close();
    });
    // No discards the edit: the call returns false, and neither the recipe list nor the database
    // is marked changed.
    EXPECT_FALSE(EditExisting(soup, nullptr));
    EXPECT_EQ(soup->Name(), QStringLiteral("Linsensuppe"));
    EXPECT_EQ(soup->Timestamp(), stamp);
    EXPECT_FALSE(data.Recipes().Modified());
    EXPECT_FALSE(data.RecipeDBModified());
    EXPECT_EQ(prompts.Asked().size(), 1);
}

TEST_F(RecipeEditing, CloseQuestionCancelKeepsTheEditorOpen)
{
    bool stayed = false;
    whenShown([&](TRecEditDlg &editor) {
        typeIntoName(editor, QStringLiteral("!"));
        // Cancel keeps the dialog open. The second reject() with No queued then lets the modal
        // call return, which is why two questions are counted.
        prompts.Answer(TModalResult::mrCancel);
        editor.reject();
        // The editor's visibility is read after the cancelled reject(), while the dialog is still
        // running.
        stayed = editor.isVisible();
        prompts.Answer(TModalResult::mrNo);
        editor.reject();
    });
    EXPECT_FALSE(EditExisting(soup, nullptr));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(prompts.Asked().size(), 2);
}

// A new last-used day books the ingredients once; the copy back itself does not.
TEST_F(RecipeEditing, NewLastUsedDayBooksTheStockOnce)
{
    // Setting a new day and pressing Ok books the ingredients. Lentils drop from 1000 to 700, the
    // value left untouched by the other tests, which shows exactly one booking.
    const double day = DateTimeValue::fromDate(QDate(2024, 3, 9));
    whenShown([day](TRecEditDlg &editor) {
        ControlNamed<TQZDateEdit>(editor, "deLastUsed").SetDate(day);
        editor.Action(TRecEditAction::SBOk)->trigger();
    });
    EXPECT_TRUE(EditExisting(soup, nullptr));
    EXPECT_EQ(DateTimeValue::dayNumber(soup->LastUsed()), DateTimeValue::dayNumber(day));
    EXPECT_DOUBLE_EQ(lentils->Stock(), 700);
}

TEST_F(RecipeEditing, NewTimeOfTheSameDayBooksNothing)
{
    // Same day as the stored last use, only later in it (0.9 of the day). The day number is
    // unchanged, so nothing may be booked and lentils stay at 1000.
    const double evening = std::floor(soup->LastUsed()) + 0.9;
    whenShown([evening](TRecEditDlg &editor) {
        typeIntoName(editor, QStringLiteral("!"));
        // As a command of the editor would set it: without events of its own.
        editor.Recipe().BeginUpdate();
        editor.Recipe().SetLastUsed(evening);
        editor.Action(TRecEditAction::SBOk)->trigger();
    });
    EXPECT_TRUE(EditExisting(soup, nullptr));
    EXPECT_DOUBLE_EQ(soup->LastUsed(), evening);
    EXPECT_DOUBLE_EQ(lentils->Stock(), 1000);
}

// Opening a recipe changes nothing: the database is not marked changed while
// the editor shows it untouched.
TEST_F(RecipeEditing, OpeningLeavesTheDatabaseUnchanged)
{
    ASSERT_FALSE(data.RecipeDBModified());
    bool modifiedWhileOpen = true;
    whenShown([this, &modifiedWhileOpen](TRecEditDlg &editor) {
        // Queued events run first, so any change the editor makes after showing is caught by the
        // check.
        QCoreApplication::processEvents();
        modifiedWhileOpen = data.RecipeDBModified() || data.Recipes().Modified();
        editor.reject();
    });
    EXPECT_FALSE(EditExisting(soup, nullptr));
    EXPECT_FALSE(modifiedWhileOpen);
    EXPECT_FALSE(data.RecipeDBModified());
}

// Nothing the editor does while it shows (fitting its columns, following the
// focus and the clipboards) is an edit: closing it at once asks nothing.
TEST_F(RecipeEditing, ClosingAnUntouchedEditorAsksNothing)
{
    bool closed = false;
    whenShown([this, &closed](TRecEditDlg &editor) {
        // Waiting for activation lets the focus and activation handlers run before close().
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        QCoreApplication::processEvents();
        editor.close();
        closed = !editor.isVisible();
        // If close() was refused because a question came up, No is queued and reject() ends the
        // modal call. The test then fails on its expectations instead of hanging.
        if (!closed) {
            prompts.Answer(TModalResult::mrNo);
            editor.reject();
        }
    });
    EXPECT_FALSE(EditExisting(soup, nullptr));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(prompts.Asked().isEmpty());
    EXPECT_FALSE(data.Recipes().Modified());
}

TEST_F(RecipeEditing, CancelLeavesStockRecipeAndModifiedFlag)
{
    const double lastUsed = soup->LastUsed();
    whenShown([this](TRecEditDlg &editor) {
        // A new date, a typed name and an undo snapshot are all cancelled with No. None of them,
        // not even the stock booking of the new day, may reach the recipe.
        ControlNamed<TQZDateEdit>(editor, "deLastUsed").SetDate(DateTimeValue::fromDate(QDate(2024, 3, 9)));
        typeIntoName(editor, QStringLiteral("!"));
        editor.SaveUndo(QStringLiteral("Zutaten löschen"));
        prompts.Answer(TModalResult::mrNo);
        editor.reject();
    });
    EXPECT_FALSE(EditExisting(soup, nullptr));
    EXPECT_DOUBLE_EQ(soup->LastUsed(), lastUsed);
    EXPECT_EQ(soup->Name(), QStringLiteral("Linsensuppe"));
    EXPECT_DOUBLE_EQ(lentils->Stock(), 1000);
    EXPECT_FALSE(data.Recipes().Modified());
}

// Duplicating: a new recipe with its own identifier, made today.
TEST_F(RecipeEditing, CreateNewFromACopyGetsANewIdentifierAndToday)
{
    whenShown([](TRecEditDlg &editor) {
        // The title shows that CreateNew opens in add mode even when it is given a recipe to copy.
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Rezept hinzufügen"));
        typeIntoName(editor, QStringLiteral(" II"));
        editor.Action(TRecEditAction::SBOk)->trigger();
    });
    const int count = data.Recipes().Count();
    // The third argument is the recipe to copy. A null group and an empty kind mean no presets.
    TRecipe *copy = CreateNew(nullptr, QString(), soup);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(data.Recipes().Count(), count + 1);
    // The copy is appended, so it sits at the old count.
    EXPECT_EQ(data.Recipes().Items(count), copy);
    EXPECT_FALSE(SameID(copy->ID(), soup->ID()));
    EXPECT_EQ(copy->Name(), QStringLiteral("Linsensuppe II"));
    EXPECT_EQ(copy->IngredientCount(), 1);
    // Only day numbers are compared, because the clock moves on during the test.
    EXPECT_EQ(DateTimeValue::dayNumber(copy->AdditionTime()), DateTimeValue::dayNumber(Clock::now()));
    EXPECT_EQ(soup->Name(), QStringLiteral("Linsensuppe"));
}

TEST_F(RecipeEditing, CreateNewThroughTheSlotWithPresets)
{
    // registered keeps the slots in WindowSlots for the length of the test.
    const TWindowSlotScope registered = RegisterRecipeEditing(WindowSlots());
    ASSERT_TRUE(RecipeSlots().CreateNew);
    ASSERT_TRUE(RecipeSlots().EditExisting);
    whenShown([](TRecEditDlg &editor) {
        typeIntoName(editor, QStringLiteral("Apfelkuchen"));
        editor.Action(TRecEditAction::SBOk)->trigger();
    });
    // The group and kind presets go into the new recipe.
    TRecipe *added = RecipeSlots().CreateNew(sweets, QStringLiteral("Kuchen"), nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Name(), QStringLiteral("Apfelkuchen"));
    EXPECT_EQ(added->MainGroup(), sweets);
    EXPECT_EQ(added->GroupKind(QStringLiteral("Süßes"), false), QStringLiteral("Kuchen"));

    // Rejecting a new recipe returns nullptr and adds nothing to the list.
    whenShown([](TRecEditDlg &editor) { editor.reject(); });
    const int count = data.Recipes().Count();
    EXPECT_EQ(RecipeSlots().CreateNew(nullptr, QString(), soup), nullptr);
    EXPECT_EQ(data.Recipes().Count(), count);
}

// One editor at a time: a second call brings the open one forward.
TEST_F(RecipeEditing, SecondCallWhileAnEditorIsOpenReturnsNothing)
{
    bool second = true;
    TRecipe *created = soup;
    whenShown([&](TRecEditDlg &editor) {
        // While an editor is open, both calls return at once without a second dialog: false and
        // nullptr.
        second = EditExisting(bread, nullptr);
        created = CreateNew(nullptr, QString(), nullptr);
        editor.reject();
    });
    EXPECT_FALSE(EditExisting(soup, nullptr));
    EXPECT_FALSE(second);
    EXPECT_EQ(created, nullptr);
}

// The editor's keys of the per-user settings file come back on reopening.
TEST_F(RecipeEditing, SettingsWrittenOnClosingComeBack)
{
    whenShown([](TRecEditDlg &editor) {
        // Three remembered settings are changed away from their starting values before reject().
        // The settings are written on closing even when nothing is saved.
        ControlNamed<QCheckBox>(editor, "cbByPortion").setChecked(false);
        editor.Action(TRecEditAction::MItemBeaSchnelleBearbeitung)->setChecked(false);
        ControlNamed<QListWidget>(editor, "lbIngrLegend").show();
        editor.reject();
    });
    // The return value is not needed here; only the file written on closing is checked.
    EditExisting(soup, nullptr);
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(UserSettingsFile()));
    const QString section = QStringLiteral("RecEditDlg");
    // The values are stored as "0"/"1" strings in section RecEditDlg. The column widths and the
    // window width only need to be present.
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("CBByPortion_Checked"), QString()), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("LBIngrLegend_Visible"), QString()), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("SBShowRecDescription_Down"), QString()), QStringLiteral("1"));
    EXPECT_FALSE(ini.ReadString(section, QStringLiteral("IngredientListColumnWidth0"), QString()).isEmpty());
    EXPECT_FALSE(ini.ReadString(section, QStringLiteral("Width"), QString()).isEmpty());

    // The variables start opposite to the expected values, so the checks prove that the reopened
    // editor read the file.
    bool byPortion = true;
    bool quickEditing = true;
    bool legend = false;
    whenShown([&](TRecEditDlg &editor) {
        byPortion = ControlNamed<QCheckBox>(editor, "cbByPortion").isChecked();
        quickEditing = editor.Action(TRecEditAction::MItemBeaSchnelleBearbeitung)->isChecked();
        legend = !ControlNamed<QListWidget>(editor, "lbIngrLegend").isHidden();
        editor.reject();
    });
    EditExisting(soup, nullptr);
    EXPECT_FALSE(byPortion);
    EXPECT_FALSE(quickEditing);
    EXPECT_TRUE(legend);
}

// The editor takes the program clipboard's paste state from the data module.
TEST_F(RecipeEditing, PasteButtonFollowsTheProgramClipboard)
{
    TRecEditDlg editor(data, nullptr);
    // Constructing the editor registers it as WindowServices().RecipeEditor, which is the path
    // through which SetPasteEnabled reaches it.
    EXPECT_EQ(WindowServices().RecipeEditor, &editor);
    WindowServices().RecipeEditor->SetPasteEnabled(true);
    EXPECT_TRUE(editor.Action(TRecEditAction::SBPaste)->isEnabled());
}

TEST(GroupKindLines, KindLinesAndTheMainGroup)
{
    // Each line is "group;kind" or just "group". The cases show an exact, case-sensitive match by
    // name, and that a line without a kind yields its index but an empty kind.
    const QStringList lines{QStringLiteral("Suppen;Eintopf"), QStringLiteral("Schnell")};
    const struct {
        QString name;
        QString selected;
        int index;
        QString kind;
    } cases[] = {
        {QStringLiteral("Suppen"), QString(), 0, QStringLiteral("Eintopf")},
        {QStringLiteral("Schnell"), QString(), 1, QString()},
        {QStringLiteral("suppen"), QString(), -1, QString()},
        // The first line stands in for the selected group without a line.
        {QStringLiteral("Kuchen"), QStringLiteral("Kuchen"), 0, QStringLiteral("Eintopf")},
        {QStringLiteral("Kuchen"), QStringLiteral("Brot"), -1, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(IndexOfGroupKind(lines, c.name, c.selected), c.index);
        EXPECT_EQ(GetGroupKind(lines, c.name, c.selected), c.kind);
    }
    // In the expected list, the Suppen line is rewritten and the Schnell line stays as it was. No
    // line is added for Brot with an empty kind, and a new line is appended for Kuchen.
    QStringList changed = lines;
    SetGroupKind(changed, QStringLiteral("Suppen"), QStringLiteral("Creme"), QString());
    SetGroupKind(changed, QStringLiteral("Schnell"), QStringLiteral("Pfanne"), QString());
    SetGroupKind(changed, QStringLiteral("Brot"), QString(), QString());
    SetGroupKind(changed, QStringLiteral("Kuchen"), QStringLiteral("Torte"), QString());
    EXPECT_EQ(changed, (QStringList{QStringLiteral("Suppen;Creme"), QStringLiteral("Schnell"),
                                    QStringLiteral("Kuchen;Torte")}));

    TIDList ids;
    // MakeMainGroup puts the ID at the front, inserting it if it is absent. After 45002.5 is made
    // main the order is 45002.5, 45001.5, 45000.5, and 45003.5 becomes a fourth entry at index 0.
    // GetText joins with ';' and uses a decimal comma.
    MakeMainGroup(ids, 45000.5);
    ids.Add(45001.5);
    ids.Add(45002.5);
    MakeMainGroup(ids, 45002.5);
    EXPECT_EQ(ids.GetText(), QStringLiteral("45002,5;45001,5;45000,5"));
    MakeMainGroup(ids, 45003.5);
    EXPECT_EQ(ids.Count(), 4);
    EXPECT_EQ(ids.Items(0), 45003.5);
}

// A recipe read from the database without its pictures keeps them when edited.
TEST_F(RecipeEditing, LazilyReadRecipeKeepsItsPictures)
{
    // The database is saved and reopened with AutoLoadImages off, so the recipe comes back without
    // its pictures loaded.
    const QString file = TestEnvironment::makeTempFolder(QStringLiteral("lazy")) + QStringLiteral("/Rezepte.rez");
    ASSERT_EQ(data.SaveDatabase(file, data.Recipes(), false, false, false), TFileResult::Success);
    Settings.AutoLoadImages = false;
    ASSERT_EQ(data.OpenDatabase(file, data.Recipes(), false, true), TFileResult::Success);
    TRecipe *stored = data.Recipes().FindByName(QStringLiteral("Linsensuppe"));
    ASSERT_NE(stored, nullptr);
    ASSERT_FALSE(stored->PicturesLoaded());
    int shown = -1;
    whenShown([&](TRecEditDlg &editor) {
        // The editor must load both pictures on opening, and Ok must write them back rather than
        // an empty list.
        shown = editor.Images().Count();
        typeIntoName(editor, QStringLiteral("!"));
        editor.Action(TRecEditAction::SBOk)->trigger();
    });
    EXPECT_TRUE(EditExisting(stored, nullptr));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(stored->ImageCount(), 2);
    // The pixel colour of picture 1 shows that its image data came back, not only the count.
    EXPECT_EQ(stored->GetImage(1)->Picture().pixelColor(0, 0), QColor(Qt::blue));
}
