#include "RecentFiles.h"

namespace {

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
    for (qsizetype i = List.size() - 1; i >= 0 && found < 0; --i) {
        if (CaseSensitive ? List.at(i) == Item : sameIgnoringAsciiCase(List.at(i), Item))
            found = i;
    }
    if (found == 0)
        return;
    if (found > 0) {
        List.removeAt(found);
        List.prepend(Item);
        return;
    }
    List.prepend(Item);
    if (List.size() > MaxCount)
        List.removeLast();
}
