/*
 * Shortens a path by splitting it into drive, folders and file name, then cutting leading folders
 * until the text fits.
 */
#include "MinimizeName.h"

namespace {

// Drops the first folder of a folder part, which then starts with "...".
void cutFirstDirectory(QString &folder, QChar separator)
{
    const QString ellipsis = QStringLiteral("...") + separator;
    const bool root = folder.startsWith(separator);
    if (root)
        folder.remove(0, 1);
    if (folder.startsWith(ellipsis))
        folder.remove(0, ellipsis.size());
    const qsizetype next = folder.indexOf(separator);
    folder = next >= 0 ? ellipsis + folder.mid(next + 1) : QString();
    if (root)
        folder.prepend(separator);
}

}

QString MinimizeName(const QString &path, const QFontMetrics &metrics, int maxWidth)
{
    // A path with any "/" is split at "/"; otherwise it is split at "\".
    const QChar separator = path.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
    const qsizetype lastSeparator = path.lastIndexOf(separator);
    QString folder = path.left(lastSeparator + 1);
    const QString name = path.mid(lastSeparator + 1);
    QString drive;
    // "C:\a\x.txt" splits into drive "C:", folder "\a\" and name "x.txt".
    if (folder.size() >= 2 && folder.at(1) == QLatin1Char(':')) {
        drive = folder.left(2);
        folder.remove(0, 2);
    }
    const QString rootEllipsis = separator + QStringLiteral("...") + separator;
    QString result = path;
    // Worked example "/a/b/c.txt": "/.../b/c.txt", then "/.../c.txt", then ".../c.txt", then
    // "c.txt". The loop stops once only the name is left, even if it is still too wide.
    while ((!folder.isEmpty() || !drive.isEmpty()) && metrics.horizontalAdvance(result) > maxWidth) {
        if (folder == rootEllipsis) {
            drive.clear();
            folder = QStringLiteral("...") + separator;
        } else if (folder.isEmpty()) {
            drive.clear();
        } else {
            cutFirstDirectory(folder, separator);
        }
        result = drive + folder + name;
    }
    return result;
}
