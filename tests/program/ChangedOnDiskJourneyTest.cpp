#include "ControlLookup.h"
#include "DietCalendarSteps.h"
#include "MenuClicks.h"
#include "ProgramScope.h"

#include "model/DietEntry.h"
#include "model/DietList.h"
#include "model/IngredientList.h"
#include "model/Person.h"
#include "model/PersonList.h"
#include "model/Recipe.h"
#include "plans/ShoppingListDlg.h"
#include "platform/Clock.h"

#include <QMenuBar>
#include <QSaveFile>

#include <cmath>
#include <functional>

namespace {

QByteArray bytesOf(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another program saves the file as programs do: a new file put in its place.
void saveAsAnotherProgram(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.commit());
}

QString askedAbout(const QString &fileName)
{
    return QStringLiteral("Die Datei \"%1\" wurde seit dem Öffnen geändert").arg(fileName);
}

int questionsAbout(const TScriptedPromptService &prompts, const QString &fileName)
{
    int count = 0;
    for (const TPromptRecord &asked : prompts.Asked())
        count += asked.Text.startsWith(askedAbout(fileName)) ? 1 : 0;
    return count;
}

// Each answer to the question and what it leaves on disk.
struct TAnswerCase {
    TModalResult Answer;
    bool WrittenOver;
    bool SavedElsewhere;
};

const TAnswerCase AnswerCases[] = {
    {TModalResult::mrYes, true, false},
    {TModalResult::mrNo, false, true},
    {TModalResult::mrCancel, false, false},
};

const char *nameOf(TModalResult answer)
{
    return answer == TModalResult::mrYes ? "Ja" : answer == TModalResult::mrNo ? "Nein" : "Abbruch";
}

// The calendar opened from the command line beside the database.
TDietCalendarDlg *calendarOpenedWith(TSampleJourney &scope, const QString &name)
{
    scope.startOn(name, {QStringLiteral("Beispiel.dlf")});
    TDietCalendarDlg *calendar = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&calendar] {
        return (calendar = TProgramScope::openWindow<TDietCalendarDlg>()) != nullptr;
    }));
    return calendar;
}

bool saveCalendar(TDietCalendarDlg &calendar)
{
    return MenuClicks::ChooseInMenuBar(calendar, ControlNamed<QAction>(calendar, "sBTabSave"));
}

} // namespace

