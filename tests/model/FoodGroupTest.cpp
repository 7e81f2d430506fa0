/*
 * Tests TFoodGroupList and TFoodGroup. It covers the 64-group limit, renaming, clearing deleted
 * groups from linked food lists, indexes when streaming, look-ups, the default icon and its
 * record, drawing with a transparent colour, and unlinking when the group list is destroyed.
 * GroupRecorder logs each before-change and change callback so that tests can compare the order of
 * events.
 */
#include "model/Food.h"
#include "model/FoodGroup.h"
#include "model/FoodList.h"
#include "platform/BinaryReader.h"
#include "platform/BinaryWriter.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QStringList>

namespace {

struct GroupRecorder {
    explicit GroupRecorder(TFoodGroupList &list)
    {
        list.SetOnBeforeChange({[this](TFoodGroupList &, TFoodGroup *g, TDataChange c) { add("before", g, c); }});
        list.SetOnChange({[this](TFoodGroupList &, TFoodGroup *g, TDataChange c) { add("change", g, c); }});
    }
    void add(const char *name, TFoodGroup *group, TDataChange change)
    {
        // Each event reads as its kind, the TDataChange value and a trailing '-' when the group
        // pointer is null; for example, before0- is a before-change with code 0 and no group.
        events << QStringLiteral("%1%2%3").arg(QLatin1String(name)).arg(int(change)).arg(group ? "" : "-");
    }
    QStringList events;
};

}

TEST(FoodGroup, AtMostSixtyFourGroups)
{
    TFoodGroupList groups;
    for (int i = 0; i < 63; ++i)
        groups.Add();
    GroupRecorder recorder(groups);
    // The 64th group still fits and gets index 63; after it, Add and AddCopy return nullptr
    // without events and the count stays at 64.
    TFoodGroup *last = groups.Add();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Index(), 63);
    EXPECT_EQ(recorder.events, QStringList({"before0-", "change0"}));
    recorder.events.clear();
    EXPECT_EQ(groups.Add(), nullptr);
    EXPECT_EQ(groups.AddCopy(last), nullptr);
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_EQ(groups.Count(), 64);
}

TEST(FoodGroup, RenameCutsAndComparesExactly)
{
    TFoodGroupList groups;
    TFoodList foods;
    foods.SetGroups(&groups);
    TFoodGroup *group = groups.Add();
    group->SetName(QStringLiteral("Obst"));
    foods.SetModified(false);
    GroupRecorder recorder(groups);

    // Setting the same name raises no events. A 90-character name is cut to 80, raises one
    // before-change and one change event, and marks the linked food list modified.
    group->SetName(QStringLiteral("Obst"));
    EXPECT_TRUE(recorder.events.isEmpty());
    group->SetName(QString(90, QLatin1Char('g')));
    EXPECT_EQ(group->Name(), QString(80, QLatin1Char('g')));
    EXPECT_EQ(recorder.events, QStringList({"before1", "change1"}));
    EXPECT_TRUE(foods.Modified());
}

TEST(FoodGroup, DeletingAGroupClearsItInNotifiedFoodLists)
{
    TFoodGroupList groups;
    TFoodGroupList quietGroups;
    // With link notification off, deleting quietDoomed leaves quietFood's group ID in place. The
    // notified list clears food's ID and marks its list modified, and Clear later clears the
    // remaining group.
    quietGroups.SetLinkNotification(false);
    TFoodList foods;
    TFoodList quietFoods;
    foods.SetGroups(&groups);
    quietFoods.SetGroups(&quietGroups);
    TFoodGroup *kept = groups.Add();
    TFoodGroup *doomed = groups.Add();
    TFoodGroup *quietDoomed = quietGroups.Add();
    TFood *food = foods.Add();
    food->SetGroup(doomed);
    TFood *other = foods.Add();
    other->SetGroup(kept);
    TFood *quietFood = quietFoods.Add();
    quietFood->SetGroup(quietDoomed);
    foods.SetModified(false);

    groups.Delete(1);
    quietGroups.Delete(0);
    EXPECT_EQ(food->GroupID(), NoID);
    EXPECT_EQ(other->GroupID(), kept->ID());
    EXPECT_TRUE(foods.Modified());
    EXPECT_NE(quietFood->GroupID(), NoID);

    groups.Clear();
    EXPECT_EQ(other->GroupID(), NoID);
}

