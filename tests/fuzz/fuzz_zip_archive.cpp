/*
 * Writes each input as an archive in one temporary folder kept for the whole process, extracts
 * every entry into a subfolder and aborts when any other name appears in that folder.
 */
#include "FuzzTarget.h"
#include "store/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Reads the bytes as a backup archive and extracts every entry; nothing may
// land beside the target folder.
KULINARO_FUZZ_TARGET(zip_archive)(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    const QString archiveName = folder.filePath(QStringLiteral("fuzz.zip"));
    {
        // The file closes at the end of this block, before the archive reads it.
        QFile file(archiveName);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    TZipArchive zip;
    zip.SetArchiveName(archiveName);
    if (!zip.Entries().isEmpty())
        FuzzReaderReached();
    const QString target = folder.filePath(QStringLiteral("ziel"));
    zip.ExtractFiles(target, zip.Entries(), true);

    const QStringList expected{QStringLiteral("fuzz.zip"), QStringLiteral("ziel")};
    for (const QString &name : QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (!expected.contains(name))
            std::abort();
    }
    // Emptying the target keeps one run's files from showing up in the next.
    QDir(target).removeRecursively();
    return 0;
}
