#include "StoredPasswords.h"

#include "IniList.h"
#include "TextRoutines.h"

#include "platform/Keyring.h"

#include <QHash>

namespace {

// The passwords as the settings readers found them, by keyring name; a name
// is missing while no keyring or file told its password.
QHash<QString, QString> &passwordsAsRead()
{
    static QHash<QString, QString> passwords;
    return passwords;
}

QString filedPassword(const TIniList &ini, const TPasswordKey &key)
{
    const QString scrambled = ini.ReadString(key.Section, key.Key, QString());
    return scrambled.isEmpty() ? QString() : UnscrambleText(scrambled, ScrambleKey);
}

}

QString StoredPasswordName(const TPasswordKey &Key)
{
    return Key.Section + QLatin1Char('/') + Key.Key;
}

QString ReadStoredPassword(TIniList &Ini, const TPasswordKey &Key, bool &FileChanged)
{
    const QString name = StoredPasswordName(Key);
    const QString filed = filedPassword(Ini, Key);
    if (!filed.isEmpty()) {
        passwordsAsRead().insert(name, filed);
        if (Keyring::secretStore().write(name, filed).status == Keyring::Status::Ok) {
            Ini.DeleteKey(Key.Section, Key.Key);
            FileChanged = true;
        }
        return filed;
    }
    if (Ini.DeleteKey(Key.Section, Key.Key))
        FileChanged = true;
    const Keyring::Result stored = Keyring::secretStore().read(name);
    if (stored.status == Keyring::Status::Unavailable) {
        passwordsAsRead().remove(name);
        return QString();
    }
    const QString password = stored.status == Keyring::Status::Ok ? stored.secret : QString();
    passwordsAsRead().insert(name, password);
    return password;
}

void WriteStoredPassword(TIniList &Ini, const TPasswordKey &Key, const QString &Password)
{
    const QString name = StoredPasswordName(Key);
    const auto asRead = passwordsAsRead().constFind(name);
    const bool known = asRead != passwordsAsRead().cend();
    Keyring::SecretStore &keyring = Keyring::secretStore();
    if (known && *asRead == Password) {
        if (!filedPassword(Ini, Key).isEmpty() && keyring.write(name, Password).status == Keyring::Status::Ok)
            Ini.DeleteKey(Key.Section, Key.Key);
        return;
    }
    if (Password.isEmpty()) {
        if (!known)
            return;
        keyring.remove(name);
        Ini.DeleteKey(Key.Section, Key.Key);
        passwordsAsRead().insert(name, Password);
        return;
    }
    // The file's key holds an older password than the user's now.
    Ini.DeleteKey(Key.Section, Key.Key);
    if (keyring.write(name, Password).status == Keyring::Status::Ok)
        passwordsAsRead().insert(name, Password);
}
