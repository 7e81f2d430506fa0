/*
 * Tests the commands that import recipes: from the exchange folder, held locally or on an FTP
 * server, from a text file, and creation dates taken from another database. It also tests the
 * rules those imports rely on: which exchange files count as known, how creation dates move, and
 * the texts used. The fixture fixes the clock at ImportNow, adds one recipe "Suppe", and puts in a
 * recorder for the import dialog that checks each handed file exists and keeps the request. Tests
 * write .ref files with set modification times, trigger the command, then compare the recorded
 * requests and the messages that are not progress.
 */
#include "MainWindowScope.h"
#include "LocalServers.h"
#include "TestEnvironment.h"
#include "TestSlots.h"

#include "app/RecipeImportRules.h"
#include "model/Recipe.h"
#include "model/RecipeList.h"
#include "platform/Clock.h"
#include "platform/DateTimeValue.h"
#include "platform/net/FtpClient.h"
#include "store/FileList.h"
#include "util/FileRoutines.h"
#include "util/slots/DocumentSlots.h"
#include "util/slots/MainSlots.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace {

const QDateTime ImportNow(QDate(2025, 3, 5), QTime(12, 0));
// Times are counted in days, so one second is 1/86400 and, for example, now - 30 is thirty days
// earlier.
constexpr double Second = 1.0 / 86400.0;

// Writes three bytes, the size the rule test gives its files, then sets the modification time the
// import compares.
void writeFile(const QString &path, double time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ref");
    file.close();
    ASSERT_TRUE(SetFileDateTime(path, FileTimeKind::LastWrite, time));
}

struct RecipeImportTest : ::testing::Test, TMainWindowScope {
    // The fixed moment as a day count, matching soup's timestamp because the clock is fixed before
    // soup is made.
    double now = DateTimeValue::fromDateTime(ImportNow);
    TRecipe *soup = nullptr;
    // Each test gets its own temporary folder to use as the exchange folder.
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("exchange"));
    // Copies of every request passed to the import dialog, in the order they were made.
    std::vector<TRecipeImportRequest> imports;

    void SetUp() override
    {
        // Fixed before soup is added, so soup's timestamp is ImportNow.
        Clock::setTimeSource([] { return ImportNow; });
        soup = data.Recipes().Add();
        soup->SetName(QStringLiteral("Suppe"));
        data.Recipes().SetModified(false);
        TestSlots().Fill(DocumentSlots().ImportRecipes, [this](TRecipeImportRequest &request, QWidget *) {
            // What the dialog reads must be there while it runs.
            for (const QString &file : request.Files)
                EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
            imports.push_back(request);
            // The recorder reports false and imports nothing itself; the tests read only the kept
            // requests.
            return false;
        });
    }
    // The clock goes back to its real source, so later tests are not fixed at ImportNow.
    void TearDown() override { Clock::setTimeSource({}); }
    void useLocalFolder()
    {
        Settings.LocalRecipeExchange = true;
        Settings.ExchangeFolder = folder;
    }
    // Triggers the menu action, the asked path. A call to
    // MainWindowSlots().ImportFromExchangeFolder() stays silent where this one explains itself.
    void importAsked() { action("mItemRezImpAustauschordner")->trigger(); }
    // The names of the files the first import was handed, sorted.
    [[nodiscard]] QStringList importedNames() const
    {
        QStringList names;
        for (const QString &file : imports[0].Files)
            names << QFileInfo(file).fileName();
        names.sort();
        return names;
    }
    // Progress prompts are left out, so an empty list means no message reached the user.
    [[nodiscard]] QStringList messages() const
    {
        QStringList texts;
        for (const TPromptRecord &record : prompts.Asked()) {
            if (record.What != TPromptKind::Progress)
                texts << record.Text;
        }
        return texts;
    }
};

