#pragma once

#include <QString>
#include <QStringList>

class TFoodValues;

// The text in which nutrient values travel over the system clipboard: a
// settings text titled "Kulinaro Naehrwerte" holding section "FoodValues",
// every line ended by CR LF.
[[nodiscard]] QString FoodValuesToText(const TFoodValues &values);

// Reads such a text into values, or else text copied from a nutrition web page.
// A settings text leaves nutrients whose key is missing or unreadable as they
// were and always succeeds; other text succeeds when the nutrient-text parser
// finds a nutrient table. Values stay unchanged on failure.
bool FoodValuesFromText(const QString &text, TFoodValues &values);

// The lines of a clipboard text, whatever its line ends; a line end after the
// last line starts no line of its own.
[[nodiscard]] QStringList ClipboardTextLines(const QString &text);
