/*
 * Covers the recipe log, a file in the user data folder named after the database path, which
 * saving with LogRecipes on fills with one line per recipe and usage day. Lines are TLogEntry
 * values in text form behind a header naming the database. The tests build lines with
 * LogEntryToStr and read them back with StrToLogEntry. They check that days are added once, that
 * an unreadable log is not overwritten, that clean-ups drop unknown and repeated lines, that usage
 * dates are read from and written to the log, and that an older program-wide log is taken over on
 * opening.
 */
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "model/Recipe.h"
#include "model/RecipeGroup.h"
#include "model/RecipeList.h"
#include "store/Data.h"
#include "store/DatabaseFileNames.h"
#include "util/ProgramFolders.h"
#include "util/PromptService.h"
#include "util/RecipeLogEntry.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// 15 March 2023.
constexpr std::int32_t Day = 45000;

// data is declared after the prompt members, so it is destroyed while the scripted prompts still
// record its messages.
struct RecipeLog : ::testing::Test {
    SettingsGuard settings;
    TScriptedPromptService prompts;
    TScopedPromptService scopedPrompts{prompts};
    TData data;
    QString db;
    QString logFile;
    TRecipe *soup = nullptr;
    TRecipe *cake = nullptr;

    void SetUp() override
    {
        db = TestEnvironment::makeTempFolder(QStringLiteral("log")) + QStringLiteral("/db.rez");
        // The log lives in the user data folder, not the temporary one, so an earlier run may have
        // left it. Hence the removals here and in TearDown.
        logFile = DatabaseUserFileName(db, QStringLiteral(".log"));
        QFile::remove(logFile);
        QFile::remove(ProgramWideLogFileName());
        Settings.Current_FileName = db;
        // With LogRecipes on, saving writes the log.
        Settings.LogRecipes = true;
        Settings.AutoAddDietlist_FileName.clear();
        TRecipeGroup *soups = data.RecipeGroups().Add();
        soups->SetName(QStringLiteral("Suppen"));
        soup = data.Recipes().Add();
        soup->SetName(QStringLiteral("Linsensuppe"));
        soup->AddGroup(soups);
        // The group kind becomes the Kind of the entries saved for this recipe.
        soup->AddGroupKind(QStringLiteral("Suppen"), QStringLiteral("Eintopf"));
        cake = data.Recipes().Add();
        cake->SetName(QStringLiteral("Apfelkuchen"));
    }
    void TearDown() override
    {
        QFile::remove(logFile);
        QFile::remove(ProgramWideLogFileName());
    }

    // Only ID, name and day are set; the rest keep TLogEntry's defaults, so these lines carry no
    // group.
    static QString line(TItemID id, const QString &name, std::int32_t day)
    {
        TLogEntry entry;
        entry.ID = id;
        entry.Name = name;
        entry.Day = day;
        return LogEntryToStr(entry);
    }
    static QString line(const TRecipe &recipe, std::int32_t day) { return line(recipe.ID(), recipe.Name(), day); }
    // Creates the user data folder first; the header names the database.
    void writeLog(const QStringList &lines) const
    {
        QDir().mkpath(UserDataFolder());
        ASSERT_TRUE(SaveListWithHeader(logFile, db, lines));
    }
    // A failed read is recorded but still returns what was read, so callers go on comparing.
    QStringList logLines() const
    {
        QStringList lines;
        EXPECT_TRUE(LoadListSkipHeader(logFile, lines));
        return lines;
    }
    static QStringList texts(const TUsageDates &dates)
    {
        QStringList result;
        for (const TUsageDate &date : dates)
            result << date.Text;
        return result;
    }
};

}

// Separators are dropped and the joined path becomes the name in the user data folder:
// "/daten/Rezepte/Familie.rez" gives "datenRezepteFamilie.log". Only the last extension is
// replaced, so the dot in "daten.alt" stays, and a name without an extension gains one.
TEST(DatabaseFileNames, PathBecomesTheFileName)
{
    EXPECT_EQ(DatabaseUserFileName(QStringLiteral("/daten/Rezepte/Familie.rez"), QStringLiteral(".log")),
              UserDataFolder() + QStringLiteral("datenRezepteFamilie.log"));
    EXPECT_EQ(DatabaseUserFileName(QStringLiteral("/daten.alt/Familie"), QStringLiteral(".vsf")),
              UserDataFolder() + QStringLiteral("daten.altFamilie.vsf"));
    EXPECT_EQ(ReplaceFileExtension(QStringLiteral("/a/db.rez"), QStringLiteral(".leb")), QStringLiteral("/a/db.leb"));
}

