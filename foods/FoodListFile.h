#pragma once

#include "model/FileResult.h"
#include "model/Identifier.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The calorific-value calculator's food list (".flf"): the 21-byte header
// "Lebensm-liste" with the program version, a 16-bit row count, then one
// 355-byte record per row: the amount (double), the unit (string[80]), the
// food's name (string[255]) and the food's identifier (10-byte Extended).

struct TFoodListRow {
    double Amount = 0.0;
    QString Unit;
    QString Name;
    // The food of the food table the row belongs to; NoID for none.
    TItemID FoodID = NoID;

    bool operator==(const TFoodListRow &) const = default;
};

inline constexpr int FoodListRowSize = 355;
inline constexpr int FoodListUnitWidth = 80;
inline constexpr int FoodListNameWidth = 255;
// The row count is stored in 16 bits.
inline constexpr int MaxFoodListRows = 65535;

// What a food list file gave. Once its header was read, a list being loaded is
// replaced by the rows, also when the file ends before the count's last one.
struct TFoodListContent {
    bool HeaderRead = false;
    std::vector<TFoodListRow> Rows;
};

// WrongKind when the file is no food list, ReadError when it ends inside its
// header or before the count's last record; content holds what was read.
[[nodiscard]] TFileResult ReadFoodList(const QByteArray &bytes, TFoodListContent &content);
// As ReadFoodList on the file's bytes; Missing when there is no such file,
// ReadError when it cannot be read.
[[nodiscard]] TFileResult LoadFoodList(const QString &fileName, TFoodListContent &content);

// Texts longer than their fields are cut; callers keep to MaxFoodListRows.
[[nodiscard]] QByteArray FoodListBytes(const std::vector<TFoodListRow> &rows);
// Written through a temporary file: CannotCreate or WriteError keep the old
// file. A list of more rows than the count can hold is not written (WriteError).
[[nodiscard]] TFileResult SaveFoodList(const QString &fileName, const std::vector<TFoodListRow> &rows);
