#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// For fuzz targets that run readers of files: the application object the data
// module needs, made once, and files in one folder that lives for the run.

inline QGuiApplication &FuzzApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication instance(argc, argv);
    return instance;
}

// In memory where the system offers it: every run writes files.
inline QString FuzzWorkFile(const QString &name)
{
    static const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                          ? QStringLiteral("/dev/shm/kulinaro-fuzz-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/kulinaro-fuzz-XXXXXX"));
    return folder.filePath(name);
}

// The input as a work file of that name, for readers that take a file.
inline QString FuzzInputFile(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString path = FuzzWorkFile(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}