TEST(RecipeImportRules, OnlyFilesNewerThanTheirRecipeStay)
{
    // Changed at an even second, so one second later is still the same file time.
    Clock::setTimeSource([] { return ImportNow; });
    // Files named after a recipe's ID are checked against the recipe's timestamp. The same time or
    // one second later counts as known, and so does older. Two seconds later is new. Unknown IDs
    // and plain names always stay.
    const double changed = DateTimeValue::fromDateTime(ImportNow);
    TRecipeList recipes;
    TRecipe *recipe = recipes.Add();
    recipe->SetName(QStringLiteral("Suppe"));
    Clock::setTimeSource({});
    const struct {
        QString Name;
        double Date;
        bool Stays;
    } cases[] = {
        {recipe->IDText() + QStringLiteral(".ref"), changed, false},
        {recipe->IDText() + QStringLiteral(".ref"), changed + Second, false},
        {recipe->IDText() + QStringLiteral(".ref"), changed - 60 * Second, false},
        {recipe->IDText() + QStringLiteral(".ref"), changed + 2 * Second, true},
        {QStringLiteral("4711.ref"), changed - 1, true},
        {QStringLiteral("Suppe.ref"), changed - 1, true},
    };
    ASSERT_EQ(recipe->Timestamp(), changed);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        TFileList files;
        // Each file is alone in a fresh list, so the count shows the decision for that case alone.
        files.AddItem(QStringLiteral("/austausch/") + c.Name, c.Date, 3);
        RemoveKnownExchangeFiles(files, recipes);
        EXPECT_EQ(files.Count(), c.Stays ? 1 : 0);
    }
}

TEST(RecipeImportRules, CreationDatesOnlyMoveEarlier)
{
    TRecipeList own;
    TRecipeList other;
    const struct {
        const char *Name;
        double Addition, OtherChange, OtherUsed, Expected;
    } cases[] = {
        {"Früher geändert", 100, 90, 0, 90},
        {"Später geändert", 100, 110, 0, 100},
        {"Früher benutzt", 100, 95, 80, 80},
        {"Später benutzt", 100, 120, 105, 100},
        {"Fehlt drüben", 100, 0, 0, 100},
    };
    for (const auto &c : cases) {
        TRecipe *recipe = own.Add();
        recipe->SetName(QString::fromUtf8(c.Name));
        recipe->SetAdditionTime(c.Addition);
        // An OtherChange of zero means the other database has no such recipe.
        if (c.OtherChange == 0)
            continue;
        // The clock is set to OtherChange while the counterpart is made, so its times come from
        // that value.
        Clock::setTimeSource([&c] { return DateTimeValue::toDateTime(c.OtherChange); });
        TRecipe *source = other.Add();
        // Uppercasing shows that names are matched regardless of case.
        source->SetName(QString::fromUtf8(c.Name).toUpper());
        source->SetLastUsed(c.OtherUsed);
    }
    Clock::setTimeSource({});
    // Two recipes move earlier: "Früher geändert" and "Früher benutzt".
    EXPECT_EQ(TakeCreationDates(own, other), 2);
    for (int i = 0; i < own.Count(); ++i)
        EXPECT_NEAR(own.Items(i)->AdditionTime(), cases[i].Expected, 1e-6) << cases[i].Name;
}

TEST(RecipeImportRules, TextsAndServerPath)
{
    EXPECT_EQ(ExchangeImportText(1),
              QStringLiteral("Es gibt ein neues Rezept im Austauschordner. Optionen für den Import des Rezepts wählen:"));
    EXPECT_EQ(ExchangeImportText(3),
              QStringLiteral("Es gibt 3 neue Rezepte im Austauschordner. Optionen für den Import der Rezepte wählen:"));
    // Neither an empty setting nor a bare path has a host and port, so both give
    // DefaultExchangeFolder.
    EXPECT_EQ(ExchangeServerPath(QString()), DefaultExchangeFolder);
    EXPECT_EQ(ExchangeServerPath(QStringLiteral("/srv/rezepte")), DefaultExchangeFolder);
    EXPECT_EQ(ExchangeServerPath(QStringLiteral("127.0.0.1:2121/download/recipes")),
              QStringLiteral("127.0.0.1:2121/download/recipes"));
}

