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

TEST(StoredPasswords, AnOldScrambledPasswordMovesToTheKeyringAndLeavesTheFile)
{
    const QString password = QStringLiteral("Grüß=Gott 7");
    for (const bool keyringAnswers : {true, false}) {
        SCOPED_TRACE(keyringAnswers ? "keyring" : "no keyring");
        Keyring::ScriptedSecretStore keyring;
        keyring.setAvailable(keyringAnswers);
        Keyring::ScopedSecretStore scoped(keyring);
        TIniList ini = settingsWith({QStringLiteral("HTTPProxyName=proxy.example"),
                                     QStringLiteral("HTTPProxyPasswort=") + ScrambleText(password, ScrambleKey)});
        bool changed = false;

        EXPECT_EQ(ReadStoredPassword(ini, HttpProxyPasswordKey, changed), password);
        EXPECT_TRUE(changed);
        EXPECT_EQ(ini.Lines(), settingsWith({QStringLiteral("HTTPProxyName=proxy.example")}).Lines());
        if (keyringAnswers)
            EXPECT_EQ(keyring.secrets().value(QStringLiteral("Online/HTTPProxyPasswort")), password);
        else
            EXPECT_TRUE(keyring.secrets().isEmpty());
    }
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
