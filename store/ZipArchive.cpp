#include "ZipArchive.h"

#include "platform/BinaryReader.h"
#include "platform/StagedFile.h"
#include "store/ZipLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

#include <zip.h>

#include <sys/stat.h>

#include <map>
#include <memory>
#include <vector>

namespace {

struct TZipCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using TZipHandle = std::unique_ptr<zip_t, TZipCloser>;

struct TZipFileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using TZipFileHandle = std::unique_ptr<zip_file_t, TZipFileCloser>;

TZipHandle openArchive(const QString &fileName, int flags)
{
    int error = 0;
    return TZipHandle(zip_open(QFile::encodeName(fileName).constData(), flags, &error));
}

QString readErrorText(const QString &fileName)
{
    return QStringLiteral("Die Sicherungsdatei \"%1\" kann nicht gelesen werden.").arg(fileName);
}

// A name that could reach beyond the base folder however the folder is laid out.
bool unsafeName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(0)))
        return true;
    const QStringList parts = name.split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

// Names without the UTF-8 flag are code page 437, as the format says.
QString entryName(zip_t *archive, zip_uint64_t index)
{
    const char *name = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    return name ? QString::fromUtf8(name) : QString();
}

// The Unix file type of the entry; 0 when the archive was not made on Unix.
unsigned unixFileType(zip_t *archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 || system != ZIP_OPSYS_UNIX)
        return 0;
    return (attributes >> 16) & S_IFMT;
}

bool isLink(zip_t *archive, zip_uint64_t index)
{
    return unixFileType(archive, index) == S_IFLNK;
}

bool inside(const QString &canonicalBase, const QString &canonicalPath)
{
    return canonicalPath == canonicalBase || canonicalPath.startsWith(canonicalBase + QLatin1Char('/'));
}

// The target's folder must lie inside the base folder also after links in the
// folder were followed; it is made only then.
bool insideFolder(const QString &canonicalBase, const QString &target)
{
    const QString folder = QFileInfo(target).absolutePath();
    QString existing = folder;
    while (!QFileInfo::exists(existing))
        existing = QFileInfo(existing).absolutePath();
    if (!inside(canonicalBase, QFileInfo(existing).canonicalFilePath()) || !QDir().mkpath(folder))
        return false;
    return inside(canonicalBase, QFileInfo(folder).canonicalFilePath());
}

// Backups hold the data files of one household; a restore that would write
// more is a damaged or hostile archive, whatever its entries declare.
constexpr quint64 MaxRestoreBytes = quint64(4) << 30;

struct TExtractJob {
    zip_uint64_t Index = 0;
    QString Name;
    QString Target;
    quint64 Size = 0; // as declared
};

enum class TCopyResult { Copied, ReadFailed, WriteFailed, Oversized };

// Copies the entry in chunks into the file, never past the size it declares:
// libzip stops only at the end of the compressed data.
TCopyResult copyEntry(zip_t *archive, const TExtractJob &job, StagedFile &target)
{
    TZipFileHandle file(zip_fopen_index(archive, job.Index, 0));
    if (!file)
        return TCopyResult::ReadFailed;
    char buffer[65536];
    quint64 copied = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), buffer, sizeof buffer);
        if (read < 0)
            return TCopyResult::ReadFailed;
        if (read == 0) {
            if (copied != job.Size)
                return TCopyResult::ReadFailed;
            return target.finish() ? TCopyResult::Copied : TCopyResult::WriteFailed;
        }
        copied += quint64(read);
        if (copied > job.Size)
            return TCopyResult::Oversized;
        if (!target.write(QByteArrayView(buffer, qsizetype(read))))
            return TCopyResult::WriteFailed;
    }
}

// Entries of an archive each take bytes of their own: entries whose local
// data overlap share their data, padded apart or not, each of which would
// unpack it again. The directory as read here must be libzip's, entry by
// entry, or the archive is taken as damaged.
bool entriesShareData(zip_t *archive, zip_int64_t count, const QString &archiveName)
{
    const std::optional<std::vector<TZipEntrySpan>> spans = ReadZipEntrySpans(archiveName);
    if (!spans || qint64(spans->size()) != count)
        return true;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_COMP_SIZE)
            || quint64(stat.comp_size) != (*spans)[std::size_t(i)].CompressedSize)
            return true;
    }
    return ZipEntrySpansOverlap(*spans);
}

// The backup and the restore refuse such an archive alike.
QString sharedDataText(const QString &archiveName)
{
    return QStringLiteral("Die Einträge der Sicherungsdatei \"%1\" überschneiden sich; die Sicherungsdatei ist "
                          "beschädigt.")
        .arg(archiveName);
}

// The bytes of the file, copied in chunks into the staged file.
TCopyResult copyFileInto(const QString &fileName, StagedFile &target)
{
    QFile file;
    if (!BinaryReader::openRegularFile(file, fileName))
        return TCopyResult::ReadFailed;
    char buffer[65536];
    for (;;) {
        const qint64 read = file.read(buffer, sizeof buffer);
        if (read < 0)
            return TCopyResult::ReadFailed;
        if (read == 0)
            return TCopyResult::Copied;
        if (!target.write(QByteArrayView(buffer, read)))
            return TCopyResult::WriteFailed;
    }
}

