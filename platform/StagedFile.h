#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <memory>

// A file written beside its target, closed once written and put in place
// later: a restore of many files keeps their names, not an open file each.
// Unless put in place, the written file is removed again.
class StagedFile
{
public:
    explicit StagedFile(const QString &target);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Creates the file beside the target, with the target's permissions when
    // it exists, else the user's usual ones.
    [[nodiscard]] bool open();
    // False once any write failed; later writes are ignored.
    bool write(QByteArrayView bytes);
    // Closes the file once every byte was handed to the system; false otherwise.
    [[nodiscard]] bool finish();
    // Replaces the target by the finished file in one step; after
    // SyncFileSystem, so that the disk never holds a renamed empty file.
    [[nodiscard]] bool putInPlace();

    // For one file: replaces the target once the finished file is on the disk,
    // then waits for the folder to hold the rename. A failure before the rename
    // leaves the target as it was.
    [[nodiscard]] bool putInPlaceSynced();
    // The file beside the target, for a library that writes it by name
    // between finish() and putting it in place.
    [[nodiscard]] const QString &stagedPath() const { return m_staged; }

    // Writes everything the file system of the folder holds to the disk: one
    // call for many staged files instead of one each.
    [[nodiscard]] static bool SyncFileSystem(const QString &folder);

private:
    void discard();

    QString m_target;
    QString m_staged;
    // Only while writing: a closed file still holds its buffers.
    std::unique_ptr<QFile> m_file;
    bool m_failed = false;
    bool m_finished = false;
};
