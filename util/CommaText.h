#pragma once

#include <QString>
#include <QStringList>

// Name lists kept as one comma text (persons of a recipe, attendees and types
// of the calendar): items are separated by commas or by blanks, and a
// double-quoted item keeps both, with "" standing for one quote inside it.

// The calendar's lists follow the stricter list rule, where a NUL ends the text
// and a comma at its very end stands for one more, empty item; the recipe's
// persons take a NUL for a blank and drop that trailing comma.
enum class CommaTextStyle { Names, Delimited };

[[nodiscard]] QStringList ParseCommaText(const QString &text, CommaTextStyle style = CommaTextStyle::Names);
// Empty items and items holding a blank, a control character, a comma or a
// quote are written in quotes, so ParseCommaText gives the same list back.
[[nodiscard]] QString MakeCommaText(const QStringList &items);