// Saving without usage dates leaves no log. One usage date saved twice gives one line, with its
// day cut to the whole day.
TEST_F(RecipeLog, SavingAddsEachUsageDayOnce)
{
    ASSERT_EQ(data.SaveDatabase(db, data.Recipes(), false, false, false), TFileResult::Success);
    EXPECT_FALSE(QFileInfo::exists(logFile));

    soup->AddUsageDate(Day + 0.75);
    ASSERT_EQ(data.SaveDatabase(db, data.Recipes(), false, false, false), TFileResult::Success);
    ASSERT_EQ(data.SaveDatabase(db, data.Recipes(), false, false, false), TFileResult::Success);
    const QByteArray bytes = FileBytes(logFile);
    // The header is the database path, then an empty line, with CRLF line ends.
    EXPECT_TRUE(bytes.startsWith(db.toUtf8() + "\r\n\r\n"));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1);
    TLogEntry entry;
    StrToLogEntry(lines[0], CurrentLogLayout, entry);
    EXPECT_EQ(entry.Day, Day);
    // Kind and group come from the recipe's group at save time.
    EXPECT_EQ(entry.Kind, QStringLiteral("Eintopf"));
    EXPECT_EQ(entry.GroupName, QStringLiteral("Suppen"));
    EXPECT_TRUE(SameID(entry.GroupID, data.RecipeGroups().Items(0)->ID()));

    // An earlier day of the recipe is not hidden by a later first line.
    QStringList withLater{line(*soup, Day + 7)};
    // The list is searched whole, so the soup's line at Day + 7 does not hide Day, which is added.
    // Day + 7.5 cuts to Day + 7, which is already present, and day 0 is not added.
    EXPECT_TRUE(data.AddLogEntry(*soup, withLater, Day));
    EXPECT_FALSE(data.AddLogEntry(*soup, withLater, Day + 7.5));
    EXPECT_FALSE(data.AddLogEntry(*soup, withLater, 0));
}

// While the log cannot be read, saving still succeeds but writes no log, changing dates fails, and
// ReadRecipeLog reports Unreadable. The same error text is shown twice.
TEST_F(RecipeLog, ALogThatCannotBeReadIsNeverWrittenOver)
{
    writeLog({line(*soup, Day), line(*cake, Day + 1)});
    const QByteArray before = FileBytes(logFile);
    soup->AddUsageDate(Day + 2);
    const TUsageDates dates{{QStringLiteral("20.03.2023"), Day + 5}};
    {
        // Both guards end with the block, so the later save finds the log readable.
        UnreadableFile unreadable(logFile);
        ActingAsUser user({QFileInfo(db).absolutePath(), UserDataFolder()});
        EXPECT_EQ(data.SaveDatabase(db, data.Recipes(), false, false, false), TFileResult::Success);
        EXPECT_FALSE(data.SetRecipeUsageDates(*soup, dates));
        QStringList lines;
        EXPECT_EQ(data.ReadRecipeLog(lines, true), TReadState::Unreadable);
    }
    // The unreadable log keeps its bytes.
    EXPECT_EQ(FileBytes(logFile), before);
    const QString told = QStringLiteral("Die Datei \"%1\" ist vorhanden, konnte aber nicht gelesen werden.\n\n"
                                        "Das Rezept-Logbuch wird nicht gespeichert, damit der Inhalt der Datei "
                                        "nicht verloren geht.")
                             .arg(logFile);
    ASSERT_EQ(prompts.Asked().size(), 2);
    EXPECT_EQ(prompts.Asked()[0].Kind, TMsgKind::Error);
    EXPECT_EQ(prompts.Asked()[0].Text, told);
    EXPECT_EQ(prompts.Asked()[1].Text, told);

    // Readable again, the same save adds the day.
    prompts.Clear();
    ASSERT_EQ(data.SaveDatabase(db, data.Recipes(), false, false, false), TFileResult::Success);
    // The two written lines plus the soup's Day + 2.
    EXPECT_EQ(logLines().size(), 3);
    EXPECT_TRUE(prompts.Asked().isEmpty());
}

// LoadRecipeLog keeps a line whose ID still names a recipe, even under an old name, and drops the
// unknown ID and the repeated line, returning 2. UpdateLogLines keeps only the line whose name a
// recipe still has, and returns false when it removes nothing.
TEST_F(RecipeLog, CleanUpsKeepWhatTheirLookUpsFind)
{
    const QString renamed = line(soup->ID(), QStringLiteral("Linsentopf"), Day);
    // The test expects no recipe to have this ID.
    const QString orphan = line(123, QStringLiteral("Gibt es nicht"), Day);
    const QString kept = line(*cake, Day + 1);
    writeLog({renamed, kept, orphan, kept});

    QStringList lines;
    EXPECT_EQ(data.LoadRecipeLog(lines, true), 2);
    EXPECT_EQ(lines, QStringList({renamed, kept}));

    lines = {renamed, kept, orphan, kept};
    EXPECT_TRUE(data.UpdateLogLines(lines, true));
    EXPECT_EQ(lines, QStringList({kept}));
    lines = {kept};
    EXPECT_FALSE(data.UpdateLogLines(lines, true));
}

