/*
 * Builds the program's folder and file paths from the per-user data location, an optional
 * machine-wide folder, the installed share folder beside the binary and, when run from a build,
 * the source tree. Each folder passes through AddPathDelimiter, or is built from one that did, so
 * file names are appended directly. Paths are rebuilt on each call from the environment and the
 * file system. Nothing here creates a folder.
 */
#include "ProgramFolders.h"

#include "util/FileRoutines.h"
#include "util/SourceTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString &organisationAndProgram()
{
    // The part under the data home, already ending in "/".
    static const QString path = QStringLiteral("Tarvos/Kulinaro/");
    return path;
}

QString installedDataFolder()
{
    // <prefix>/bin/kulinaro keeps its data in <prefix>/share/kulinaro.
    const QString programFolder = QCoreApplication::applicationDirPath();
    // Without a program folder there is no installed data folder either.
    if (programFolder.isEmpty())
        return {};
    // Example: a program in /usr/bin gives /usr/share/kulinaro/.
    return AddPathDelimiter(QDir::cleanPath(programFolder + QStringLiteral("/../share/kulinaro")));
}

// A program run from its build folder (the tests, the benchmarks, scripts/run.sh)
// reads the data files of its source tree; an installed one only its own.
bool runsFromBuildTree()
{
    // Both paths are made canonical, so links are resolved and a build folder that no longer
    // exists is empty and never matches.
    const QString build = QDir(QString::fromUtf8(BuildTreeFolder())).canonicalPath();
    const QString program = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
    // Comparing with build plus "/" keeps a folder like /work/build2 from counting as inside
    // /work/build.
    return !build.isEmpty() && (program == build || program.startsWith(build + QLatin1Char('/')));
}

}

QString UserDataFolder()
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return AddPathDelimiter(dataHome) + organisationAndProgram();
}

QString MachineDataFolder()
{
    const QString configured = qEnvironmentVariable("KULINARO_MACHINE_DIR");
    // A set variable wins without any check that the folder exists.
    if (!configured.isEmpty())
        return AddPathDelimiter(configured);
    const QFileInfo system(QStringLiteral("/var/lib/kulinaro"));
    // The system folder is used only when it is a folder the user can write to.
    if (system.isDir() && system.isWritable())
        return AddPathDelimiter(system.filePath());
    return UserDataFolder() + QStringLiteral("machine/");
}

QStringList BesideProgramFolders()
{
    QStringList folders{UserDataFolder()};
    const QString installed = installedDataFolder();
    if (!installed.isEmpty())
        folders.append(installed);
    if (runsFromBuildTree())
        folders.append(QString::fromUtf8(SourceTreeFolder()) + QStringLiteral("/data/"));
    // Duplicates are dropped after their first place, so the search order stays as built.
    folders.removeDuplicates();
    return folders;
}

QString FindBesideProgram(const QString &fileName)
{
    for (const QString &folder : BesideProgramFolders()) {
        const QString path = folder + fileName;
        if (QFileInfo::exists(path))
            return path;
    }
    // The fallback path need not exist, but it is where such a file would be written.
    return UserDataFolder() + fileName;
}

QString MachineSettingsFile()
{
    return MachineDataFolder() + QStringLiteral("Kulinaro.ini");
}

QString UserSettingsFile()
{
    return UserDataFolder() + QStringLiteral("Kulinaro.ini");
}

QString FavoritesFile()
{
    return UserDataFolder() + QStringLiteral("Kulinaro.fav");
}
