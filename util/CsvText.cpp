/*
 * Quotes a CSV field only when its text needs it.
 */
#include "util/CsvText.h"

QString CsvField(const QString &text, QChar separator)
{
    const QChar quote = QLatin1Char('"');
    if (!text.contains(separator) && !text.contains(quote) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    // For example a"b becomes "a""b".
    return quote + QString(text).replace(quote, QStringLiteral("\"\"")) + quote;
}
