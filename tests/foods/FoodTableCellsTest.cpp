/*
 * Tests the food table's cell and sort helpers without a window. FoodCellText turns a food's field
 * into the text of one cell, in kCal or in kJ. FoodSortKey builds a key from a row's node data and
 * its food for one sort column, and CompareFoodSortKeys orders two such keys. Each case is checked
 * on its own food or on prepared rows.
 */
#include "StoreTestSupport.h"

#include "foods/FoodTableCells.h"
#include "model/FieldCodes.h"
#include "model/Food.h"
#include "model/FoodList.h"
#include "model/FoodValues.h"
#include "util/NodeData.h"
#include "util/Settings.h"

#include <gtest/gtest.h>

namespace {

TEST(FoodTableCells, TextsByFieldCode)
{
    SettingsGuard guard;
    TFoodList foods;
    TFood &food = *foods.Add();
    food.SetName(QStringLiteral("Bier"));
    food.SetCostPerUnit(2.5);
    food.SetAlcoholContent(5);
    // 418.68 kJ gives 418.68 / 4.1868 = 100 in kCal, and rounds to 419 in kJ.
    food.SetCaloricValue(418.68);
    food.FoodValues().SetValue(FieldCode::FirstNutrient, 1200);
    struct Case {
        int FieldCode;
        bool KiloCalories;
        QString Text;
    };
    // Money shows two decimals with a comma and a euro sign, and alcohol shows one decimal and a
    // percent sign.
    const Case cases[] = {
        {FieldCode::CaloricValue, true, QStringLiteral("100 kCal")},
        {FieldCode::CaloricValue, false, QStringLiteral("419 kJ")},
        {FieldCode::CostPerUnit, true, QStringLiteral("2,50 €")},
        {FieldCode::AlcoholContent, true, QStringLiteral("5,0 %")},
        {FieldCode::Name, true, QStringLiteral("Bier")},
        // Without stock keeping (stock -1) and without a weight the cells stay empty.
        {FieldCode::Stock, true, QString()},
        {FieldCode::WeightPerUnit, true, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FoodCellText(food, c.FieldCode, c.KiloCalories), c.Text) << c.FieldCode;

    food.SetCaloricValue(0);
    // An energy of 0 leaves the energy cell empty, while the nutrient cell set to 1200 still has
    // text.
    EXPECT_EQ(FoodCellText(food, FieldCode::CaloricValue, true), QString());
    EXPECT_FALSE(FoodCellText(food, FieldCode::FirstNutrient, true).isEmpty());

    // A negative energy means no values are given.
    food.SetCaloricValue(-1);
    EXPECT_EQ(FoodCellText(food, FieldCode::CaloricValue, true), QStringLiteral("-"));
    for (int code = FieldCode::FirstNutrient; code <= FieldCode::LastNutrient; ++code)
        EXPECT_EQ(FoodCellText(food, code, true), QStringLiteral("-")) << code;
}

// Pairs a row's node data with its food; group and kind rows keep Food as nullptr.
struct SortRow {
    TNodeData Node;
    const TFood *Food = nullptr;
};

TEST(FoodTableCells, ComparatorOrdersGroupsFirstThenValuesThenNames)
{
    TFoodList foods;
    // Each food gets the same number as price and as stock, so the stock-column cases show that
    // the stock value does not decide the order.
    auto food = [&](const char *name, double price) {
        TFood &added = *foods.Add();
        added.SetName(QString::fromUtf8(name));
        added.SetCostPerUnit(price);
        added.SetStock(price);
        SortRow row;
        row.Node.Kind = std::uint8_t(TFoodNodeKind::Food);
        row.Node.Texts[0] = added.Name();
        row.Food = &added;
        return row;
    };
    auto other = [](TFoodNodeKind kind, const char *text) {
        SortRow row;
        row.Node.Kind = std::uint8_t(kind);
        row.Node.Texts[0] = QString::fromUtf8(text);
        return row;
    };
    // The group's text "Zzz" would sort last by name, so its first place must come from the row
    // kind.
    const SortRow group = other(TFoodNodeKind::Group, "Zzz");
    const SortRow kind = other(TFoodNodeKind::Kind, "Apfel");
    const SortRow aepfel = food("\u00C4pfel", 3);
    const SortRow apfelsine = food("Apfelsine", 3);
    const SortRow birne = food("Birne", 1);
    struct Case {
        const char *What;
        const SortRow &A;
        const SortRow &B;
        int FieldCode;
    };
    // Each case: A sorts before B.
    const Case cases[] = {
        {"\"Äpfel\" reads \"Aepfel\"", aepfel, apfelsine, FieldCode::Name},
        {"groups before foods", group, aepfel, FieldCode::Name},
        {"groups before foods in a value column", group, birne, FieldCode::CostPerUnit},
        {"groups before kinds", group, kind, FieldCode::Name},
        {"kinds and foods by name", kind, birne, FieldCode::CostPerUnit},
        {"cheaper first", birne, aepfel, FieldCode::CostPerUnit},
        {"equal prices by name", aepfel, apfelsine, FieldCode::CostPerUnit},
        {"the stock column by name alone", aepfel, birne, FieldCode::Stock},
        {"the stock column by name alone", apfelsine, birne, FieldCode::Stock},
    };
    for (const Case &c : cases) {
        const TFoodSortKey a = FoodSortKey(c.A.Node, c.A.Food, c.FieldCode);
        const TFoodSortKey b = FoodSortKey(c.B.Node, c.B.Food, c.FieldCode);
        // Both directions are checked, so each pair must compare with opposite signs.
        EXPECT_LT(CompareFoodSortKeys(a, b), 0) << c.What;
        EXPECT_GT(CompareFoodSortKeys(b, a), 0) << c.What;
    }
}

} // namespace
