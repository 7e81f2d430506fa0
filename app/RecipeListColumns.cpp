#include "app/RecipeListColumns.h"

#include "model/FieldCodes.h"

namespace {

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignVCenter;

} // namespace

const std::array<TRecipeListColumn, RecipeListColumnCount> &RecipeListColumns()
{
    static const std::array<TRecipeListColumn, RecipeListColumnCount> columns{{
        {"Name", 50, 150, Left, true},
        {"Gruppe", 51, 100, Left, true},
        {"Bewertung", 64, 50, Left, true},
        {"Schwierigkeit", 65, 50, Left, true},
        {"Land/Region", 63, 50, Left, true},
        {"Zubereitungszeit", 74, 80, Left, true},
        {"Vorbereitungszeit", 75, 80, Left, true},
        {"Beilagen", 68, 100, Left, true},
        {"Quelle/Autor", 66, 100, Left, true},
        {"Personen", 71, 100, Left, true},
        {"Brennwert", 10, 80, Right, true},
        {"Alkoholgehalt", 11, 80, Right, true},
        {"Kosten", 59, 80, Right, true},
        {"Eigenschaften", 0, 150, Left, true},
        {"Allergene", 38, 150, Left, true},
        {"Link", 70, 150, Left, true},
        {"Kommentar", 73, 100, Left, true},
        {"Benutzerfeld0", 100, 100, Left, false},
        {"Benutzerfeld1", 101, 100, Left, false},
        {"Benutzerfeld2", 102, 100, Left, false},
        {"Benutzerfeld3", 103, 100, Left, false},
        {"Benutzerfeld4", 104, 100, Left, false},
        {"Benutzerfeld5", 105, 100, Left, false},
        {"Zuletzt benutzt", 76, 80, Left, true},
        {"Geändert", 78, 80, Centre, true},
        {"Erstellt", 77, 80, Left, true},
        {nullptr, 12, 80, Right, false},
        {nullptr, 16, 80, Right, false},
        {nullptr, 13, 80, Right, false},
        {nullptr, 14, 80, Right, false},
        {nullptr, 15, 80, Right, false},
        {nullptr, 17, 80, Right, false},
        {nullptr, 18, 80, Right, false},
        {nullptr, 19, 80, Right, false},
        {nullptr, 20, 80, Right, false},
        {nullptr, 21, 80, Right, false},
        {nullptr, 22, 80, Right, false},
        {nullptr, 23, 80, Right, false},
        {nullptr, 24, 80, Right, false},
        {nullptr, 25, 80, Right, false},
        {nullptr, 26, 80, Right, false},
        {nullptr, 27, 80, Right, false},
        {nullptr, 28, 80, Right, false},
        {nullptr, 29, 80, Right, false},
        {nullptr, 30, 80, Right, false},
        {nullptr, 31, 80, Right, false},
        {nullptr, 32, 80, Right, false},
        {nullptr, 33, 80, Right, false},
        {nullptr, 34, 80, Right, false},
        {nullptr, 35, 80, Right, false},
        {nullptr, 36, 80, Right, false},
        {nullptr, 37, 80, Right, false},
    }};
    return columns;
}

QString RecipeListColumnTitle(int column)
{
    const TRecipeListColumn &entry = RecipeListColumns().at(std::size_t(column));
    // The nutrient columns carry the nutrients' own short titles.
    return entry.Title ? QString::fromUtf8(entry.Title) : FieldCodeShortTitle(entry.Tag);
}

int RecipeListColumnOfTag(int tag)
{
    const auto &columns = RecipeListColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].Tag == tag)
            return int(i);
    return -1;
}
