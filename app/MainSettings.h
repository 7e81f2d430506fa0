#pragma once

#include "app/RecipeListColumns.h"
#include "app/RecipeTreeModel.h"
#include "util/FileReadState.h"

#include <QString>
#include <QStringList>

#include <array>

class TRecipeFilter;

// What the main window keeps of its list in section "RecListDlg" of the
// per-user settings file, apart from the window itself.
struct TRecipeListLayout {
    // 0: no width remembered for the column.
    std::array<int, RecipeListColumnCount> Widths{};
    std::array<int, RecipeListColumnCount> Positions{};
    // The program-wide column visibilities that the settings dialog edits.
    std::array<bool, RecipeListColumnCount> Visible{};
    TRecipeListOptions Grouping;
    int SortColumn = 0;
    // 0 ascending, 1 descending.
    int SortDirection = 0;
    bool FilterVisible = true;
    double LastDatasetID = 0.0;

    // Widths, positions and visibilities of the column table.
    TRecipeListLayout();
};

inline constexpr int RecentDatabaseCount = 4;
inline constexpr int RecentEMailCount = 10;

// The machine-wide keys into and out of the program-wide Settings. A file that
// cannot be written stays as it was, silently. A file that is there but cannot
// be read gives the defaults and is not written over (false).
[[nodiscard]] TReadState ReadMachineSettings(const QString &fileName);
bool WriteMachineSettings(const QString &fileName);

// The per-user keys into Settings, the list layout and the recent databases;
// the recipe filter is read from its own section when given. An unreadable
// file is treated as the machine-wide one is.
[[nodiscard]] TReadState ReadUserSettings(const QString &fileName, TRecipeListLayout &layout,
                                          QStringList &recentDatabases, TRecipeFilter *filter);
bool WriteUserSettings(const QString &fileName, const TRecipeListLayout &layout, const QStringList &recentDatabases,
                       const TRecipeFilter *filter);

// The recent e-mail recipients, most recent first.
void ReadRecentEMails(const QString &fileName, QStringList &list);
// A new address goes to the top (at most ten kept); a known one keeps its place.
// A file that cannot be read keeps its list.
void AddRecentEMail(const QString &fileName, QStringList &list, const QString &address);

// The canonical form of an existing file's path, by which recent lists compare.
[[nodiscard]] QString CanonicalPath(const QString &fileName);
