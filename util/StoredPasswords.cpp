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

// Set while the keyring may hold an older password than the user's last.
QString outdatedKey(const TPasswordKey &key)
{
    return key.Key + QStringLiteral("Veraltet");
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
    if (Ini.ReadBool(Key.Section, outdatedKey(Key), false)) {
        passwordsAsRead().insert(name, QString());
        if (Keyring::secretStore().remove(name).status == Keyring::Status::Ok) {
            Ini.DeleteKey(Key.Section, outdatedKey(Key));
            FileChanged = true;
        }
        return QString();
    }
    const Keyring::Result stored = Keyring::secretStore().read(name);
    if (stored.status == Keyring::Status::Unavailable) {
        passwordsAsRead().remove(name);
        return QString();
    }
    const QString password = stored.status == Keyring::Status::Ok ? stored.secret : QString();
    passwordsAsRead().insert(name, password);
    return password;
}

bool WriteStoredPassword(TIniList &Ini, const TPasswordKey &Key, const QString &Password)
{
    const QString name = StoredPasswordName(Key);
    const auto asRead = passwordsAsRead().constFind(name);
    const bool known = asRead != passwordsAsRead().cend();
    Keyring::SecretStore &keyring = Keyring::secretStore();
    if (known && *asRead == Password) {
        if (!filedPassword(Ini, Key).isEmpty() && keyring.write(name, Password).status == Keyring::Status::Ok)
            Ini.DeleteKey(Key.Section, Key.Key);
        return true;
    }
    if (Password.isEmpty() && !known)
        return true;
    // The file's key holds an older password than the user's now.
    Ini.DeleteKey(Key.Section, Key.Key);
    const Keyring::Result stored = Password.isEmpty() ? keyring.remove(name) : keyring.write(name, Password);
    if (stored.status != Keyring::Status::Ok) {
        // What the keyring holds is never shown again; an emptied password
        // stays empty all the same.
        Ini.WriteBool(Key.Section, outdatedKey(Key), true);
        return Password.isEmpty();
    }
    Ini.DeleteKey(Key.Section, outdatedKey(Key));
    passwordsAsRead().insert(name, Password);
    return true;
}
