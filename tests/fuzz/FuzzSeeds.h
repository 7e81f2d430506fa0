#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// Copies the seed files of the given folders (missing folders are skipped) into
// the corpus folder named on the fuzzer's command line while it is still empty.
inline void CopySeedsIntoEmptyCorpus(int argc, char **argv, const QStringList &folders, const QStringList &patterns)
{
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(QLatin1Char('-')) || !QFileInfo(argument).isDir())
            continue;
        QDir corpus(argument);
        if (!corpus.isEmpty())
            return;
        for (const QString &folder : folders) {
            const QDir seeds(folder);
            for (const QString &seed : seeds.entryList(patterns, QDir::Files))
                QFile::copy(seeds.filePath(seed), corpus.filePath(seed));
        }
        return;
    }
}