TEST_F(RecipeImportTest, TheLocalFolderOffersOnlyNewFiles)
{
    start();
    useLocalFolder();
    // soup's file has the same time as soup, so it is known. 4711 is older but not a known ID, so
    // it is new. notiz.txt is not a .ref file.
    writeFile(folder + QLatin1Char('/') + soup->IDText() + QStringLiteral(".ref"), now);
    writeFile(folder + QStringLiteral("/4711.ref"), now - 10);
    writeFile(folder + QStringLiteral("/notiz.txt"), now + 1);
    importAsked();
    ASSERT_EQ(imports.size(), 1u);
    EXPECT_TRUE(imports[0].ExchangeMode);
    EXPECT_EQ(imports[0].Files, QStringList{folder + QStringLiteral("/4711.ref")});
    EXPECT_EQ(imports[0].SourceText, ExchangeImportText(1));

    // One day later soup's file is new too, which together with 4711 and 4712 makes three files.
    writeFile(folder + QLatin1Char('/') + soup->IDText() + QStringLiteral(".ref"), now + 1);
    writeFile(folder + QStringLiteral("/4712.ref"), now);
    importAsked();
    ASSERT_EQ(imports.size(), 2u);
    EXPECT_EQ(imports[1].Files.size(), 3);
    EXPECT_EQ(imports[1].SourceText, ExchangeImportText(3));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RecipeImportTest, NothingNewIsSilentAnEmptyFolderSaysSoWhenAsked)
{
    start();
    useLocalFolder();
    // The only file is older than soup, so there is nothing to offer and, with files present, no
    // message.
    writeFile(folder + QLatin1Char('/') + soup->IDText() + QStringLiteral(".ref"), now - 1);
    importAsked();
    EXPECT_TRUE(imports.empty());
    EXPECT_TRUE(messages().isEmpty());

    QFile::remove(folder + QLatin1Char('/') + soup->IDText() + QStringLiteral(".ref"));
    // The unasked path finds the folder empty and stays silent; only the menu command reports it.
    MainWindowSlots().ImportFromExchangeFolder();
    EXPECT_TRUE(messages().isEmpty());
    importAsked();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Im Ordner \"%1\" gibt es keine neuen Rezeptdateien.").arg(folder)});
    EXPECT_TRUE(imports.empty());
}

TEST_F(RecipeImportTest, TheServerListsAndDownloadsTheNewFiles)
{
    const QString serverFolder = LocalServers::ftpRoot() + QStringLiteral("/download/recipes-import");
    QDir().mkpath(serverFolder);
    // Both files are a day newer and unknown; soup's older file is dropped before downloading.
    writeFile(serverFolder + QStringLiteral("/4711.ref"), now + 1);
    writeFile(serverFolder + QStringLiteral("/4712.ref"), now + 1);
    writeFile(serverFolder + QLatin1Char('/') + soup->IDText() + QStringLiteral(".ref"), now - 1);
    start();
    // With local exchange off, the folder setting is read as host:port/path on the FTP server.
    Settings.LocalRecipeExchange = false;
    Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/download/recipes-import").arg(LocalServers::ftpPort());
    importAsked();
    // On failure, the messages are printed to show why the import was never offered.
    ASSERT_EQ(imports.size(), 1u) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(importedNames(), (QStringList{QStringLiteral("4711.ref"), QStringLiteral("4712.ref")}));
    EXPECT_EQ(imports[0].SourceText, ExchangeImportText(2));
    // The downloads go with the command.
    EXPECT_FALSE(QFile::exists(imports[0].Files.front()));
}

