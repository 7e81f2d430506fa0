#include "model/DataList.h"

#include <QHash>
#include <QVarLengthArray>

namespace {

bool below(QStringView text, char16_t limit)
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

constexpr char16_t SharpS = 0xDF;

// Latin-1 text upper-cased as Qt's tables do it, letter by letter: QString's
// own conversion takes ten times longer. Out has room for a unit more per ß.
char16_t *upperLatin1Into(QStringView name, char16_t *out)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) {
            *out++ = char16_t(u - 0x20);
        } else if (u == SharpS) {
            *out++ = u'S';
            *out++ = u'S';
        } else if (u == 0xB5) {
            // Micro sign to Greek capital mu, y with diaeresis to its capital.
            *out++ = 0x039C;
        } else if (u == 0xFF) {
            *out++ = 0x0178;
        } else {
            *out++ = u;
        }
    }
    return out;
}

QString upperLatin1(const QString &name)
{
    if (name.isEmpty())
        return name;
    QString upper(name.size() + name.count(QChar(SharpS)), Qt::Uninitialized);
    upperLatin1Into(name, reinterpret_cast<char16_t *>(upper.data()));
    return upper;
}

QString upperGerman(const QString &name)
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    return german.toUpper(name);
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
        return upperLatin1(name);
    return upperGerman(name);
}

void AppendUpperItemName(QStringView name, std::vector<char16_t> &out)
{
    if (below(name, 0x100)) {
        const std::size_t at = out.size();
        out.resize(at + std::size_t(name.size() + name.count(QChar(SharpS))));
        upperLatin1Into(name, out.data() + at);
        return;
    }
    const QString upper = upperGerman(name.toString());
    const auto *units = reinterpret_cast<const char16_t *>(upper.constData());
    out.insert(out.end(), units, units + upper.size());
}

std::size_t ItemNameHash(QStringView name)
{
    if (below(name, 0x100)) {
        QVarLengthArray<char16_t, 256> upper(name.size() + name.count(QChar(SharpS)));
        upperLatin1Into(name, upper.data());
        return qHash(QStringView(upper.data(), upper.size()));
    }
    return qHash(upperGerman(name.toString()));
}
