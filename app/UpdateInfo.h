#pragma once

#include <QString>
#include <QStringList>

struct TOnlineSettings;

// What the update information on the maker's server offers: its "name=value"
// lines "UpdateVersionNr" and "Description".
struct TUpdateInfo {
    QString Version;
    QString Description;
};

[[nodiscard]] TUpdateInfo ParseUpdateInfo(const QString &text);

// Versions compare number by number, so 4.10.0.0 is newer than 4.9.1.1; a
// missing or unreadable number counts as 0.
[[nodiscard]] int CompareVersions(const QString &left, const QString &right);
// An empty offered version is never newer.
[[nodiscard]] bool UpdateIsNewer(const QString &ownVersion, const QString &offeredVersion);

// The question offering the update; the automatic check adds how to stop it.
[[nodiscard]] QString UpdateQuestion(const QString &applicationTitle, const QString &ownVersion,
                                     const TUpdateInfo &offer, bool automatic);

// The updater's switches, one an argument: the information's address, the
// program's folder with a trailing "/", the program file and the proxy.
[[nodiscard]] QStringList UpdaterArguments(const QString &infoAddress, const QString &programFolder,
                                           const QString &programFile, const TOnlineSettings &http);
