/*
 * Tests reading and writing the machine and user settings files through the global Settings
 * object. Each test either writes INI text and calls ReadMachineSettings or ReadUserSettings, then
 * checks Settings fields, or calls the writers and checks the file text. Round trips check that
 * values survive, that defaults match stored reference files, and that passwords go only to the
 * keyring. The fixture gives every test its own temporary folder and a scripted keyring, and
 * resets Settings before each test.
 */
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "app/MainSettings.h"
#include "platform/Keyring.h"
#include "util/IniList.h"
#include "util/Settings.h"
#include "util/StoredPasswords.h"
#include "util/TextRoutines.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using TestEnvironment::readFile;

// Writes the bytes unchanged, replacing any earlier file; the file is closed when QFile goes out
// of scope, so a read right after sees the full text.
void writeSettingsFile(const QString &fileName, const QByteArray &text)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

struct MainSettingsTest : ::testing::Test {
    SettingsGuard guard;
    Keyring::ScriptedSecretStore keyring;
    // Members are built in declaration order, so keyring exists before keyringScope takes a
    // reference to it; swapping the two lines would pass an unbuilt object.
    Keyring::ScopedSecretStore keyringScope{keyring};
    // machine and user are built from folder, so folder must stay declared above them; each test
    // gets its own folder, so no file carries over between tests.
    QString folder = TestEnvironment::makeTempFolder(QStringLiteral("settings"));
    QString machine = folder + QStringLiteral("/machine.ini");
    QString user = folder + QStringLiteral("/user.ini");
    TRecipeListLayout layout;
    QStringList recent;

    // Resetting the global Settings to a default-constructed value keeps values read by one test
    // out of the next.
    void SetUp() override { Settings = TSettings(); }
    void readUser(const QByteArray &text)
    {
        // The read result is dropped; the values land in Settings and in the fixture's layout and
        // recent members, which the tests inspect.
        writeSettingsFile(user, text);
        (void)ReadUserSettings(user, layout, recent, nullptr);
    }
};

} // namespace

// Default settings written out must equal the reference files byte for byte, including CRLF line
// ends and the encoding comment line.
TEST_F(MainSettingsTest, DefaultsWrittenMatchTheGoldenFiles)
{
    WriteMachineSettings(machine);
    WriteUserSettings(user, layout, recent, nullptr);
    const QByteArray machineText = readFile(machine);
    const QByteArray userText = readFile(user);
    EXPECT_TRUE(machineText.contains("; encoding=UTF-8\r\n"));
    EXPECT_TRUE(userText.contains("; encoding=UTF-8\r\n"));
    EXPECT_EQ(machineText, readFile(TestEnvironment::dataFile(QStringLiteral("settings/machine-defaults.ini"))));
    EXPECT_EQ(userText, readFile(TestEnvironment::dataFile(QStringLiteral("settings/user-defaults.ini"))));
}

TEST_F(MainSettingsTest, CsvSeparatorTakesTheFirstCharacter)
{
    // ",;" keeps only ','; an empty value gives ';'; a tab is kept as a character in its own
    // right.
    const struct { QByteArray value; QChar expected; } cases[] = {
        {",;", QLatin1Char(',')}, {"", QLatin1Char(';')}, {"\t", QLatin1Char('\t')}};
    for (const auto &c : cases) {
        readUser("[Settings]\r\nCSVSeparator=" + c.value + "\r\n");
        EXPECT_EQ(Settings.CSVSeparator, c.expected) << c.value.constData();
    }
    // After reading ",;" the writer stores only the single separator character, so the value is
    // written as ",".
    readUser("[Settings]\r\nCSVSeparator=,;\r\n");
    WriteUserSettings(user, layout, recent, nullptr);
    EXPECT_TRUE(readFile(user).contains("CSVSeparator=,\r\n"));
}

