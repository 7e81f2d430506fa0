/*
 * Gives the text and the sort order of the food table's cells by field code. FoodCellText formats
 * a food's value for a column: energy in kJ or kCal, nutrients through the food's values, and the
 * other fields as text or as a number with its unit. FoodSortKey captures a node's kind, a name
 * key and the column's value, either as text or as a number. CompareFoodSortKeys orders by kind
 * when a group is involved, then by the column value when both rows are foods, and then by name.
 */
#include "foods/FoodTableCells.h"

#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodRoutines.h"
#include "model/FoodValues.h"
#include "model/PersonEnergy.h"
#include "platform/GermanFormat.h"
#include "util/DateText.h"
#include "util/NameOrder.h"
#include "util/NodeData.h"
#include "util/ProgramUtilities.h"

namespace {

bool isNutrient(int fieldCode)
{
    // The range includes both ends.
    return fieldCode >= FieldCode::FirstNutrient && fieldCode <= FieldCode::LastNutrient;
}

QString energyText(double kiloJoules, bool kiloCalories)
{
    // A negative energy prints "-" and zero prints nothing; 418 kJ in calorie mode goes through
    // KJToKCal and is shown without decimals.
    if (kiloJoules < 0)
        return QStringLiteral("-");
    if (kiloJoules == 0)
        return {};
    if (kiloCalories)
        return GermanFormat::numberGrouped(KJToKCal(kiloJoules), 0) + QStringLiteral(" kCal");
    return GermanFormat::numberGrouped(kiloJoules, 0) + QStringLiteral(" kJ");
}

int compareNumbers(double a, double b)
{
    // Three-way compare; a NaN on either side compares equal.
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool textColumn(int fieldCode)
{
    switch (fieldCode) {
    case FieldCode::Flags:
    case FieldCode::Allergens:
    case FieldCode::Name:
    case FieldCode::Group:
    case FieldCode::Manufacturer:
    case FieldCode::Trademark:
    case FieldCode::Dealer: return true;
    default: return false;
    }
}

// The columns ordered by a number; the stock column is ordered by name alone.
bool numberColumn(int fieldCode)
{
    switch (fieldCode) {
    case FieldCode::CaloricValue:
    case FieldCode::AlcoholContent:
    case FieldCode::Character:
    case FieldCode::CostPerUnit:
    case FieldCode::WeightPerUnit:
    case FieldCode::Timestamp: return true;
    default: return isNutrient(fieldCode);
    }
}

double numberOf(const TFood &food, int fieldCode)
{
    switch (fieldCode) {
    case FieldCode::CaloricValue: return food.CaloricValue();
    case FieldCode::AlcoholContent: return food.AlcoholContent();
    // The character is ordered by its enum value, although its cell shows text.
    case FieldCode::Character: return double(food.Character());
    case FieldCode::CostPerUnit: return food.CostPerUnit();
    case FieldCode::WeightPerUnit: return food.WeightPerUnit();
    case FieldCode::Timestamp: return food.Modified();
    default: return food.FoodValues().GetValue(fieldCode);
    }
}

} // namespace

QString FoodCellText(const TFood &food, int fieldCode, bool kiloCalories)
{
    if (isNutrient(fieldCode))
        return food.CaloricValue() < 0 ? QStringLiteral("-") : food.FoodValues().ValueText(fieldCode, true);
    switch (fieldCode) {
    case FieldCode::CaloricValue: return energyText(food.CaloricValue(), kiloCalories);
    case FieldCode::AlcoholContent:
        // Zero or negative alcohol, cost and weight give an empty cell.
        return food.AlcoholContent() > 0 ? GermanFormat::numberGrouped(food.AlcoholContent(), 1) + QStringLiteral(" %")
                                         : QString();
    case FieldCode::CostPerUnit:
        return food.CostPerUnit() > 0 ? GermanFormat::numberGrouped(food.CostPerUnit(), 2) + QStringLiteral(" €")
                                      : QString();
    case FieldCode::WeightPerUnit: return food.WeightPerUnit() > 0 ? WeightToStr(food.WeightPerUnit(), 1) : QString();
    case FieldCode::Stock:
        // A stock of 0 is still printed; only a negative stock leaves the cell empty.
        return food.Stock() >= 0 ? FormatAmount(food.StockUnit(), food.Character(), food.Stock()) : QString();
    case FieldCode::Timestamp: return food.Modified() > 0 ? FormatDateTime(QStringLiteral("ddddd"), food.Modified()) : QString();
    case FieldCode::Flags:
    case FieldCode::Allergens:
    case FieldCode::Name:
    case FieldCode::Group:
    case FieldCode::Character:
    case FieldCode::Manufacturer:
    case FieldCode::Trademark:
    case FieldCode::Dealer: return food.GetFieldText(fieldCode);
    default: return {};
    }
}

TFoodSortKey FoodSortKey(const TNodeData &node, const TFood *food, int fieldCode)
{
    TFoodSortKey key;
    key.Kind = TFoodNodeKind(node.Kind);
    key.HasFood = key.Kind == TFoodNodeKind::Food && food;
    // Non-food nodes, and food nodes without a food, are keyed by their first text.
    key.Name = NameSortKey(key.HasFood ? food->Name() : node.Texts[0]);
    if (!key.HasFood)
        return key;
    // A column that is neither text nor number, such as stock, leaves Text empty and ByNumber
    // false, so its rows tie and fall back to name.
    if (textColumn(fieldCode)) {
        key.Text = NameSortKey(food->GetFieldText(fieldCode));
    } else if (numberColumn(fieldCode)) {
        key.ByNumber = true;
        key.Number = numberOf(*food, fieldCode);
    }
    return key;
}

int CompareFoodSortKeys(const TFoodSortKey &a, const TFoodSortKey &b)
{
    // Kinds are compared only when a group is involved, by their enum values, so two non-group
    // kinds go on to the value test.
    if (a.Kind == TFoodNodeKind::Group || b.Kind == TFoodNodeKind::Group) {
        if (const int byKind = compareNumbers(int(a.Kind), int(b.Kind)); byKind != 0)
            return byKind;
    }
    if (a.HasFood && b.HasFood) {
        // ByNumber is taken from a alone, so both keys must be built for the same column.
        const int byValue = a.ByNumber ? compareNumbers(a.Number, b.Number) : QString::compare(a.Text, b.Text);
        if (byValue != 0)
            return byValue;
    }
    // Equal values are ordered by their name keys.
    return QString::compare(a.Name, b.Name);
}
