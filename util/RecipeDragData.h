#pragma once

#include <QString>

#include <memory>
#include <vector>

class QMimeData;

// Recipes dragged out of the main recipe list carry their identifiers under one
// MIME type, which every window that takes recipes reads.
inline const QString RecipeMimeType = QStringLiteral("application/x-kulinaro-recipes");

[[nodiscard]] std::unique_ptr<QMimeData> RecipeMimeData(const std::vector<double> &ids);
// The identifiers of recipe drag data; none for other data.
[[nodiscard]] std::vector<double> RecipeIDsOf(const QMimeData &data);

// Foods dragged out of the food table carry their identifiers the same way.
inline const QString FoodMimeType = QStringLiteral("application/x-kulinaro-foods");

[[nodiscard]] std::unique_ptr<QMimeData> FoodMimeData(const std::vector<double> &ids);
[[nodiscard]] std::vector<double> FoodIDsOf(const QMimeData &data);
