#pragma once

#include "model/Event.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// A ZIP archive for the backup and restore of the data files. Files go in
// under their bare names, compressed at the highest level; extraction writes
// only inside the chosen base folder. Every file started reports its name
// without folder through OnProgress.
// One entry as the archive describes it.
struct TZipEntryInfo {
    QString Name;
    // Neither a folder nor a link nor any other special file.
    bool RegularFile = false;
    quint64 Size = 0; // unpacked
};

class TZipArchive
{
public:
    using ProgressEvent = TEvent<const QString &>;

    [[nodiscard]] QString ArchiveName() const { return m_archiveName; }
    void SetArchiveName(const QString &fileName) { m_archiveName = fileName; }
    [[nodiscard]] const ProgressEvent &OnProgress() const { return m_onProgress; }
    void SetOnProgress(ProgressEvent handler) { m_onProgress = std::move(handler); }
    // Asked after each progress report while adding; true stops the adding
    // and leaves the archive as it was.
    void SetCancelCheck(std::function<bool()> check) { m_cancelCheck = std::move(check); }

    // Adds the files to the archive, creating it when missing; an entry of the
    // same name is replaced. Nothing changes when a file cannot be read or the
    // archive cannot be written; true only once the archive is on the disk.
    bool AddFiles(const QStringList &files);
    // The names of the archive's entries in archive order; empty when it cannot be read.
    [[nodiscard]] QStringList Entries();
    // The entries with their kind and size; empty when the archive cannot be read.
    [[nodiscard]] std::vector<TZipEntryInfo> EntryInfos();
    // Extracts the entries of those names into baseFolder, keeping existing
    // files unless asked to overwrite them. Entries that would write outside
    // the folder (absolute names, "..", "\", links) are left out and listed in
    // SkippedEntries. Entries are copied in chunks, never past the size they
    // declare, and put in place only when all were read whole: a restore that
    // stops (a damaged entry, too little space, more than 4 GB) changes no file.
    // False when an entry was left out, missing or could not be written.
    bool ExtractFiles(const QString &baseFolder, const QStringList &names, bool overwrite);
    // The same for entries going to several folders as one restore: one cap on
    // the whole, and no file changes unless every entry was read whole.
    struct TExtractSet {
        QString BaseFolder;
        QStringList Names;
    };
    bool ExtractFiles(const std::vector<TExtractSet> &sets, bool overwrite);

    [[nodiscard]] const QStringList &SkippedEntries() const { return m_skipped; }
    // The German message of the last failure.
    [[nodiscard]] QString ErrorText() const { return m_errorText; }

private:
    bool fail(const QString &text);

    QString m_archiveName;
    QStringList m_skipped;
    QString m_errorText;
    ProgressEvent m_onProgress;
    std::function<bool()> m_cancelCheck;
};
