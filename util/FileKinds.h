#pragma once

#include <QFlags>
#include <QString>

#include <cstdint>

// Bits of GetFileKind, one per file kind; backups combine them.
enum class TFileKind : std::uint16_t {
    RecipeDatabase = 1, // ".rez"
    FoodTable = 2,      // ".leb"
    Tips = 4,           // ".tip"
    DietCalendar = 8,   // ".dlf"
    ScaleUnits = 16,    // ".unt"
    ActivityTable = 32, // ".cvf"
    SavedViews = 64,    // ".vsf"
    Favourites = 128,   // ".fav"
    RecipeLog = 256,    // ".log"
};
Q_DECLARE_FLAGS(TFileKinds, TFileKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFileKinds)

// The kind bit of the file's extension (compared in lower case); empty for any other.
[[nodiscard]] TFileKinds GetFileKind(const QString &FileName);
