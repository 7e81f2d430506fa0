#pragma once

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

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
