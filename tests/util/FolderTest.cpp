/*
 * Checks where the program keeps its data: a per-user folder under XDG_DATA_HOME, a machine-wide
 * folder that an environment variable can point elsewhere, and the three folders searched for
 * files that ship beside the program, with the per-user folder first.
 */
#include "TestEnvironment.h"

#include "util/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

}

TEST(ProgramFolders, PerUserAndMachineWide)
{
    const QString dataHome = TestEnvironment::makeTempFolder(QStringLiteral("data-home"));
    const EnvironmentVariable home("XDG_DATA_HOME", dataHome.toLocal8Bit());
    // The per-user folder is a fixed two-level subfolder of XDG_DATA_HOME and ends in a separator.
    EXPECT_EQ(UserDataFolder(), dataHome + QStringLiteral("/Tarvos/Kulinaro/"));

    {
        const EnvironmentVariable machine("KULINARO_MACHINE_DIR", QByteArray("/srv/kulinaro"));
        // The override gets a trailing separator.
        EXPECT_EQ(MachineDataFolder(), QStringLiteral("/srv/kulinaro/"));
    }
    // Checked only where the system folder is not writable: there an empty override gives a
    // "machine" subfolder of the per-user folder.
    if (!QFileInfo(QStringLiteral("/var/lib/kulinaro")).isWritable()) {
        const EnvironmentVariable machine("KULINARO_MACHINE_DIR", QByteArray());
        EXPECT_EQ(MachineDataFolder(), dataHome + QStringLiteral("/Tarvos/Kulinaro/machine/"));
    }
}

TEST(ProgramFolders, FilesBesideTheProgramPreferThePerUserCopy)
{
    const QString dataHome = TestEnvironment::makeTempFolder(QStringLiteral("beside"));
    const EnvironmentVariable home("XDG_DATA_HOME", dataHome.toLocal8Bit());
    const QString user = dataHome + QStringLiteral("/Tarvos/Kulinaro/");

    const QStringList folders = BesideProgramFolders();
    ASSERT_EQ(folders.size(), 3);
    EXPECT_EQ(folders.at(0), user);
    EXPECT_EQ(folders.at(1), QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kulinaro")) + QLatin1Char('/'));
    EXPECT_EQ(folders.at(2), TestEnvironment::sourceFile(QStringLiteral("data/")));

    // Not found anywhere: the path where the program would write it.
    EXPECT_EQ(FindBesideProgram(QStringLiteral("Einheiten.unt")), user + QStringLiteral("Einheiten.unt"));
    // Once the per-user copy exists, it is found at the same path.
    touch(user + QStringLiteral("Einheiten.unt"));
    EXPECT_EQ(FindBesideProgram(QStringLiteral("Einheiten.unt")), user + QStringLiteral("Einheiten.unt"));
}
