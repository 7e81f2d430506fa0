#include "NameOrder.h"

#include "ProgramUtilities.h"

#include <algorithm>
#include <utility>

QString NameSortKey(const QString &name)
{
    return ReplaceUmlauts(name).toLower();
}

namespace {

// The units NameSortKey makes of a name, one after the other, as long as the
// name's characters are Latin-1: each becomes one or two units of its own.
class TFoldedUnits
{
public:
    explicit TFoldedUnits(QStringView text)
        : m_text(text)
    {
    }

    // The next unit; -1 at the end, -2 at a character beyond Latin-1.
    int Next()
    {
        if (m_pending != 0)
            return std::exchange(m_pending, 0);
        if (m_at == m_text.size())
            return -1;
        const char16_t c = m_text[m_at++].unicode();
        switch (c) {
        case u'Ä': case u'ä': return spelled(u'a', u'e');
        case u'Ö': case u'ö': return spelled(u'o', u'e');
        case u'Ü': case u'ü': return spelled(u'u', u'e');
        case u'ß': return spelled(u's', u's');
        default: break;
        }
        if (c > 0xFF)
            return -2;
        // Latin-1 letters have their lower case at a fixed distance, but for ×.
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            return c + 0x20;
        return c;
    }

private:
    int spelled(char16_t first, char16_t second)
    {
        m_pending = second;
        return first;
    }

    QStringView m_text;
    qsizetype m_at = 0;
    char16_t m_pending = 0;
};

} // namespace

int CompareNameSortKeys(QStringView a, QStringView b)
{
    // Each character folds on its own, so the keys agree as far as the names do.
    const qsizetype same = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    TFoldedUnits left(a.sliced(same));
    TFoldedUnits right(b.sliced(same));
    for (;;) {
        const int l = left.Next();
        const int r = right.Next();
        if (l == -2 || r == -2)
            return NameSortKey(a.toString()).compare(NameSortKey(b.toString()));
        if (l != r)
            return l < r ? -1 : 1;
        if (l < 0)
            return 0;
    }
}

void SortNames(QStringList &names)
{
    SortByName(names, [](const QString &name) { return name; });
}
