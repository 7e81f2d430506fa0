#include "util/StoredPasswords.h"

#include "platform/Keyring.h"
#include "util/IniList.h"
#include "util/TextRoutines.h"

#include <gtest/gtest.h>

namespace {

TIniList settingsWith(const QStringList &onlineLines)
{
    TIniList ini;
    ini.SetStrings(QStringList{QStringLiteral("[Online]")} + onlineLines
                   + QStringList{QString(), QStringLiteral("[E-Mail]"), QStringLiteral("Servername=mail.example")});
    return ini;
}

}

TEST(StoredPasswords, AnOldScrambledPasswordLeavesTheFileOnlyOnceTheKeyringHasIt)
{
    const QString password = QStringLiteral("Grüß=Gott 7");
    const QStringList filed{QStringLiteral("HTTPProxyName=proxy.example"),
                            QStringLiteral("HTTPProxyPasswort=") + ScrambleText(password, ScrambleKey)};
    for (const bool keyringAnswers : {true, false}) {
        SCOPED_TRACE(keyringAnswers ? "keyring" : "no keyring");
        Keyring::ScriptedSecretStore keyring;
        keyring.setAvailable(keyringAnswers);
        Keyring::ScopedSecretStore scoped(keyring);
        TIniList ini = settingsWith(filed);
        bool changed = false;

        EXPECT_EQ(ReadStoredPassword(ini, HttpProxyPasswordKey, changed), password);
        EXPECT_EQ(changed, keyringAnswers);
        if (keyringAnswers) {
            EXPECT_EQ(ini.Lines(), settingsWith({QStringLiteral("HTTPProxyName=proxy.example")}).Lines());
            EXPECT_EQ(keyring.secrets().value(QStringLiteral("Online/HTTPProxyPasswort")), password);
            continue;
        }
        // Written back unchanged, the password stays in the file until a keyring answers.
        EXPECT_EQ(ini.Lines(), settingsWith(filed).Lines());
        EXPECT_TRUE(WriteStoredPassword(ini, HttpProxyPasswordKey, password));
        EXPECT_EQ(ini.Lines(), settingsWith(filed).Lines());
        keyring.setAvailable(true);
        EXPECT_TRUE(WriteStoredPassword(ini, HttpProxyPasswordKey, password));
        EXPECT_EQ(ini.Lines(), settingsWith({QStringLiteral("HTTPProxyName=proxy.example")}).Lines());
        EXPECT_EQ(keyring.secrets().value(QStringLiteral("Online/HTTPProxyPasswort")), password);
    }
}

TEST(StoredPasswords, AnEmptiedPasswordLeavesTheKeyringAnUnknownOneStays)
{
    Keyring::ScriptedSecretStore keyring;
    Keyring::ScopedSecretStore scoped(keyring);
    keyring.write(QStringLiteral("E-Mail/Password"), QStringLiteral("Suppe42"));
    TIniList ini = settingsWith({});
    bool changed = false;

    keyring.setAvailable(false);
    EXPECT_EQ(ReadStoredPassword(ini, MailPasswordKey, changed), QString());
    keyring.setAvailable(true);
    EXPECT_TRUE(WriteStoredPassword(ini, MailPasswordKey, QString()));
    EXPECT_EQ(keyring.secrets().value(QStringLiteral("E-Mail/Password")), QStringLiteral("Suppe42"))
        << "never read, so never emptied";

    EXPECT_EQ(ReadStoredPassword(ini, MailPasswordKey, changed), QStringLiteral("Suppe42"));
    EXPECT_TRUE(WriteStoredPassword(ini, MailPasswordKey, QStringLiteral("Suppe43")));
    EXPECT_EQ(keyring.secrets().value(QStringLiteral("E-Mail/Password")), QStringLiteral("Suppe43"));
    EXPECT_TRUE(WriteStoredPassword(ini, MailPasswordKey, QString()));
    EXPECT_FALSE(keyring.secrets().contains(QStringLiteral("E-Mail/Password")));
    EXPECT_EQ(ini.Lines(), settingsWith({}).Lines());
    EXPECT_FALSE(changed);
}

TEST(StoredPasswords, WithoutAnOldValueTheKeyringsPasswordIsRead)
{
    Keyring::ScriptedSecretStore keyring;
    Keyring::ScopedSecretStore scoped(keyring);
    keyring.write(QStringLiteral("E-Mail/Password"), QStringLiteral("Suppe42"));
    TIniList ini = settingsWith({});
    const QStringList before = ini.Lines();
    bool changed = false;

    EXPECT_EQ(ReadStoredPassword(ini, MailPasswordKey, changed), QStringLiteral("Suppe42"));
    EXPECT_EQ(ReadStoredPassword(ini, FtpProxyPasswordKey, changed), QString());
    keyring.setAvailable(false);
    EXPECT_EQ(ReadStoredPassword(ini, MailPasswordKey, changed), QString());
    EXPECT_FALSE(changed);
    EXPECT_EQ(ini.Lines(), before);
}

// A password the user changed or emptied while no keyring answered at the
// end: the next start never shows the keyring's older one, and drops it once
// a keyring answers. Only a changed one is reported as not kept.
TEST(StoredPasswords, AChangeTheKeyringDidNotTakeNeverBringsTheOldPasswordBack)
{
    struct Case {
        const char *what;
        bool keyringAtStart;
        QString newPassword;
        bool kept;
    };
    const Case cases[] = {
        {"changed", true, QStringLiteral("Suppe43"), false},
        {"emptied", true, QString(), true},
        {"set while no keyring answered at the start", false, QStringLiteral("Suppe43"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Keyring::ScriptedSecretStore keyring;
        Keyring::ScopedSecretStore scoped(keyring);
        keyring.write(QStringLiteral("E-Mail/Password"), QStringLiteral("Suppe42"));
        TIniList ini = settingsWith({});
        bool changed = false;

        keyring.setAvailable(c.keyringAtStart);
        (void)ReadStoredPassword(ini, MailPasswordKey, changed);
        keyring.setAvailable(false);
        EXPECT_EQ(WriteStoredPassword(ini, MailPasswordKey, c.newPassword), c.kept);

        // The next start, the keyring away and back.
        for (const bool answers : {false, true}) {
            keyring.setAvailable(answers);
            EXPECT_EQ(ReadStoredPassword(ini, MailPasswordKey, changed), QString()) << answers;
        }
        EXPECT_FALSE(keyring.secrets().contains(QStringLiteral("E-Mail/Password")));
        EXPECT_EQ(ini.Lines(), settingsWith({}).Lines());
        EXPECT_TRUE(changed);
    }
}
