/*
 * Builds the names of files kept in the per-user data folder for a recipe database, plus the older
 * shared log.
 */
#include "DatabaseFileNames.h"

#include "util/FileRoutines.h"
#include "util/ProgramFolders.h"
#include "util/Settings.h"

QString ReplaceFileExtension(const QString &fileName, const QString &extension)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot counts only after the last '/': in "/a.b/c" the dot at 2 lies before the slash at 4,
    // so ".log" gives "/a.b/c.log"; with no dot the -1 does not exceed the -1 of a missing slash.
    const bool hasExtension = dot > fileName.lastIndexOf(QLatin1Char('/'));
    return (hasExtension ? fileName.left(dot) : fileName) + extension;
}

QString DatabaseUserFileName(const QString &databasePath, const QString &extension)
{
    // The extension goes first: a dot in a folder name must not count as one.
    return UserDataFolder() + RemoveInvalidFileNameChars(ReplaceFileExtension(databasePath, extension));
}

QString ProgramWideLogFileName()
{
    return UserDataFolder() + QStringLiteral("kulinaro.log");
}

QString CurrentRecipeLogFile()
{
    // With no database open the result is empty, not a folder path.
    return Settings.Current_FileName.isEmpty() ? QString()
                                               : DatabaseUserFileName(Settings.Current_FileName, QStringLiteral(".log"));
}

QString CurrentSavedViewsFile()
{
    // With no file name this gives the folder plus ".vsf".
    return DatabaseUserFileName(Settings.Current_FileName, QStringLiteral(".vsf"));
}
