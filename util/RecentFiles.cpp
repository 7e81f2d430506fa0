/*
 * Keeps most-recent lists. AddToMRUList moves a known item, or inserts a new one, at the front.
 * ReadFileHistory and WriteFileHistory move a file list to and from a settings section whose keys
 * are position numbers. Reading sorts the keys by number and drops paths that are no longer files
 * or that repeat, so a list written here reads back in the same order, less the files that have
 * gone.
 */
#include "RecentFiles.h"

#include "util/IniList.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Only A to Z are folded, so "Ä" and "ä" stay different; strings of different length never match.
bool sameIgnoringAsciiCase(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return false;
    }
    return true;
}

}

void AddToMRUList(const QString &Item, QStringList &List, int MaxCount, bool CaseSensitive)
{
    if (Item.isEmpty())
        return;
    qsizetype found = -1;
    // Scanning backwards stops at the match nearest the end of the list.
    for (qsizetype i = List.size() - 1; i >= 0 && found < 0; --i) {
        if (CaseSensitive ? List.at(i) == Item : sameIgnoringAsciiCase(List.at(i), Item))
            found = i;
    }
    // Already on top: the list, and that entry's spelling, stay unchanged.
    if (found == 0)
        return;
    // A moved entry leaves the length as it was, so nothing is trimmed; this call's spelling
    // replaces the old one.
    if (found > 0) {
        List.removeAt(found);
        List.prepend(Item);
        return;
    }
    List.prepend(Item);
    // At most one entry goes per call, so a list already longer than MaxCount does not shrink to
    // it here.
    if (List.size() > MaxCount)
        List.removeLast();
}

QStringList ReadFileHistory(const TIniList &Ini, const QString &Section, int MaxCount)
{
    QStringList keys;
    Ini.ReadSection(Section, keys);
    // Keys sort by numeric value, so "10" follows "2"; keys that don't read as numbers count as 0,
    // and stable_sort keeps their file order among themselves.
    std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    QStringList files;
    for (const QString &key : keys) {
        const QString path = Ini.ReadString(Section, key, QString());
        // A missing file or a repeat uses no slot, so a later key can still fill the MaxCount
        // places.
        if (files.size() < MaxCount && QFileInfo(path).isFile() && !files.contains(path))
            files.append(path);
    }
    return files;
}

void WriteFileHistory(TIniList &Ini, const QString &Section, const QStringList &Files)
{
    // Erasing first drops keys past the new length, left over from a longer history.
    Ini.EraseSection(Section);
    for (int i = 0; i < Files.size(); ++i)
        Ini.WriteString(Section, QString::number(i), Files.at(i));
}
