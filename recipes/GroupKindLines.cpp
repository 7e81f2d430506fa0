/*
 * Reads and edits a recipe's per-group kind lines, each split at its first ";" into group name and
 * kind. It also reorders a group ID list so that a chosen group comes first.
 */
#include "recipes/GroupKindLines.h"

namespace {

constexpr QChar Separator = QLatin1Char(';');

QString groupPart(const QString &line)
{
    const qsizetype separator = line.indexOf(Separator);
    // A line without ";" counts as a group name in full.
    return separator < 0 ? line : line.left(separator);
}

} // namespace

int IndexOfGroupKind(const QStringList &lines, const QString &name, const QString &selectedGroupName)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (groupPart(lines.at(i)) == name)
            return i;
    }
    // Fallback when no line carries the name. For lines {"Soups;main"} with name and selected
    // group both "Starters", the result is 0, so the first line stands for the selected group.
    if (!lines.isEmpty() && lines.first().contains(Separator) && !selectedGroupName.isEmpty()
        && name == selectedGroupName)
        return 0;
    return -1;
}

QString GetGroupKind(const QStringList &lines, const QString &name, const QString &selectedGroupName)
{
    const int index = IndexOfGroupKind(lines, name, selectedGroupName);
    if (index < 0)
        return QString();
    const QString &line = lines.at(index);
    const qsizetype separator = line.indexOf(Separator);
    return separator < 0 ? QString() : line.mid(separator + 1);
}

void ReplaceGroupKind(QStringList &lines, int index, const QString &kind)
{
    // An out-of-range index leaves the list untouched. The check here compares the whole line, not
    // just its kind part, with kind.
    if (index < 0 || index >= lines.size() || lines.at(index) == kind)
        return;
    QString &line = lines[index];
    const qsizetype separator = line.indexOf(Separator);
    if (separator >= 0)
        line = line.left(separator + 1) + kind;
}

void SetGroupKind(QStringList &lines, const QString &name, const QString &kind, const QString &selectedGroupName)
{
    const int index = IndexOfGroupKind(lines, name, selectedGroupName);
    if (index >= 0)
        ReplaceGroupKind(lines, index, kind);
    else if (!kind.isEmpty())
        lines.append(name + Separator + kind);
}

void MakeMainGroup(TIDList &groupIDs, TItemID groupID)
{
    if (groupIDs.Count() == 0) {
        groupIDs.Add(groupID);
        return;
    }
    const int position = groupIDs.IndexOf(groupID);
    if (position < 0) {
        groupIDs.Insert(0, groupID);
    } else if (position > 0) {
        groupIDs.SetItem(position, groupIDs.Items(0));
        groupIDs.SetItem(0, groupID);
    }
}
