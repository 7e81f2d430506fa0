#include "StoreTestSupport.h"

#include "model/Food.h"
#include "model/FoodList.h"
#include "model/MenuList.h"
#include "model/IngredientList.h"
#include "store/Data.h"
#include "util/Settings.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

QString sampleFile(const char *extension)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../sample/Beispiel.") + QString::fromLatin1(extension);
}

} // namespace

TEST(SampleDatabase, FoodsMealPlanAndShoppingListRead)
{
    SettingsGuard guard;
    TData data;
    ASSERT_EQ(data.LoadFoodTable(sampleFile("leb"), data.Foods(), false), TFileResult::Success);
    EXPECT_GE(data.Foods().Count(), 100);
    int withValues = 0;
    for (int i = 0; i < data.Foods().Count(); ++i)
        withValues += data.Foods().Items(i)->CaloricValue() > 0 && data.Foods().Items(i)->CostPerUnit() > 0;
    EXPECT_GE(withValues, 100);
    EXPECT_EQ(data.MenuList().LoadFromFile(sampleFile("men")), TFileResult::Success);
    EXPECT_GE(data.MenuList().Count(), 7);
    EXPECT_EQ(data.ShoppingList().LoadFromFile(sampleFile("shp")), TFileResult::Success);
    EXPECT_GE(data.ShoppingList().Count(), 5);
}