// The soup's dates merge its logged days, Day and Day + 5, with its own Day + 3, sorted ascending;
// the day-0 line is left out.
TEST_F(RecipeLog, UsageDatesComeFromTheLog)
{
    soup->AddUsageDate(Day + 3);
    cake->AddUsageDate(Day + 2);
    writeLog({line(*soup, Day + 5), line(*soup, Day), line(*soup, 0)});

    TUsageDates dates;
    EXPECT_EQ(data.GetRecipeUsageDates(dates, soup->ID()), 3);
    EXPECT_EQ(texts(dates), QStringList({QStringLiteral("15.03.2023"), QStringLiteral("18.03.2023"),
                                         QStringLiteral("20.03.2023")}));
    EXPECT_EQ(dates[0].Day, Day);
    // This run's days alone are not shown.
    EXPECT_EQ(data.GetRecipeUsageDates(dates, cake->ID()), 0);

    const QByteArray before = FileBytes(logFile);
    // The log's own days in another order, day 0 included, count as no change, so nothing is
    // written.
    TUsageDates same{{QStringLiteral("20.03.2023"), Day + 5}, {QStringLiteral("15.03.2023"), Day},
                     {QStringLiteral("30.12.1899"), 0}};
    EXPECT_FALSE(data.SetRecipeUsageDates(*soup, same));
    EXPECT_EQ(FileBytes(logFile), before);

    // Replacing the days with Day and Day + 1 drops the Day + 5 and day-0 lines and appends one
    // for Day + 1.
    TUsageDates changed{{QStringLiteral("15.03.2023"), Day}, {QStringLiteral("16.03.2023"), Day + 1}};
    EXPECT_TRUE(data.SetRecipeUsageDates(*soup, changed));
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    // A line that stays keeps its exact text.
    EXPECT_EQ(lines[0], line(*soup, Day));
    TLogEntry added;
    StrToLogEntry(lines[1], CurrentLogLayout, added);
    EXPECT_EQ(added.Day, Day + 1);
    // The soup's own Day + 3 still joins the logged days.
    EXPECT_EQ(data.GetRecipeUsageDates(dates, soup->ID()), 3);
    EXPECT_EQ(texts(dates), QStringList({QStringLiteral("15.03.2023"), QStringLiteral("16.03.2023"),
                                         QStringLiteral("18.03.2023")}));
}

// Opening a database copies the matching lines of the program-wide log into its own log. The
// old-layout soup line is found by name and stored with the soup's ID, group and kind, while the
// unknown line and the repeat are dropped.
TEST_F(RecipeLog, ProgramWideLogIsTakenOverOnOpening)
{
    QDir().mkpath(UserDataFolder());
    // Old layout: identifier, name, group identifier, group name, day.
    const QString byName = QStringLiteral("123;Linsensuppe;0;Suppen;%1").arg(Day);
    const QString unknown = QStringLiteral("456;Unbekannt;0;;%1").arg(Day);
    ASSERT_TRUE(SaveListWithHeader(ProgramWideLogFileName(), QStringLiteral("C:\\alt.rez"),
                                   {byName, unknown, byName, QStringLiteral("-") + line(*cake, Day + 1)}));
    ASSERT_EQ(data.SaveDatabase(db, data.Recipes(), false, false, false), TFileResult::Success);
    // With the database's log removed, only the takeover can create it.
    QFile::remove(logFile);

    // A second TData opens the file saved above, so its IDs match the first one's recipes.
    TData opened;
    ASSERT_EQ(opened.OpenDatabase(db, opened.Recipes(), false, true), TFileResult::Success);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 2);
    TLogEntry soupEntry;
    StrToLogEntry(lines[0], CurrentLogLayout, soupEntry);
    EXPECT_TRUE(SameID(soupEntry.ID, soup->ID()));
    EXPECT_TRUE(SameID(soupEntry.GroupID, data.RecipeGroups().Items(0)->ID()));
    EXPECT_EQ(soupEntry.Kind, QStringLiteral("Eintopf"));
    EXPECT_EQ(soupEntry.Day, Day);
    TLogEntry cakeEntry;
    StrToLogEntry(lines[1], CurrentLogLayout, cakeEntry);
    EXPECT_EQ(cakeEntry.Name, QStringLiteral("Apfelkuchen"));
    // The program-wide log is kept after the takeover.
    EXPECT_TRUE(QFileInfo::exists(ProgramWideLogFileName()));
}
