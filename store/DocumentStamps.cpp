/*
 * Remembers one stamp per document file and compares it with the file's current stamp before a
 * save. Entries are keyed by a normalised path, so different spellings of one path share an entry.
 */
#include "store/DocumentStamps.h"

#include <QFileInfo>

namespace {

// One file reached by several paths is noted once.
QString keyOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString canonical = info.canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so such a file falls back to its
    // absolute path.
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

}

void TDocumentStamps::Note(const QString &fileName)
{
    Note(fileName, FileStampOf(fileName));
}

void TDocumentStamps::Note(const QString &fileName, const std::optional<FileStamp> &stamp)
{
    if (fileName.isEmpty())
        return;
    // An absent stamp, such as for a file that could not be read, drops any older entry, so
    // ChangedOnDisk then reports false for it.
    if (stamp)
        m_stamps.insert(keyOf(fileName), *stamp);
    else
        m_stamps.remove(keyOf(fileName));
}

bool TDocumentStamps::ChangedOnDisk(const QString &fileName) const
{
    if (fileName.isEmpty())
        return false;
    const auto noted = m_stamps.constFind(keyOf(fileName));
    if (noted == m_stamps.cend())
        return false;
    // A file removed meanwhile loses nothing when it is written anew.
    const std::optional<FileStamp> now = FileStampOf(fileName);
    return now && !(*now == *noted);
}

QString ChangedOnDiskQuestion(const QString &fileName)
{
    return QStringLiteral("Die Datei \"%1\" wurde seit dem Öffnen geändert, vermutlich von einem anderen "
                          "Programm. Soll sie trotzdem überschrieben werden? Die Änderungen des anderen Programms "
                          "gehen dann verloren.\n\n"
                          "Ja: die Datei überschreiben\nNein: unter einem anderen Namen speichern\n"
                          "Abbruch: nicht speichern")
        .arg(fileName);
}
