#include "model/DataList.h"

namespace {

bool below(const QString &text, char16_t limit)
{
    for (const QChar c : text) {
        if (c.unicode() >= limit)
            return false;
    }
    return true;
}

bool isAscii(const QString &text)
{
    return below(text, 0x80);
}

char16_t upperAscii(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

}

bool SameItemName(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    // Plain ASCII upper-cases letter by letter, without the locale's tables.
    if (isAscii(a) && isAscii(b)) {
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (upperAscii(a.at(i).unicode()) != upperAscii(b.at(i).unicode()))
                return false;
        }
        return true;
    }
    return UpperItemName(a) == UpperItemName(b);
}

QString UpperItemName(const QString &name)
{
    // Latin-1 letters, ß to "SS" included, upper-case alike in Qt's tables and
    // with the German rules, which take many times longer.
    if (below(name, 0x100))
        return name.toUpper();
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german.toUpper(name);
}
