#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <utility>
#include <vector>

// The program's one order of names in lists and pick lists: umlauts spelled
// out ("Äpfel" sorts as "Aepfel"), "ß" as "ss", case ignored.
[[nodiscard]] QString NameSortKey(const QString &name);

// Negative, zero or positive as NameSortKey(a) sorts before, with or after
// NameSortKey(b), without making the keys where both names are Latin-1 from
// where they first differ, as nearly all are: a large list sorts without a key a row.
[[nodiscard]] int CompareNameSortKeys(QStringView a, QStringView b);

// Sorts any list by the name each entry gives; the keys are computed once and
// equal keys keep their order.
template<typename Container, typename NameOf>
void SortByName(Container &entries, NameOf nameOf)
{
    std::vector<std::pair<QString, typename Container::value_type>> keyed;
    keyed.reserve(entries.size());
    for (auto &entry : entries)
        keyed.emplace_back(NameSortKey(nameOf(entry)), std::move(entry));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    auto target = entries.begin();
    for (auto &item : keyed)
        *target++ = std::move(item.second);
}

void SortNames(QStringList &names);