// The machine file sets the exchange folder. A user file without that key empties it, and the
// emptied value is then written back to the machine file.
TEST_F(MainSettingsTest, PerUserFileWithoutExchangeFolderEmptiesTheMachineValue)
{
    writeSettingsFile(machine, "[Settings]\r\nAustauschordner=/srv/rezepte\r\n");
    (void)ReadMachineSettings(machine);
    EXPECT_EQ(Settings.ExchangeFolder, QStringLiteral("/srv/rezepte"));
    readUser("[Settings]\r\nLogRecipes=0\r\n");
    EXPECT_EQ(Settings.ExchangeFolder, QString());
    WriteMachineSettings(machine);
    EXPECT_TRUE(readFile(machine).contains("Austauschordner=\r\n"));
}

TEST_F(MainSettingsTest, HistoryKeepsExistingDatabasesOnce)
{
    // a.rez, B.REZ and c.txt exist and weg.rez does not. The history lists a twice, so this checks
    // that missing files and repeats are dropped, and that an upper-case extension is kept.
    QDir(folder).mkpath(QStringLiteral("db"));
    const QString a = folder + QStringLiteral("/db/a.rez");
    const QString b = folder + QStringLiteral("/db/B.REZ");
    const QString text = folder + QStringLiteral("/db/c.txt");
    for (const QString &file : {a, b, text})
        writeSettingsFile(file, "x");
    const QString missing = folder + QStringLiteral("/db/weg.rez");
    readUser(QStringLiteral("[RecipeFileHistory]\r\n0=%1\r\n1=%2\r\n2=%1\r\n3=%3\r\n4=%4\r\n")
                 .arg(a, missing, text, b)
                 .toUtf8());
    // Of the five entries only a and B.REZ remain, in first-seen order, as canonical paths; the
    // missing file, the repeat of a and c.txt are gone.
    EXPECT_EQ(recent, (QStringList{CanonicalPath(a), CanonicalPath(b)}));
    WriteUserSettings(user, layout, recent, nullptr);
    // Reading the written file back with TIniList checks that the history section holds the same
    // paths in the same order.
    TIniList ini;
    ASSERT_TRUE(ini.LoadFromFile(user));
    QStringList written;
    ini.ReadSectionValues(QStringLiteral("RecipeFileHistory"), written);
    EXPECT_EQ(written, recent);
}

TEST_F(MainSettingsTest, RecentEMailsKeepTenNewestFirst)
{
    QStringList list;
    // Eleven addresses go in, so the oldest, koch1, must be pushed out of the ten kept.
    for (int i = 1; i <= 11; ++i)
        AddRecentEMail(user, list, QStringLiteral("koch%1@example.org").arg(i));
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.first(), QStringLiteral("koch11@example.org"));
    EXPECT_EQ(list.last(), QStringLiteral("koch2@example.org"));
    // The same address in other letter case must not move to the front, so koch11 stays first.
    AddRecentEMail(user, list, QStringLiteral("KOCH5@example.org"));
    EXPECT_EQ(list.first(), QStringLiteral("koch11@example.org"));
    QStringList read;
    // Reading the list back from the user file shows that AddRecentEMail stores the list as well
    // as changing it.
    ReadRecentEMails(user, read);
    EXPECT_EQ(read, list);
}

