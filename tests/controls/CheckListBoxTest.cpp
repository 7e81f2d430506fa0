/*
 * Checks TCheckListBox ticks both as a bit set and as per-row objects. It also checks that
 * OnClickCheck reports only tick changes made on the items themselves, and that TRadioGroup keeps
 * one chosen button or none.
 */
#include "controls/CheckListBox.h"
#include "controls/RadioGroup.h"

#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(CheckListBox, TicksAsBitsAndObjects)
{
    TCheckListBox list;
    for (int i = 0; i < 5; ++i)
        list.AddItem(QString::number(i), 10 + i);
    // 0x15 sets bits 0, 2 and 4, so three rows are ticked, row 4 among them.
    list.SetCheckedBits(0x15);
    EXPECT_EQ(list.CheckedBits(), 0x15u);
    EXPECT_EQ(list.CheckedCount(), 3);
    EXPECT_TRUE(list.Checked(4));
    EXPECT_FALSE(list.Checked(5)) << "no row";
    EXPECT_EQ(list.ItemObject(3), 13);
    // Rows that do not exist read as unticked and give object -1.
    EXPECT_EQ(list.ItemObject(7), -1);
    list.SetAllChecked(true);
    EXPECT_EQ(list.CheckedBits(), 0x1Fu);
}

TEST(CheckListBox, OnlyTicksTheUserChangesAreAnnounced)
{
    TCheckListBox list;
    QSignalSpy clicks(&list, &TCheckListBox::OnClickCheck);
    list.AddItem(QStringLiteral("a"));
    list.AddItem(QStringLiteral("b"));
    list.SetChecked(0, true);
    list.SetAllChecked(false);
    list.SetCheckedBits(0x3);
    EXPECT_EQ(clicks.count(), 0);
    // Changing an item's check state directly counts as a user change, and the signal reports the
    // row, 1.
    list.item(1)->setCheckState(Qt::Unchecked);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
}

TEST(RadioGroup, ChoosesOneItemOrNone)
{
    TRadioGroup group(QStringLiteral("Aktion"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(2);
    EXPECT_EQ(group.ItemIndex(), 2);
    group.Button(0)->click();
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_FALSE(group.Button(2)->isChecked());
    // Index -1 unchecks every button.
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_FALSE(group.Button(0)->isChecked());
}