// A listed file the server no longer has is named with its reason; the
// others are fetched and imported all the same.
TEST_F(RecipeImportTest, AFileTheServerNoLongerHasIsNamedAndTheOthersAreImported)
{
    const QString serverFolder = LocalServers::ftpRoot() + QStringLiteral("/download/recipes-gone");
    QDir().mkpath(serverFolder);
    for (const char *name : {"4711.ref", "weg-4713.ref", "4712.ref"})
        writeFile(serverFolder + QLatin1Char('/') + QLatin1String(name), now + 1);
    start();
    Settings.LocalRecipeExchange = false;
    Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/download/recipes-gone").arg(LocalServers::ftpPort());
    importAsked();
    ASSERT_EQ(imports.size(), 1u) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(importedNames(), (QStringList{QStringLiteral("4711.ref"), QStringLiteral("4712.ref")}));
    ASSERT_EQ(messages().size(), 1);
    // The message counts two of three fetched and quotes the server's 550 reply for the missing
    // file.
    EXPECT_EQ(messages().front().toStdString(),
              QStringLiteral("2 von 3 neuen Rezeptdateien wurden vom Server geholt.\n\n\"weg-4713.ref\": Die Datei wurde "
                             "auf dem Server nicht gefunden. Antwort des Servers: \"550 No such file or directory.\"")
                  .toStdString());
}

// A listed file larger than one run fetches, between two ordinary ones: it is
// named and left, and the files on both sides of it are fetched.
TEST_F(RecipeImportTest, AFilePastTheRunsBytesIsNamedAndTheOthersAreFetched)
{
    const QString serverFolder = LocalServers::ftpRoot() + QStringLiteral("/download/recipes-budget");
    QDir().mkpath(serverFolder);
    for (const char *name : {"4711.ref", "4712.ref", "4713.ref"})
        writeFile(serverFolder + QLatin1Char('/') + QLatin1String(name), now + 1);
    // The import takes the server's order turned round: the middle stays the middle.
    Net::FtpServer server;
    server.host = QStringLiteral("127.0.0.1");
    server.port = LocalServers::ftpPort();
    server.userName = LocalServers::ftpUser;
    server.password = LocalServers::ftpPassword;
    // The listing is read directly to learn which name the server puts in the middle.
    const Net::FtpListResult listed = Net::ftpList(server, {QStringLiteral("download"), QStringLiteral("recipes-budget")});
    ASSERT_TRUE(listed.result.ok()) << listed.result.message.toStdString();
    ASSERT_EQ(listed.entries.size(), 3);
    const QString large = listed.entries[1].name;
    QFile file(serverFolder + QLatin1Char('/') + large);
    // Sparse: listed with its size, taking no room on the disk.
    ASSERT_TRUE(file.resize(qint64(300) << 20));
    file.close();
    // Resizing changes the modification time, so it is set back to now + 1 to keep the file
    // counted as new.
    ASSERT_TRUE(SetFileDateTime(file.fileName(), FileTimeKind::LastWrite, now + 1));

    start();
    Settings.LocalRecipeExchange = false;
    Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/download/recipes-budget").arg(LocalServers::ftpPort());
    importAsked();
    ASSERT_EQ(imports.size(), 1u) << messages().join(QLatin1Char('|')).toStdString();
    QStringList others{QStringLiteral("4711.ref"), QStringLiteral("4712.ref"), QStringLiteral("4713.ref")};
    others.removeOne(large);
    EXPECT_EQ(importedNames(), others);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front().toStdString(),
              QStringLiteral("2 von 3 neuen Rezeptdateien wurden vom Server geholt.\n\n\"%1\": Die Datei ist zu groß für "
                             "diesen Rezeptaustausch: Er holt höchstens 256 MB auf einmal.")
                  .arg(large)
                  .toStdString());
}

TEST_F(RecipeImportTest, AnUnreachableServerGivesItsReasonOnlyWhenAsked)
{
    start();
    Settings.LocalRecipeExchange = false;
    Settings.ExchangeFolder = QStringLiteral("127.0.0.1:%1/download/recipes").arg(LocalServers::closedPort());
    // The unasked path gives no message when the server cannot be reached.
    MainWindowSlots().ImportFromExchangeFolder();
    EXPECT_TRUE(messages().isEmpty());
    importAsked();
    ASSERT_EQ(messages().size(), 1);
    // Asked, the message is the network error text, not the one about an empty folder.
    EXPECT_EQ(messages().front(), data.NetErrorText());
    EXPECT_FALSE(messages().front().contains(QStringLiteral("keine neuen")));
    EXPECT_TRUE(imports.empty());
}

