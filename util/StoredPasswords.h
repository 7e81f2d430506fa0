#pragma once

#include <QString>

class TIniList;

// Where the program's passwords belong: the settings key they had in older
// files, and under which the keyring keeps them now.
struct TPasswordKey {
    QString Section;
    QString Key;
    // What the password is for, as the user's messages name it.
    QString Purpose;
};

inline const TPasswordKey HttpProxyPasswordKey{QStringLiteral("Online"), QStringLiteral("HTTPProxyPasswort"),
                                               QStringLiteral("den HTTP-Proxy")};
inline const TPasswordKey FtpProxyPasswordKey{QStringLiteral("Online"), QStringLiteral("FTPProxyPasswort"),
                                              QStringLiteral("den FTP-Proxy")};
inline const TPasswordKey ExchangePasswordKey{QStringLiteral("Online"), QStringLiteral("ExchangePassword"),
                                              QStringLiteral("den Rezeptaustausch")};
inline const TPasswordKey MailPasswordKey{QStringLiteral("E-Mail"), QStringLiteral("Password"),
                                          QStringLiteral("das E-Mail-Konto")};

// The keyring's name of the password: "<section>/<key>".
[[nodiscard]] QString StoredPasswordName(const TPasswordKey &Key);

// The password kept for the key, for the settings reader. An older file holds it
// scrambled under the key: it is moved into the keyring, and only once the
// keyring has it does the key leave the file (FileChanged is set, the caller
// saves the file); without a keyring it stays there. Otherwise the keyring's
// password; empty when it has none, none answers or the file marks it outdated.
[[nodiscard]] QString ReadStoredPassword(TIniList &Ini, const TPasswordKey &Key, bool &FileChanged);

// Keeps the password as the settings writer has it. One unchanged since it was
// read stays where it is (an older file's key moves to the keyring when that
// answers now); a changed one goes to the keyring, and the file's older key
// goes; one the user emptied leaves the keyring and the file. An empty password
// whose reading found no keyring is left alone: it was never known.
// When the keyring does not take the change, the file marks the keyring's
// password as outdated ("<key>Veraltet=1"): the next reading gives none and
// removes it once a keyring answers. False when a changed password could not
// be kept for the next start.
[[nodiscard]] bool WriteStoredPassword(TIniList &Ini, const TPasswordKey &Key, const QString &Password);
