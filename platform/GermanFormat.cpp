/*
 * Formats and parses numbers and dates in German conventions through one QLocale set up once
 * without group separators; numberGrouped alone uses a second locale with default options, so only
 * it inserts thousands points.
 */
#include "GermanFormat.h"

#include <cmath>

namespace GermanFormat {

const QLocale &locale()
{
    static const QLocale german = [] {
        QLocale l(QLocale::German, QLocale::Germany);
        l.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return l;
    }();
    return german;
}

QChar decimalSeparator()
{
    return QLatin1Char(',');
}

QChar thousandsSeparator()
{
    return QLatin1Char('.');
}

QString number(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    return locale().toString(value, 'f', decimals);
}

QString numberGrouped(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    static const QLocale grouped(QLocale::German, QLocale::Germany);
    return grouped.toString(value, 'f', decimals);
}

QString numberShortest(double value)
{
    if (!std::isfinite(value))
        return {};
    return locale().toString(value, 'g', QLocale::FloatingPointShortest);
}

QString date(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

double toDouble(QStringView text, bool *ok)
{
    return locale().toDouble(text, ok);
}

}