TEST_F(MainSettingsTest, PasswordsLiveInTheKeyringOnly)
{
    // Builds a machine file with a scrambled proxy password under the Online section.
    TIniList old;
    old.WriteString(QStringLiteral("Online"), QStringLiteral("HTTPProxyPasswort"),
                    ScrambleText(QStringLiteral("alt"), ScrambleKey));
    ASSERT_TRUE(old.SaveToFile(machine));
    (void)ReadMachineSettings(machine);
    // Reading the file recovers the plain password and rewrites the machine file without the old
    // key.
    EXPECT_EQ(Settings.HTTPSettings.ProxyPasswort, QStringLiteral("alt"));
    EXPECT_FALSE(readFile(machine).contains("HTTPProxyPasswort"));
    Settings.EMail.Password = QStringLiteral("geheim");
    WriteMachineSettings(machine);
    WriteUserSettings(user, layout, recent, nullptr);
    // After writing, both passwords are held by the scripted keyring under their stored-password
    // names, and the loop below checks neither file contains them.
    EXPECT_EQ(keyring.secrets().value(StoredPasswordName(HttpProxyPasswordKey)), QStringLiteral("alt"));
    EXPECT_EQ(keyring.secrets().value(StoredPasswordName(MailPasswordKey)), QStringLiteral("geheim"));
    for (const QString &file : {machine, user}) {
        EXPECT_FALSE(readFile(file).contains("geheim"));
        EXPECT_FALSE(readFile(file).contains("\nPassword="));
        EXPECT_FALSE(readFile(file).contains("ProxyPasswort="));
    }
}

TEST_F(MainSettingsTest, UnwritableMachineFolderStaysSilent)
{
    const QString locked = TestEnvironment::makeTempFolder(QStringLiteral("locked"));
    {
        // The inner block keeps the read-only state to the single write, which must return without
        // creating the file.
        ReadOnlyFolder readOnly(locked);
        WriteMachineSettings(locked + QStringLiteral("/Kulinaro.ini"));
    }
    EXPECT_FALSE(QFile::exists(locked + QStringLiteral("/Kulinaro.ini")));
}

TEST_F(MainSettingsTest, ListLayoutRoundTrips)
{
    // Each field gets a value that differs from its default, so a field that is not saved or not
    // read back fails its check.
    layout.Widths[3] = 77;
    layout.Positions[0] = 5;
    layout.Visible[10] = false;
    layout.Grouping = {.Grouped = false, .GroupByKind = false, .MainGroupsOnly = false};
    layout.SortColumn = 7;
    layout.SortDirection = 1;
    layout.FilterVisible = false;
    // A fractional value checks that the fraction survives the text round trip.
    layout.LastDatasetID = 45000.25;
    WriteUserSettings(user, layout, recent, nullptr);
    TRecipeListLayout read;
    (void)ReadUserSettings(user, read, recent, nullptr);
    EXPECT_EQ(read.Widths, layout.Widths);
    EXPECT_EQ(read.Positions, layout.Positions);
    EXPECT_EQ(read.Visible, layout.Visible);
    EXPECT_FALSE(read.Grouping.Grouped || read.Grouping.GroupByKind || read.Grouping.MainGroupsOnly);
    EXPECT_EQ(read.SortColumn, 7);
    EXPECT_EQ(read.SortDirection, 1);
    EXPECT_FALSE(read.FilterVisible);
    EXPECT_DOUBLE_EQ(read.LastDatasetID, 45000.25);
}

TEST_F(MainSettingsTest, SiteHostsAndLookupKeyRoundTripThroughTheMachineFile)
{
    // Only the shop host and lookup key are given, so the encyclopedia host must take its default,
    // de.wikipedia.org, and be written out too.
    writeSettingsFile(machine, "[Online]\r\nShopHost=laden.example:8443\r\nProductLookupKey=abc123\r\n");
    (void)ReadMachineSettings(machine);
    EXPECT_EQ(Settings.WebSites.Shop, QStringLiteral("laden.example:8443"));
    EXPECT_EQ(Settings.WebSites.ProductLookupKey, QStringLiteral("abc123"));
    EXPECT_EQ(Settings.WebSites.Encyclopedia, QStringLiteral("de.wikipedia.org"));
    WriteMachineSettings(machine);
    const QByteArray text = readFile(machine);
    EXPECT_TRUE(text.contains("ShopHost=laden.example:8443\r\n"));
    EXPECT_TRUE(text.contains("EncyclopediaHost=de.wikipedia.org\r\n"));
    EXPECT_TRUE(text.contains("ProductLookupKey=abc123\r\n"));
}
