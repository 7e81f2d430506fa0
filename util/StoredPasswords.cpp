#include "StoredPasswords.h"

#include "IniList.h"
#include "TextRoutines.h"

#include "platform/Keyring.h"

QString StoredPasswordName(const TPasswordKey &Key)
{
    return Key.Section + QLatin1Char('/') + Key.Key;
}

QString ReadStoredPassword(TIniList &Ini, const TPasswordKey &Key, bool &FileChanged)
{
    const QString name = StoredPasswordName(Key);
    const QString scrambled = Ini.ReadString(Key.Section, Key.Key, QString());
    if (Ini.DeleteKey(Key.Section, Key.Key))
        FileChanged = true;
    if (!scrambled.isEmpty()) {
        const QString password = UnscrambleText(scrambled, ScrambleKey);
        Keyring::secretStore().write(name, password);
        return password;
    }
    const Keyring::Result stored = Keyring::secretStore().read(name);
    return stored.status == Keyring::Status::Ok ? stored.secret : QString();
}
