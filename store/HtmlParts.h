#pragma once

#include <QString>
#include <QStringList>

struct TExportSettings;

// Pieces that every page of the HTML writer shares.
namespace HtmlParts {

// The font tag in the settings' font at the full size divided by divisor.
[[nodiscard]] QString Font(const TExportSettings &settings, int divisor);
// The page's head with its description, keywords and title (already escaped).
void BeginPage(QStringList &lines, const QString &description, const QString &keywords, const QString &title);
void EndPage(QStringList &lines);
// The names joined by commas without any double quote, escaped.
[[nodiscard]] QString Keywords(const QStringList &names);
// "./Images/" and the linked file name.
[[nodiscard]] QString ImageSource(const QString &fileName);
// The folder "Images" inside the export folder, made when missing; empty when
// it cannot be made.
[[nodiscard]] QString ImagesFolder(const QString &folder);

} // namespace HtmlParts
