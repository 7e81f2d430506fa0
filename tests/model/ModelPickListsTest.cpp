/*
 * Checks that TModelPickLists built over a unit list alone lists units by position, returns a
 * unit's name by index and finds an index from a plural name regardless of case.
 */
#include "model/ModelPickLists.h"
#include "model/ScaleUnitList.h"

#include <gtest/gtest.h>

namespace {

TEST(ModelPickListsTest, UnitsByPositionAndFullName)
{
    TScaleUnitList units;
    units.Add(QStringLiteral("Tasse"), QStringLiteral("Tassen"));
    units.Add(QStringLiteral("Esslöffel"), QStringLiteral("Esslöffel"));
    TModelPickLists lists(&units, nullptr, nullptr);
    const TNameList names = lists.UnitNames();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].Index, 1);
    EXPECT_EQ(lists.UnitName(1), QStringLiteral("Esslöffel"));
    // Index 2 is past the two units, so the name comes back empty.
    EXPECT_EQ(lists.UnitName(2), QString());
    EXPECT_EQ(lists.IndexOfUnit(QStringLiteral("tassen")), 0);
    EXPECT_TRUE(lists.DistinctValues(44, true).isEmpty());
}

}
