/*
 * Checks that importing creation dates from another database, a developer-mode command, leaves the
 * open database's persons and group count as they were, both in memory and in the saved file. The
 * test first opens a copy of the other sample, deletes one person there and saves it. It then
 * opens the main sample and answers the file prompt with the other database. It runs the import
 * and saves. Last, a fresh TData reads the saved file back and its sorted person names are
 * compared.
 */
#include "MenuClicks.h"
#include "ProgramScope.h"

#include "model/PersonList.h"
#include "model/RecipeGroup.h"

#include <QScopeGuard>

namespace {

// Returns the names sorted, so two lists compare equal whatever order the person list keeps them
// in.
QStringList personNames(const TPersonList &persons)
{
    TNameList names;
    persons.GetNames(names);
    QStringList texts;
    for (const TNameEntry &entry : names)
        texts << entry.Name;
    texts.sort();
    return texts;
}

} // namespace

// "Erstellungsdaten.." (developer mode) takes addition dates from another
// database whose persons differ: the open database keeps its own persons, in
// the program and in the file it saves, and its groups too.
TEST(CreationDatesJourney, TheOtherDatabasesPersonsStayOutOfTheOpenOne)
{
    qputenv("KULINARO_DEVELOPER", "1");
    // The scope guard unsets the switch when the test returns, also after a failed ASSERT, so
    // later tests run without developer mode.
    const auto developerModeEnds = qScopeGuard([] { qunsetenv("KULINARO_DEVELOPER"); });
    const QString other = TProgramScope::copySample(QStringLiteral("creation-dates-other"));
    {
        // The other database, saved by the program without "Jonas".
        TProgramScope scope;
        scope.start({other});
        TProgramScope::waitForTheStartInfoToGo();
        TPersonList &persons = scope.data().PersonList();
        ASSERT_GE(persons.IndexOfName(QStringLiteral("Jonas")), 0);
        persons.Delete(persons.IndexOfName(QStringLiteral("Jonas")));
        // Marked modified so the save command writes the file; the check after the save expects
        // the database no longer modified.
        scope.data().SetRecipesModified(true);
        ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemDatSpeichern")));
        ASSERT_FALSE(scope.data().RecipeDBModified());
    }

    TProgramScope scope;
    const QString database = TProgramScope::copySample(QStringLiteral("creation-dates"));
    scope.start({database});
    TProgramScope::waitForTheStartInfoToGo();
    const QStringList persons = personNames(scope.data().PersonList());
    ASSERT_TRUE(persons.contains(QStringLiteral("Jonas")));
    const int groups = scope.data().RecipeGroups().Count();

    // Earlier answers are dropped so the only scripted answer is the other database's file; the
    // count check below shows the import asked nothing else.
    scope.prompts.Clear();
    scope.prompts.AnswerFile(other);
    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemRezImpErstellungsdaten")));
    ASSERT_EQ(scope.prompts.Asked().size(), 1) << "only the open dialog";
    EXPECT_EQ(personNames(scope.data().PersonList()), persons);
    EXPECT_EQ(scope.data().RecipeGroups().Count(), groups);
    EXPECT_TRUE(scope.data().RecipeDBModified());

    ASSERT_TRUE(MenuClicks::ChooseInMenuBar(scope.main(), *scope.action("mItemDatSpeichern")));
    // A separate TData reads the saved file, so the check sees what was written, not the running
    // program's memory.
    const auto read = std::make_unique<TData>();
    ASSERT_EQ(read->OpenDatabase(database, read->Recipes(), false, false), TFileResult::Success);
    EXPECT_EQ(personNames(read->PersonList()), persons);
}