TEST_F(RecipeImportTest, TextImportStartsOnTheFilterOfTheLastFile)
{
    QString imported;
    TestSlots().Fill(DocumentSlots().ImportRecipeFromText, [&](const QString &fileName) {
        imported = fileName;
        return soup;
    });
    start();
    // The last file ends in .RTF, so the file prompt starts on filter 2 in that file's folder.
    Settings.Import_FileName = QStringLiteral("/x/a.RTF");
    // An empty answer counts as cancelling, so the text importer is never called.
    prompts.AnswerFile(QString());
    action("mItemRezImpTextdatei")->trigger();
    ASSERT_FALSE(prompts.Asked().isEmpty());
    const TPromptRecord &asked = prompts.Asked().back();
    EXPECT_EQ(asked.File.FilterIndex, 2);
    EXPECT_EQ(asked.File.InitialDir, QStringLiteral("/x"));
    EXPECT_EQ(asked.Text, QStringLiteral("Rezept aus Textdatei importieren"));
    EXPECT_TRUE(imported.isEmpty());

    prompts.AnswerFile(folder + QStringLiteral("/rezept.txt"));
    action("mItemRezImpTextdatei")->trigger();
    EXPECT_EQ(imported, folder + QStringLiteral("/rezept.txt"));
    // The chosen file is stored for next time, and the recipe that came back gets the focus.
    EXPECT_EQ(Settings.Import_FileName, imported);
    EXPECT_EQ(list().GetFocusedRecipe(), soup);
}

TEST_F(RecipeImportTest, CreationDatesComeFromAnotherDatabase)
{
    const QString current = folder + QStringLiteral("/aktuell.rez");
    ASSERT_EQ(data.SaveDatabase(current, data.Recipes(), true, false, false), TFileResult::Success);
    Settings.Current_FileName = current;
    const QString older = folder + QStringLiteral("/alt.rez");
    {
        // The other database is saved with the clock thirty days earlier, and its lowercase
        // "suppe" matches "Suppe".
        Clock::setTimeSource([] { return ImportNow.addDays(-30); });
        TData other;
        other.Recipes().Add()->SetName(QStringLiteral("suppe"));
        ASSERT_EQ(other.SaveDatabase(older, other.Recipes(), true, false, false), TFileResult::Success);
        Clock::setTimeSource([] { return ImportNow; });
    }
    start();
    Settings.Current_FileName = current;
    // The command is visible only while this variable is set, and UpdateActions must run to show
    // that. Triggering it still works after it is hidden again.
    qputenv("KULINARO_DEVELOPER", "1");
    window->UpdateActions();
    EXPECT_TRUE(action("mItemRezImpErstellungsdaten")->isVisible());
    qunsetenv("KULINARO_DEVELOPER");
    window->UpdateActions();
    EXPECT_FALSE(action("mItemRezImpErstellungsdaten")->isVisible());

    // Choosing the database that is already open is refused with a message.
    prompts.AnswerFile(current);
    action("mItemRezImpErstellungsdaten")->trigger();
    EXPECT_EQ(messages().back(), QStringLiteral("Die Datei \"%1\" ist bereits als Rezeptdatenbank geöffnet.").arg(current));

    const double before = soup->AdditionTime();
    // A missing file gives a read error and leaves the addition time unchanged.
    prompts.AnswerFile(folder + QStringLiteral("/fehlt.rez"));
    action("mItemRezImpErstellungsdaten")->trigger();
    EXPECT_EQ(messages().back(), QStringLiteral("Fehler beim Lesen aus der Datei \"%1/fehlt.rez\".").arg(folder));
    EXPECT_EQ(soup->AdditionTime(), before);

    prompts.AnswerFile(older);
    action("mItemRezImpErstellungsdaten")->trigger();
    // The addition time moves thirty days back to the older database's date, and the database is
    // marked changed.
    EXPECT_NEAR(soup->AdditionTime(), now - 30, 1e-6);
    EXPECT_TRUE(data.RecipeDBModified());
}

} // namespace
