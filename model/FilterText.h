#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The text forms the recipe and food filters compare.

// Upper-cased with the German locale's rules, the form texts are compared in
// unless case counts.
[[nodiscard]] QString FilterFold(const QString &text);
// FilterFold(text) appended to out.
void AppendFilterFold(QStringView text, std::vector<char16_t> &out);

// Whether part occurs in text; an empty part occurs nowhere.
[[nodiscard]] bool TextOccurs(QStringView part, QStringView text);
