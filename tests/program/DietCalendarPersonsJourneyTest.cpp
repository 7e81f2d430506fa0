/*
 * Checks that the diet calendar and the main window's person filter follow changes made to the
 * persons list elsewhere in the program. The fixture starts the program with a copied sample
 * database and its calendar file on the command line, waits for the calendar window and remembers
 * the person it shows. deletePersonWhenShown sets up a handler that removes one person by exact
 * name in the persons dialog and closes it. Each handler is set up before the action that opens
 * its dialog is triggered. backToTheCalendar then reactivates and recalculates the calendar before
 * the checks read it.
 */
#include "ControlLookup.h"
#include "ModalTesting.h"
#include "ProgramScope.h"

#include "controls/DropdownCheckList.h"
#include "diet/DBPersonsDlg.h"
#include "diet/DietCalendarDlg.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "recipes/RecEditActions.h"
#include "recipes/RecEditDlg.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace {

// Deletes the person in the persons dialog and closes it.
void deletePersonWhenShown(const QString &person)
{
    ModalTesting::whenShown<TDBPersonsDlg>([person](TDBPersonsDlg &dialog) {
        const QList<QListWidgetItem *> rows =
            ControlNamed<QListWidget>(dialog, "lbPersons").findItems(person, Qt::MatchExactly);
        // Exactly one matching row is required, so a missing or duplicated name fails the test
        // instead of deleting some other row.
        ASSERT_EQ(rows.size(), 1);
        ControlNamed<QListWidget>(dialog, "lbPersons").setCurrentItem(rows.front());
        ControlNamed<QToolButton>(dialog, "sbDelete").click();
        // The dialog closes through btnClose when that button is visible, and otherwise through
        // btnOK.
        ControlNamed<QPushButton>(dialog, "btnClose").isVisible()
            ? ControlNamed<QPushButton>(dialog, "btnClose").click()
            : ControlNamed<QPushButton>(dialog, "btnOK").click();
    });
}

// The diet calendar opened from the command line beside the sample database,
// showing the entries of its first person, while the persons change under it.
struct DietCalendarPersonsJourney : ::testing::Test, TProgramScope {
    TDietCalendarDlg *calendar = nullptr;
    QString chosen;

    void SetUp() override
    {
        const QString database = copySample(QStringLiteral("journey-diet-persons"));
        // The second argument opens the sample calendar file that sits in the same folder as the
        // copied database.
        start({database, QFileInfo(database).path() + QStringLiteral("/Beispiel.dlf")});
        // The lambda stores the window it finds, so calendar is set once the wait succeeds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return (calendar = openWindow<TDietCalendarDlg>()) != nullptr; }));
        ASSERT_NE(calendar->Person(), nullptr);
        chosen = calendar->Person()->Name();
        // A nonzero total shows that the chosen person has entries, which gives the later nonzero
        // check in the other-database test its meaning.
        ASSERT_NE(calendar->Total(), 0) << "the person has entries";
    }
    // The user returns to the calendar and has it recalculated.
    void backToTheCalendar() const
    {
        calendar->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(calendar));
        calendar->RecalculateCalendar();
        // grab renders the person box off screen, so its painting runs with the recalculated
        // person list.
        ControlNamed<QComboBox>(*calendar, "comboPerson").grab();
    }
};

} // namespace

TEST_F(DietCalendarPersonsJourney, DeletingTheChosenPersonLeavesItOutOfTheCalendar)
{
    deletePersonWhenShown(chosen);
    action("mItemDatPersonen")->trigger();
    ASSERT_EQ(data().PersonList().FindByName(chosen), nullptr);
    backToTheCalendar();
    // findText returns -1 when the deleted name is no longer offered in the box.
    EXPECT_EQ(ControlNamed<QComboBox>(*calendar, "comboPerson").findText(chosen), -1);
    ASSERT_NE(calendar->Person(), nullptr) << "the other person takes its place";
    EXPECT_NE(calendar->Person()->Name(), chosen);
}

TEST_F(DietCalendarPersonsJourney, AnotherDatabaseKeepsThePersonOfTheSameName)
{
    const QString other = copySample(QStringLiteral("journey-diet-other"));
    // The open-file prompt is answered with the second copy, so the command opens another database
    // that still holds a person of the same name.
    prompts.AnswerFile(other);
    action("mItemDatOefRezeptdatei")->trigger();
    // Canonical paths are compared so that two spellings of the same file still count as equal.
    ASSERT_EQ(QFileInfo(Settings.Current_FileName).canonicalFilePath(), QFileInfo(other).canonicalFilePath());
    backToTheCalendar();
    ASSERT_NE(calendar->Person(), nullptr);
    // Pointer equality shows that the calendar now refers to the person object in the newly opened
    // list, not to the old one.
    EXPECT_EQ(calendar->Person(), data().PersonList().FindByName(chosen));
    EXPECT_NE(calendar->Total(), 0);
}

// A person deleted through the recipe editor's "Personen.." leaves the main
// window's person filter at once, as through the main window's own command,
// and the database stays changed when the editor is cancelled.
TEST(PersonsEditJourney, TheMainFilterFollowsPersonsEditedInTheRecipeEditor)
{
    TProgramScope scope;
    scope.start({TProgramScope::copySample(QStringLiteral("journey-persons-editor"))});
    TProgramScope::waitForTheStartInfoToGo();
    const TDropdownCheckList &filter = ControlNamed<TDropdownCheckList>(scope.main(), "clFiltPersons");
    QString person;
    // This picks the first filter entry that also names a person in the database.
    for (const QString &name : filter.Items())
        if (person.isEmpty() && scope.data().PersonList().FindByName(name))
            person = name;
    ASSERT_FALSE(person.isEmpty()) << "the sample's recipes name its persons";
    ASSERT_NE(scope.selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);

    bool edited = false;
    ModalTesting::whenShown<TRecEditDlg>([&](TRecEditDlg &editor) {
        deletePersonWhenShown(person);
        editor.Action(TRecEditAction::MItemAnsPersonen)->trigger();
        // The "Nein" answer is queued before the cancel, because cancelling the changed editor
        // asks a question.
        scope.prompts.Answer(TModalResult::mrNo);
        editor.Action(TRecEditAction::SBCancel)->trigger();
        edited = true;
    });
    scope.action("mItemRezBearbeiten")->trigger();
    ASSERT_TRUE(edited);
    ASSERT_EQ(scope.data().PersonList().FindByName(person), nullptr);
    EXPECT_FALSE(filter.Items().contains(person)) << person.toStdString();
    // The deletion stays in the database even though the editor was cancelled, so saving is
    // offered.
    EXPECT_TRUE(scope.data().RecipeDBModified());
    EXPECT_TRUE(scope.action("mItemDatSpeichern")->isEnabled());
}
