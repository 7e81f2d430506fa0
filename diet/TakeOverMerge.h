#pragma once

#include <QString>

// What the diet lists share when they take items over from another file.

// Merges the loaded items into the list by name, without regard to case: a
// known name takes the loaded item through assign only with overwrite, a new
// name is added as a copy. The number added or overwritten.
template <typename List, typename Assign>
int MergeTakenOver(List &list, const List &loaded, bool overwrite, Assign assign)
{
    int count = 0;
    for (int i = 0; i < loaded.Count(); ++i) {
        const auto &item = *loaded.Items(i);
        if (auto *existing = list.FindByName(item.Name())) {
            if (!overwrite)
                continue;
            assign(*existing, item);
        } else {
            list.AddCopy(item);
        }
        ++count;
    }
    return count;
}

// "Es wurden keine <plural> übernommen." or the count followed by "<counted>
// wurden hinzugefügt." or, with overwrite, "... hinzugefügt oder überschrieben.".
[[nodiscard]] inline QString TakeOverReport(int count, bool overwrite, const QString &plural, const QString &counted)
{
    if (count == 0)
        return QStringLiteral("Es wurden keine %1 übernommen.").arg(plural);
    return QStringLiteral("%1 %2 wurden hinzugefügt%3.")
        .arg(count)
        .arg(counted, overwrite ? QStringLiteral(" oder überschrieben") : QString());
}
