#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// Names of exported files (pages and pictures): the name shown in the data
// with the characters a file name may not hold removed, never a path.

// The name without the characters " * / : < > ? \ | ; and without control
// characters, shortened to fit a file name; fallback for an empty result,
// "." and "..".
[[nodiscard]] QString CleanExportName(const QString &name, const QString &fallback);

// folder/fileName when that file lies inside the folder (compared in canonical
// form, so a link pointing elsewhere does not count); empty otherwise or when
// the folder does not exist.
[[nodiscard]] QString ExportFilePath(const QString &folder, const QString &fileName);

// The folder of the last export, where export dialogs start; empty before the
// first export, so a dialog starts in the documents folder, never the folder
// the program was started from.
[[nodiscard]] QString LastExportFolder();

// The file name as a relative link (SRC, HREF): percent-encoded UTF-8.
[[nodiscard]] QString ExportLink(const QString &fileName);

// The names handed out during one export: each item (known by a key such as
// its identifier) keeps its name, and a second item of the same cleaned name
// gets " (2)", the next " (3)", so no export file overwrites another.
class TExportFileNames
{
public:
    // Names the export's own files take, so no item is given them.
    explicit TExportFileNames(QStringList reserved = {});

    void Clear();
    [[nodiscard]] QString NameFor(const QString &key, const QString &name, const QString &fallback);

private:
    QStringList m_reserved;
    QHash<QString, QString> m_byKey;
    // Lower-cased, so names differing in case only stay apart on any file system.
    QSet<QString> m_used;
};
