#include "ControlLookup.h"
#include "MenuClicks.h"
#include "ProgramScope.h"

#include "model/IngredientList.h"
#include "plans/ShoppingListDlg.h"

#include <QMenuBar>
#include <QSaveFile>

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
    return answer == TModalResult::mrYes ? "Ja" : answer == TModalResult::mrNo ? "Nein" : "Abbrechen";
}

} // namespace

// The program started twice on one database: the other one saved it between
// this one's open and its save. "Speichern" asks before it writes over the
// other's work: Ja writes over it, Nein saves under the name chosen in the
// save dialog and leaves the file as the other left it, Abbrechen saves nothing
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
