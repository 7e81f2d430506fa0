#pragma once

#include <QString>
#include <QStringList>

// Texts from the data never become markup in exported pages.

// The text with &, <, >, " written as entities and every character that the
// pages' single-byte code page lacks as a numeric reference ("&#8364;" is not
// needed for the euro sign, "&#1103;" is for a Cyrillic letter).
[[nodiscard]] QString HtmlText(const QString &text);

// Saves the lines as an HTML file: Windows-1252, each line ended by CR LF,
// through a temporary file. False when the file cannot be written.
bool SaveHtmlLines(const QStringList &lines, const QString &path);
