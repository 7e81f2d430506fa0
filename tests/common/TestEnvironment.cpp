/*
 * Gives the test program a home of its own: setUp makes a temporary root, points HOME, the XDG
 * folders and the machine folder into it, and picks the offscreen platform unless the drag
 * platform was asked for. makeTempFolder and writeTempFile then place each test's files below that
 * root, or below the system temporary folder if setUp has not run. The remaining functions build
 * paths into the checkout's folders and read or write whole files.
 */
#include "TestEnvironment.h"

#include "CheckoutFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> &root()
{
    // A function-local static, so the root stays empty until setUp fills it and its folder lasts
    // until the program ends.
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void setFolderVariable(const char *name, const QString &path)
{
    // The folder is made before the variable names it, so code reading HOME or XDG_* finds it
    // existing.
    QDir().mkpath(path);
    qputenv(name, QFile::encodeName(path));
}
}

namespace TestEnvironment {

void setUp()
{
    // Replacing the pointer on a second call destroys the earlier QTemporaryDir, which by default
    // removes its folder.
    root() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kulinaro-test-XXXXXX"));
    const QString base = root()->path();
    setFolderVariable("HOME", base + QStringLiteral("/home"));
    setFolderVariable("XDG_DATA_HOME", base + QStringLiteral("/home/.local/share"));
    setFolderVariable("XDG_CONFIG_HOME", base + QStringLiteral("/home/.config"));
    setFolderVariable("XDG_CACHE_HOME", base + QStringLiteral("/home/.cache"));
    setFolderVariable("KULINARO_MACHINE_DIR", base + QStringLiteral("/machine"));
    // The drag journeys run on "minimal", whose drags go through Qt's own drag
    // loop; the offscreen platform refuses every drag at once.
    if (qgetenv("QT_QPA_PLATFORM") != QByteArrayView(DragLoopPlatform))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

QString rootFolder()
{
    return root() ? root()->path() : QDir::tempPath();
}

QString makeTempFolder(const QString &name)
{
    // The UUID suffix makes two calls with the same name, e.g. "export", give two distinct
    // folders.
    const QString path = rootFolder() + QLatin1Char('/') + name + QLatin1Char('-')
                         + QUuid::createUuid().toString(QUuid::Id128);
    QDir().mkpath(path);
    return path;
}

QString dataFile(const QString &relativePath)
{
    return QString::fromUtf8(CheckoutFolders::TestData) + QLatin1Char('/') + relativePath;
}

QString sourceFile(const QString &relativePath)
{
    return QString::fromUtf8(CheckoutFolders::Source) + QLatin1Char('/') + relativePath;
}

QString corpusFile(const QString &relativePath)
{
    return QString::fromUtf8(CheckoutFolders::Corpus) + QLatin1Char('/') + relativePath;
}

QString corpusMissing()
{
    const QString folder = QDir::cleanPath(QString::fromUtf8(CheckoutFolders::Corpus));
    if (QFileInfo(folder).isDir())
        return {};
    return QStringLiteral("no corpus of exchange files in %1: skipped").arg(folder);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // False both when the file cannot be opened and when fewer bytes were written than given.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString writeTempFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = makeTempFolder(folder) + QLatin1Char('/') + name;
    if (!writeFile(path, bytes))
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

bool writeProgram(const QString &path, const QByteArray &lines)
{
    // Only the owner may read, write and run the script afterwards.
    return writeFile(path, "#!/bin/sh\n" + lines)
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}
