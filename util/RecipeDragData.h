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

// Entries dragged out of the meal plan carry their identifiers, and their
// recipes' under the recipe type, so that a window taking recipes takes them too.
inline const QString MenuEntryMimeType = QStringLiteral("application/x-kulinaro-plan-entries");

[[nodiscard]] std::unique_ptr<QMimeData> MenuEntryMimeData(const std::vector<double> &entryIDs,
                                                           const std::vector<double> &recipeIDs);
[[nodiscard]] std::vector<double> MenuEntryIDsOf(const QMimeData &data);
