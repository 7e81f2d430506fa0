/*
 * Defines the recipe list's column table, where each entry's position is its column index. An
 * entry holds an optional title, a field tag, an alignment and a flag. Entries without a title
 * take the short title of their field code, and a tag can be turned back into its column.
 */
#include "app/RecipeListColumns.h"

#include "model/FieldCodes.h"

namespace {

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignVCenter;

} // namespace

const std::array<TRecipeListColumn, RecipeListColumnCount> &RecipeListColumns()
{
    // The function-local static is built once on first use and returned by reference; moving an
    // entry changes the index of every column after it.
    static const std::array<TRecipeListColumn, RecipeListColumnCount> columns{{
        {"Name", 50, Left, true},
        {"Gruppe", 51, Left, true},
        {"Bewertung", 64, Left, true},
        {"Schwierigkeit", 65, Left, true},
        {"Land/Region", 63, Left, true},
        {"Zubereitungszeit", 74, Left, true},
        {"Vorbereitungszeit", 75, Left, true},
        {"Beilagen", 68, Left, true},
        {"Quelle/Autor", 66, Left, true},
        {"Personen", 71, Left, true},
        {"Brennwert", 10, Right, true},
        {"Alkoholgehalt", 11, Right, true},
        {"Kosten", 59, Right, true},
        {"Eigenschaften", 0, Left, true},
        {"Allergene", 38, Left, true},
        {"Link", 70, Left, true},
        {"Kommentar", 73, Left, true},
        {"Benutzerfeld0", 100, Left, false},
        {"Benutzerfeld1", 101, Left, false},
        {"Benutzerfeld2", 102, Left, false},
        {"Benutzerfeld3", 103, Left, false},
        {"Benutzerfeld4", 104, Left, false},
        {"Benutzerfeld5", 105, Left, false},
        {"Zuletzt benutzt", 76, Left, true},
        {"Geändert", 78, Centre, true},
        {"Erstellt", 77, Left, true},
        {nullptr, 12, Right, false},
        {nullptr, 16, Right, false},
        {nullptr, 13, Right, false},
        {nullptr, 14, Right, false},
        {nullptr, 15, Right, false},
        {nullptr, 17, Right, false},
        {nullptr, 18, Right, false},
        {nullptr, 19, Right, false},
        {nullptr, 20, Right, false},
        {nullptr, 21, Right, false},
        {nullptr, 22, Right, false},
        {nullptr, 23, Right, false},
        {nullptr, 24, Right, false},
        {nullptr, 25, Right, false},
        {nullptr, 26, Right, false},
        {nullptr, 27, Right, false},
        {nullptr, 28, Right, false},
        {nullptr, 29, Right, false},
        {nullptr, 30, Right, false},
        {nullptr, 31, Right, false},
        {nullptr, 32, Right, false},
        {nullptr, 33, Right, false},
        {nullptr, 34, Right, false},
        {nullptr, 35, Right, false},
        {nullptr, 36, Right, false},
        {nullptr, 37, Right, false},
    }};
    return columns;
}

QString RecipeListColumnTitle(int column)
{
    // at() throws std::out_of_range for an index outside the table; a negative column becomes a
    // huge size_t and throws as well.
    const TRecipeListColumn &entry = RecipeListColumns().at(std::size_t(column));
    // The nutrient columns carry the nutrients' own short titles.
    return entry.Title ? QString::fromUtf8(entry.Title) : FieldCodeShortTitle(entry.Tag);
}

// Linear search returning the first column with the tag, or -1 when none has it; for example, tag
// 51 gives column 1.
int RecipeListColumnOfTag(int tag)
{
    const auto &columns = RecipeListColumns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].Tag == tag)
            return int(i);
    return -1;
}
