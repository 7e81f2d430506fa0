#pragma once

#include <QString>

class TIniList;

// Where the program's passwords belong: the settings key they had in older
// files, and under which the keyring keeps them now.
struct TPasswordKey {
    QString Section;
    QString Key;
};

inline const TPasswordKey HttpProxyPasswordKey{QStringLiteral("Online"), QStringLiteral("HTTPProxyPasswort")};
inline const TPasswordKey FtpProxyPasswordKey{QStringLiteral("Online"), QStringLiteral("FTPProxyPasswort")};
inline const TPasswordKey ExchangePasswordKey{QStringLiteral("Online"), QStringLiteral("ExchangePassword")};
inline const TPasswordKey MailPasswordKey{QStringLiteral("E-Mail"), QStringLiteral("Password")};

// The keyring's name of the password: "<section>/<key>".
[[nodiscard]] QString StoredPasswordName(const TPasswordKey &Key);

// The password kept for the key, for the settings reader. An older file holds it
// scrambled under the key: it is moved into the keyring, and only once the
// keyring has it does the key leave the file (FileChanged is set, the caller
// saves the file); without a keyring it stays there. Otherwise the keyring's
// password; empty when it has none or none answers.
[[nodiscard]] QString ReadStoredPassword(TIniList &Ini, const TPasswordKey &Key, bool &FileChanged);

// Keeps the password as the settings writer has it. One unchanged since it was
// read stays where it is (an older file's key moves to the keyring when that
// answers now); a changed one goes to the keyring, and the file's older key
// goes; one the user emptied leaves the keyring and the file. An empty password
// whose reading found no keyring is left alone: it was never known.
void WriteStoredPassword(TIniList &Ini, const TPasswordKey &Key, const QString &Password);
