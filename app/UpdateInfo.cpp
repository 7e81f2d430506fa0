/*
 * Turns the server's update text into a version and a description, compares dotted version
 * numbers, and builds the question shown to the user and the updater's command line. The text is
 * split into lines and loses its carriage returns. Values are then looked up by key, so the order
 * of the lines and the case of the keys do not matter.
 */
#include "app/UpdateInfo.h"

#include "util/Settings.h"

#include <algorithm>

namespace {

// A line break of the program's messages shows as an empty line.
const QString Break = QStringLiteral("\n\n");

// Takes the value after the first '=' of the first line whose key matches, ignoring case, so
// "updateversionnr=4.10" gives "4.10". A line without '=', or one that starts with it, is skipped.
// No match gives an empty string, and the value is not trimmed.
QString valueOf(const QStringList &lines, QLatin1String name)
{
    for (const QString &line : lines) {
        const qsizetype at = line.indexOf(QLatin1Char('='));
        if (at > 0 && QStringView(line).left(at).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(at + 1);
    }
    return {};
}

} // namespace

TUpdateInfo ParseUpdateInfo(const QString &text)
{
    // Text with "\r\n" line ends splits at '\n' and then drops the '\r', so values never end in a
    // carriage return.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return {valueOf(lines, QLatin1String("UpdateVersionNr")), valueOf(lines, QLatin1String("Description"))};
}

int CompareVersions(const QString &left, const QString &right)
{
    const QStringList a = left.trimmed().split(QLatin1Char('.'));
    const QStringList b = right.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qulonglong x = i < a.size() ? a.at(i).trimmed().toULongLong() : 0;
        const qulonglong y = i < b.size() ? b.at(i).trimmed().toULongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool UpdateIsNewer(const QString &ownVersion, const QString &offeredVersion)
{
    // A blank offer is refused before any comparison, whatever the own version reads as.
    return !offeredVersion.trimmed().isEmpty() && CompareVersions(ownVersion, offeredVersion) < 0;
}

QString UpdateQuestion(const QString &applicationTitle, const QString &ownVersion, const TUpdateInfo &offer,
                       bool automatic)
{
    QString text = QStringLiteral("Ein Update zum Programm \"%1\" ist verfügbar.").arg(applicationTitle) + Break
                   + QStringLiteral("Ihre Programmversion ist %1, die Updateversion ist %2.").arg(ownVersion, offer.Version)
                   + offer.Description + Break
                   + QStringLiteral("Soll das Update jetzt geladen und installiert werden? Das Programm wird dazu "
                                    "vorübergehend beendet und dann neu gestartet.");
    // Only the automatic check explains the No button, since only its question has one.
    if (automatic)
        text += Break + QStringLiteral("(Klicken Sie auf [Nein], um in Zukunft nicht mehr automatisch nach Updates "
                                       "zu suchen)");
    return text;
}

QStringList UpdaterArguments(const QString &infoAddress, const QString &programFolder, const QString &programFile,
                             const TOnlineSettings &http)
{
    QString folder = programFolder;
    // The slash is added only when missing, so "dir" and "dir/" both give "/F:dir/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QStringList arguments{QStringLiteral("/S2"), QStringLiteral("/M3"), QStringLiteral("/I:") + infoAddress,
                          QStringLiteral("/F:") + folder, QStringLiteral("/A:") + programFile};
    // A bare "/X" stands for the system proxy and "/X:" with the name for a given one. Any other
    // proxy setting adds no proxy switch.
    if (http.ProxyServerBenutzen == TProxyUse::System)
        arguments << QStringLiteral("/X");
    else if (http.ProxyServerBenutzen == TProxyUse::Given)
        arguments << QStringLiteral("/X:") + http.ProxyName;
    return arguments;
}
