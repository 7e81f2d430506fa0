#pragma once

#include <QString>

#include <array>

// Dates and times as text, German whatever the system locale is. The names are
// fixed here because Qt's German short forms ("Mo.", "März") differ from the
// program's ("Mo", "Mär").

// Indexed by TDayOfWeek (Sunday first).
inline const std::array<QString, 7> GermanShortDayNames{
    QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"),
    QStringLiteral("Do"), QStringLiteral("Fr"), QStringLiteral("Sa"),
};
inline const std::array<QString, 7> GermanLongDayNames{
    QStringLiteral("Sonntag"),  QStringLiteral("Montag"),  QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
    QStringLiteral("Donnerstag"), QStringLiteral("Freitag"), QStringLiteral("Samstag"),
};
// Indexed by month - 1.
inline const std::array<QString, 12> GermanShortMonthNames{
    QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär"), QStringLiteral("Apr"),
    QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
    QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez"),
};
inline const std::array<QString, 12> GermanLongMonthNames{
    QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"),     QStringLiteral("April"),
    QStringLiteral("Mai"),    QStringLiteral("Juni"),    QStringLiteral("Juli"),     QStringLiteral("August"),
    QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember"),
};

// Formats a date-time with the classic letters, case-insensitive: d dd (day),
// ddd dddd (day name), ddddd (dd.mm.yyyy), dddddd (dddd, d. mmmm yyyy), m mm
// (month, or minutes right after an hour), mmm mmmm (month name), yy yyyy, h hh,
// n nn, s ss, z zzz, t (hh:nn), tt (hh:nn:ss), c (ddddd and tt when there is a
// time), "/" the date and ":" the time separator; text in single or double
// quotes is copied. An empty text for a value that is no date-time.
[[nodiscard]] QString FormatDateTime(const QString &format, double dateTime);
