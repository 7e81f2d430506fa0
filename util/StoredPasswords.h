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
// scrambled under the key: it is moved into the keyring and the key leaves the
// file (FileChanged is set, the caller saves the file), also when no keyring
// answers, so that the password then lives in memory for this run only.
// Otherwise the keyring's password; empty when it has none or none answers.
[[nodiscard]] QString ReadStoredPassword(TIniList &Ini, const TPasswordKey &Key, bool &FileChanged);