// The program started twice on one database: the other one saved it between
// this one's open and its save. "Speichern" asks before it writes over the
// other's work: Ja writes over it, Nein saves under the name chosen in the
// save dialog and leaves the file as the other left it, Abbruch saves nothing
// and keeps the changes to be saved.
TEST(ChangedOnDiskJourney, ADatabaseAnotherProgramSavedIsWrittenOverOnlyAsTheUserSays)
{
    for (const TAnswerCase &answer : AnswerCases) {
        SCOPED_TRACE(nameOf(answer.Answer));
        TSampleJourney scope;
        scope.startOn(QStringLiteral("changed-on-disk-db-%1").arg(int(answer.Answer)));
        const QString elsewhere = scope.folder + QStringLiteral("/Anderer Name.rez");
        ASSERT_NE(scope.selectRecipe(QStringLiteral("Rinderrouladen")), nullptr);
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemRezLoeschen")));
        ASSERT_EQ(scope.data().Recipes().FindByName(QStringLiteral("Rinderrouladen")), nullptr);

        // The other program's database still holds the recipe.
        const QByteArray others = bytesOf(scope.database);
        saveAsAnotherProgram(scope.database, others);
        scope.prompts.Clear();
        scope.prompts.Answer(answer.Answer);
        if (answer.SavedElsewhere)
            scope.prompts.AnswerFile(elsewhere);
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemDatSpeichern")));

        EXPECT_EQ(questionsAbout(scope.prompts, scope.database), 1);
        EXPECT_EQ(bytesOf(scope.database) != others, answer.WrittenOver);
        EXPECT_EQ(QFileInfo::exists(elsewhere), answer.SavedElsewhere);
        EXPECT_EQ(scope.action("mItemDatSpeichern")->isEnabled(), !answer.WrittenOver && !answer.SavedElsewhere);
        EXPECT_EQ(Settings.Current_FileName, answer.SavedElsewhere ? elsewhere : scope.database);
        if (answer.WrittenOver) {
            // Saved by this program now, the file is written without a question.
            scope.prompts.Clear();
            ASSERT_NE(scope.selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
            ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemRezLoeschen")));
            ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemDatSpeichern")));
            EXPECT_EQ(questionsAbout(scope.prompts, scope.database), 0);
            EXPECT_FALSE(scope.action("mItemDatSpeichern")->isEnabled());
        }
    }
}

// A food table another program changed is asked about when the database is saved.
TEST(ChangedOnDiskJourney, TheFoodTableSavedWithTheDatabaseIsAskedAboutToo)
{
    TSampleJourney scope;
    scope.startOn(QStringLiteral("changed-on-disk-foods"));
    const QString foodTable = scope.folder + QStringLiteral("/Beispiel.leb");
    ASSERT_NE(scope.selectRecipe(QStringLiteral("Rinderrouladen")), nullptr);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemRezLoeschen")));
    const QByteArray databaseBefore = bytesOf(scope.database);
    const QByteArray others = bytesOf(foodTable);
    saveAsAnotherProgram(foodTable, others);
    scope.prompts.Clear();
    scope.prompts.Answer(TModalResult::mrCancel);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemDatSpeichern")));
    EXPECT_EQ(questionsAbout(scope.prompts, foodTable), 1);
    EXPECT_EQ(bytesOf(scope.database), databaseBefore);
    EXPECT_TRUE(scope.action("mItemDatSpeichern")->isEnabled());
}

// The shopping list opened with the database; another program saved an empty
// list in its file meanwhile. The list window's "Speichern" asks as the main
// window does, and each answer does what it says.
TEST(ChangedOnDiskJourney, AShoppingListAnotherProgramSavedIsWrittenOverOnlyAsTheUserSays)
{
    for (const TAnswerCase &answer : AnswerCases) {
        SCOPED_TRACE(nameOf(answer.Answer));
        TSampleJourney scope;
        scope.startOn(QStringLiteral("changed-on-disk-list-%1").arg(int(answer.Answer)),
                      {QStringLiteral("Beispiel.shp")});
        const QString list = scope.folder + QStringLiteral("/Beispiel.shp");
        const QString elsewhere = scope.folder + QStringLiteral("/Andere Liste.shp");
        ASSERT_EQ(scope.data().ShoppingListFileName(), list);
        ASSERT_NE(scope.selectRecipe(QStringLiteral("Kartoffelsuppe")), nullptr);
        // A list named at the start shows beside the main window already.
        if (!TProgramScope::openWindow<TShoppingListDlg>())
            scope.action("mItemAnsEinkaufsliste")->trigger();
        TShoppingListDlg *shopping = TProgramScope::openWindow<TShoppingListDlg>();
        ASSERT_NE(shopping, nullptr);
        QAction &addRecipe = ControlNamed<QAction>(*shopping, "mItemAktuellesRezept");
        ASSERT_TRUE(QTest::qWaitFor([&addRecipe] { return addRecipe.isEnabled(); }));
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, *shopping->menuBar(), addRecipe));
        const int items = scope.data().ShoppingList().Count();

        const QString othersFile = scope.folder + QStringLiteral("/leer.shp");
        TIngredientList empty;
        ASSERT_EQ(empty.SaveToFile(othersFile), TFileResult::Success);
        const QByteArray others = bytesOf(othersFile);
        saveAsAnotherProgram(list, others);
        scope.prompts.Clear();
        scope.prompts.Answer(answer.Answer);
        if (answer.SavedElsewhere)
            scope.prompts.AnswerFile(elsewhere);
        QAction &save = ControlNamed<QAction>(*shopping, "sBSave");
        ASSERT_TRUE(save.isEnabled());
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(*shopping, *shopping->menuBar(), save));

        EXPECT_EQ(questionsAbout(scope.prompts, list), 1);
        EXPECT_EQ(bytesOf(list) != others, answer.WrittenOver);
        EXPECT_EQ(QFileInfo::exists(elsewhere), answer.SavedElsewhere);
        EXPECT_EQ(scope.data().ShoppingListFileName(), answer.SavedElsewhere ? elsewhere : list);
        EXPECT_EQ(scope.data().ShoppingList().Modified(), !answer.WrittenOver && !answer.SavedElsewhere);
        EXPECT_EQ(scope.data().ShoppingList().Count(), items);
    }
}

