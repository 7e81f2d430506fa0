#pragma once

#include <QFontMetrics>
#include <QString>

// Shortens a file path to the width by replacing its leading folders, one at a
// time, with "..." ("/home/anna/.../Rezepte/Kuchen.rez"); the file name always
// stays. Works with "/" and with "\" paths.
[[nodiscard]] QString MinimizeName(const QString &path, const QFontMetrics &metrics, int maxWidth);
