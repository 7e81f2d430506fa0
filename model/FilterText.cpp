#include "model/FilterText.h"

#include "model/DataList.h"

#include <cstring>

// The German rules upper-case as item names compare; Latin-1 text takes a
// shorter way to the same result there.
QString FilterFold(const QString &text)
{
    return UpperItemName(text);
}

void AppendFilterFold(QStringView text, std::vector<char16_t> &out)
{
    AppendUpperItemName(text, out);
}

// The parts are short names and the texts rarely longer than a line: a scan for
// the first character with a compare of the rest beats any prepared search.
bool TextOccurs(QStringView part, QStringView text)
{
    const qsizetype length = part.size();
    if (length == 0 || length > text.size())
        return false;
    const char16_t first = part.utf16()[0];
    const char16_t *rest = part.utf16() + 1;
    const std::size_t restBytes = std::size_t(length - 1) * sizeof(char16_t);
    const char16_t *at = text.utf16();
    const char16_t *last = at + (text.size() - length);
    for (; at <= last; ++at) {
        if (*at == first && std::memcmp(at + 1, rest, restBytes) == 0)
            return true;
    }
    return false;
}