QString copyErrorText(TCopyResult result, const QString &name)
{
    switch (result) {
    case TCopyResult::Oversized:
        return QStringLiteral("Der Eintrag \"%1\" der Sicherungsdatei ist größer, als er angibt; die Sicherungsdatei "
                              "ist beschädigt. Es wurde nichts wiederhergestellt.")
            .arg(name);
    case TCopyResult::WriteFailed:
        return QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden. Es wurde nichts wiederhergestellt.")
            .arg(name);
    default:
        return QStringLiteral("Der Eintrag \"%1\" der Sicherungsdatei kann nicht gelesen werden. Es wurde nichts "
                              "wiederhergestellt.")
            .arg(name);
    }
}

}

bool TZipArchive::fail(const QString &text)
{
    m_errorText = text;
    return false;
}

bool TZipArchive::AddFiles(const QStringList &files)
{
    m_errorText.clear();
    if (files.isEmpty())
        return true;
    const QString writeError = QStringLiteral("Fehler beim Schreiben der Sicherungsdatei \"%1\".").arg(m_archiveName);
    // The archive is made beside the old one and replaces it only once it is on
    // the disk, so a backup that fails leaves the old one whole. libzip's own
    // rename syncs nothing.
    StagedFile staged(m_archiveName);
    if (!staged.open())
        return fail(writeError);
    const QString openError = QStringLiteral("Die Sicherungsdatei \"%1\" kann nicht geöffnet werden.").arg(m_archiveName);
    const bool existed = QFileInfo::exists(m_archiveName);
    const TCopyResult copied = existed ? copyFileInto(m_archiveName, staged) : TCopyResult::Copied;
    if (copied != TCopyResult::Copied)
        return fail(copied == TCopyResult::ReadFailed ? openError : writeError);
    if (!staged.finish())
        return fail(writeError);
    TZipHandle archive = openArchive(staged.stagedPath(), existed ? 0 : ZIP_CREATE | ZIP_TRUNCATE);
    if (!archive)
        return fail(openError);
    // Rewritten, each entry sharing data would get a copy of its own.
    if (existed && entriesShareData(archive.get(), zip_get_num_entries(archive.get(), 0), staged.stagedPath()))
        return fail(sharedDataText(m_archiveName));
    // libzip reads the contents when the archive is closed.
    std::vector<QByteArray> contents;
    contents.reserve(std::size_t(files.size()));
    for (const QString &fileName : files) {
        const QFileInfo info(fileName);
        m_onProgress(info.fileName());
        if (m_cancelCheck && m_cancelCheck())
            return fail(QStringLiteral("Das Sichern wurde abgebrochen."));
        QFile file;
        if (!BinaryReader::openRegularFile(file, fileName))
            return fail(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(fileName));
        contents.push_back(file.readAll());
        const QByteArray &bytes = contents.back();
        zip_source_t *source = zip_source_buffer(archive.get(), bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const QByteArray entryName = info.fileName().toUtf8();
        const zip_int64_t index =
            source ? zip_file_add(archive.get(), entryName.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                   : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            return fail(QStringLiteral("Die Datei \"%1\" kann nicht gesichert werden.").arg(fileName));
        }
        zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(archive.get(), zip_uint64_t(index), time_t(info.lastModified().toSecsSinceEpoch()), 0);
    }
    if (zip_close(archive.get()) != 0)
        return fail(writeError);
    archive.release();
    if (!staged.putInPlaceSynced())
        return fail(QStringLiteral("Die Sicherungsdatei \"%1\" konnte nicht vollständig auf den Datenträger "
                                   "geschrieben werden.")
                        .arg(m_archiveName));
    return true;
}

QStringList TZipArchive::Entries()
{
    m_errorText.clear();
    QStringList names;
    TZipHandle archive = openArchive(m_archiveName, ZIP_RDONLY);
    if (!archive) {
        fail(readErrorText(m_archiveName));
        return names;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = entryName(archive.get(), zip_uint64_t(i));
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

std::vector<TZipEntryInfo> TZipArchive::EntryInfos()
{
    m_errorText.clear();
    std::vector<TZipEntryInfo> entries;
    TZipHandle archive = openArchive(m_archiveName, ZIP_RDONLY);
    if (!archive) {
        fail(readErrorText(m_archiveName));
        return entries;
    }
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        TZipEntryInfo entry;
        entry.Name = entryName(archive.get(), index);
        if (entry.Name.isEmpty())
            continue;
        zip_stat_t stat;
        zip_stat_init(&stat);
        const bool sized = zip_stat_index(archive.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE);
        const unsigned type = unixFileType(archive.get(), index);
        entry.Size = sized ? stat.size : 0;
        entry.RegularFile = sized && !entry.Name.endsWith(QLatin1Char('/')) && (type == 0 || type == S_IFREG);
        entries.push_back(entry);
    }
    return entries;
}

bool TZipArchive::ExtractFiles(const QString &baseFolder, const QStringList &names, bool overwrite)
{
    return ExtractFiles({{baseFolder, names}}, overwrite);
}

bool TZipArchive::ExtractFiles(const std::vector<TExtractSet> &sets, bool overwrite)
{
    m_errorText.clear();
    m_skipped.clear();
    TZipHandle archive = openArchive(m_archiveName, ZIP_RDONLY);
    if (!archive)
        return fail(readErrorText(m_archiveName));
    std::vector<TExtractJob> jobs;
    quint64 total = 0;
    // The bytes each file system takes, with a folder on it to name.
    std::map<QString, std::pair<quint64, QString>> needed;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (entriesShareData(archive.get(), count, m_archiveName))
        return fail(sharedDataText(m_archiveName) + QStringLiteral(" Es wurde nichts wiederhergestellt."));
    for (const TExtractSet &set : sets) {
        const QString &baseFolder = set.BaseFolder;
        if (!QDir().mkpath(baseFolder))
            return fail(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(baseFolder));
        const QString canonicalBase = QFileInfo(baseFolder).canonicalFilePath();
        QSet<QString> missing(set.Names.cbegin(), set.Names.cend());
        const QSet<QString> wanted = missing;
        auto &[bytes, folder] = needed[QStorageInfo(canonicalBase).rootPath()];
        folder = baseFolder;
        for (zip_int64_t i = 0; i < count; ++i) {
            const auto index = zip_uint64_t(i);
            const QString name = entryName(archive.get(), index);
            if (name.isEmpty() || !wanted.contains(name))
                continue;
            missing.remove(name);
            if (name.endsWith(QLatin1Char('/')))
                continue;
            const QString target = QDir::cleanPath(canonicalBase + QLatin1Char('/') + name);
            if (unsafeName(name) || isLink(archive.get(), index) || QFileInfo(target).isSymLink()
                || !insideFolder(canonicalBase, target)) {
                m_skipped.append(name);
                continue;
            }
            if (!overwrite && QFileInfo::exists(target))
                continue;
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
                return fail(copyErrorText(TCopyResult::ReadFailed, name));
            jobs.push_back({index, name, target, quint64(stat.size)});
            bytes += quint64(stat.size);
            total += quint64(stat.size);
            if (total > MaxRestoreBytes)
                return fail(QStringLiteral("Die Einträge der Sicherungsdatei \"%1\" sind zusammen größer als %2 GB; so "
                                           "große Sicherungen werden nicht wiederhergestellt.")
                                .arg(m_archiveName)
                                .arg(MaxRestoreBytes >> 30));
        }
        // The archive read now is not the one listed: a restore of part of it is none.
        if (!missing.isEmpty()) {
            QStringList names(missing.cbegin(), missing.cend());
            names.sort();
            return fail(QStringLiteral("Diese Dateien fehlen in der Sicherungsdatei \"%1\": %2. Es wurde nichts "
                                       "wiederhergestellt.")
                            .arg(m_archiveName, names.join(QStringLiteral(", "))));
        }
    }
    for (const auto &entry : needed) {
        const auto &[bytes, folder] = entry.second;
        const QStorageInfo storage(folder);
        if (storage.isValid() && quint64(storage.bytesAvailable()) < bytes)
            return fail(QStringLiteral("Im Ordner \"%1\" ist nicht genug Platz frei, um die Dateien wiederherzustellen.")
                            .arg(folder));
    }

    // Every file is written beside its target and closed first, and put in
    // place only when all entries were read whole, so a stopped restore
    // changes no file and a large one keeps no file open.
    std::vector<std::unique_ptr<StagedFile>> written;
    written.reserve(jobs.size());
    for (const TExtractJob &job : jobs) {
        m_onProgress(QFileInfo(job.Name).fileName());
        auto file = std::make_unique<StagedFile>(job.Target);
        if (!file->open())
            return fail(copyErrorText(TCopyResult::WriteFailed, job.Name));
        const TCopyResult result = copyEntry(archive.get(), job, *file);
        if (result != TCopyResult::Copied)
            return fail(copyErrorText(result, job.Name));
        written.push_back(std::move(file));
    }
    for (const TExtractSet &set : sets) {
        if (!StagedFile::SyncFileSystem(set.BaseFolder))
            return fail(QStringLiteral("Die Dateien können im Ordner \"%1\" nicht geschrieben werden. Es wurde nichts "
                                       "wiederhergestellt.")
                            .arg(set.BaseFolder));
    }
    QStringList failed;
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!written[i]->putInPlace())
            failed.append(jobs[i].Name);
    }
    if (!failed.isEmpty())
        return fail(QStringLiteral("Diese Dateien konnten nicht wiederhergestellt werden: %1")
                        .arg(failed.join(QStringLiteral(", "))));
    if (!m_skipped.isEmpty())
        return fail(QStringLiteral("Diese Einträge der Sicherungsdatei liegen außerhalb des Zielordners und wurden "
                                   "nicht wiederhergestellt: %1")
                        .arg(m_skipped.join(QStringLiteral(", "))));
    return true;
}
