/*
 * Maps a file name to its kind bit by looking its lower-cased extension up in a fixed table. The
 * first matching entry wins, and an unknown or missing extension gives an empty flag set.
 */
#include "FileKinds.h"

#include <QFileInfo>

#include <array>

namespace {

struct KindOfExtension {
    const char *extension;
    TFileKind kind;
};

constexpr std::array<KindOfExtension, 9> Kinds{{
    {"rez", TFileKind::RecipeDatabase},
    {"leb", TFileKind::FoodTable},
    {"tip", TFileKind::Tips},
    {"dlf", TFileKind::DietCalendar},
    {"unt", TFileKind::ScaleUnits},
    {"cvf", TFileKind::ActivityTable},
    {"vsf", TFileKind::SavedViews},
    {"fav", TFileKind::Favourites},
    {"log", TFileKind::RecipeLog},
}};

}

TFileKinds GetFileKind(const QString &FileName)
{
    // suffix is the text after the last dot, so "week.backup.REZ" gives "rez" and RecipeDatabase.
    const QString extension = QFileInfo(FileName).suffix().toLower();
    for (const KindOfExtension &entry : Kinds) {
        if (extension == QLatin1String(entry.extension))
            return entry.kind;
    }
    return {};
}
