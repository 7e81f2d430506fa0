#pragma once

#include <QChar>
#include <QString>

// One field of a CSV line (foods, dealers, recipes and their header lines): a
// text holding the separator, a double quote or a line break is quoted with its
// quotes doubled, so a spreadsheet keeps the columns apart.
[[nodiscard]] QString CsvField(const QString &text, QChar separator);