// The diet calendar opened with the database; another program saved the
// calendar file meanwhile. The calendar's "Speichern" asks as the other
// documents do, and each answer does what it says.
TEST(ChangedOnDiskJourney, ADietCalendarAnotherProgramSavedIsWrittenOverOnlyAsTheUserSays)
{
    for (const TAnswerCase &answer : AnswerCases) {
        SCOPED_TRACE(nameOf(answer.Answer));
        TSampleJourney scope;
        TDietCalendarDlg *calendar =
            calendarOpenedWith(scope, QStringLiteral("changed-on-disk-calendar-%1").arg(int(answer.Answer)));
        ASSERT_NE(calendar, nullptr);
        const QString calendarFile = scope.folder + QStringLiteral("/Beispiel.dlf");
        const QString elsewhere = scope.folder + QStringLiteral("/Anderer Kalender.dlf");
        AddIntakeThroughMenu(*calendar, QStringLiteral("Kuchen"));

        const QByteArray others = bytesOf(calendarFile);
        saveAsAnotherProgram(calendarFile, others);
        scope.prompts.Clear();
        scope.prompts.Answer(answer.Answer);
        if (answer.SavedElsewhere)
            scope.prompts.AnswerFile(elsewhere);
        ASSERT_TRUE(saveCalendar(*calendar));

        EXPECT_EQ(questionsAbout(scope.prompts, calendarFile), 1);
        EXPECT_EQ(bytesOf(calendarFile) != others, answer.WrittenOver);
        EXPECT_EQ(QFileInfo::exists(elsewhere), answer.SavedElsewhere);
        EXPECT_EQ(Settings.Dietlist_FileName, answer.SavedElsewhere ? elsewhere : calendarFile);
        EXPECT_EQ(calendar->SaveEnabled(), !answer.WrittenOver && !answer.SavedElsewhere);
        if (answer.WrittenOver) {
            // Saved by this program now, the file is written without a question.
            scope.prompts.Clear();
            AddIntakeThroughMenu(*calendar, QStringLiteral("Brezel"));
            ASSERT_TRUE(saveCalendar(*calendar));
            EXPECT_EQ(questionsAbout(scope.prompts, calendarFile), 0);
            EXPECT_FALSE(calendar->SaveEnabled());
        }
    }
}

// Saving the database writes the automatic diet entries of the recipes cooked
// into the calendar file the calendar window holds. That write is the
// program's own: the calendar takes the entries, and its next save asks
// nothing and keeps every entry, the calendar's own and the automatic ones. A
// change another program made to the file before is still asked about.
TEST(ChangedOnDiskJourney, TheAutomaticDietEntriesOfADatabaseSaveStayInTheOpenCalendar)
{
    for (const bool changedByAnother : {false, true}) {
        SCOPED_TRACE(changedByAnother ? "changed by another program first" : "changed by this program alone");
        TSampleJourney scope;
        TDietCalendarDlg *calendar =
            calendarOpenedWith(scope, QStringLiteral("changed-on-disk-auto-diet-%1").arg(int(changedByAnother)));
        ASSERT_NE(calendar, nullptr);
        const QString calendarFile = scope.folder + QStringLiteral("/Beispiel.dlf");
        ASSERT_GT(scope.data().PersonList().Count(), 0);
        const QString person = scope.data().PersonList().Items(0)->Name();
        Settings.AutoAddDietlist_FileName = calendarFile;
        Settings.AutoAddDietlist_Persons = person;
        const int entriesRead = scope.data().DietList().Count();
        AddIntakeThroughMenu(*calendar, QStringLiteral("Kuchen"));
        if (changedByAnother)
            saveAsAnotherProgram(calendarFile, bytesOf(calendarFile));

        const TRecipe *cooked = scope.selectRecipe(QStringLiteral("Kartoffelsuppe"));
        ASSERT_NE(cooked, nullptr);
        const TItemID cookedID = cooked->ID();
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemRezZubHeute")));
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemDatSpeichern")));
        const auto isAutomatic = [&](const TDietEntry &entry) {
            return entry.Kind() == TDietEntryKind::Recipe && SameID(entry.LinkID(), cookedID)
                   && entry.Date() == int(std::floor(Clock::today())) && entry.PersonName() == person;
        };
        const auto holds = [](const TDietList &entries, const std::function<bool(const TDietEntry &)> &matches) {
            int count = 0;
            for (int i = 0; i < entries.Count(); ++i)
                count += matches(*entries.Items(i)) ? 1 : 0;
            return count;
        };
        EXPECT_EQ(holds(scope.data().DietList(), isAutomatic), 1) << "the calendar took the automatic entry";
        EXPECT_TRUE(calendar->SaveEnabled()) << "the intake is still to be saved";

        scope.prompts.Clear();
        if (changedByAnother)
            scope.prompts.Answer(TModalResult::mrYes);
        ASSERT_TRUE(saveCalendar(*calendar));
        const int questions = changedByAnother ? 1 : 0;
        EXPECT_EQ(questionsAbout(scope.prompts, calendarFile), questions);
        EXPECT_EQ(scope.prompts.Asked().size(), questions) << "nothing else was asked";
        EXPECT_FALSE(calendar->SaveEnabled());
        TDietList saved;
        ASSERT_EQ(scope.data().LoadDietFile(calendarFile, saved, nullptr), TFileResult::Success);
        EXPECT_EQ(saved.Count(), entriesRead + 2);
        EXPECT_EQ(holds(saved, isAutomatic), 1);
        EXPECT_EQ(holds(saved, [](const TDietEntry &entry) { return entry.Description() == QStringLiteral("Kuchen"); }),
                  1);
    }
}
