#pragma once

#include "platform/FileStamp.h"

#include <QHash>
#include <QString>

#include <optional>

// The answer to a save that would write over a file another program changed.
enum class TOverwriteChoice { Overwrite, OtherName, Cancel };

// Each document file as the program last read or wrote it, so that a save can
// tell whether another program (a second start of this one, a sync tool)
// wrote the file since. It keeps no lock: nothing is left behind by a crash.
class TDocumentStamps {
public:
    // The file as it is now is the one read or written.
    void Note(const QString &fileName);
    // The file as it was when the read began, or as the write left it; none forgets it.
    void Note(const QString &fileName, const std::optional<FileStamp> &stamp);
    // The file is there and is no longer the one noted; false for a file never noted.
    [[nodiscard]] bool ChangedOnDisk(const QString &fileName) const;

private:
    QHash<QString, FileStamp> m_stamps;
};

// The question before a save writes over a changed file.
[[nodiscard]] QString ChangedOnDiskQuestion(const QString &fileName);
