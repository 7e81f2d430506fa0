/*
 * Checks that settings are loaded and updated only when the file is absent or readable.
 * LoadIniFile reports Missing, Unreadable or Read. UpdateIniFile applies a change such as
 * setRegion to the file's entries and writes the result; it refuses when the file exists but
 * cannot be read, so the file's bytes stay as they were.
 */
#include "StoreTestSupport.h"
#include "TestEnvironment.h"

#include "platform/BinaryWriter.h"
#include "util/FileReadState.h"
#include "util/IniList.h"

#include <gtest/gtest.h>

namespace {

QByteArray settingsText(const QString &fileName)
{
    return FileBytes(fileName);
}

void setRegion(TIniList &ini)
{
    // Passed to UpdateIniFile as the change to apply; the tests only look for this key and value
    // in the written file.
    ini.WriteString(QStringLiteral("Settings"), QStringLiteral("Bundesland"), QStringLiteral("9"));
}

} // namespace

TEST(FileReadState, ASettingsFileIsUpdatedOnlyWhenItCouldBeRead)
{
    const QString folder = TestEnvironment::makeTempFolder(QStringLiteral("readstate"));
    // Neither the file nor its "neu" folder exists yet; the successful update has to create both.
    const QString missing = folder + QStringLiteral("/neu/Kulinaro.ini");
    TIniList ini;
    EXPECT_EQ(LoadIniFile(ini, missing), TReadState::Missing);
    EXPECT_TRUE(UpdateIniFile(missing, setRegion));
    // A newly created file is written marked as UTF-8, with CRLF line ends.
    EXPECT_TRUE(settingsText(missing).contains("; encoding=UTF-8\r\n"));
    EXPECT_TRUE(settingsText(missing).endsWith("[Settings]\r\nBundesland=9\r\n"));

    const QString kept = folder + QStringLiteral("/Kulinaro.ini");
    ASSERT_TRUE(BinaryWriter::saveFile(kept, "[Online]\r\nHTTPProxyName=proxy.example\r\n"));
    const QByteArray before = settingsText(kept);
    {
        // Both guards last only for this block, so the same file is readable again further down;
        // its bytes must come out unchanged.
        UnreadableFile unreadable(kept);
        ActingAsUser user({folder});
        EXPECT_EQ(LoadIniFile(ini, kept), TReadState::Unreadable);
        EXPECT_FALSE(UpdateIniFile(kept, setRegion));
    }
    EXPECT_EQ(settingsText(kept), before);
    // A folder in the file's place is there and cannot be read either.
    EXPECT_EQ(LoadIniFile(ini, folder), TReadState::Unreadable);
    EXPECT_FALSE(UpdateIniFile(folder, setRegion));

    // Readable again, the update keeps the proxy entry already in the file and adds the region
    // beside it.
    EXPECT_EQ(LoadIniFile(ini, kept), TReadState::Read);
    EXPECT_TRUE(UpdateIniFile(kept, setRegion));
    TIniList written;
    ASSERT_TRUE(written.LoadFromFile(kept));
    EXPECT_EQ(written.ReadString(QStringLiteral("Online"), QStringLiteral("HTTPProxyName"), QString()),
              QStringLiteral("proxy.example"));
    EXPECT_EQ(written.ReadString(QStringLiteral("Settings"), QStringLiteral("Bundesland"), QString()),
              QStringLiteral("9"));
}

TEST(FileReadState, TheMessageNamesTheFileAndWhatIsNotSaved)
{
    // The text quotes the path, then says what is not saved and why.
    EXPECT_EQ(UnreadFileText(QStringLiteral("/home/anna/Kulinaro.ini"),
                             QStringLiteral("Die Einstellungen werden nicht gespeichert")),
              QStringLiteral("Die Datei \"/home/anna/Kulinaro.ini\" ist vorhanden, konnte aber nicht gelesen "
                             "werden.\n\nDie Einstellungen werden nicht gespeichert, damit der Inhalt der Datei "
                             "nicht verloren geht."));
}
