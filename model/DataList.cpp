#include "model/DataList.h"

namespace {

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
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
    if (isAscii(name))
        return name.toUpper();
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german.toUpper(name);
}
