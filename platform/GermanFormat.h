#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

// Numbers and dates as the program shows and writes them, German whatever the
// system locale is: decimal comma, thousands point, "dd.MM.yyyy". A value
// that is no finite number is no value and gives an empty text, never "inf"
// or "nan".
namespace GermanFormat {

[[nodiscard]] const QLocale &locale();

[[nodiscard]] QChar decimalSeparator();
[[nodiscard]] QChar thousandsSeparator();

// Fixed decimals, no thousands separator ("1234,50").
[[nodiscard]] QString number(double value, int decimals);
// Fixed decimals with the thousands point ("1.234,50").
[[nodiscard]] QString numberGrouped(double value, int decimals);
// Shortest form that reads back to the same value ("0,1", "45000,5").
[[nodiscard]] QString numberShortest(double value);

[[nodiscard]] QString date(const QDate &date);

// Reads a number as a German system does: decimal comma, no thousands point;
// ok is false on anything else.
[[nodiscard]] double toDouble(QStringView text, bool *ok = nullptr);

}
