#pragma once

#include <QChar>
#include <QString>

// A CSV field of the food, dealer and header lines: a text that holds the
// separator, a double quote or a line break is quoted, so a spreadsheet keeps
// the columns apart.
[[nodiscard]] inline QString CsvField(const QString &text, QChar separator)
{
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
