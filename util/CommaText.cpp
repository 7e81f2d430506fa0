/*
 * Splits a comma text into items and joins items back into one. The parser makes one pass with a
 * shared index: it skips blanks, reads a quoted or bare item, then skips blanks and an optional
 * comma. The two styles differ only in how a NUL is treated and in a comma at the very end.
 */
#include "util/CommaText.h"

#include <algorithm>

namespace {

constexpr QChar Quote = QLatin1Char('"');
constexpr QChar Comma = QLatin1Char(',');

bool isBlank(QChar c, CommaTextStyle style)
{
    // A NUL lies below the space, so the Names style treats it as a blank. Delimited excludes it
    // so it can end the text below.
    return c <= QLatin1Char(' ') && (style == CommaTextStyle::Names || !c.isNull());
}

bool needsQuotes(const QString &item)
{
    // An empty item must be quoted, or it would vanish on parsing: it is written as two quotes.
    return item.isEmpty()
           || std::any_of(item.begin(), item.end(), [](QChar c) { return c <= QLatin1Char(' ') || c == Comma || c == Quote; });
}

}

QStringList ParseCommaText(const QString &text, CommaTextStyle style)
{
    QStringList items;
    const qsizetype size = text.size();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < size && isBlank(text.at(i), style))
            ++i;
    };
    skipBlanks();
    while (i < size) {
        QString item;
        // A doubled quote inside quotes gives one quote. A quote that is never closed runs the
        // item to the end of the text.
        if (text.at(i) == Quote) {
            ++i;
            while (i < size) {
                if (text.at(i) == Quote) {
                    if (i + 1 < size && text.at(i + 1) == Quote) {
                        item += Quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            const qsizetype start = i;
            // A bare item ends at any blank, control character or comma, so "a b" gives two items.
            while (i < size && text.at(i) > QLatin1Char(' ') && text.at(i) != Comma)
                ++i;
            item = text.mid(start, i - start);
        }
        items.append(item);
        skipBlanks();
        if (i < size && text.at(i) == Comma) {
            // Example: "a,b," gives [a, b, ""] in Delimited style but [a, b] in Names style.
            if (style == CommaTextStyle::Delimited && i + 1 == size)
                items.append(QString());
            ++i;
            skipBlanks();
        } else if (style == CommaTextStyle::Delimited && i < size && text.at(i).isNull()) {
            break;
        }
    }
    return items;
}

QString MakeCommaText(const QStringList &items)
{
    QStringList parts;
    parts.reserve(items.size());
    for (const QString &item : items) {
        if (needsQuotes(item))
            parts.append(Quote + QString(item).replace(Quote, QStringLiteral("\"\"")) + Quote);
        else
            parts.append(item);
    }
    return parts.join(Comma);
}