TEST(FoodGroup, SectionGivesPositionsAsIndexes)
{
    TFoodGroupList groups;
    for (const char *name : {"A", "B", "C", "D"})
        groups.Add()->SetName(QString::fromLatin1(name));
    // Delete does not renumber, so the group now at position 1 keeps index 2. After saving and
    // loading, indexes equal positions 0 to 2, and the load raises a single change event with code
    // 3 and no group.
    groups.Delete(1);
    EXPECT_EQ(groups.Items(1)->Index(), 2);
    BinaryWriter writer;
    groups.SaveToStream(writer);

    TFoodGroupList read;
    TFoodList foods;
    foods.SetGroups(&read);
    foods.SetModified(false);
    GroupRecorder recorder(read);
    BinaryReader reader(writer.bytes());
    ASSERT_TRUE(read.LoadFromStream(reader, QStringLiteral("4.9.1")));
    ASSERT_EQ(read.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read.Items(i)->Index(), i);
    EXPECT_EQ(read.Items(2)->Name(), QStringLiteral("D"));
    EXPECT_EQ(recorder.events, QStringList({"change3-"}));
    EXPECT_TRUE(foods.Modified());
}

TEST(FoodGroup, LookupsSearchFromTheEnd)
{
    TFoodGroupList groups;
    TFoodGroup *first = groups.Add();
    TFoodGroup *second = groups.Add();
    first->SetName(QStringLiteral("Gemüse"));
    second->SetName(QStringLiteral("GEMÜSE"));
    // Both spellings fold to the same text, and the look-up returns 1, the later one.
    EXPECT_EQ(groups.IndexOfName(QStringLiteral("gemüse")), 1);
    EXPECT_EQ(groups.FindByID(first->ID()), first);
    EXPECT_EQ(groups.FindByName(QStringLiteral("Obst")), nullptr);
    TNameList names;
    groups.GetNames(names);
    EXPECT_EQ(names, TNameList({{QStringLiteral("Gemüse"), 0}, {QStringLiteral("GEMÜSE"), 1}}));
}

TEST(FoodGroup, DefaultSymbolAndItsRecord)
{
    TFoodGroup group;
    ASSERT_FALSE(group.Icon().isNull());
    EXPECT_EQ(group.Icon().size(), QSize(16, 16));
    EXPECT_EQ(group.Icon().format(), QImage::Format_Indexed8);
    // The transparent colour is expected to equal the icon's bottom-left pixel at (0, 15).
    EXPECT_EQ(group.TransparentColor(), group.Icon().pixelColor(0, 15));
    EXPECT_EQ(group.Color(), QColor(Qt::white));

    BinaryWriter writer;
    group.WriteToStream(writer, 5);
    // The record is 1441 bytes in all, and reading it back consumes every byte.
    EXPECT_EQ(writer.size(), 4 + 10 + 4 + 81 + 8 + 1334);

    TFoodGroup read;
    BinaryReader reader(writer.bytes());
    ASSERT_TRUE(read.ReadFromStream(reader, QStringLiteral("1.00")));
    EXPECT_EQ(read.Index(), 5);
    EXPECT_TRUE(reader.atEnd());

    // Cut inside the symbol: the record fails.
    BinaryReader cut(writer.bytes().left(writer.size() - 1));
    EXPECT_FALSE(read.ReadFromStream(cut, QStringLiteral("4.9.1")));
}

TEST(FoodGroup, SymbolIsDrawnWithoutItsTransparentColour)
{
    TFoodGroup group;
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::magenta);
    icon.setPixel(8, 8, qRgb(0, 0, 255));
    group.SetIcon(icon);
    EXPECT_EQ(group.TransparentColor(), QColor(Qt::magenta));

    QImage canvas(32, 32, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // The 16 by 16 icon is scaled to 32 by 32, so the blue pixel at (8, 8) covers (16, 16) to (17,
    // 17). The magenta around it is left out, so (0, 0) stays white.
    group.DrawIconRect(painter, QRect(0, 0, 32, 32));
    painter.end();
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(17, 17), qRgb(0, 0, 255));
}

TEST(FoodGroup, DestroyedGroupListLeavesTheFoodList)
{
    TFoodList foods;
    {
        TFoodGroupList groups;
        foods.SetGroups(&groups);
        // The food list registers as the group list's first link. Destroying the group list clears
        // foods.Groups(), and a food added afterwards has no group and an empty group name.
        EXPECT_EQ(groups.IndexOfLink(&foods), 0);
    }
    EXPECT_EQ(foods.Groups(), nullptr);
    TFood *food = foods.Add();
    EXPECT_EQ(food->Group(), nullptr);
    EXPECT_EQ(food->GroupName(), QString());
}
